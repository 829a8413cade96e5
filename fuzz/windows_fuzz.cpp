// A program's windows on the simulated bus, driven by a script read from the input:
// open a menu item, click a button, type into a box, answer a question, choose a
// file holding any bytes, change how the machine replies, and put any bytes on the
// line at any time while the virtual clock runs. Built once for the console and once
// for the identity reader; a crash, a sanitizer report or a hang is a fault.
#include "support/scripteddialogs.h"
#include "support/simbus.h"
#include "support/tempfolder.h"
#include "support/virtualclock.h"

#ifdef FUZZ_CONSOLE
#include "cards/cardtables.h"
#include "console/mainform.h"
#include "consoleapp/consolewindows.h"
#include "portwindow/consolecontext.h"
#else
#include "number/identitycontext.h"
#include "number/identityreader.h"
#include "number/identitytoolmain.h"
#endif

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

using namespace corvane;
using namespace corvane::test;

namespace {

class Script {
  public:
    Script(const std::uint8_t* data, std::size_t size) : p_(data), end_(data + size) {}
    bool done() const { return p_ == end_; }
    int byte() { return p_ == end_ ? 0 : *p_++; }
    QByteArray take(std::size_t most) {
        const std::size_t n = std::min<std::size_t>(most, std::size_t(end_ - p_));
        QByteArray bytes(reinterpret_cast<const char*>(p_), qsizetype(n));
        p_ += n;
        return bytes;
    }

  private:
    const std::uint8_t* p_;
    const std::uint8_t* end_;
};

// The visible windows' widgets of one kind, in a stable order.
template <typename T>
QList<T*> shownWidgets() {
    QList<T*> found;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible()) continue;
        for (T* w : top->findChildren<T*>())
            if (w->isEnabled() && !w->isHidden()) found << w;
    }
    std::stable_sort(found.begin(), found.end(), [](T* a, T* b) {
        return a->window()->objectName() + a->objectName() <
               b->window()->objectName() + b->objectName();
    });
    return found;
}

#ifdef FUZZ_CONSOLE
const char* const kMenuItems[] = {
    "CZKJH",      "XGKJH",       "XGRQSJ", "DQZJYCKH", "CJDKSJ", "DDDKTS",    "CJFKSJ",
    "read24c16",  "READ39SF040", "BEER",   "FP",       "KJFJGN", "CLEARDATA", "M0YTFKSJ",
    "FASTCJDKSJ", "FASTCJFKSJ",  "FK",     "FILE",     "SYSTEM", "JDQDZSJ",   "DXKSMM",
    "DKSZ",       "WCMB",        "ZKDL",   "XZKJHM",
};

// The console with machine 5 found on COM1, as a user starts it.
struct Program {
    explicit Program(SimBus& bus, VirtualClock& clock, ScriptedDialogs& dialogs)
        : context(
              clock, [&bus] { return bus.makeLine(); }, dialogs),
          mainForm(context),
          windows(context, mainForm) {
        mainForm.open();
        QWidget* w = mainForm.window();
        emit w->findChild<QComboBox*>(QStringLiteral("comCombo"))->activated(0);
        w->findChild<QPushButton*>(QStringLiteral("openCommand"))->click();
        w->findChild<QLineEdit*>(QStringLiteral("inaddrText"))->setText(QStringLiteral("5"));
        w->findChild<QPushButton*>(QStringLiteral("lookforCommand"))->click();
        clock.advance(1100);
    }
    void openItem(int k) {
        const auto n = int(std::size(kMenuItems));
        if (auto* a =
                mainForm.window()->findChild<QAction*>(QString::fromLatin1(kMenuItems[k % n])))
            if (a->isEnabled()) a->trigger();
    }
    // The card tables the card windows read back when they open.
    QString tablePath(int k) { return k & 1 ? cards::addTablePath(5) : cards::syncTablePath(5); }

    ConsoleContext context;
    MainForm mainForm;
    ConsoleWindows windows;
};
#else
// The identity reader's three windows, wired as the program wires them.
struct Program {
    explicit Program(SimBus& bus, VirtualClock& clock, ScriptedDialogs& dialogs)
        : context(
              clock, [&bus] { return bus.makeLine(); }, dialogs),
          numForm(context),
          oemForm(context),
          start(context, numForm, oemForm) {
        start.open();
    }
    void openItem(int) {}
    QString tablePath(int) { return QString(); }

    IdentityContext context;
    FirmwareSerialReader numForm;
    OemCustomerReader oemForm;
    IdentityToolMain start;
};
#endif

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    new QApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Script script(data, size);
    TempProgramFolder folder;
    VirtualClock clock;
    SimBus bus(clock);
    ScriptedDialogs dialogs;
    SimMachine& machine = bus.addMachine(5);
    auto program = std::make_unique<Program>(bus, clock, dialogs);

    int files = 0;
    for (int step = 0; step < 200 && !script.done(); ++step) {
        switch (script.byte() % 9) {
            case 0:
                program->openItem(script.byte());
                break;
            case 1: {
                const QList<QPushButton*> buttons = shownWidgets<QPushButton>();
                const int k = script.byte();
                if (!buttons.isEmpty()) buttons[k % buttons.size()]->click();
                break;
            }
            case 2: {
                const QList<QLineEdit*> boxes = shownWidgets<QLineEdit>();
                const int k = script.byte();
                const QByteArray text = script.take(std::size_t(script.byte() % 16));
                if (!boxes.isEmpty()) boxes[k % boxes.size()]->setText(QString::fromLatin1(text));
                break;
            }
            case 3: {  // bytes on the line, now or a little later
                const int delay = script.byte();
                bus.deliver(1, script.take(std::size_t(1 + script.byte() % 64)), delay);
                break;
            }
            case 4:
                clock.advance(std::int64_t(script.byte()) * (1 + script.byte() % 16));
                break;
            case 5: {  // how the machine's next replies reach the line
                auto& f = machine.faults();
                const int knob = script.byte();
                f.dropReplies = knob & 3;
                f.badCheck = knob & 4;
                f.pieces.clear();
                if (knob & 8) f.pieces = {1 + script.byte() % 32, 1 + script.byte() % 32};
                f.pieceGapMs = knob & 16 ? script.byte() * 4 : 0;
                f.strayBefore =
                    knob & 32 ? script.take(std::size_t(script.byte() % 16)) : QByteArray();
                f.strayAfter =
                    knob & 64 ? script.take(std::size_t(script.byte() % 16)) : QByteArray();
                f.repliesLeft = knob & 128 ? script.byte() % 8 : -1;
                break;
            }
            case 6:
                dialogs.answer(script.byte() & 1);
                break;
            case 7: {  // a file chosen in the next file dialog
                const QString path = folder.file(QStringLiteral("chosen%1.txt").arg(files++));
                writeFileBytes(path, script.take(std::size_t(script.byte()) * 4));
                dialogs.chooseFile(path);
                break;
            }
            case 8: {  // a card table as the card windows find it when they open
                const QString path = program->tablePath(script.byte());
                const QByteArray bytes = script.take(std::size_t(script.byte()));
                if (!path.isEmpty()) writeFileBytes(path, bytes);
                break;
            }
        }
    }
    // Whatever was under way runs to its end or its time-out.
    clock.advance(5000);
    program.reset();
    return 0;
}
