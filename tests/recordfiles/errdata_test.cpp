#include "recordfiles/errdata.h"

#include "common/gbk.h"
#include "support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

namespace corvane::recordfiles {
namespace {

// A 3789 record from its fields: machine, card part, YY MM DD hh mm, mark.
QString r3789(const char* card, const char* month, const char* day, const char* hour,
              const char* mark = "AA") {
    return QStringLiteral("12") + QLatin1String(card) + QStringLiteral("06") +
           QLatin1String(month) + QLatin1String(day) + QLatin1String(hour) + QStringLiteral("30") +
           QLatin1String(mark);
}

QString r4637(const char* card, const char* day, const char* second) {
    return QStringLiteral("018") + QLatin1String(card) + QStringLiteral("0612") +
           QLatin1String(day) + QStringLiteral("1230") + QLatin1String(second);
}

// Positions 3-20 digits, then free text up to the mark; `length` characters in all.
QString vemtora(int length, const char* mark) {
    QString s = QStringLiteral("12345678061225123012");
    while (s.size() < length - 2) s += QLatin1Char('X');
    return s + QLatin1String(mark);
}

struct Verdict {
    const char* what;
    QString line;
    DataType type;
    bool badForChecker;
    bool badForConverter;
};

void PrintTo(const Verdict& v, std::ostream* os) {
    *os << v.what;
}

class ErrDataVerdicts : public ::testing::TestWithParam<Verdict> {};

TEST_P(ErrDataVerdicts, EachProgramJudgesWithItsOwnDigitScan) {
    const Verdict& v = GetParam();
    const ErrData checker(kPlevorinDigitScan), converter(kOstrelDigitScan);
    EXPECT_EQ(checker(v.line, v.type), v.badForChecker) << v.what << ": " << v.line.toStdString();
    EXPECT_EQ(converter(v.line, v.type), v.badForConverter)
        << v.what << ": " << v.line.toStdString();
    // A line read from a file gets the same verdict as the text.
    EXPECT_EQ(checker.judgeBytes(gbk::encode(v.line), v.type), v.badForChecker) << v.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ErrDataVerdicts,
    ::testing::Values(
        Verdict{"good 3789", QStringLiteral("120001230612251230AA"), 0, false, false},
        Verdict{"lower-case mark", QStringLiteral("120001230612251230aa"), 0, false, false},
        Verdict{"hour 24", r3789("000123", "12", "25", "24"), 0, true, true},
        Verdict{"blank in the hour", r3789("000123", "12", "25", " 5"), 0, true, true},
        Verdict{"day 00", r3789("000123", "12", "00", "12"), 0, true, true},
        Verdict{"hex letter in the card part", r3789("00A123", "12", "25", "12"), 0, false, true},
        Verdict{"month zero and colon", r3789("000123", "0:", "25", "12"), 0, false, true},
        Verdict{"month 13", r3789("000123", "13", "25", "12"), 0, true, true},
        Verdict{"mark AB", r3789("000123", "12", "25", "12", "AB"), 0, true, true},
        Verdict{"3789 line judged as 4637", QStringLiteral("120001230612251230AA"), 1, true, true},
        Verdict{"good 4637", r4637("00012345", "25", "45"), 1, false, false},
        Verdict{"4637 day 00", r4637("00012345", "00", "45"), 1, false, false},
        Verdict{"4637 second 60", r4637("00012345", "25", "60"), 1, true, true},
        Verdict{"4637 hex letters in the card part", r4637("ABCDEF01", "25", "45"), 1, false,
                false},
        Verdict{"blank in front shifts the fields", QStringLiteral(" 120001230612251230AA"), 0,
                true, true},
        Verdict{"blanks behind are judged on the first 20",
                QStringLiteral("120001230612251230AA   "), 0, false, false},
        Verdict{"Vemtora 32, mark aA", vemtora(32, "aA"), 2, false, true},
        Verdict{"Vemtora 36", vemtora(36, "AA"), 2, false, true},
        Verdict{"Vemtora 34", vemtora(34, "AA"), 2, true, true},
        Verdict{"Vemtora letter in 3-20", QStringLiteral("12345678061225123A12XXXXXXXXXXAA"), 2,
                true, true},
        Verdict{"empty as 3789", QString(), 0, true, true},
        Verdict{"empty as 4637", QString(), 1, true, true},
        Verdict{"empty as Vemtora", QString(), 2, true, true}),
    [](const ::testing::TestParamInfo<Verdict>& info) {
        std::string name;
        bool upper = true;
        for (const char* c = info.param.what; *c; ++c) {
            if (std::isalnum(static_cast<unsigned char>(*c))) {
                name += upper ? char(std::toupper(static_cast<unsigned char>(*c))) : *c;
                upper = false;
            } else {
                upper = true;
            }
        }
        return name;
    });

TEST(ErrData, PositionsAreCharactersOfTheCodePageNotBytes) {
    // Twenty characters, twenty-two bytes: two Chinese characters in the card part.
    const QString line = QStringLiteral("12中文01230612251230AA");
    const QByteArray bytes = gbk::encode(line);
    ASSERT_EQ(bytes.size(), 22);
    EXPECT_FALSE(ErrData(kPlevorinDigitScan).judgeBytes(bytes, kTextRecord3789));
    EXPECT_TRUE(ErrData(kOstrelDigitScan).judgeBytes(bytes, kTextRecord3789));
}

TEST(ErrData, UnknownDataTypeAsksWithOkCancelAndJudgesGood) {
    test::ScriptedDialogs dialogs;
    const ErrData errData(kPlevorinDigitScan, &dialogs);
    for (DataType type : {DataType(3), DataType(-1)}) {
        dialogs.clear();
        EXPECT_FALSE(errData(QStringLiteral("garbage"), type));
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_EQ(dialogs.shown()[0].kind, test::ScriptedDialogs::Kind::OkCancel);
        EXPECT_EQ(dialogs.shown()[0].text,
                  QStringLiteral("传入函数中的机器类型错，只能接受0或1或2"));
    }
    EXPECT_FALSE(errData.judgeBytes("x", 7));
}

}  // namespace
}  // namespace corvane::recordfiles
