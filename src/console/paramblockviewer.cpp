/*
 * Reads one parameter block at a time from the machine whose number stands in the address box. The
 * button only sends the command; the answer arrives later in receive(), which fills the boxes and
 * appends the listing. The list is not emptied between reads, so within one opening a new block
 * stands below the earlier ones.
 */
#include "console/paramblockviewer.h"

#include "gui/linelist.h"
#include "gui/widgets.h"
#include "link/paramblock.h"
#include "portwindow/exchangeboxes.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace corvane {

namespace {
struct Heading {
    int offset;
    const char* text;
};
const Heading kHeadings[] = {
    {ParamBlock::kMachineNumber, "以下本机号"},
    {ParamBlock::kPunchCount, "以下card_sum1"},
    {ParamBlock::kPunchCount + 1, "以下case_sum2"},
    {ParamBlock::bellTableOffset(1), "以下打铃时间表1"},
    {ParamBlock::bellTableOffset(2), "以下打铃时间表2"},
    {ParamBlock::bellTableOffset(3), "以下打铃时间表3"},
};
}  // namespace

struct ParamBlockViewer::Controls : ExchangeBoxes {
    QLineEdit* numText;
    QPushButton* readCommand;
    LineList* dataList;
};

ParamBlockViewer::ParamBlockViewer(ConsoleContext& context)
    : ToolWindow(context, {.objectName = QStringLiteral("read24c16Form"),
                           .caption = QStringLiteral("读24c16")}) {}

ParamBlockViewer::~ParamBlockViewer() = default;

QStringList ParamBlockViewer::listingOf(const ParamBlock& block) {
    QStringList lines;
    // The offset is not padded: offset 5 ends its line in "5", offset 127 in "7F".
    for (int i = 0; i < ParamBlock::kSize; ++i) {
        // The whole table is searched at every offset, so its order does not matter; headings
        // sharing an offset would both appear, in table order.
        for (const auto& h : kHeadings)
            if (h.offset == i) lines << QString::fromUtf8(h.text);
        lines << hexByteText(block.at(i)) + "  " + QString::number(i, 16).toUpper();
    }
    return lines;
}

void ParamBlockViewer::loadControls(QWidget* central) {
    Controls& c = ui_.make();
    auto* grid = new QGridLayout(central);
    // Fills only the base part of the controls; the three widgets declared in Controls itself are
    // set below.
    static_cast<ExchangeBoxes&>(c) = addExchangeBoxes(grid, central);
    c.numText = makeTextBox(central, "numText");
    addLabelled(grid, 3, QStringLiteral("Label4"), c.numText);
    c.readCommand = makeButton(central, "readCommand", QStringLiteral("起始读"));
    grid->addWidget(c.readCommand, 4, 1);
    c.dataList = makeLineList(central, "dataList");
    showRows(c.dataList, 24);
    grid->addWidget(c.dataList, 0, 2, 6, 1);

    QObject::connect(c.readCommand, &QPushButton::clicked, [this] { readBlock(); });

    c.addrText->setText(selectedMachineText());
    openPort(PortStatusForm::ShortWithBlank);
}

void ParamBlockViewer::readBlock() {
    sendToBoxedMachine(*ui_, Command::ReadParamBlock);
}

void ParamBlockViewer::receive(const Reply& reply) {
    Controls& c = *ui_;
    const auto block = ParamBlock::fromReply(reply.bytes);
    // This check comes before any use of the reply: one that gives no block leaves the boxes, the
    // list and the port's buffers as they were.
    if (!block) return;
    c.backText->setText(decimalBytesText(reply.bytes.left(6)));
    c.numText->setText(plainNumberText(static_cast<std::uint8_t>(reply.bytes[1])));
    c.dataList->addItems(listingOf(*block));
    // Bytes beyond the reply go with the buffers.
    port().clearBuffers();
}

}  // namespace corvane
