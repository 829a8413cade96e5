/*
 * Records each dialog first, then runs at most one queued piece of work, and only then takes the
 * answer, so that work can still queue the answer its own box gives. A beep is only recorded.
 */
#include "support/scripteddialogs.h"

namespace corvane::test {

void ScriptedDialogs::message(QWidget*, const QString& text, const QString& title) {
    shown_.append({Kind::Message, text, title});
    runOpenWork();
}

bool ScriptedDialogs::askYesNo(QWidget*, const QString& text, const QString& title) {
    shown_.append({Kind::YesNo, text, title});
    runOpenWork();
    return nextAnswer();
}

bool ScriptedDialogs::askOkCancel(QWidget*, const QString& text, const QString& title) {
    shown_.append({Kind::OkCancel, text, title});
    runOpenWork();
    return nextAnswer();
}

QString ScriptedDialogs::openFileName(QWidget*, const QString& caption, const QString& filter,
                                      const QString&) {
    // The caption is kept as the text and the filter as the title.
    shown_.append({Kind::OpenFile, caption, filter});
    runOpenWork();
    return files_.isEmpty() ? QString() : files_.takeFirst();
}

void ScriptedDialogs::beep() {
    shown_.append({Kind::Beep, {}, {}});
}

QStringList ScriptedDialogs::messages() const {
    QStringList out;
    for (const auto& s : shown_)
        if (s.kind == Kind::Message) out << s.text;
    return out;
}

void ScriptedDialogs::runOpenWork() {
    if (openWork_.isEmpty()) return;
    // Taken off the queue before it runs, so a box shown by the work gets the next entry and not
    // this one again.
    auto work = openWork_.takeFirst();
    work();
}

bool ScriptedDialogs::nextAnswer() {
    return answers_.isEmpty() ? true : answers_.takeFirst();
}

}  // namespace corvane::test
