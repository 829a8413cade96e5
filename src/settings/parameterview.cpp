/*
 * Lays out a form of text boxes, asks the machine for its parameter block on a click and spreads
 * the reply over the boxes. loadControls() creates the Controls and stores the box pointers in it,
 * and receive() writes through those pointers later. The click handler waits for nothing: it
 * sends, and the values appear when a reply that parses as a block comes in. The helpers at the
 * top turn raw bytes and masked bits into the text shown.
 */
#include "settings/parameterview.h"

#include "gui/widgets.h"
#include "link/paramblock.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace corvane {

namespace {
// Packed-BCD bytes by their hexadecimal digits without leading zeros: 9:5:0.
QString bcdText(std::array<std::uint8_t, 3> bytes, QChar separator) {
    // The length is given, so a zero byte, such as the seconds on a full minute, does not cut the
    // bytes short.
    const QByteArray raw(reinterpret_cast<const char*>(bytes.data()), 3);
    return spacedHexText(raw).replace(QLatin1Char(' '), separator);
}

// Takes a bool so that a masked value converts first: a set bit worth 4 shows as 1, not as 4.
QString flagText(bool set) {
    return signedNumberText(set ? 1 : 0);
}
}  // namespace

struct ParameterViewer::Controls {
    QLineEdit* timeText;
    QLineEdit* dateText;
    QLineEdit* fksectorText;
    QLineEdit* dksectorText;
    QLineEdit* kjhmsectorText;
    QLineEdit* allsectorText;
    QLineEdit* fknumText;
    QLineEdit* dknumText;
    QLineEdit* jdqText;
    QLineEdit* devicemodeText;
    QLineEdit* dkysText;
    QLineEdit* verText;
    QLineEdit* belltimeText;
    QLineEdit* clockmodeText;
    QLineEdit* vcardrecordText;
    QLineEdit* vcardclockText;
    QLineEdit* uploadText;
};

ParameterViewer::ParameterViewer(ConsoleContext& context)
    : SettingsWindow(context, {.objectName = QStringLiteral("systemForm"),
                               .caption = QStringLiteral("卡机参数")}) {}

ParameterViewer::~ParameterViewer() = default;

void ParameterViewer::loadControls(QWidget* central) {
    Controls& c = ui_.make();
    auto* grid = new QGridLayout(central);
    addLinkBoxes(grid, 0, central);
    auto* readCommand = makeButton(central, "readCommand", QStringLiteral("readCommand"));
    grid->addWidget(readCommand, 0, 2);

    // The new box is parented to the widget its grid is installed on, so the same helper serves
    // the form and both group boxes. This needs each grid to be constructed on its widget before
    // the first call, since parentWidget() is null for a layout without one.
    auto box = [](QGridLayout* into, int row, const char* name, const QString& label,
                  int column = 0) {
        QLineEdit* b = makeTextBox(into->parentWidget(), name);
        addLabelled(into, row, label, b, column);
        return b;
    };
    c.timeText = box(grid, 3, "timeText", QStringLiteral("时间"));
    c.dateText = box(grid, 4, "dateText", QStringLiteral("日期"));
    c.fknumText = box(grid, 5, "fknumText", QStringLiteral("发卡条数"));
    c.dknumText = box(grid, 6, "dknumText", QStringLiteral("打卡条数"));
    c.jdqText = box(grid, 7, "jdqText", QStringLiteral("继电器延时"));
    c.devicemodeText = box(grid, 8, "devicemodeText", QStringLiteral("设备方式"));
    c.dkysText = box(grid, 9, "dkysText", QStringLiteral("重复打卡间隔"));
    c.verText = box(grid, 10, "verText", QStringLiteral("版本"));
    c.belltimeText = box(grid, 11, "belltimeText", QStringLiteral("铃响时间"));
    c.clockmodeText = box(grid, 12, "clockmodeText", QStringLiteral("闹零模式"));

    auto* storage = new QGroupBox(QStringLiteral("存储分配"), central);
    auto* storageGrid = new QGridLayout(storage);
    c.fksectorText = box(storageGrid, 0, "fksectorText", QStringLiteral("发卡表首扇区"));
    c.dksectorText = box(storageGrid, 1, "dksectorText", QStringLiteral("打卡首扇区"));
    c.kjhmsectorText = box(storageGrid, 2, "kjhmsectorText", QStringLiteral("开机画面首扇区"));
    c.allsectorText = box(storageGrid, 3, "allsectorText", QStringLiteral("扇区总数"));
    // Covers rows 3 to 7 in columns 2 and 3; the next group starts at row 8, so the two stack
    // without overlapping.
    grid->addWidget(storage, 3, 2, 5, 2);

    auto* extras = new QGroupBox(QStringLiteral("用户复附加功能"), central);
    auto* extrasGrid = new QGridLayout(extras);
    c.vcardrecordText = box(extrasGrid, 0, "vcardrecordText", QStringLiteral("记录无效卡"));
    c.vcardclockText = box(extrasGrid, 1, "vcardclockText", QStringLiteral("无效卡报警"));
    c.uploadText = box(extrasGrid, 2, "uploadText", QStringLiteral("打卡实时上传"));
    box(extrasGrid, 3, "phraseText", QStringLiteral("实时显示主机短语"));
    box(extrasGrid, 4, "carddataText", QStringLiteral("写卡数据"));
    box(extrasGrid, 5, "cardpasswordText", QStringLiteral("写卡密码"));
    grid->addWidget(extras, 8, 2, 6, 2);

    QObject::connect(readCommand, &QPushButton::clicked, [this] { sendReadParamBlock(); });

    // Opened last, when the boxes a reply is written to exist.
    openPort(PortStatusForm::ShortWithBlank);
}

