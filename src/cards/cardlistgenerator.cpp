#include "cards/cardlistgenerator.h"

#include "cards/cardtables.h"
#include "common/gbk.h"
#include "common/machinefiles.h"
#include "common/text.h"
#include "gui/dialogs.h"
#include "gui/widgets.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>

#include <cmath>

namespace corvane {

namespace {
constexpr int kFirstIdeograph = 0x4E00;

long long startValue(const QLineEdit* box) {
    return roundHalfEven(leadingNumber(box->text()));
}
}  // namespace

struct CardListGenerator::Controls {
    QLineEdit* addrText;
    QLineEdit* cText;
    QLineEdit* wText;
    QLineEdit* nameText;
    QLineEdit* numText;
    QLineEdit* allText;
};

CardListGenerator::CardListGenerator(ConsoleContext& context)
    : Form(QStringLiteral("wzmbForm"), QStringLiteral("伪造名表")),
      ctx_(context),
      makeTimer_(context.clock.makeTimer()) {
    makeTimer_->setInterval(20);
    makeTimer_->setSingleShot(true);
    makeTimer_->onTimeout([this] { makeOne(); });
}

CardListGenerator::~CardListGenerator() = default;

QString CardListGenerator::generatedName(long long c) {
    QString name;
    for (int step : {0, 3, 6}) {
        const long long cp = roundHalfEven(double(c) / 2 + kFirstIdeograph + step);
        const char32_t ch = char32_t(qMin<long long>(cp, 0x10FFFF));
        name += QString::fromUcs4(&ch, 1);
    }
    return name;
}

void CardListGenerator::load(QMainWindow* window) {
    auto* central = new QWidget(window);
    window->setCentralWidget(central);
    auto* grid = new QGridLayout(central);
    Controls* c = &ui_.make();
    c->addrText = makeTextBox(central, "addrText", signedNumberText(ctx_.addr));
    c->cText = makeTextBox(central, "cText", QStringLiteral("1"));
    c->wText = makeTextBox(central, "wText", QStringLiteral("1"));
    c->nameText =
        makeTextBox(central, "nameText", gbk::decode(QByteArray::fromHex("b0abb0adb0ae")));
    c->numText = makeTextBox(central, "numText", QStringLiteral("0"));
    c->allText = makeTextBox(central, "allText", QStringLiteral("40000"));
    addLabelled(grid, 0, QStringLiteral("地址"), c->addrText);
    addLabelled(grid, 1, QStringLiteral("卡号"), c->cText);
    addLabelled(grid, 2, QStringLiteral("工号"), c->wText);
    addLabelled(grid, 3, QStringLiteral("姓名"), c->nameText);
    addLabelled(grid, 4, QStringLiteral("计数"), c->numText);
    addLabelled(grid, 5, QStringLiteral("表长"), c->allText);
    auto* beginCommand = makeButton(central, "beginCommand", QStringLiteral("开始"));
    grid->addWidget(beginCommand, 6, 1);
    QObject::connect(beginCommand, &QPushButton::clicked, [this] { begin(); });
    makeTimer_->stop();
    makeCount_ = 0;
}

void CardListGenerator::unload() {
    makeTimer_->stop();
}

void CardListGenerator::begin() {
    cardStart_ = startValue(ui_->cText);
    workStart_ = startValue(ui_->wText);
    // The length is the number as typed, not made whole; whole counts compare against
    // it as they do against its whole part.
    tableLength_ = roundHalfEven(std::floor(leadingNumber(ui_->allText->text())));
    makeCount_ = 0;
    makeTimer_->start();
}

void CardListGenerator::makeOne() {
    if (!ui_) return;
    ui_->allText->setText(signedNumberText(tableLength_));
    ui_->numText->setText(signedNumberText(makeCount_));
    const long long card = cardStart_ + makeCount_;
    const long long work = workStart_ + makeCount_;
    // A record holds 0 to 4294967295: a run that leaves that range ends rather
    // than write numbers that are not the ones shown.
    if (const QString refused = cards::entryRangeMessage(card, work); !refused.isEmpty())
        return ctx_.dialogs.message(window(), refused);
    ui_->cText->setText(zeroPaddedText(card, 10));
    ui_->wText->setText(zeroPaddedText(work, 10));
    const QString name = generatedName(makeCount_);
    ui_->nameText->setText(name);

    const QString path = cards::addTablePath(ctx_.addr);
    qint64 before = 0;
    try {
        before = cards::tablefile::append(
            path, CardListRecord::fromEntered(std::uint32_t(card), std::uint32_t(work), name));
    } catch (const FileError& e) {
        return ctx_.dialogs.message(window(), e.text());
    }
    if (before > tableLength_)
        return ctx_.dialogs.message(window(),
                                    QStringLiteral("条数已超") + signedNumberText(before));
    ++makeCount_;
    if (makeCount_ <= tableLength_) makeTimer_->start();
}

}  // namespace corvane
