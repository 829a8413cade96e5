#pragma once
// The skeleton of the two older viewers that read a machine's records one
// LegacySector at a time: a count request, a sector request, and the stream of
// fixed-size frames the machine answers a sector with, one record a frame.
//
// The stream is handled one frame per receive event; the port raises the event
// again while bytes stay buffered. The window never learns that a stream has ended:
// while a sector request is its last send, every frame from the machine it was
// loaded for is counted and listed.

#include "link/commands.h"
#include "portwindow/consolecontext.h"
#include "portwindow/toolwindow.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace corvane {

class LineList;

// A group of 256 consecutive records of a machine, named 1 to 125.
namespace legacysector {
constexpr int kFirst = 1;
constexpr int kLast = 125;
constexpr int kRecords = 256;

// The sector a typed text names: the whole text a number, made whole with halves to
// the even neighbour, from 1 to 125; nothing otherwise. Sector 0 would turn the
// request into the count request, and numbers past 125 run the record index out of
// its 16-bit range.
std::optional<int> sectorRule(QStringView text);

// The index of the k-th record (from 1) received for `sector`.
constexpr int recordIndex(int sector, int k) {
    return (sector - 1) * kRecords + k;
}
}  // namespace legacysector

class LegacySectorViewer : public ToolWindow {
  protected:
    struct Setup {
        Command count;
        Command sector;
        QString countCaption;
        QString sectorCaption;
        // The punch viewer: labels beside its first three boxes, an open button with no
        // action, and the sector box preset to "1".
        bool punchLayout = false;
        // cardText: the machine, then this many characters of the record's line.
        int cardTextWidth = 0;
    };
    LegacySectorViewer(ConsoleContext& context, ToolWindowTraits traits, Setup setup);

    // The frame's record as its dataList line begins, before the index.
    virtual QString recordText(const QByteArray& frame) const = 0;
    // numcardsText once a frame is counted; nothing leaves the box as it is.
    virtual std::optional<QString> receivedText() const = 0;

    int frameCount() const { return frameCount_; }
    QComboBox* sectorCombo = nullptr;

  private:
    void loadControls(QWidget* central) override;
    void unloadControls() override;

    void countRequest();
    void sectorRequest();
    // Each request's replies go to its own handler: the last request sent says what
    // the next bytes are.
    void countReply(const Reply& reply);
    void sectorFrame(const Reply& reply);

    Setup setup_;

    // Window values; they keep what they held from one opening to the next.
    int loadedMachineNumber_ = -1;
    int sectorNumber_ = 0;
    int frameCount_ = 0;

    QLineEdit* addrText = nullptr;
    QLineEdit* numText = nullptr;
    QLineEdit* numcommandText = nullptr;
    QLineEdit* numbackText = nullptr;
    QLineEdit* commandText = nullptr;
    QLineEdit* backText = nullptr;
    QLineEdit* cardText = nullptr;
    QLineEdit* numcardsText = nullptr;
    LineList* dataList = nullptr;
};

}  // namespace corvane
