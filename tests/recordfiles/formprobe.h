#pragma once
// Reading a tool window's controls by their names.

#include <QListWidget>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

namespace corvane::recordfiles::test {

template <typename T>
T* control(QWidget& form, const char* name) {
    T* w = form.findChild<T*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

inline QStringList listLines(QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

}  // namespace corvane::recordfiles::test
