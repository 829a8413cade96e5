#pragma once
// The ANSI code page of the machines and of every text file the programs write:
// GBK as Windows code page 936 has it (0x80 is the euro sign). One converter
// serves the whole project.

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <cstdint>

namespace corvane::gbk {

// Characters without a code in the page become '?' (3F), one per code point.
QByteArray encode(QStringView text);

// Bytes of the page as text. A lead byte (81 to FE) takes the next byte as its
// trail; a pair or byte that is no character of the page becomes '?'.
QString decode(QByteArrayView bytes);

// The one character of a single byte (00 to 80); other bytes as decode() gives them.
QString charOfByte(std::uint8_t b);

// The character of one double-byte pair, high byte first; a pair whose high
// byte is 00 gives the one-byte character of its low byte.
QString charOfPair(std::uint8_t high, std::uint8_t low);

}  // namespace corvane::gbk
