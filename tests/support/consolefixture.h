#pragma once
// A console on a simulated bus: the virtual clock, simulated machines, scripted
// dialogs, and helpers that drive a window's controls by their names.

#include "gui/linelist.h"
#include "portwindow/consolecontext.h"
#include "support/scripteddialogs.h"
#include "support/simbus.h"
#include "support/tempfolder.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>

#include <gtest/gtest.h>

namespace corvane::test {

class ConsoleFixture : public ::testing::Test {
  protected:
    ConsoleFixture()
        : bus(clock),
          context(
              clock, [this] { return bus.makeLine(); }, dialogs) {}

    template <typename T>
    static T* control(QWidget* window, const char* name) {
        T* c = window ? window->findChild<T*>(QString::fromLatin1(name)) : nullptr;
        EXPECT_NE(c, nullptr) << "no control " << name;
        return c;
    }
    static void click(QWidget* window, const char* name) {
        if (auto* b = control<QPushButton>(window, name)) b->click();
    }
    static QString text(QWidget* window, const char* name) {
        auto* t = control<QLineEdit>(window, name);
        return t ? t->text() : QString();
    }
    static void setText(QWidget* window, const char* name, const QString& value) {
        if (auto* t = control<QLineEdit>(window, name)) t->setText(value);
    }
    // The texts of a list box, top to bottom: a list of lines or a list of items.
    static QStringList listTexts(QWidget* window, const char* name) {
        QStringList texts;
        auto* view = control<QAbstractItemView>(window, name);
        if (auto* l = qobject_cast<LineList*>(view))
            for (int i = 0; i < l->count(); ++i) texts << l->text(i);
        else if (auto* l = qobject_cast<QListWidget*>(view))
            for (int i = 0; i < l->count(); ++i) texts << l->item(i)->text();
        else
            ADD_FAILURE() << name << " is no list box";
        return texts;
    }

    // Whether a box, as laid out, shows its whole text without scrolling it sideways:
    // the text within the box less its frame and the box's own two-pixel margins.
    static bool showsWhole(QWidget* window, const char* name) {
        auto* box = control<QLineEdit>(window, name);
        if (!box) return false;
        const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
        const int room = box->width() - 2 * frame - 2 * 2;
        return QFontMetrics(box->font()).horizontalAdvance(box->text()) <= room;
    }
    // Whether a list shows its lines whole, with no need to scroll sideways.
    static bool showsLinesWhole(QWidget* window, const char* name) {
        auto* list = control<QAbstractItemView>(window, name);
        if (!list) return false;
        // The view lays out the lines it has heard of.
        if (auto* l = qobject_cast<LineList*>(list)) l->announceLines();
        list->doItemsLayout();
        return list->horizontalScrollBar()->maximum() == 0;
    }

    TempProgramFolder folder;
    VirtualClock clock;
    SimBus bus;
    ScriptedDialogs dialogs;
    ConsoleContext context;
};

}  // namespace corvane::test
