#pragma once
// A console on a simulated bus whose windows' lines stay reachable, so that a test
// can see what a window left in its receive buffer; with helpers for the machines
// and frames of the sector viewers and the store clearer.

#include "support/consolefixture.h"

#include <vector>

namespace corvane::test {

class SectorWindowsFixture : public ConsoleFixture {
  protected:
    SectorWindowsFixture() {
        windows.icom = 1;
        windows.addr = 5;
    }

    // The line of the window opened last.
    SimLine& line() { return *lines.back(); }
    static QByteArray hex(const char* h) { return QByteArray::fromHex(h); }
    QByteArray addressBytes() const { return bus.sentBytes(LineSetting::Address); }
    QByteArray dataBytes() const { return bus.sentBytes(LineSetting::Data); }

    static QStringList listed(QWidget* window) { return listTexts(window, "dataList"); }

    std::vector<SimLine*> lines;
    // The context the windows under test run in.
    ConsoleContext windows{clock,
                           [this] {
                               auto l = std::make_unique<SimLine>(bus);
                               lines.push_back(l.get());
                               return l;
                           },
                           dialogs};
};

}  // namespace corvane::test
