#include "common/text.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(NumberText, SignedPlainPaddedAndHex) {
    EXPECT_EQ(signedNumberText(5), " 5");
    EXPECT_EQ(signedNumberText(0), " 0");
    EXPECT_EQ(signedNumberText(-5), "-5");
    EXPECT_EQ(plainNumberText(255), "255");
    EXPECT_EQ(zeroPaddedText(7, 5), "00007");
    EXPECT_EQ(zeroPaddedText(123456, 5), "123456");
    EXPECT_EQ(hexByteText(0x0A), "0A");
    EXPECT_EQ(hexByteText(0xFF), "FF");
    EXPECT_EQ(hexText(QByteArray::fromHex("00ff1a")), "00FF1A");
    EXPECT_EQ(spacedHexText(QByteArray::fromHex("0a0806")), "A 8 6");
}

TEST(NumberText, DecimalBytesJoinedByTwoBlanks) {
    EXPECT_EQ(decimalBytesText(QByteArray::fromHex("05030b0d")), "5  3  11  13");
    EXPECT_EQ(decimalBytesText(QByteArray::fromHex("ff00")), "255  0");
    EXPECT_EQ(decimalBytesText(QByteArray()), "");
}

TEST(NumberText, LeadingNumberIgnoresBlanks) {
    struct Case {
        const char16_t* text;
        double value;
    } cases[] = {
        {u" 5", 5},  {u"1 2 3", 123}, {u"7x", 7},    {u"abc", 0}, {u"", 0},  {u"12.5", 12.5},
        {u"-3", -3}, {u" - 4", -4},   {u"1e2", 100}, {u"3.", 3},  {u"?", 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(leadingNumber(QString::fromUtf16(c.text)), c.value)
            << QString::fromUtf16(c.text).toStdString();
}

TEST(NumberText, RoundingHalvesGoToEven) {
    EXPECT_EQ(roundHalfEven(12.5), 12);
    EXPECT_EQ(roundHalfEven(13.5), 14);
    EXPECT_EQ(roundHalfEven(0.5), 0);
    EXPECT_EQ(roundHalfEven(-2.5), -2);
    EXPECT_EQ(roundHalfEven(2.6), 3);
}

TEST(NumberText, WholeTextMustBeANumber) {
    EXPECT_EQ(wholeTextNumber(u" 5 "), 5.0);
    EXPECT_EQ(wholeTextNumber(u"12.5"), 12.5);
    EXPECT_EQ(wholeTextNumber(u"-1"), -1.0);
    EXPECT_FALSE(wholeTextNumber(u"7x"));
    EXPECT_FALSE(wholeTextNumber(u"abc"));
    EXPECT_FALSE(wholeTextNumber(u""));
    EXPECT_FALSE(wholeTextNumber(u"1 2"));
}

}  // namespace
}  // namespace corvane
