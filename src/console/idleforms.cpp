#include "console/idleforms.h"

#include "gui/widgets.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>

namespace corvane {

ExtraFunctionsWindow::ExtraFunctionsWindow()
    : Form(QStringLiteral("kjfjgnForm"), QStringLiteral("卡机附加功能")) {}

void ExtraFunctionsWindow::load(QMainWindow* window) {
    auto* central = new QWidget(window);
    window->setCentralWidget(central);
    auto* grid = new QGridLayout(central);
    grid->addWidget(makeTextBox(central, "addrText", "Text1"), 0, 0);
    grid->addWidget(makeTextBox(central, "commandText", "Text2"), 1, 0);
    grid->addWidget(makeTextBox(central, "backText", "Text3"), 2, 0);
    grid->addWidget(makeButton(central, "viewCommand", QStringLiteral("查看附加功能")), 0, 1);
    grid->addWidget(makeButton(central, "disableCommand", QStringLiteral("禁止实时传送")), 1, 1);
    grid->addWidget(makeButton(central, "enableCommand", QStringLiteral("起动实时传送")), 2, 1);
}

CardEntryZeroWindow::CardEntryZeroWindow()
    : Form(QStringLiteral("m0Form"), QStringLiteral("抹0一条发卡数据")) {}

void CardEntryZeroWindow::load(QMainWindow* window) {
    auto* central = new QWidget(window);
    window->setCentralWidget(central);
    auto* grid = new QGridLayout(central);
    addLabelled(grid, 0, QStringLiteral("卡几号"), makeTextBox(central, "addrText"));
    addLabelled(grid, 1, QStringLiteral("主机命令"), makeTextBox(central, "commandText"));
    addLabelled(grid, 2, QStringLiteral("卡机回应"), makeTextBox(central, "backText"));
    addLabelled(grid, 3, QStringLiteral("卡号"), makeTextBox(central, "cardText"));
    grid->addWidget(makeButton(central, "readCommand", QStringLiteral("获取卡号")), 4, 0);
    grid->addWidget(makeButton(central, "clearCommand", QStringLiteral("抹0")), 4, 1);
}

}  // namespace corvane
