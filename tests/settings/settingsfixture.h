#pragma once
// The machine-settings windows on a simulated bus: COM1 chosen in mainForm and one
// machine selected, with helpers for what went out on the wire.

#include "gui/statusbar.h"
#include "support/consolefixture.h"

#include <QCheckBox>

namespace corvane::test {

inline QByteArray hex(const char* h) {
    return QByteArray::fromHex(h);
}

class SettingsFixture : public ConsoleFixture {
  protected:
    static constexpr int kCom = 1;

    explicit SettingsFixture(int selected = 1) : machine(bus.addMachine(selected)) {
        context.icom = kCom;
        context.addr = selected;
    }

    // The address bytes and the frame bytes (pads included) sent since the last look.
    QByteArray addressBytes() const { return bus.sentBytes(LineSetting::Address); }
    QByteArray dataBytes() const { return bus.sentBytes(LineSetting::Data); }
    void forgetSent() { bus.clearSent(); }

    static QString panel1(QWidget* window) {
        auto* bar = control<PanelStatusBar>(window, "StatusBar1");
        return bar ? bar->panelText(1) : QString();
    }
    static QComboBox* combo(QWidget* window, const char* name) {
        return control<QComboBox>(window, name);
    }
    static bool checked(QWidget* window, const char* name) {
        auto* box = control<QCheckBox>(window, name);
        return box && box->isChecked();
    }
    int beeps() const {
        int n = 0;
        for (const auto& s : dialogs.shown()) n += s.kind == ScriptedDialogs::Kind::Beep;
        return n;
    }

    // A parameter block reply of the machine, as a stand-in would send it unasked.
    QByteArray paramBlockReply(QByteArray block) const {
        QByteArray r;
        r.append(char(machine.number()));
        r.append('\x01');
        r.append(block.leftJustified(128, '\0'));
        r.append('\0');
        return r;
    }

    SimMachine& machine;
};

}  // namespace corvane::test
