#pragma once
// Reading a tool window's controls by their names.

#include <QAbstractItemView>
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

// The rows of a list, as shown.
inline QStringList listLines(QAbstractItemView* list) {
    QStringList out;
    const QAbstractItemModel* model = list->model();
    for (int i = 0; i < model->rowCount(); ++i) out << model->index(i, 0).data().toString();
    return out;
}

}  // namespace corvane::recordfiles::test