void ParameterViewer::unloadControls() {
    forgetLinkBoxes();
}

void ParameterViewer::receive(const Reply& reply) {
    // Bytes that do not parse as a block end here: the boxes keep their former values and the
    // port's buffers are not cleared.
    const auto block = ParamBlock::fromReply(reply.bytes);
    if (!block) return;
    const ParamBlock& pb = *block;
    Controls& c = *ui_;
    showReplyHead(reply);
    c.timeText->setText(bcdText(pb.clockTime(), QLatin1Char(':')));
    const auto date = pb.clockDate();
    // The block's order is reversed for display: date bytes 0x07, 0x03, 0x24 show as 24/3/7.
    c.dateText->setText(bcdText({date[2], date[1], date[0]}, QLatin1Char('/')));
    c.fksectorText->setText(signedNumberText(pb.fksector()));
    c.dksectorText->setText(signedNumberText(pb.dksector()));
    c.kjhmsectorText->setText(signedNumberText(pb.kjhmsector()));
    c.allsectorText->setText(signedNumberText(pb.allsector()));
    c.fknumText->setText(signedNumberText(pb.cardCount()));
    c.dknumText->setText(signedNumberText(pb.punchCount()));
    c.jdqText->setText(signedNumberText(pb.relayTime()));
    c.devicemodeText->setText(signedNumberText(pb.deviceMode()));
    c.dkysText->setText(signedNumberText(pb.punchLimit()));
    c.clockmodeText->setText(signedNumberText(pb.bellMode()));

    // The first bell of the day, as the bell window shows its entries.
    const int firstBell = ParamBlock::bellEntryOffset(1, 1);
    // The entry's first two bytes are shown by their hexadecimal digits, so 0x12 and 0x30 read
    // 12:30, not 18:48.
    c.belltimeText->setText(hexByteText(pb.at(firstBell)) + QLatin1Char(':') +
                            hexByteText(pb.at(firstBell + 1)));
    c.vcardrecordText->setText(flagText(pb.punchOptions() & punchoption::kRecordInvalidCards));
    c.vcardclockText->setText(flagText(pb.punchOptions() & punchoption::kAlarmInvalidCard));
    c.uploadText->setText(signedNumberText(pb.storageMode()));
    port().clearBuffers();
}

}  // namespace corvane
