#include "settings/picturetextfile.h"

#include "common/gbk.h"
#include "common/text.h"

#include <QFile>

namespace corvane {

bool appendPictureLine(QStringView line, std::vector<std::uint8_t>& bytes, std::size_t limit) {
    for (qsizetype at = 0; at < line.size(); at += 2) {
        if (bytes.size() >= limit) return false;
        // Two characters always fit a byte.
        bytes.push_back(leadingHexByte(line.mid(at, 2)).value_or(0));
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
