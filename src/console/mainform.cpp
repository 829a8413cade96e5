#include "console/mainform.h"

#include "common/text.h"
#include "gui/dialogs.h"
#include "gui/statusbar.h"
#include "gui/widgets.h"
#include "gui/wrappingmenubar.h"
#include "link/portstatus.h"
#include "portwindow/probescan.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace corvane {

namespace {
// The manual probe keeps the window to itself this long after its send.
constexpr int kProbeHoldMs = 1000;

const MainForm::MenuItem kMenu[] = {
    {"CZKJH", "查找卡机号", "czkjhForm"},
    {"XGKJH", "修改卡机号", "xgkjhForm"},
    {"XGRQSJ", "修该日期时间", "timeForm"},
    {"DQZJYCKH", "读取最近一次卡号", "dqzjyckhForm"},
    {"CJDKSJ", "采集打卡数据", "cjdksjForm"},
    {"DDDKTS", "得到打卡条数", "dddktsForm"},
    {"CJFKSJ", "采集发卡数据", "cjfksjForm"},
    {"read24c16", "读24C16", "read24c16Form"},
    {"READ39SF040", "读39sf040", "read39sf040Form"},
    {"BEER", "铃声", "beepForm"},
    {"FP", "分配39sf040", "fp39sf040Form"},
    {"KJFJGN", "卡机附加功能", "kjfjgnForm"},
    {"CLEARDATA", "清除数据", "cleardataForm"},
    {"M0YTFKSJ", "摸0一条发卡数据", "m0Form"},
    {"FASTCJDKSJ", "采集打卡数据(B)", "fastcjdksjForm"},
    {"FASTCJFKSJ", "采集发卡数据(B)", "fastcjfksjForm"},
    {"FK", "发卡", "fkForm"},
    {"FILE", "文件", "fileForm"},
    {"SYSTEM", "卡机参数", "systemForm"},
    {"JDQDZSJ", "继电器动作时间", "jdqdzsjForm"},
    {"DXKSMM", "读写开锁密码", "dxksmmForm"},
    {"DKSZ", "打卡参数设置", "dkszForm"},
    {"WCMB", "伪造名表", "wzmbForm"},
    {"ZKDL", "主控打铃", "zkdlForm"},
    {"XZKJHM", "关于开机画面", "xzkjhmForm"},
    {"DXLH", "读序列号", nullptr},
    {"OEM", "读委托号", nullptr},
};
}  // namespace

struct MainForm::Controls {
    QComboBox* comCombo;
    QPushButton* openCommand;
    QLineEdit* addrText;
    QLineEdit* orderText;
    QLineEdit* commandText;
    QLineEdit* backText;
    QListWidget* addrsList;
    QPushButton* autoCommand;
    QPushButton* stopCommand;
    QLineEdit* inaddrText;
    QPushButton* lookforCommand;
    std::unique_ptr<LinkPort> MSComm0;
    std::unique_ptr<ProbeScan> lookforTimer;
    PanelStatusBar* StatusBar1;
    std::map<QString, QAction*> menu;
};

std::span<const MainForm::MenuItem> MainForm::menuItems() {
    return kMenu;
}

const QStringList& MainForm::menuNames() {
    static const QStringList names = [] {
        QStringList n;
        for (const auto& item : kMenu) n << QString::fromLatin1(item.name);
        return n;
    }();
    return names;
}

const QStringList& MainForm::exclusiveMenuNames() {
    static const QStringList names{"FP", "FK", "FASTCJFKSJ", "FASTCJDKSJ", "CLEARDATA"};
    return names;
}

MainForm::MainForm(ConsoleContext& context)
    : Form(QStringLiteral("mainForm"), QStringLiteral("卡机检测")), ctx_(context) {
    ctx_.setExclusiveMenusEnabled = [this](bool enabled) {
        setMenusEnabled(exclusiveMenuNames(), enabled);
    };
    ctx_.selectedMachineText = [this] { return ui_ ? ui_->addrText->text() : QString(); };
}

MainForm::~MainForm() {
    ctx_.setExclusiveMenusEnabled = nullptr;
    ctx_.selectedMachineText = nullptr;
}

