#pragma once
// A console with one simulated machine whose parameter block and flash hold punch
// records or card-list entries, and helpers to read a collector window.

#include "gui/statusbar.h"
#include "link/paramblock.h"
#include "support/consolefixture.h"
#include "support/simparamblock.h"

#include <QProgressBar>
#include <QRadioButton>

namespace corvane::test {

class CollectorFixture : public ConsoleFixture {
  protected:
    static constexpr int kTick = 1500;
    // A block request and its 1007-byte reply on the line.
    static constexpr int kBlockOnLine = SimBus::lineMs(1007) + 20;

    // Machine `number` on port 1, selected in mainForm.
    SimMachine& selectMachine(int number) {
        context.icom = 1;
        context.addr = number;
        return bus.addMachine(number);
    }

    static void setParams(SimMachine& m, const std::function<void(SimParamBlock&)>& change) {
        SimParamBlock pb(m.paramBlock);
        change(pb);
        m.paramBlock = pb.bytes();
    }

    // Punch record k (from 0): card 1000 + k, 24/05/17 08:30, the seconds byte given.
    static QByteArray punchRecord(int k, int secondsByte = 0x15) {
        const std::uint32_t card = 1000 + k;
        return bytes({int(card >> 24), int(card >> 16 & 0xFF), int(card >> 8 & 0xFF),
                      int(card & 0xFF), 0x24, 0x05, 0x17, 0x08, 0x30, secondsByte, 0x01, 0xA2});
    }
    static void putPunches(SimMachine& m, int sector, int count) {
        for (int k = 0; k < count; ++k) m.flash.replace(sector * 4096 + 12 * k, 12, punchRecord(k));
        setParams(m, [&](SimParamBlock& pb) {
            pb.setDksector(std::uint8_t(sector));
            pb.setPunchCount(std::uint16_t(count));
        });
    }

    // Card-list entry k (from 0): card 500000 + k, work number k + 1, name "N" and k.
    static QByteArray cardEntry(int k) {
        const std::uint32_t card = 500000 + k, work = k + 1;
        QByteArray e = bytes({int(card >> 24), int(card >> 16 & 0xFF), int(card >> 8 & 0xFF),
                              int(card & 0xFF), int(work >> 24), int(work >> 16 & 0xFF),
                              int(work >> 8 & 0xFF), int(work & 0xFF)});
        return e + ("N" + QByteArray::number(k)).leftJustified(8, '\0');
    }
    static void putCards(SimMachine& m, int sector, int count) {
        for (int k = 0; k < count; ++k) m.flash.replace(sector * 4096 + 16 * k, 16, cardEntry(k));
        setParams(m, [&](SimParamBlock& pb) {
            pb.setFksector(std::uint8_t(sector));
            pb.setCardCount(std::uint16_t(count));
        });
    }

    // The addresses of the ReadFlashBlock frames the machine received, in order.
    static QList<int> blockRequests(const SimMachine& m) {
        QList<int> out;
        for (const QByteArray& f : m.received())
            if (f.size() == 6 && std::uint8_t(f[1]) == 0x05)
                out << (std::uint8_t(f[2]) << 16 | std::uint8_t(f[3]) << 8 | std::uint8_t(f[4]));
        return out;
    }

    static QStringList listed(QWidget* window) { return listTexts(window, "dataList"); }
    static QString status(QWidget* w) {
        auto* bar = control<PanelStatusBar>(w, "StatusBar1");
        return bar ? bar->panelText(1) : QString();
    }
    static int progress(QWidget* w) {
        auto* bar = control<QProgressBar>(w, "readProgressBar");
        return bar ? bar->value() : -1;
    }
    // The lines as the console writes them into a text file.
    static QByteArray nulLines(const QStringList& lines) {
        QByteArray out;
        for (const QString& l : lines) out += l.toLatin1() + QByteArray("\0\r\n", 3);
        return out;
    }
};

// The fixture with one collector window of kind W.
template <typename W>
class CollectorWindowTest : public CollectorFixture {
  protected:
    CollectorWindowTest() : form(context) {}
    ~CollectorWindowTest() override { form.close(); }

    QMainWindow* w() { return form.window(); }
    // [A] and its reply.
    void countCheck() {
        click(w(), "numCommand");
        clock.advance(200);
    }
    // [A], its reply, [B] and the first block.
    void countAndStart() {
        countCheck();
        click(w(), "readCommand");
        clock.advance(kBlockOnLine);
    }
    void choose(const char* option) { control<QRadioButton>(w(), option)->setChecked(true); }
    // The stall questions asked so far.
    int questions() const {
        int n = 0;
        for (const auto& s : dialogs.shown()) n += s.kind == ScriptedDialogs::Kind::YesNo;
        return n;
    }

    W form;
};

}  // namespace corvane::test
