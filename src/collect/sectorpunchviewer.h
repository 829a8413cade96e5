#pragma once
// cjdksjForm: a machine's punch records by the older commands, one LegacySector of up
// to 256 records at a time. It writes no file and changes nothing in the machine.

#include "collect/legacysectorviewer.h"

namespace corvane {

class SectorPunchViewer final : public LegacySectorViewer {
  public:
    explicit SectorPunchViewer(ConsoleContext& context);

  private:
    // "00003039  24/05/17  08:30:75": the card number in hexadecimal, the date and the
    // time as their bytes, the seconds byte with its flag left in.
    QString recordText(const QByteArray& frame) const override;
    // " 513- 600": the indices received so far, counted from the sector that the
    // sector box names now.
    std::optional<QString> receivedText() const override;
};

}  // namespace corvane