void MainForm::setOpener(const QString& menuName, std::function<void()> open) {
    openers_[menuName] = std::move(open);
}

void MainForm::load(QMainWindow* window) {
    Controls& c = ui_.make();
    auto* central = new QWidget(window);
    window->setCentralWidget(central);
    auto* grid = new QGridLayout(central);

    c.comCombo = new QComboBox(central);
    c.comCombo->setObjectName("comCombo");
    c.comCombo->setEditable(true);
    c.comCombo->addItems({"1", "2", "3", "4"});
    c.comCombo->setCurrentIndex(-1);
    c.comCombo->setEditText("?");
    addLabelled(grid, 0, QStringLiteral("选择卡机连线的串口   COM"), c.comCombo);
    c.openCommand = makeButton(central, "openCommand", QStringLiteral("A 打开通讯口"));
    grid->addWidget(c.openCommand, 0, 2);

    c.addrText = makeTextBox(central, "addrText");
    addLabelled(grid, 1, QStringLiteral("选中的卡机号"), c.addrText);
    c.orderText = makeTextBox(central, "orderText");
    addLabelled(grid, 2, QStringLiteral("企图试查的号"), c.orderText);
    c.commandText = makeTextBox(central, "commandText");
    addLabelled(grid, 3, QStringLiteral("主机命令"), c.commandText);
    c.backText = makeTextBox(central, "backText");
    addLabelled(grid, 4, QStringLiteral("卡机回应"), c.backText);

    c.addrsList = makeListBox(central, "addrsList");
    addLabelled(grid, 5, QStringLiteral("连接的卡机号表"), c.addrsList);
    c.autoCommand = makeButton(central, "autoCommand", QStringLiteral("自动查卡机号"));
    c.stopCommand = makeButton(central, "stopCommand", QStringLiteral("停止自动查找"));
    grid->addWidget(c.autoCommand, 6, 1);
    grid->addWidget(c.stopCommand, 6, 2);

    c.inaddrText = makeTextBox(central, "inaddrText");
    addLabelled(grid, 7, QStringLiteral("手工输入卡机号"), c.inaddrText);
    c.lookforCommand = makeButton(central, "lookforCommand", QStringLiteral("B 手工查卡机号"));
    grid->addWidget(c.lookforCommand, 7, 2);

    c.StatusBar1 = new PanelStatusBar("StatusBar1", 1, window);
    window->setStatusBar(c.StatusBar1);

    c.MSComm0 = ctx_.makePort(window);
    c.MSComm0->setVariant(SendVariant{.opensIfClosed = false});
    c.MSComm0->onReply([this](const Reply& reply) { probeReply(reply); });
    c.MSComm0->onHeldChanged([this](bool held) { holdInput(held); });
    c.MSComm0->onFault([this] { lineFailed(); });
    c.lookforTimer = std::make_unique<ProbeScan>(
        ctx_.clock, *c.MSComm0, [this](std::uint8_t number) { return scanStep(number); });

    // The items wrap into rows where the window is narrower than all of them.
    auto* menuBar = new WrappingMenuBar(window);
    menuBar->setObjectName("menuBar");
    window->setMenuWidget(menuBar);
    for (const auto& item : kMenu) {
        const QString name = QString::fromLatin1(item.name);
        QAction* a = menuBar->addItem(QString::fromUtf8(item.caption));
        a->setObjectName(name);
        QObject::connect(a, &QAction::triggered, [this, name] { menuCommand(name); });
        c.menu[name] = a;
    }

    QObject::connect(c.comCombo, &QComboBox::activated, [this](int index) {
        ctx_.icom = static_cast<int>(leadingNumber(ui_->comCombo->itemText(index)));
    });
    QObject::connect(c.openCommand, &QPushButton::clicked, [this] { openPort(); });
    QObject::connect(c.autoCommand, &QPushButton::clicked, [this] { startScan(); });
    QObject::connect(c.stopCommand, &QPushButton::clicked, [this] { ui_->lookforTimer->stop(); });
    QObject::connect(c.lookforCommand, &QPushButton::clicked, [this] { manualProbe(); });
    QObject::connect(c.addrsList, &QListWidget::itemClicked,
                     [this](QListWidgetItem* item) { machineClicked(item); });

    // Wide enough for all 27 menu items in one row where the screen has room.
    int width = menuBar->sizeHint().width();
    if (const QScreen* screen = window->screen())
        width = std::min(width, screen->availableGeometry().width());
    window->resize(std::max(900, width), 520);

    // Load.
    c.inaddrText->setText("?");
    ctx_.okcom = 0;
    setMenusEnabled(menuNames(), false);
}

