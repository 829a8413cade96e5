#include "number/identity.h"
#include "link/commands.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A whole identity reply around eight data bytes: header 01 0B 80, the data, the check.
QByteArray replyAround(const char* dataHex) {
    QByteArray r = QByteArray::fromHex("010B80") + QByteArray::fromHex(dataHex);
    std::uint8_t x = 0;
    for (char b : r) x ^= static_cast<std::uint8_t>(b);
    r.append(static_cast<char>(x));
    return r;
}

TEST(IdentityReply, CheckByteAndLength) {
    const QByteArray good = replyAround("1234567890414243");
    for (Command command : {Command::ReadFirmwareSerial, Command::ReadOemCustomer}) {
        EXPECT_TRUE(replyCheckHolds(command, good));
        // Bytes after the twelfth are not looked at.
        EXPECT_TRUE(replyCheckHolds(command, good + QByteArray::fromHex("FFFF")));
        QByteArray bad = good;
        bad[11] = static_cast<char>(bad[11] ^ 0x20);
        EXPECT_FALSE(replyCheckHolds(command, bad));
        EXPECT_FALSE(replyCheckHolds(command, good.left(11)));
    }
}

TEST(IdentityReply, FirmwareSerialNumber) {
    struct Case {
        const char* data;
        QString serial;
    } cases[] = {
        {"123456789A414243", QStringLiteral("123456789AABC")},
        // Every hexadecimal byte gives two digits, leading zeros included.
        {"000000000F414243", QStringLiteral("000000000FABC")},
        // 80 is the euro sign of the code page; a lone lead byte is no character.
        {"0102030405807AB0", QStringLiteral("0102030405€z?")},
        // A NUL among the characters ends what is shown.
        {"ABCDEF0102410043", QStringLiteral("ABCDEF0102A")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(identity::firmwareSerialNumber(replyAround(c.data)), c.serial) << c.data;
}

TEST(IdentityReply, OemCustomerName) {
    struct Case {
        const char* data;
        QString name;
    } cases[] = {
        {"0041004200430044", QStringLiteral("ABCD")},
        {"B0A1B0A2004100B0", QStringLiteral("啊阿A?")},
        // A pair whose high byte is no lead byte keeps its place as one mark.
        {"4142004300440045", QStringLiteral("?CDE")},
        {"0041000000420043", QStringLiteral("A")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(identity::oemCustomerName(replyAround(c.data)), c.name) << c.data;
}

}  // namespace
}  // namespace corvane
