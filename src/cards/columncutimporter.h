#pragma once
// extnametxtForm, "引入外部名表": turns a text file of people, one a line with its
// fields in fixed columns, into records of the selected machine's add table. The
// window prints the file's first lines; clicks into them place up to ten vertical
// cuts that divide every line into numbered zones; the user names the zones of the
// card number, the work number and the name, tries them on the first line, and
// imports the file one line every 20 ms while the add table stays within the
// machine's card capacity that the card-issuing window shows.

#include "gui/form.h"
#include "link/clock.h"
#include "portwindow/consolecontext.h"

#include <QString>
#include <QStringList>

#include <array>
#include <memory>

namespace corvane {

class CardListConsole;

class ColumnCutImporter final : public Form {
  public:
    static constexpr int kMaxCuts = 10;
    // The file's lines printed above the cuts; more are marked by a line of dots.
    static constexpr int kPrintedLines = 11;

    // Shown by `cards` once a file is chosen there, and closed with it.
    ColumnCutImporter(ConsoleContext& context, CardListConsole& cards);
    ~ColumnCutImporter() override;

    bool importing() const { return transTimer_->isActive(); }
    int cutCount() const { return cutCount_; }
    // What the window prints from its top left, one text a line.
    QStringList printedLines() const;
    // The character width of the window's font in twips (1/1440 inch).
    int characterWidth() const;

    // A click at x twips from the left inner edge.
    void placeCut(int xTwips);

  protected:
    void load(QMainWindow* window) override;
    void unload() override;

  private:
    struct Controls;
    class Canvas;

    void tryZones();
    void startImport();
    void importOne();
    // Zone z (from 1) of a line, by the columns of the last try.
    QString zone(const QString& line, int z) const;

    ConsoleContext& ctx_;
    CardListConsole& cards_;
    FormControls<Controls> ui_{*this};
    std::unique_ptr<Timer> transTimer_;

    QStringList importLines_;
    int cutCount_ = 0;
    std::array<int, kMaxCuts + 1> cutX_{};       // 1 to 10
    std::array<int, kMaxCuts + 1> cutColumn_{};  // 0 to 10
    int cardZone_ = 0, workZone_ = 0, nameZone_ = 0;
    bool tested_ = false;
    int importIndex_ = 0;
};

}  // namespace corvane
