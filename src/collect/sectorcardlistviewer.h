#pragma once
// cjfksjForm: a machine's list of issued cards by the older commands, one LegacySector
// of up to 256 entries at a time, in hexadecimal. It writes no file and changes
// nothing in the machine.

#include "collect/legacysectorviewer.h"

namespace corvane {

class SectorCardListViewer final : public LegacySectorViewer {
  public:
    explicit SectorCardListViewer(ConsoleContext& context);

  private:
    // "00003039  00000001  B2E2CAD400000000": card number, work number and the name
    // bytes as they stand, undecoded.
    QString recordText(const QByteArray& frame) const override;
    // The frames counted since the request.
    std::optional<QString> receivedText() const override;
};

}  // namespace corvane
