#include "recordfiles/errdata.h"

#include "common/gbk.h"
#include "gui/dialogs.h"

namespace corvane::recordfiles {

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

bool ErrData::judgeDecoded(QByteArrayView line, DataType type) const {
    if (!isKnownDataType(type)) return unknownType();
    return (*this)(QStringView(gbk::decode(line)), type);
}

}  // namespace corvane::recordfiles
