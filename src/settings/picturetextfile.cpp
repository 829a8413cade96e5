#include "settings/picturetextfile.h"

#include "common/gbk.h"

#include <QFile>

namespace corvane {

namespace {
bool isBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

int hexDigitValue(QChar c) {
    if (c >= u'0' && c <= u'9') return c.unicode() - u'0';
    if (c >= u'A' && c <= u'F') return c.unicode() - u'A' + 10;
    if (c >= u'a' && c <= u'f') return c.unicode() - u'a' + 10;
    return -1;
}
}  // namespace

std::uint8_t pictureByte(QStringView piece) {
    unsigned value = 0;
    for (QChar c : piece) {
        if (isBlank(c)) continue;
        const int d = hexDigitValue(c);
        if (d < 0) break;
        value = value * 16 + static_cast<unsigned>(d);
    }
    return static_cast<std::uint8_t>(value);
}

bool appendPictureLine(QStringView line, std::vector<std::uint8_t>& bytes, std::size_t limit) {
    for (qsizetype at = 0; at < line.size(); at += 2) {
        if (bytes.size() >= limit) return false;
        bytes.push_back(pictureByte(line.mid(at, 2)));
    }
    return true;
}

std::optional<PictureText> readPictureTextFile(const QString& path, std::size_t limit,
                                               QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = file.errorString();
        return std::nullopt;
    }
    PictureText picture;
    while (!file.atEnd()) {
        QByteArray raw = file.readLine();
        if (file.error() != QFileDevice::NoError) {
            if (error) *error = file.errorString();
            return std::nullopt;
        }
        if (raw.endsWith('\n')) raw.chop(1);
        if (raw.endsWith('\r')) raw.chop(1);
        const QString line = gbk::decode(raw);
        if (!appendPictureLine(line, picture.bytes, limit)) {
            picture.truncated = true;
            break;
        }
        picture.lines << line;
    }
    return picture;
}

}  // namespace corvane
