#pragma once
// Reading a tool window's controls by their names.

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QScrollBar>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace corvane::recordfiles::test {

template <typename T>
T* control(QWidget& form, const char* name) {
    T* w = form.findChild<T*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// The rows of a list, as shown.
inline QStringList listLines(QAbstractItemView* list) {
    QStringList out;
    const QAbstractItemModel* model = list->model();
    for (int i = 0; i < model->rowCount(); ++i) out << model->index(i, 0).data().toString();
    return out;
}

// Whether row `row` of a list can be seen whole: its text, in the list's font, fits
// the list's viewport widened by all of its sideways scroll range.
inline ::testing::AssertionResult rowSeenWhole(QAbstractItemView* list, int row) {
    const QString text = list->model()->index(row, 0).data().toString();
    const int needed = QFontMetrics(list->font()).horizontalAdvance(text);
    const int reach = list->viewport()->width() + list->horizontalScrollBar()->maximum();
    if (reach >= needed) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "row " << row << " needs " << needed << " px, the list reaches " << reach << " px";
}

// Shows `form` as the program's one window, runs the program's event loop and presses
// Esc in it: the exit code of the loop, which ends when the program does. A program
// that does not end is stopped with -1 after a while, so that the test fails, not hangs.
inline int exitCodeAfterEscape(QWidget& form) {
    const bool quitsBefore = QGuiApplication::quitOnLastWindowClosed();
    QGuiApplication::setQuitOnLastWindowClosed(true);  // as in the running program
    form.show();
    QTimer::singleShot(0, &form, [&form] { QTest::keyClick(&form, Qt::Key_Escape); });
    QTimer notEnded;
    notEnded.setSingleShot(true);
    QObject::connect(&notEnded, &QTimer::timeout, [] { QApplication::exit(-1); });
    notEnded.start(10000);
    const int code = QApplication::exec();
    QGuiApplication::setQuitOnLastWindowClosed(quitsBefore);
    return code;
}

}  // namespace corvane::recordfiles::test
