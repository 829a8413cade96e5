#pragma once
// Dialogs answered from a test's script: every message is recorded, questions are
// answered from a queue (Yes/OK when the queue is empty), file dialogs from a list
// of paths (empty, as a cancel, when none is left).

#include "gui/dialogs.h"

#include <QList>
#include <QString>
#include <QStringList>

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

    const QList<Shown>& shown() const { return shown_; }
    // The texts of every message box shown so far.
    QStringList messages() const;
    QString lastText() const { return shown_.isEmpty() ? QString() : shown_.last().text; }
    void clear() { shown_.clear(); }

  private:
    bool nextAnswer();
    QList<Shown> shown_;
    QList<bool> answers_;
    QStringList files_;
};

}  // namespace corvane::test
