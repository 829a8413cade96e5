#pragma once
// A status bar of panels, each a label whose text a window sets by panel number
// (1 is the first), or one simple text across the bar.

#include <QStatusBar>

class QLabel;

namespace corvane {

class PanelStatusBar final : public QStatusBar {
  public:
    explicit PanelStatusBar(const QString& objectName, int panels = 1, QWidget* parent = nullptr);
    void setPanelText(int panel, const QString& text);
    QString panelText(int panel) const;
    // The single text of a bar without panels.
    void setSimpleText(const QString& text) { setPanelText(1, text); }
    QString simpleText() const { return panelText(1); }

  private:
    QList<QLabel*> panels_;
};

}  // namespace corvane
