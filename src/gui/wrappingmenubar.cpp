#include "gui/wrappingmenubar.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QToolButton>

#include <algorithm>
#include <climits>

namespace corvane {

namespace {
constexpr int kMargin = 2;

// The caption as it reads: the mnemonic marker dropped, a doubled one kept as one.
QString withoutMnemonic(const QString& caption) {
    QString text;
    text.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size()) ++i;
        text += caption[i];
    }
    return text;
}

// An item's button as a menu item. The interface belongs to the button, not to its
// action, so that the focus, enabled and caption changes Qt reports for the button
// reach a screen reader as the item's.
class MenuItemAccessible final : public QAccessibleWidget {
  public:
    explicit MenuItemAccessible(QWidget* button)
        : QAccessibleWidget(button, QAccessible::MenuItem) {}

    QString text(QAccessible::Text t) const override {
        const QAction* a = action();
        if (!a) return {};
        switch (t) {
            case QAccessible::Name:
                return withoutMnemonic(a->text());
            case QAccessible::Accelerator:
                // The button drops the mnemonic, so only a shortcut reaches the item.
                return a->shortcut().toString(QKeySequence::NativeText);
            default:
                // The button's tool tip only repeats the caption.
                return {};
        }
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        const QAction* a = action();
        const bool enabled = a && a->isEnabled();
        s.disabled = !enabled;
        // Out of the Tab chain, yet the keyboard reaches every enabled item by Alt.
        s.focusable = enabled;
        s.hotTracked = widget()->underMouse();
        return s;
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& name) override {
        // A click, so that the bar leaves the keyboard's item as a click would; a
        // disabled button takes none.
        if (name == pressAction())
            if (auto* b = qobject_cast<QToolButton*>(widget())) b->click();
    }

  private:
    // Looked up when asked: the interface may be made while the button is still
    // being built.
    QAction* action() const {
        auto* b = qobject_cast<QToolButton*>(widget());
        return b ? b->defaultAction() : nullptr;
    }
};

// The bar as a menu bar whose children are its items, in the bar's order.
class MenuBarAccessible final : public QAccessibleWidget {
  public:
    explicit MenuBarAccessible(WrappingMenuBar* bar)
        : QAccessibleWidget(bar, QAccessible::MenuBar) {}

    int childCount() const override { return static_cast<int>(bar()->actions().size()); }

    QAccessibleInterface* child(int index) const override {
        const QList<QAction*> items = bar()->actions();
        if (index < 0 || index >= items.size()) return nullptr;
        return QAccessible::queryAccessibleInterface(bar()->itemButton(items[index]));
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child) return -1;
        const QList<QAction*> items = bar()->actions();
        for (qsizetype i = 0; i < items.size(); ++i)
            if (bar()->itemButton(items[i]) == child->object()) return static_cast<int>(i);
        return -1;
    }

    QAccessibleInterface* focusChild() const override {
        for (QAction* item : bar()->actions())
            if (QToolButton* b = bar()->itemButton(item); b && b->hasFocus())
                return QAccessible::queryAccessibleInterface(b);
        return nullptr;
    }

  private:
    WrappingMenuBar* bar() const { return static_cast<WrappingMenuBar*>(widget()); }
};

QAccessibleInterface* accessibleInterface(const QString&, QObject* object) {
    if (auto* bar = qobject_cast<WrappingMenuBar*>(object)) return new MenuBarAccessible(bar);
    // Every widget in the bar is an item's button; told by its parent, since the
    // button may be asked for while it is still being built.
    if (object->isWidgetType() && qobject_cast<WrappingMenuBar*>(object->parent()))
        return new MenuItemAccessible(static_cast<QWidget*>(object));
    return nullptr;
}
}  // namespace

WrappingMenuBar::WrappingMenuBar(QWidget* parent) : QWidget(parent) {
    [[maybe_unused]] static const bool accessible =
        (QAccessible::installFactory(&accessibleInterface), true);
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
