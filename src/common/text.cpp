/*
 * Turns numbers and bytes into text, and typed text back into numbers. Both decimal readers share
 * scanNumber, which pulls its characters through a callback: the callback decides what happens to
 * blanks and can tell whether the scan ran past the end. machineNumberRule puts a reader,
 * roundHalfEven and a range check in a row. Unusable text comes back as an empty optional or as 0,
 * depending on the reader.
 */
#include "common/text.h"

#include <cmath>

namespace corvane {

QString signedNumberText(long long n) {
    return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n);
}

QString plainNumberText(long long n) {
    return QString::number(n);
}

QString zeroPaddedText(long long n, int width) {
    // The sign counts towards the width: -5 at width 3 gives "-05".
    if (n < 0) return QLatin1Char('-') + zeroPaddedText(-n, width - 1);
    return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'));
}

QString hexByteText(std::uint8_t b) {
    static const char digits[] = "0123456789ABCDEF";
    const QChar out[2] = {QLatin1Char(digits[b >> 4]), QLatin1Char(digits[b & 15])};
    return QString(out, 2);
}

QString hexText(QByteArrayView bytes) {
    QString out;
    out.reserve(bytes.size() * 2);
    for (char c : bytes) out += hexByteText(static_cast<std::uint8_t>(c));
    return out;
}

QString spacedHexText(QByteArrayView bytes) {
    QString out;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (i) out += QLatin1Char(' ');
        out += QString::number(static_cast<std::uint8_t>(bytes[i]), 16).toUpper();
    }
    return out;
}

QString decimalBytesText(QByteArrayView bytes) {
    QString out;
    // Room for the longest case, three digits and two blanks a byte.
    out.reserve(bytes.size() * 5);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (i) out += QLatin1String("  ");
        out += QString::number(static_cast<std::uint8_t>(bytes[i]));
    }
    return out;
}

namespace {

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// Reads a decimal number (sign, digits, fraction, exponent) from the characters that
// `next` hands out, stopping at the first that does not belong to it.
template <typename Next>
double scanNumber(Next next, bool* any) {
    // The null QChar that the callbacks give at the end of the text is neither digit nor point, so
    // it ends the loops without a length check here.
    QString digits;
    QChar c = next();
    if (c == u'+' || c == u'-') {
        digits += c;
        c = next();
    }
    bool seenDigit = false, seenPoint = false;
    while (c.isDigit() || (c == u'.' && !seenPoint)) {
        if (c == u'.')
            seenPoint = true;
        else
            seenDigit = true;
        // isDigit also accepts digits of other scripts; they end the number here.
        if (c.unicode() > 127) break;
        digits += c;
        c = next();
    }
    *any = seenDigit;
    if (!seenDigit) return 0.0;
    if (c == u'e' || c == u'E' || c == u'd' || c == u'D') {
        QString exp = QStringLiteral("e");
        c = next();
        if (c == u'+' || c == u'-') {
            exp += c;
            c = next();
        }
        bool expDigit = false;
        while (c.isDigit() && c.unicode() <= 127) {
            exp += c;
            expDigit = true;
            c = next();
        }
        if (expDigit) digits += exp;
    }
    return digits.toDouble();
}

}  // namespace

double leadingNumber(QStringView text) {
    qsizetype i = 0;
    // Blanks are skipped before every character, so "1 2 5" reads as 125.
    auto next = [&]() -> QChar {
        while (i < text.size() && isBlank(text[i])) ++i;
        return i < text.size() ? text[i++] : QChar();
    };
    bool any = false;
    return scanNumber(next, &any);
}

std::optional<std::uint8_t> leadingHexByte(QStringView text) {
    unsigned value = 0;
    for (QChar c : text) {
        if (isBlank(c)) continue;
        const char16_t u = c.unicode();
        unsigned digit = 0;
        if (u >= u'0' && u <= u'9')
            digit = u - u'0';
        else if (u >= u'A' && u <= u'F')
            digit = u - u'A' + 10;
        else if (u >= u'a' && u <= u'f')
            digit = u - u'a' + 10;
        else
            break;
        value = value * 16 + digit;
        // Checked after each digit, so a long text cannot overflow value: "1FF" stops at 511,
        // while "00FF" passes.
        if (value > 0xFF) return std::nullopt;
    }
    return static_cast<std::uint8_t>(value);
}

long long roundHalfEven(double v) {
    // Texts like "1e300" must not overflow the conversion.
    constexpr double kLimit = 9.0e18;
    // The negated comparison also holds for NaN, which becomes 0; written as v <= -kLimit it would
    // let NaN through to the cast.
    if (!(v > -kLimit)) return v != v ? 0 : static_cast<long long>(-kLimit);
    if (v > kLimit) return static_cast<long long>(kLimit);
    // nearbyint follows the current rounding mode, which by default sends ties to the even
    // neighbour.
    return static_cast<long long>(std::nearbyint(v));
}

std::optional<double> wholeTextNumber(QStringView text) {
    text = text.trimmed();
    if (text.isEmpty()) return std::nullopt;
    qsizetype i = 0;
    bool overran = false;
    // For "12x" the scan stops on the x with overran still false; for "12" it has to ask once
    // more, and that sets it.
    auto next = [&]() -> QChar {
        if (i < text.size()) return text[i++];
        overran = true;
        return QChar();
    };
    bool any = false;
    const double v = scanNumber(next, &any);
    // The scan reads one character past the number; the whole text is a number
    // only when that character was the end of the text.
    if (!any || !overran) return std::nullopt;
    return v;
}

std::optional<std::uint8_t> machineNumberRule(QStringView text, MachineNumberForm form) {
    const std::optional<double> value = form == MachineNumberForm::WholeText
                                            ? wholeTextNumber(text)
                                            : std::optional<double>(leadingNumber(text));
    if (!value) return std::nullopt;
    // Rounding comes before the range check: 255.4 is taken as 255, but 255.5 becomes 256 and is
    // refused.
    const long long n = roundHalfEven(*value);
    if (n < 0 || n > 255) return std::nullopt;
    return static_cast<std::uint8_t>(n);
}

}  // namespace corvane
