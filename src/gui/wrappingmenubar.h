#pragma once
// A menu bar whose top-level items wrap into as many rows as the window's width
// needs, so that no item hides behind an overflow button.
//
// Each item is a QAction, a child of the bar with its caption, object name and
// enabled state; a button in the bar shows it. The keyboard reaches the bar as a menu
// bar's: Alt pressed and released alone moves to the first item (and back), the
// arrow keys move between items and rows, Enter or Space triggers one, Escape leaves.
// Assistive technology finds it as a menu bar too: the bar has the menu bar's role and
// each item's button a menu item's, with the item's caption, state and press action.

#include <QPointer>
#include <QWidget>

#include <vector>

class QAction;
class QToolButton;

namespace corvane {

class WrappingMenuBar final : public QWidget {
    Q_OBJECT

  public:
    explicit WrappingMenuBar(QWidget* parent = nullptr);
    ~WrappingMenuBar() override;

    QAction* addItem(const QString& caption);
    // The button that shows `item`, or null.
    QToolButton* itemButton(const QAction* item) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    // As wide as all items in one row (at the least as wide as the widest), as high as
    // the rows at the bar's present width: the main window's layout takes the height
    // from here, so a change of the rows asks for a new layout.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Lays the items out in rows `width` wide (and places them when `place`); returns
    // the height of the rows.
    int layOut(int width, bool place) const;
    int focusedItem() const;
    void enter();
    void leave();
    void moveTo(int item);
    void moveByRow(int from, int rows);

    std::vector<QToolButton*> buttons_;
    int rowsHeight_ = 0;
    QPointer<QWidget> focusBefore_;
    bool altAlone_ = false;
};

}  // namespace corvane
