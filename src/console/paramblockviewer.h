#pragma once
// read24c16Form, "读24c16": reads a machine's parameter block and lists all 128 bytes
// with their offsets, under headings for the machine number, the punch count and the
// three bell tables.

#include "portwindow/consolecontext.h"
#include "portwindow/toolwindow.h"

#include <QStringList>

#include <memory>

namespace corvane {

class ParamBlock;

class ParamBlockViewer final : public ToolWindow {
  public:
    explicit ParamBlockViewer(ConsoleContext& context);
    ~ParamBlockViewer() override;

    // The lines one block adds to the listing: the heading before an offset where it
    // has one, then the byte as two hexadecimal digits, two blanks and the offset in
    // hexadecimal ("20  21" for PB 33 holding 32).
    static QStringList listingOf(const ParamBlock& block);

  protected:
    void loadControls(QWidget* central) override;
    void receive(const Reply& reply) override;

  private:
    struct Controls;
    void readBlock();

    FormControls<Controls> ui_{*this};
};

}  // namespace corvane
