#pragma once
// The boot picture as a text file: hexadecimal digit pairs, no separators, the
// bytes running on from one line to the next.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <vector>

namespace corvane {

// Cuts a line into pieces of two characters from its first on (one at the end of an
// odd line) and appends their bytes, each piece read by its leading hexadecimal
// digits (0 when none leads), at most until `bytes` holds `limit`. False when the
// line did not fit.
bool appendPictureLine(QStringView line, std::vector<std::uint8_t>& bytes, std::size_t limit);

struct PictureText {
    QStringList lines;  // as the file holds them, without line ends
    std::vector<std::uint8_t> bytes;
    // The file held more pieces than the limit; lines from the one that overflowed on
    // were left out.
    bool truncated = false;
};

// Reads a picture file (code page 936 text, lines ending in CR LF or LF), keeping at
// most `limit` bytes. Nothing, with the system's reason in `error`, when it cannot
// be read.
std::optional<PictureText> readPictureTextFile(const QString& path, std::size_t limit,
                                               QString* error);

}  // namespace corvane
