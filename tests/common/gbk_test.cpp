#include "common/gbk.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(Gbk, EncodesAndDecodesTheCodePage) {
    const QString name = QStringLiteral("卡机检测");
    const QByteArray bytes = gbk::encode(name);
    EXPECT_EQ(bytes.toHex(), "bfa8bbfabcecb2e2");
    EXPECT_EQ(gbk::decode(bytes), name);
    EXPECT_EQ(gbk::encode(u"AB"), "AB");
    // Windows code page 936 has the euro sign at 80.
    EXPECT_EQ(gbk::charOfByte(0x80), QString(QChar(0x20AC)));
}

TEST(Gbk, CharactersOutsideThePageBecomeQuestionMarks) {
    // One '?' per code point, also for characters outside the basic plane.
    EXPECT_EQ(gbk::encode(QString::fromUcs4(U"A\U0001F600B\u0E01")), "A?B?");
}

TEST(Gbk, PairsAndBadBytes) {
    EXPECT_EQ(gbk::charOfPair(0xB0, 0xA1), QStringLiteral("啊"));
    EXPECT_EQ(gbk::charOfPair(0x00, 0x41), "A");
    // A lead byte at the end has no trail: it decodes to one replacement, nothing is read past it.
    EXPECT_EQ(gbk::decode(QByteArray::fromHex("41b0")), "A?");
    EXPECT_EQ(gbk::decode(QByteArray::fromHex("ff41")), "?A");
}

}  // namespace
}  // namespace corvane
