#include "gui/wrappingmenubar.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QToolButton>

#include <algorithm>
#include <climits>

namespace corvane {

namespace {
constexpr int kMargin = 2;
}

WrappingMenuBar::WrappingMenuBar(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    qApp->installEventFilter(this);
}

WrappingMenuBar::~WrappingMenuBar() = default;

QAction* WrappingMenuBar::addItem(const QString& caption) {
    auto* action = new QAction(caption, this);
    addAction(action);
    auto* button = new QToolButton(this);
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    // Not in the Tab chain: the bar is reached by Alt, as a menu bar is.
    button->setFocusPolicy(Qt::NoFocus);
    button->installEventFilter(this);
    buttons_.push_back(button);
    connect(action, &QAction::triggered, this, [this] { leave(); });
    rowsHeight_ = layOut(isVisible() ? width() : INT_MAX, isVisible());
    updateGeometry();
    return action;
}

QToolButton* WrappingMenuBar::itemButton(const QAction* item) const {
    for (QToolButton* b : buttons_)
        if (b->defaultAction() == item) return b;
    return nullptr;
}

int WrappingMenuBar::layOut(int width, bool place) const {
    int x = kMargin, y = kMargin, rowHeight = 0;
    for (QToolButton* b : buttons_) {
        const QSize size = b->sizeHint();
        if (x > kMargin && x + size.width() > width - kMargin) {
            x = kMargin;
            y += rowHeight;
            rowHeight = 0;
        }
        if (place) b->setGeometry(QRect(QPoint(x, y), size));
        x += size.width();
        rowHeight = std::max(rowHeight, size.height());
    }
    return y + rowHeight + kMargin;
}

int WrappingMenuBar::heightForWidth(int width) const {
    return layOut(width, false);
}

QSize WrappingMenuBar::sizeHint() const {
    int width = 2 * kMargin;
    for (QToolButton* b : buttons_) width += b->sizeHint().width();
    return {width, rowsHeight_};
}

QSize WrappingMenuBar::minimumSizeHint() const {
    int widest = 0;
    for (QToolButton* b : buttons_) widest = std::max(widest, b->sizeHint().width());
    return {widest + 2 * kMargin, rowsHeight_};
}

void WrappingMenuBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int height = layOut(width(), true);
    if (height != rowsHeight_) {
        rowsHeight_ = height;
        updateGeometry();
    }
}

int WrappingMenuBar::focusedItem() const {
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i]->hasFocus()) return static_cast<int>(i);
    return -1;
}

void WrappingMenuBar::enter() {
    if (buttons_.empty()) return;
    focusBefore_ = window()->focusWidget();
    moveTo(0);
}

void WrappingMenuBar::leave() {
    const bool inBar =
        std::any_of(buttons_.begin(), buttons_.end(), [](QToolButton* b) { return b->hasFocus(); });
    if (!inBar) return;
    if (focusBefore_)
        focusBefore_->setFocus(Qt::MenuBarFocusReason);
    else
        buttons_[focusedItem()]->clearFocus();
}

void WrappingMenuBar::moveTo(int item) {
    const int n = static_cast<int>(buttons_.size());
    QToolButton* b = buttons_[(item % n + n) % n];
    b->setFocus(Qt::MenuBarFocusReason);
}

void WrappingMenuBar::moveByRow(int from, int rows) {
    // The item of the row above or below whose middle lies nearest.
    const QRect at = buttons_[from]->geometry();
    const int rowTop = at.top() + rows * at.height();
    int best = -1, bestDistance = INT_MAX;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const QRect r = buttons_[i]->geometry();
        if (r.top() != rowTop) continue;
        const int d = std::abs(r.center().x() - at.center().x());
        if (d < bestDistance) bestDistance = d, best = static_cast<int>(i);
    }
    if (best >= 0) moveTo(best);
}

bool WrappingMenuBar::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease &&
        type != QEvent::MouseButtonPress && type != QEvent::FocusIn && type != QEvent::FocusOut)
        return false;
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != window()) return false;
    switch (type) {
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            altAlone_ = key->key() == Qt::Key_Alt && !key->isAutoRepeat();
            const int item = focusedItem();
            if (item < 0 || watched != buttons_[item]) return false;
            switch (key->key()) {
                case Qt::Key_Left:
                    moveTo(item - 1);
                    return true;
                case Qt::Key_Right:
                    moveTo(item + 1);
                    return true;
                case Qt::Key_Up:
                    moveByRow(item, -1);
                    return true;
                case Qt::Key_Down:
                    moveByRow(item, 1);
                    return true;
                case Qt::Key_Return:
                case Qt::Key_Enter:
                    buttons_[item]->click();
                    return true;
                case Qt::Key_Escape:
                    leave();
                    return true;
                default:
                    return false;
            }
        }
        case QEvent::KeyRelease: {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() != Qt::Key_Alt || !altAlone_) return false;
            altAlone_ = false;
            if (focusedItem() >= 0)
                leave();
            else
                enter();
            return false;
        }
        case QEvent::MouseButtonPress:
            altAlone_ = false;
            return false;
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            // The item the keyboard is on stands out.
            if (auto* b = qobject_cast<QToolButton*>(watched); b && b->parent() == this)
                b->setAutoRaise(event->type() == QEvent::FocusOut);
            return false;
        default:
            return false;
    }
}

}  // namespace corvane
