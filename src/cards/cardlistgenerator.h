#pragma once
// wzmbForm, "伪造名表": appends a run of synthetic card-list entries to the selected
// machine's add table, one every 20 ms, so that a large list can be downloaded into
// a machine without a name table from a file. Consecutive card and work numbers
// from two start values, and a generated three-character name.

#include "common/cardrecord.h"
#include "gui/form.h"
#include "link/clock.h"
#include "portwindow/consolecontext.h"

#include <QString>

#include <cstdint>
#include <memory>

class QLineEdit;

namespace corvane {

class CardListGenerator final : public Form {
  public:
    explicit CardListGenerator(ConsoleContext& context);
    ~CardListGenerator() override;

    bool running() const { return makeTimer_->isActive(); }

    // Record c of a run: the names step through the CJK ideographs from U+4E00.
    static QString generatedName(long long c);

  protected:
    void load(QMainWindow* window) override;
    void unload() override;

  private:
    struct Controls;
    void begin();
    void makeOne();

    ConsoleContext& ctx_;
    FormControls<Controls> ui_{*this};
    std::unique_ptr<Timer> makeTimer_;
    long long cardStart_ = 0;
    long long workStart_ = 0;
    long long tableLength_ = 0;
    long long makeCount_ = 0;
};

}  // namespace corvane
