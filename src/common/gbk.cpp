#include "common/gbk.h"

#include <QList>

#include <iconv.h>

#include <cerrno>
#include <mutex>
#include <stdexcept>

namespace corvane::gbk {

namespace {

// iconv descriptors keep shift state; each direction has one, used under a lock
// (the programs have one thread, the tests may not).
struct Converter {
    iconv_t cd;
    std::mutex lock;
    Converter(const char* to, const char* from) : cd(iconv_open(to, from)) {
        if (cd == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error("the CP936 code page is not available");
    }
};

Converter& encoder() {
    static Converter c("CP936", "UTF-32LE");
    return c;
}

Converter& decoder() {
    static Converter c("UTF-32LE", "CP936");
    return c;
}

bool isAscii(QStringView text) {
    for (QChar c : text)
        if (c.unicode() >= 0x80) return false;
    return true;
}

bool isAscii(QByteArrayView bytes) {
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

}  // namespace

QByteArray encode(QStringView text) {
    if (isAscii(text)) return text.toLatin1();
    const QList<uint> points = text.toUcs4();
    QByteArray out;
    out.reserve(text.size() * 2);
    Converter& c = encoder();
    std::lock_guard guard(c.lock);
    for (uint cp : points) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
            continue;
        }
        char in[4] = {char(cp & 0xFF), char((cp >> 8) & 0xFF), char((cp >> 16) & 0xFF),
                      char((cp >> 24) & 0xFF)};
        char buf[8];
        char* ip = in;
        char* op = buf;
        size_t il = 4, ol = sizeof buf;
        iconv(c.cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(c.cd, &ip, &il, &op, &ol) == static_cast<size_t>(-1) || op == buf)
            out += '?';
        else
            out.append(buf, op - buf);
    }
    return out;
}

QString decode(QByteArrayView bytes) {
    if (isAscii(bytes)) return QString::fromLatin1(bytes);
    QString out;
    out.reserve(bytes.size());
    Converter& c = decoder();
    std::lock_guard guard(c.lock);
    for (qsizetype i = 0; i < bytes.size();) {
        const auto b = static_cast<std::uint8_t>(bytes[i]);
        if (b < 0x80) {
            out += QChar(b);
            ++i;
            continue;
        }
        const qsizetype width = (b >= 0x81 && b <= 0xFE && i + 1 < bytes.size()) ? 2 : 1;
        char in[2] = {bytes[i], width == 2 ? bytes[i + 1] : '\0'};
        char32_t buf[2];
        char* ip = in;
        char* op = reinterpret_cast<char*>(buf);
        size_t il = size_t(width), ol = sizeof buf;
        iconv(c.cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(c.cd, &ip, &il, &op, &ol) == static_cast<size_t>(-1) ||
            op == reinterpret_cast<char*>(buf)) {
            out += QLatin1Char('?');
        } else {
            const qsizetype n = (op - reinterpret_cast<char*>(buf)) / 4;
            out += QString::fromUcs4(buf, n);
        }
        i += width;
    }
    return out;
}

QString charOfByte(std::uint8_t b) {
    const char c = static_cast<char>(b);
    return decode(QByteArrayView(&c, 1));
}

QString charOfPair(std::uint8_t high, std::uint8_t low) {
    if (high == 0) return charOfByte(low);
    const char pair[2] = {static_cast<char>(high), static_cast<char>(low)};
    return decode(QByteArrayView(pair, 2));
}

}  // namespace corvane::gbk
