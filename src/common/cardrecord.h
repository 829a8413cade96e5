#pragma once
// The 16-byte entry of a machine's list of issued cards, as the machine stores it,
// as the PC's record files hold it and as the card write sends it; and its text line.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <cstdint>

namespace corvane {

struct CardListRecord {
    static constexpr int kSize = 16;
    static constexpr int kNameSize = 8;

    std::uint32_t cardNumber = 0;
    std::uint32_t workNumber = 0;
    // Always kNameSize bytes of the ANSI code page, 00 after the name.
    QByteArray nameBytes = QByteArray(kNameSize, '\0');

    // The first kSize bytes; the view must hold at least that many.
    static CardListRecord fromBytes(QByteArrayView bytes);
    // An entry typed or imported: the name's code-page bytes, cut after the eighth
    // byte (also inside a double-byte character) and filled up with 00.
    static CardListRecord fromEntered(std::uint32_t cardNumber, std::uint32_t workNumber,
                                      QStringView name);

    QByteArray toBytes() const;
    // The name field decoded; see decodeCardName.
    QString name() const;

    bool operator==(const CardListRecord&) const = default;
};

// The eight name bytes as text. A byte of 81 or more leads a double-byte character
// with the next byte as its trail (00 when the lead is the last byte); every other
// byte is one character, 00 giving a NUL that stays in the text.
QString decodeCardName(QByteArrayView nameBytes);

// The name's code-page bytes: the first eight, filled up with 00 to eight.
QByteArray cardNameBytes(QStringView name);

enum class CardLineForm {
    Standard,  // two blanks before the name
    Reject,    // one blank before the name: the lines of refused entries
};

// "00001  0000012345  0000000678  张三": SEQ, card number, work number, name.
QString cardListLine(long long seq, std::uint32_t cardNumber, std::uint32_t workNumber,
                     QStringView name, CardLineForm form = CardLineForm::Standard);
QString cardListLine(long long seq, const CardListRecord& record,
                     CardLineForm form = CardLineForm::Standard);

}  // namespace corvane
