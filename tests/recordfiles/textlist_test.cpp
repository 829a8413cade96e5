#include "recordfiles/textlist.h"

#include <gtest/gtest.h>

namespace corvane::recordfiles {
namespace {

TEST(TextList, RowsReadBackAsAppendedWhateverTheirCharacters) {
    const std::u16string chinese = u"018张三0612";
    const std::u16string latin1 = u"caf\u00e9";
    const std::u16string longText(100000, u'x');  // larger than a block
    TextList list;
    list.appendNumbered(7, std::string_view("12AB"));
    list.appendNumbered(123456, std::u16string_view(u"120001230612251230AA"));
    list.append(std::u16string_view(chinese));
    list.appendNumbered(3, std::u16string_view(latin1));
    list.append(std::u16string_view(longText));
    list.append(std::u16string_view());
    list.appendNumbered(-42, std::string_view(""));

    const QStringList expected = {"00007  12AB",
                                  "23456  120001230612251230AA",
                                  QString::fromStdU16String(chinese),
                                  QStringLiteral("00003  caf\u00e9"),
                                  QString::fromStdU16String(longText),
                                  QString(),
                                  "00042  "};
    EXPECT_EQ(list.toStringList(), expected);
    ASSERT_EQ(list.size(), expected.size());

    TextListModel model;
    model.setTexts(std::move(list));
    ASSERT_EQ(model.rowCount(), expected.size());
    EXPECT_EQ(model.index(2, 0).data().toString(), expected[2]);
}

}  // namespace
}  // namespace corvane::recordfiles
