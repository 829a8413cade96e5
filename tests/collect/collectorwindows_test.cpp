#include "collect/cardlistcollector.h"
#include "collect/punchcollector.h"
#include "collectorfixture.h"

namespace corvane {
namespace {

template <typename W>
class CollectorWindowsTest : public test::CollectorWindowTest<W> {};

using Windows = ::testing::Types<PunchCollector, CardListCollector>;
TYPED_TEST_SUITE(CollectorWindowsTest, Windows);

TYPED_TEST(CollectorWindowsTest, HoldsThePortAndTheExclusiveMenusWhileOpen) {
    QList<bool> menus;
    this->context.setExclusiveMenusEnabled = [&](bool enabled) { menus << enabled; };
    this->context.icom = 2;
    this->form.open();
    EXPECT_EQ(menus, QList<bool>{false});
    EXPECT_TRUE(this->bus.portHeld(2));
    this->form.close();
    EXPECT_EQ(menus, (QList<bool>{false, true}));
    EXPECT_FALSE(this->bus.portHeld(2));
}

TYPED_TEST(CollectorWindowsTest, AMachineNumberThatIsRefusedSendsNothing) {
    this->selectMachine(5);
    this->form.open();
    this->setText(this->w(), "addrText", "256");
    this->click(this->w(), "numCommand");
    this->clock.advance(1000);
    EXPECT_TRUE(this->bus.sent().empty());
    EXPECT_EQ(this->text(this->w(), "numText"), "");
}

}  // namespace
}  // namespace corvane
