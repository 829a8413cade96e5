#include "common/cardrecord.h"

#include "common/gbk.h"
#include "common/punchrecord.h"

#include <QtEndian>

namespace corvane {

namespace {
std::uint32_t bigEndianAt(QByteArrayView bytes, int at) {
    return qFromBigEndian<quint32>(bytes.data() + at);
}

void appendBigEndian(QByteArray& out, std::uint32_t n) {
    char b[4];
    qToBigEndian<quint32>(n, b);
    out.append(b, 4);
}
}  // namespace

CardListRecord CardListRecord::fromBytes(QByteArrayView bytes) {
    Q_ASSERT(bytes.size() >= kSize);
    CardListRecord r;
    r.cardNumber = bigEndianAt(bytes, 0);
    r.workNumber = bigEndianAt(bytes, 4);
    r.nameBytes = bytes.sliced(8, kNameSize).toByteArray();
    return r;
}

CardListRecord CardListRecord::fromEntered(std::uint32_t cardNumber, std::uint32_t workNumber,
                                           QStringView name) {
    CardListRecord r;
    r.cardNumber = cardNumber;
    r.workNumber = workNumber;
    r.nameBytes = cardNameBytes(name);
    return r;
}

QByteArray CardListRecord::toBytes() const {
    QByteArray out;
    out.reserve(kSize);
    appendBigEndian(out, cardNumber);
    appendBigEndian(out, workNumber);
    out.append(nameBytes.left(kNameSize));
    out.append(kSize - out.size(), '\0');
    return out;
}

QString CardListRecord::name() const {
    return decodeCardName(nameBytes);
}

QString decodeCardName(QByteArrayView nameBytes) {
    const QByteArrayView field = nameBytes.first(qMin<qsizetype>(nameBytes.size(), 8));
    QString out;
    for (qsizetype i = 0; i < field.size();) {
        const auto b = static_cast<std::uint8_t>(field[i]);
        if (b >= 0x81) {
            const auto trail = i + 1 < field.size() ? static_cast<std::uint8_t>(field[i + 1]) : 0;
            out += gbk::charOfPair(b, trail);
            i += 2;
        } else {
            out += gbk::charOfByte(b);
            i += 1;
        }
    }
    return out;
}

QByteArray cardNameBytes(QStringView name) {
    QByteArray bytes = gbk::encode(name).left(CardListRecord::kNameSize);
    bytes.append(CardListRecord::kNameSize - bytes.size(), '\0');
    return bytes;
}

QString cardListLine(long long seq, std::uint32_t cardNumber, std::uint32_t workNumber,
                     QStringView name, CardLineForm form) {
    const QString blanks = QStringLiteral("  ");
    return recordSeqText(seq) + blanks + tenDigitNumberText(cardNumber) + blanks +
           tenDigitNumberText(workNumber) +
           (form == CardLineForm::Standard ? blanks : QStringLiteral(" ")) + name.toString();
}

QString cardListLine(long long seq, const CardListRecord& record, CardLineForm form) {
    return cardListLine(seq, record.cardNumber, record.workNumber, record.name(), form);
}

}  // namespace corvane
