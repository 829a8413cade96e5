#include "recordfiles/hexrecords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane::recordfiles {
namespace {

TEST(HexDataField, TakesTwiceTheByteCountFromPositionTen) {
    struct Case {
        std::string line, field;
    } cases[] = {
        {":100000000001230612251230AA0001240612251244", "0001230612251230AA00012406122512"},
        {":04001000aa0b0c0dF1", "aa0b0c0d"},  // case kept as in the source
        {":00000001FF", ""},                  // end-of-file record
        {":02000004000AF0", "000A"},          // address records pass through
        {":10000000ABCD", "ABCD"},            // the line ends first
        {":FF000000", ""},                    // nothing from position 10
        {"", ""},
        {":", ""},
        {":1", ""},
        {":G0000000AB", ""},
        {": 1000000AB", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hexDataField(std::string_view(c.line)), c.field) << c.line;
}

TEST(MachinePrefix, HexForThe3789LayoutDecimalForThe4637Layout) {
    struct Case {
        double machine;
        const char* hex;
        const char* decimal;
    } cases[] = {
        {18, "12", "018"},   {255, "FF", "255"},  {5, "05", "005"},     {256, "00", "256"},
        {1234, "D2", "234"}, {12.5, "0C", "012"}, {13.5, "0E", "014"},  {0, "00", "000"},
        {-1, "FF", "0-1"},   {-42, "D6", "-42"},  {-1234, "2E", "234"}, {1e30, "00", "656"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(machinePrefix(c.machine, kTextRecord3789), QLatin1String(c.hex)) << c.machine;
        EXPECT_EQ(machinePrefix(c.machine, kTextRecord4637), QLatin1String(c.decimal)) << c.machine;
    }
}

class Splitter {
  public:
    Splitter(DataType type, const char* prefix) : splitter_(type, QString::fromLatin1(prefix)) {}
    std::vector<std::u16string> feed(std::string_view line) {
        std::vector<std::u16string> out;
        splitter_.feed(line, [&](std::u16string_view r) { out.emplace_back(r); });
        return out;
    }
    RecordSplitter splitter_;
};

using Records = std::vector<std::u16string>;

TEST(RecordSplitter, CarriesARecordFromTheEndOfOneLineIntoTheHeadOfTheNext) {
    Splitter s(kTextRecord3789, "12");
    EXPECT_EQ(s.feed("0001230612251230AA00012406122512"), Records{u"120001230612251230AA"});
    EXPECT_EQ(s.splitter_.carry(), u"00012406122512");
    EXPECT_EQ(s.feed("31AA0001250612251232AA"),
              (Records{u"120001240612251231AA", u"120001250612251232AA"}));
    EXPECT_EQ(s.splitter_.carry(), u"");
}

TEST(RecordSplitter, ARecordEndingALineBeforeItsSeparatorIsTakenOnce) {
    Splitter s(kTextRecord3789, "12");
    EXPECT_EQ(s.feed("0001220612251229AA0001230612251230"),
              (Records{u"120001220612251229AA", u"120001230612251230AA"}));
    EXPECT_EQ(s.feed("AA0001240612251231AA"), Records{u"120001240612251231AA"});
}

TEST(RecordSplitter, ASeparatorSplitAcrossTwoLinesLosesBothNeighbours) {
    Splitter s(kTextRecord4637, "018");
    EXPECT_EQ(s.feed("00000001061225123045FF9900000002061225123046FF"),
              Records{u"01800000001061225123045"});
    EXPECT_EQ(s.feed("9900000003061225123047FF99"), Records{});
}

TEST(RecordSplitter, LowerCaseAaSplitsAndShortMiddlePiecesBecomeRecords) {
    Splitter s(kTextRecord3789, "12");
    EXPECT_EQ(s.feed("0001aa0612251230aa"), Records{u"120612251230AA"});
}

TEST(RecordSplitter, EmptyLinesAndLinesWithoutSeparatorKeepTheCarry) {
    Splitter s(kTextRecord3789, "12");
    s.feed("AA00012406122512");
    EXPECT_EQ(s.feed(""), Records{});
    EXPECT_EQ(s.feed("    "), Records{});
    EXPECT_EQ(s.feed("000A"), Records{});  // an address record between two data lines
    EXPECT_EQ(s.splitter_.carry(), u"00012406122512");
    EXPECT_EQ(s.feed("31AA"), Records{u"120001240612251231AA"});
}

TEST(RecordSplitter, ALongTailCompletesNothing) {
    Splitter s(kTextRecord3789, "12");
    s.feed("AA" + std::string(100000, '1'));
    EXPECT_EQ(s.feed("AA"), Records{});
    EXPECT_EQ(s.feed(std::string(16, '2') + "AA"), Records{u"122222222222222222AA"});
}

TEST(RecordSplitter, CarryAndRecordsOfChineseTextStayCharacters) {
    RecordSplitter splitter(kTextRecord3789, u"12");
    std::vector<std::u16string> out;
    auto collect = [&](std::u16string_view r) { out.emplace_back(r); };
    splitter.feed(std::u16string_view(u"AA00012406122中文"), collect);
    splitter.feed(std::string_view("512AA"), collect);
    EXPECT_EQ(out, Records{u"1200012406122中文512AA"});
}

}  // namespace
}  // namespace corvane::recordfiles
