// The host's cost of the console's long lists, measured through the real windows:
// a whole-flash dump (524 blocks) in the flash dump reader and a 32767-record punch
// collection in the punch collector, offscreen, on the virtual clock and the
// simulated machine. The event loop runs between the clock's steps, so the lists lay
// out and paint as they do on screen. Prints the process's CPU time per block for
// the first and the last 50 blocks and in total, and the share of the 577 ms that a
// 1007-byte block takes on the line (19200 baud, 11 bits a byte). The simulated line
// gives the replies that time too, handing the port each millisecond's bytes.

#include "collect/punchcollector.h"
#include "console/flashdumpreader.h"
#include "link/paramblock.h"
#include "portwindow/consolecontext.h"
#include "support/scripteddialogs.h"
#include "support/simbus.h"
#include "support/simparamblock.h"
#include "support/tempfolder.h"
#include "support/virtualclock.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QMainWindow>
#include <QPushButton>

#include <cstdio>
#include <ctime>
#include <functional>
#include <numeric>
#include <vector>

using namespace corvane;
using namespace corvane::test;

namespace {

constexpr double kLineMsPerBlock = 1007.0 * 11 * 1000 / 19200;  // 577 ms

double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Console {
    TempProgramFolder folder;
    VirtualClock clock;
    SimBus bus{clock};
    ScriptedDialogs dialogs;
    ConsoleContext context{clock, [this] { return bus.makeLine(); }, dialogs};
};

void click(QWidget* window, const char* name) {
    window->findChild<QPushButton*>(QString::fromLatin1(name))->click();
}

// Runs the clock in steps of `stepMs` with the event loop between them until `done`,
// and returns the CPU time of each block: from one block request that the machine
// received to the next (the last one up to `done`).
std::vector<double> runBlocks(Console& c, const SimMachine& machine,
                              const std::function<bool()>& done) {
    constexpr int kStepMs = 20;
    std::vector<double> blocks;
    qsizetype requests = machine.received().size();
    double since = cpuMs();
    while (!done()) {
        c.clock.advance(kStepMs);
        QApplication::processEvents();
        if (machine.received().size() != requests) {
            requests = machine.received().size();
            const double now = cpuMs();
            blocks.push_back(now - since);
            since = now;
        }
    }
    QApplication::processEvents();
    blocks.push_back(cpuMs() - since);
    // The first entry is the time up to the first request, not a block.
    blocks.erase(blocks.begin());
    return blocks;
}

int listCount(QWidget* window) {
    auto* list = window->findChild<QAbstractItemView*>(QStringLiteral("dataList"));
    return list->model()->rowCount();
}

void report(const char* what, const std::vector<double>& blocks, double totalMs) {
    const auto mean = [&](std::size_t from, std::size_t to) {
        return std::accumulate(blocks.begin() + from, blocks.begin() + to, 0.0) / (to - from);
    };
    const std::size_t n = blocks.size();
    const std::size_t k = std::min<std::size_t>(50, n);
    const double first = mean(0, k), last = mean(n - k, n);
    std::printf("%s: %zu blocks\n", what, n);
    std::printf("  first 50 blocks  %7.2f ms CPU a block  %6.2f%% of %.0f ms line time\n", first,
                100 * first / kLineMsPerBlock, kLineMsPerBlock);
    std::printf("  last 50 blocks   %7.2f ms CPU a block  %6.2f%% of %.0f ms line time\n", last,
                100 * last / kLineMsPerBlock, kLineMsPerBlock);
    std::printf("  total            %7.3f s CPU (%.2f ms a block)\n", totalMs / 1000, totalMs / n);
}

void wholeFlashDump() {
    Console c;
    SimMachine& machine = c.bus.addMachine(5);
    for (int i = 0; i < machine.flash.size(); ++i) machine.flash[i] = char(i * 7 + (i >> 10));
    c.context.icom = 1;
    c.context.addr = 5;
    FlashDumpReader form(c.context);
    form.open();
    QApplication::processEvents();
    const double start = cpuMs();
    click(form.window(), "readCommand");
    constexpr int kLines = 43666;
    const auto blocks = runBlocks(c, machine, [&] { return listCount(form.window()) >= kLines; });
    const double total = cpuMs() - start;
    report("whole-flash dump (43666 lines into the list and the dump file)", blocks, total);
    form.close();
}

void punchCollection() {
    Console c;
    SimMachine& machine = c.bus.addMachine(7);
    constexpr int kRecords = 32767, kSector = 32;
    for (int k = 0; k < kRecords; ++k) {
        const std::uint32_t card = 1000 + k;
        const char r[12] = {char(card >> 24),
                            char(card >> 16),
                            char(card >> 8),
                            char(card),
                            0x24,
                            0x05,
                            0x17,
                            0x08,
                            0x30,
                            0x15,
                            0x01,
                            char(0xA2)};
        machine.flash.replace(kSector * 4096 + 12 * k, 12, QByteArray(r, 12));
    }
    SimParamBlock pb(machine.paramBlock);
    pb.setDksector(kSector);
    pb.setPunchCount(kRecords);
    machine.paramBlock = pb.bytes();
    c.context.icom = 1;
    c.context.addr = 7;
    PunchCollector form(c.context);
    form.open();
    click(form.window(), "numCommand");
    c.clock.advance(200);
    QApplication::processEvents();
    const double start = cpuMs();
    click(form.window(), "readCommand");
    const auto blocks = runBlocks(c, machine, [&] { return listCount(form.window()) >= kRecords; });
    const double total = cpuMs() - start;
    report("punch collection (32767 records into the list and the punch file)", blocks, total);
    form.close();
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    wholeFlashDump();
    punchCollection();
    return 0;
}
