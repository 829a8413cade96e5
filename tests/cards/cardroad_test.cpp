// The road of card issuing: entries written into a machine one by one and in bulk,
// the card list collected back into the sync table, and the next count check.
#include "cards/cardsfixture.h"
#include "collect/cardlistcollector.h"
#include "common/machinefiles.h"

namespace corvane {
namespace {

using test::entry;
using test::readTable;
using test::writeTable;

class CardRoadTest : public test::CardsFixture {};

TEST_F(CardRoadTest, WrittenEntriesComeBackThroughTheCollector) {
    machineWith(1, 0);
    writeTable(cards::addTablePath(1), {entry(300, 3, QStringLiteral("王五")), entry(400, 4)});
    openFor(1);
    checkCount();
    ASSERT_EQ(panel1(), QStringLiteral("核对正确"));
    typeEntry("100", "1", QStringLiteral("张三李四"));
    click(w(), "writeCommand");
    tick();
    click(w(), "outputCommand");
    tick(1000);
    fk.close();

    CardListCollector collector(context);
    collector.open();
    click(collector.window(), "numCommand");
    clock.advance(200);
    click(collector.window(), "readCommand");
    clock.advance(3000);
    collector.close();
    const QList<CardListRecord> collected = readTable(cards::syncTablePath(1));
    EXPECT_EQ(collected,
              (QList<CardListRecord>{entry(100, 1, QStringLiteral("张三李四")),
                                     entry(300, 3, QStringLiteral("王五")), entry(400, 4)}));

    dialogs.clear();
    openFor(1);
    checkCount();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("同步表中条数: 3")});
    EXPECT_EQ(panel1(), QStringLiteral("核对正确"));
}

}  // namespace
}  // namespace corvane
