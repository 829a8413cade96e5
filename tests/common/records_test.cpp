/*
 * Checks how the 12-byte punch record and the 16-byte card list record are read from bytes and
 * written as text lines, and how card records are built from entered values. Numbers are stored
 * high byte first and are unsigned; names take eight bytes in the Chinese code page. The expected
 * strings fix column positions as well as contents.
 */
#include "common/cardrecord.h"
#include "common/punchrecord.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// fromHex() skips the blanks, so the digits can be grouped by field.
QByteArray hex(const char* digits) {
    return QByteArray::fromHex(digits);
}

// Decoded names keep their filling bytes as NUL characters, which a plain literal would not show.
QString withNuls(const QString& text, int nuls) {
    return text + QString(nuls, QChar(0));
}

TEST(PunchRecord, LineOfAFlaggedRecord) {
    const PunchRecord r = PunchRecord::fromBytes(hex("00003039 240517 083075 01A2"));
    EXPECT_EQ(r.cardNumber, 12345u);
    EXPECT_TRUE(r.flagged());
    // The seconds byte 75 is above 60, so the line shows 75 - 60 = 15 and a star.
    EXPECT_EQ(punchTextLine(r, 12), "00012  0000012345  24/05/17  08:30:15*  01  A2");
    EXPECT_EQ(punchTextLine(r, 12).size(), 46);
}

TEST(PunchRecord, FlagAndSecondsFromTheSecondsByte) {
    struct Case {
        std::uint8_t secondsByte;
        const char* time;
    };
    // 60 itself is not flagged; a byte that is not BCD shows its digits unchanged.
    for (const Case c : {Case{0x59, "12:34:59 "}, Case{0x60, "12:34:60 "}, Case{0x61, "12:34:01*"},
                         Case{0xB9, "12:34:59*"}, Case{0x1A, "12:34:1A "}}) {
        QByteArray bytes = hex("00000001 991231 123400 0000");
        // Byte 9 is the seconds byte, after four bytes of card number, three of date, and the hour
        // and minute.
        bytes[9] = char(c.secondsByte);
        const QString line = punchTextLine(PunchRecord::fromBytes(bytes), 1);
        // The time starts at column 29 and takes nine places, as the place of the star is blank
        // when there is no flag.
        EXPECT_EQ(line.mid(29, 9), QString::fromLatin1(c.time)) << int(c.secondsByte);
    }
}

TEST(PunchRecord, NumbersAreUnsignedAndSeqKeepsFiveDigits) {
    const auto line = [](const char* card, long long seq) {
        return punchTextLine(PunchRecord::fromBytes(hex(card) + QByteArray(8, '\0')), seq);
    };
    EXPECT_EQ(line("80000000", 1).mid(7, 10), "2147483648");
    EXPECT_EQ(line("FFFFFFFF", 1).mid(7, 10), "4294967295");
    EXPECT_EQ(line("00000000", 1).mid(7, 10), "0000000000");
    EXPECT_EQ(line("00000000", 99999).left(7), "99999  ");
    // Only the last five digits are kept, so 100000 starts again at 00000 and the columns after it
    // do not shift.
    EXPECT_EQ(line("00000000", 100000).left(7), "00000  ");
    EXPECT_EQ(line("00000000", 123456).left(7), "23456  ");
}

TEST(CardListRecord, NameWalk) {
    struct Case {
        const char* bytes;
        QString text;
    };
    const Case cases[] = {
        {"D5C5C8FD00000000", withNuls(QStringLiteral("张三"), 4)},
        {"4142434445464748", "ABCDEFGH"},
        // A single-byte character before a lead byte does not shift the pairing.
        {"41D5C54200000000", withNuls(QStringLiteral("A张B"), 4)},
        // 80 is a character of its own (the euro sign); 81 leads a pair.
        {"8041814000000000", withNuls(QString(QChar(0x20AC)) + "A" + QChar(0x4E02), 4)},
        // A lead byte in the last place pairs with 00, which is no character of the page.
        {"41424344454647D5", "ABCDEFG?"},
    };
    for (const Case& c : cases) EXPECT_EQ(decodeCardName(hex(c.bytes)), c.text) << c.bytes;
}

TEST(CardListRecord, BuiltFromEnteredValues) {
    const CardListRecord r = CardListRecord::fromEntered(12345, 678, QStringLiteral("张三"));
    // 12345 is 3039 and 678 is 2A6 in hexadecimal; the four name bytes are filled up with zeros to
    // eight.
    EXPECT_EQ(r.toBytes().toHex().toUpper(), "00003039000002A6D5C5C8FD00000000");
    EXPECT_EQ(CardListRecord::fromEntered(3999999999u, 4294967295u, u"AB").toBytes().toHex(),
              "ee6b27ffffffffff4142000000000000");
    // Longer names are cut after their eighth byte, also inside a double-byte character.
    EXPECT_EQ(cardNameBytes(QStringLiteral("张三李四王")).toHex().toUpper(), "D5C5C8FDC0EECBC4");
    // The single-byte "a" shifts the cut into the fourth double-byte character, of which only the
    // lead byte CB remains.
    EXPECT_EQ(cardNameBytes(QStringLiteral("a张三李四")).toHex().toUpper(), "61D5C5C8FDC0EECB");
    EXPECT_EQ(cardNameBytes(u""), QByteArray(8, '\0'));
}

TEST(CardListRecord, BytesSurviveDecodingAndBuildingAgain) {
    // The name has a 00 in the middle with characters after it, so it would lose bytes if decoding
    // stopped at the first NUL.
    const QByteArray stored = hex("FFFFFFFE80000001B2E2CAD441004243");
    const CardListRecord r = CardListRecord::fromBytes(stored);
    EXPECT_EQ(r.cardNumber, 4294967294u);
    EXPECT_EQ(r.workNumber, 2147483649u);
    EXPECT_EQ(r.toBytes(), stored);
    EXPECT_EQ(CardListRecord::fromEntered(r.cardNumber, r.workNumber, r.name()).toBytes(), stored);
}

TEST(CardListRecord, LinesInBothForms) {
    const CardListRecord r = CardListRecord::fromBytes(hex("00003039000002A6D5C5C8FD00000000"));
    // The NUL characters that fill the name are part of the line.
    EXPECT_EQ(cardListLine(1, r),
              withNuls(QStringLiteral("00001  0000012345  0000000678  张三"), 4));
    // The reject form puts one blank before the name instead of two and adds no filling; its
    // sequence number 100001 is also cut to five digits.
    EXPECT_EQ(cardListLine(100001, 4294967295u, 0, u"AB", CardLineForm::Reject),
              "00001  4294967295  0000000000 AB");
}

}  // namespace
}  // namespace corvane
