#include "recordfiles/errdata.h"

#include "common/gbk.h"
#include "gui/dialogs.h"

#include <cstring>

namespace corvane::recordfiles {

bool isAsciiBytes(QByteArrayView bytes) {
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    // Eight bytes at a time: a line of records is short, a garbage line may not be.
    for (; end - p >= 8; p += 8) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        if (w & 0x8080808080808080ull) return false;
    }
    for (; p < end; ++p)
        if (static_cast<unsigned char>(*p) >= 0x80) return false;
    return true;
}

bool ErrData::unknownType() const {
    if (dialogs_)
        dialogs_->askOkCancel(parent_, QStringLiteral("传入函数中的机器类型错，只能接受0或1或2"));
    return false;
}

bool ErrData::operator()(std::u16string_view s, DataType type) const {
    if (!isKnownDataType(type)) return unknownType();
    return recordIsBad(s, type, scan_);
}

bool ErrData::operator()(QStringView s, DataType type) const {
    return (*this)(u16(s), type);
}

bool ErrData::judgeBytes(QByteArrayView line, DataType type) const {
    if (!isKnownDataType(type)) return unknownType();
    if (isAsciiBytes(line))
        return recordIsBad(std::string_view(line.data(), std::size_t(line.size())), type, scan_);
    return (*this)(QStringView(gbk::decode(line)), type);
}

}  // namespace corvane::recordfiles
