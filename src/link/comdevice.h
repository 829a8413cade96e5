#pragma once
#include <QString>

namespace corvane {

// The device behind COM port `com`: on Linux /dev/ttyS<com-1>, unless the
// environment variable CORVANE_COM<com> names another (a USB adapter, a
// pseudo-terminal); on Windows COM<com>.
QString comDeviceName(int com);

}  // namespace corvane
