#include "cards/columncutimporter.h"

#include "cards/cardlistconsole.h"
#include "cards/cardtables.h"
#include "common/gbk.h"
#include "common/machinefiles.h"
#include "common/text.h"
#include "gui/dialogs.h"
#include "gui/statusbar.h"
#include "gui/widgets.h"

#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane {

namespace {
constexpr int kTwipsPerInch = 1440;
// Lines left empty above the printed file, where the cut labels go.
constexpr int kBlankLinesAbove = 4;
const QString kMoreLines = QStringLiteral("......");

// Throws FileError when the file cannot be read.
QStringList readAnsiLines(const QString& path) {
    QStringList lines;
    for (const QByteArray& line : cards::readFileLines(path)) lines << gbk::decode(line);
    return lines;
}
}  // namespace

// The surface the file is printed on and clicked into.
class ColumnCutImporter::Canvas final : public QWidget {
  public:
    Canvas(ColumnCutImporter& importer, QWidget* parent) : QWidget(parent), importer_(importer) {
        setObjectName("cutCanvas");
        QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        mono.setPointSize(9);
        setFont(mono);
        setMinimumSize(640, 16 * fontMetrics().height());
    }

    int toTwips(double px) const { return int(roundHalfEven(px * kTwipsPerInch / logicalDpiX())); }
    double toPixels(int twips) const { return double(twips) * logicalDpiX() / kTwipsPerInch; }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(palette().color(QPalette::WindowText));
        const QFontMetrics fm = fontMetrics();
        // Every character takes one column of the try's width, so that what is seen
        // under a cut is what the zones cut.
        const double column = toPixels(importer_.characterWidth());
        int y = fm.ascent();
        for (const QString& line : importer_.printedLines()) {
            for (qsizetype c = 0; c < line.size(); ++c) {
                const QString ch = line.sliced(c, 1);
                const double advance = fm.horizontalAdvance(ch);
                p.save();
                p.translate(column * double(c), y);
                // A double-byte character is one position too: drawn within its column, it
                // does not cover the characters after it.
                if (advance > column) p.scale(column / advance, 1);
                p.drawText(QPointF(0, 0), ch);
                p.restore();
            }
            y += fm.height();
        }
        for (int i = 1; i <= importer_.cutCount_; ++i) {
            const int x = importer_.cutX_[std::size_t(i)];
            const double px = toPixels(x);
            p.drawLine(QPointF(px, 0), QPointF(px, height()));
            auto label = [&](int dx, int topTwips, const QString& text) {
                p.drawText(QPointF(toPixels(x + dx), toPixels(topTwips) + fm.ascent()), text);
            };
            label(-200, 50, QStringLiteral("第"));
            label(-280, 250, signedNumberText(i));
            label(-200, 500, QStringLiteral("区"));
        }
    }
    void mousePressEvent(QMouseEvent* event) override {
        importer_.placeCut(toTwips(event->position().x()));
    }

  private:
    ColumnCutImporter& importer_;
};

struct ColumnCutImporter::Controls {
    Canvas* canvas;
    QComboBox* khCombo;
    QComboBox* ghCombo;
    QComboBox* nameCombo;
    QLineEdit* allText;
    QLineEdit* numText;
    QLineEdit* filenameText;
};

ColumnCutImporter::ColumnCutImporter(ConsoleContext& context, CardListConsole& cards)
    : Form(QStringLiteral("extnametxtForm"), QStringLiteral("引入外部名表")),
      ctx_(context),
      cards_(cards),
      transTimer_(context.clock.makeTimer()) {
    transTimer_->setInterval(20);
    transTimer_->setSingleShot(true);
    transTimer_->onTimeout([this] { importOne(); });
    cards_.setImportOpener([this] {
        open();
        if (QMainWindow* beside = cards_.window())
            window()->move(beside->frameGeometry().topRight());
    });
    cards_.onClosed([this] { close(); });
}

ColumnCutImporter::~ColumnCutImporter() = default;

int ColumnCutImporter::characterWidth() const {
    const double points = ui_ ? ui_->canvas->font().pointSizeF() : 9.0;
    return int(roundHalfEven(10 * points));
}

QStringList ColumnCutImporter::printedLines() const {
    QStringList out(kBlankLinesAbove, QString());
    out += importLines_.mid(0, kPrintedLines);
    if (importLines_.size() > kPrintedLines - 1) out << kMoreLines;
    return out;
}