void MainForm::unload() {
    ctx_.okcom = 0;
}

void MainForm::openPort() {
    if (!ui_->MSComm0->open(ctx_.icom)) return;
    ui_->StatusBar1->setPanelText(1, portStatusText(PortStatusForm::Long, ctx_.icom));
    ctx_.okcom = 1;
}

void MainForm::lineFailed() {
    // The port is closed: the scan stops, and the port must be opened again.
    ui_->lookforTimer->stop();
    ctx_.okcom = 0;
    if (ui_->StatusBar1->panelText(1) == portStatusText(PortStatusForm::Long, ctx_.icom))
        ui_->StatusBar1->setPanelText(1, QString());
}

void MainForm::startScan() {
    if (ctx_.okcom != 1) {
        ctx_.dialogs.message(window(), QStringLiteral("请打开通讯口"));
        return;
    }
    ui_->lookforTimer->start();
}

bool MainForm::scanStep(std::uint8_t number) {
    // The port went to a tool window: the scan has nothing to probe on.
    if (!ui_->MSComm0->isOpen()) return false;
    ui_->orderText->setText(signedNumberText(number));
    sendProbe(*ui_->MSComm0, number, ui_->commandText);
    return true;
}

void MainForm::manualProbe() {
    if (ctx_.okcom != 1) {
        ctx_.dialogs.message(window(), QStringLiteral("请打开通讯"));
        return;
    }
    const QString typed = ui_->inaddrText->text();
    if (typed == "?" || typed.isEmpty()) {
        ctx_.dialogs.message(window(), QStringLiteral("请输入卡机号"));
        return;
    }
    const auto machine = machineNumberRule(typed, MachineNumberForm::LeadingDigits);
    if (!machine) {
        // Nothing is sent for a number outside 0 to 255.
        markRefused(ctx_.dialogs, ui_->inaddrText);
        return;
    }
    sendProbe(*ui_->MSComm0, *machine, ui_->commandText);
    ui_->MSComm0->holdFor(kProbeHoldMs);
}

void MainForm::probeReply(const Reply& reply) {
    Controls& c = *ui_;
    c.backText->setText(decimalBytesText(reply.bytes.left(5)));
    if (!reply.checkHolds) return;
    const auto machine = static_cast<std::uint8_t>(reply.bytes[0]);
    const QString text = signedNumberText(machine);
    c.addrsList->addItem(text);
    c.addrText->setText(text);
    ctx_.addr = machine;
    c.StatusBar1->setPanelText(1, QStringLiteral("卡机号 = ") + text);
    setMenusEnabled(menuNames(), true);
    c.MSComm0->clearBuffers();
}

void MainForm::machineClicked(QListWidgetItem* item) {
    const QString text = item->text();
    ui_->addrText->setText(text);
    ctx_.addr = static_cast<int>(leadingNumber(text));
    ui_->StatusBar1->setPanelText(1, QStringLiteral("卡机号 = ") + text);
}

void MainForm::menuCommand(const QString& menuName) {
    if (ui_->MSComm0->isOpen()) {
        ui_->MSComm0->close();
        ctx_.okcom = 0;
    }
    auto it = openers_.find(menuName);
    if (it != openers_.end() && it->second) it->second();
}

void MainForm::setMenusEnabled(const QStringList& names, bool enabled) {
    if (!ui_) return;
    for (const QString& n : names)
        if (auto it = ui_->menu.find(n); it != ui_->menu.end()) it->second->setEnabled(enabled);
}

}  // namespace corvane
