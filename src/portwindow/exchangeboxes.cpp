#include "portwindow/exchangeboxes.h"

#include "gui/widgets.h"

#include <QGridLayout>
#include <QLineEdit>

namespace corvane {

ExchangeBoxes addExchangeBoxes(QGridLayout* grid, QWidget* parent, int row, ExchangeWidths widths) {
    ExchangeBoxes b{makeTextBox(parent, "addrText"), makeTextBox(parent, "commandText"),
                    makeTextBox(parent, "backText")};
    fitWidthTo(b.commandText, widestBytesText(widths.commandBytes));
    fitWidthTo(b.backText, widestBytesText(widths.replyBytes));
    addLabelled(grid, row, QStringLiteral("卡机号"), b.addrText);
    addLabelled(grid, row + 1, QStringLiteral("主机命令"), b.commandText);
    addLabelled(grid, row + 2, QStringLiteral("卡机回应"), b.backText);
    return b;
}

}  // namespace corvane