void ColumnCutImporter::load(QMainWindow* window) {
    auto* central = new QWidget(window);
    window->setCentralWidget(central);
    window->setStatusBar(new PanelStatusBar(QStringLiteral("StatusBar1"), 1, window));
    central->setAutoFillBackground(true);
    Controls* c = &ui_.make();
    auto* top = new QVBoxLayout(central);
    c->canvas = new Canvas(*this, central);
    top->addWidget(c->canvas, 1);

    auto* grid = new QGridLayout;
    auto* label3 = new QLabel(QStringLiteral("用鼠标点击窗口切割数据区间"), central);
    label3->setObjectName("Label3");
    grid->addWidget(label3, 0, 0, 1, 2);
    auto combo = [&](int row, const char* labelName, const QString& label, const char* name) {
        auto* box = new QComboBox(central);
        box->setObjectName(name);
        box->setEditable(true);
        for (int z = 1; z <= 9; ++z) box->addItem(QString::number(z));
        box->setCurrentIndex(-1);
        auto* l = new QLabel(label, central);
        l->setObjectName(labelName);
        l->setBuddy(box);
        grid->addWidget(l, row, 0);
        grid->addWidget(box, row, 1);
        return box;
    };
    c->khCombo = combo(1, "Label1", QStringLiteral("选择卡号所在区间"), "khCombo");
    c->ghCombo = combo(2, "Label2", QStringLiteral("选择工号所在区间"), "ghCombo");
    c->nameCombo = combo(3, "nameLabel", QStringLiteral("选择名字所在区间"), "nameCombo");
    auto* testCommand = makeButton(central, "testCommand", QStringLiteral("试一试"));
    auto* okCommand = makeButton(central, "okCommand", QStringLiteral("加入表中"));
    grid->addWidget(testCommand, 4, 0);
    grid->addWidget(okCommand, 4, 1);
    auto caption = [&](const char* name, const QString& text) {
        auto* t = makeTextBox(central, name, text);
        t->setFrame(false);
        t->setReadOnly(true);
        return t;
    };
    grid->addWidget(caption("Text1", QStringLiteral("         共几条:")), 1, 2);
    c->allText = makeTextBox(central, "allText");
    grid->addWidget(c->allText, 1, 3);
    grid->addWidget(caption("Text2", QStringLiteral("       第几条:")), 2, 2);
    c->numText = makeTextBox(central, "numText");
    grid->addWidget(c->numText, 2, 3);
    c->filenameText = makeTextBox(central, "filenameText");
    grid->addWidget(c->filenameText, 3, 2, 1, 2);
    top->addLayout(grid);
    QObject::connect(testCommand, &QPushButton::clicked, [this] { tryZones(); });
    QObject::connect(okCommand, &QPushButton::clicked, [this] { startImport(); });

    // Load.
    cutCount_ = 0;
    cutX_.fill(0);
    cutColumn_.fill(0);
    tested_ = false;
    importLines_.clear();
    const QString file = cards_.chosenFileName();
    if (file.isEmpty()) return ctx_.dialogs.message(window, QStringLiteral("文件名为空"));
    c->filenameText->setText(file);
    try {
        importLines_ = readAnsiLines(file);
    } catch (const FileError& e) {
        ctx_.dialogs.message(window, e.text());
    }
}

void ColumnCutImporter::unload() {
    transTimer_->stop();
}

void ColumnCutImporter::placeCut(int xTwips) {
    if (!ui_ || cutCount_ >= kMaxCuts) return;
    ++cutCount_;
    cutX_[std::size_t(cutCount_)] = xTwips;
    ui_->canvas->update();
}

QString ColumnCutImporter::zone(const QString& line, int z) const {
    // Zones 1 to cutCount + 1 exist, the last running to the end of the line; any
    // other, and a zone between cuts placed from right to left, is empty.
    if (z < 1 || z > cutCount_ + 1) return {};
    const int from = cutColumn_[std::size_t(z - 1)];
    if (z == cutCount_ + 1) return line.mid(from - 1);
    const int to = cutColumn_[std::size_t(z)];
    return to > from ? line.mid(from - 1, to - from) : QString();
}

void ColumnCutImporter::tryZones() {
    struct Choice {
        QComboBox* combo;
        const char* missing;
    };
    for (const Choice& c :
         {Choice{ui_->khCombo, "卡号区间未选"}, Choice{ui_->ghCombo, "工号区间未选"},
          Choice{ui_->nameCombo, "姓名区间未选"}})
        if (c.combo->currentText().isEmpty())
            return ctx_.dialogs.message(window(), QString::fromUtf8(c.missing));
    const int w = characterWidth();
    cutColumn_[0] = 1;
    // A cut snaps to the nearest boundary between two character columns.
    for (int i = 1; i <= cutCount_; ++i)
        cutColumn_[std::size_t(i)] = int(roundHalfEven(double(cutX_[std::size_t(i)]) / w)) + 1;
    auto zoneOf = [](QComboBox* box) {
        return int(roundHalfEven(leadingNumber(box->currentText())));
    };
    cardZone_ = zoneOf(ui_->khCombo);
    workZone_ = zoneOf(ui_->ghCombo);
    nameZone_ = zoneOf(ui_->nameCombo);
    const QString first = importLines_.value(0);
    ctx_.dialogs.message(window(), QStringLiteral("卡号:") + zone(first, cardZone_) +
                                       QStringLiteral("  工号:") + zone(first, workZone_) +
                                       QStringLiteral(" 姓名:") + zone(first, nameZone_));
    tested_ = true;
}

void ColumnCutImporter::startImport() {
    if (!tested_) return ctx_.dialogs.message(window(), QStringLiteral("先[试一试]看"));
    importIndex_ = 0;
    transTimer_->start();
}

void ColumnCutImporter::importOne() {
    if (!ui_ || importIndex_ >= importLines_.size()) return;
    ui_->allText->setText(signedNumberText(importLines_.size()));
    ui_->numText->setText(signedNumberText(importIndex_ + 1));
    const QString& line = importLines_[importIndex_];
    const long long card = cards::entryNumberRule(zone(line, cardZone_));
    const long long work = cards::entryNumberRule(zone(line, workZone_));
    // A number the record cannot hold would be stored as another one.
    if (const QString refused = cards::entryRangeMessage(card, work); !refused.isEmpty())
        return ctx_.dialogs.message(window(), refused);
    const CardListRecord record = CardListRecord::fromEntered(
        std::uint32_t(card), std::uint32_t(work), zone(line, nameZone_).trimmed());
    const QString path = cards::addTablePath(ctx_.addr);
    qint64 before = 0;
    try {
        before = cards::tablefile::append(path, record);
    } catch (const FileError& e) {
        return ctx_.dialogs.message(window(), e.text());
    }
    const double capacity = leadingNumber(cards_.capacityText());
    if (capacity < before)
        return ctx_.dialogs.message(window(),
                                    QStringLiteral("条数已超") + signedNumberText(before));
    ++importIndex_;
    if (importIndex_ < importLines_.size()) transTimer_->start();
}

}  // namespace corvane
