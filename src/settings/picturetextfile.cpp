#include "settings/picturetextfile.h"

#include "common/gbk.h"
#include "common/text.h"

#include <QFile>

#include <utility>

namespace corvane {

namespace {
constexpr qint64 kReadPiece = 4096;
}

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
    // A line is taken once it is whole; false once the buffer is full.
    auto take = [&](QByteArray raw) {
        if (raw.endsWith('\n')) raw.chop(1);
        if (raw.endsWith('\r')) raw.chop(1);
        const QString line = gbk::decode(raw);
        if (!appendPictureLine(line, picture.bytes, limit)) {
            picture.truncated = true;
            return false;
        }
        picture.lines << line;
        return true;
    };
    // A line longer than this fills the buffer by itself.
    const qsizetype longestUseful = qsizetype(2 * limit + 2);
    QByteArray raw;
    for (;;) {
        const QByteArray part = file.readLine(kReadPiece + 1);
        // A file that opens but cannot be read (a device, a fault on the disk) says
        // so here instead of passing for an empty picture.
        if (file.error() != QFileDevice::NoError) {
            if (error) *error = file.errorString();
            return std::nullopt;
        }
        if (part.isEmpty()) {
            if (!raw.isEmpty()) take(raw);
            break;
        }
        raw += part;
        if (!raw.endsWith('\n') && raw.size() <= longestUseful) continue;
        if (!take(std::exchange(raw, {}))) break;
    }
    return picture;
}

}  // namespace corvane
