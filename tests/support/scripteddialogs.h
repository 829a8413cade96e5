#pragma once
// Dialogs answered from a test's script: every message is recorded, questions are
// answered from a queue (Yes/OK when the queue is empty), file dialogs from a list
// of paths (empty, as a cancel, when none is left).
//
// A real message box runs events while it is open: timers fire, bytes arrive, the
// window may be closed under it. `whileOpen` gives the next boxes work to run before
// they answer, so a test can do all of that while a question is open.

#include "gui/dialogs.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace corvane::test {

class ScriptedDialogs final : public Dialogs {
  public:
    enum class Kind { Message, YesNo, OkCancel, OpenFile, Beep };
    struct Shown {
        Kind kind;
        QString text;
        QString title;
    };

    void message(QWidget*, const QString& text, const QString& title) override;
    bool askYesNo(QWidget*, const QString& text, const QString& title) override;
    bool askOkCancel(QWidget*, const QString& text, const QString& title) override;
    QString openFileName(QWidget*, const QString& caption, const QString& filter,
                         const QString& folder) override;
    void beep() override;

    // What the next questions answer, in order.
    void answer(bool yesOrOk) { answers_.append(yesOrOk); }
    // What the next file dialogs return, in order.
    void chooseFile(const QString& path) { files_.append(path); }
    // Work the next box runs while it is open, before it answers or closes; one
    // call per box, in order. The work may show further boxes.
    void whileOpen(std::function<void()> work) { openWork_.append(std::move(work)); }

    const QList<Shown>& shown() const { return shown_; }
    // The texts of every message box shown so far.
    QStringList messages() const;
    QString lastText() const { return shown_.isEmpty() ? QString() : shown_.last().text; }
    void clear() { shown_.clear(); }

  private:
    bool nextAnswer();
    void runOpenWork();
    QList<std::function<void()>> openWork_;
    QList<Shown> shown_;
    QList<bool> answers_;
    QStringList files_;
};

}  // namespace corvane::test
