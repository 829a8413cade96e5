#pragma once
// A card-issuing window on a simulated bus, with helpers for its record files and
// the machine's parameter block.

#include "cards/cardlistconsole.h"
#include "cards/cardtables.h"
#include "gui/statusbar.h"
#include "link/paramblock.h"
#include "support/consolefixture.h"
#include "support/simparamblock.h"

#include <QCheckBox>

namespace corvane::test {

inline QByteArray hex(const char* h) {
    return QByteArray::fromHex(h);
}

inline CardListRecord entry(std::uint32_t card, std::uint32_t work, const QString& name = "A") {
    return CardListRecord::fromEntered(card, work, name);
}

inline void writeTable(const QString& path, const QList<CardListRecord>& records) {
    QByteArray all;
    for (const auto& r : records) all += r.toBytes();
    writeFileBytes(path, all);
}

inline QList<CardListRecord> readTable(const QString& path) {
    QList<CardListRecord> out;
    const QByteArray all = readFileBytes(path);
    for (qsizetype at = 0; at + CardListRecord::kSize <= all.size(); at += CardListRecord::kSize)
        out << CardListRecord::fromBytes(all.mid(at, CardListRecord::kSize));
    return out;
}

class CardsFixture : public ConsoleFixture {
  protected:
    static constexpr int kCom = 2;

    CardsFixture() : fk(context) { context.icom = kCom; }

    // A machine with a card list of 8192 entries (sectors 1 to 33) holding `count`.
    SimMachine& machineWith(int number, int count) {
        SimMachine& m = bus.addMachine(number);
        SimParamBlock block;
        block.setFksector(1);
        block.setDksector(33);
        block.setCardCount(std::uint16_t(count));
        m.paramBlock = block.bytes();
        return m;
    }

    void openFor(int machine) {
        context.addr = machine;
        fk.open();
    }
    QMainWindow* w() { return fk.window(); }
    QString panel1() { return control<PanelStatusBar>(w(), "StatusBar1")->panelText(1); }
    void tick(int ms = 100) { clock.advance(ms); }
    void checkCount() {
        click(w(), "numCommand");
        tick();
    }
    void typeEntry(const QString& card, const QString& work, const QString& name) {
        setText(w(), "cardnumText", card);
        setText(w(), "worknumText", work);
        setText(w(), "nameText", name);
    }
    // Frames of the card-write command the bus saw, through the check byte.
    QList<QByteArray> cardWrites(int machine) {
        QList<QByteArray> out;
        if (SimMachine* m = bus.machine(machine))
            for (const QByteArray& f : m->received())
                if (f.size() > 1 && f[1] == '\x03') out << f;
        return out;
    }

    CardListConsole fk;
};

}  // namespace corvane::test
