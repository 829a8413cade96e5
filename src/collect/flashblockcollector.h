#pragma once
// The collection loop that the punch collector and the card-list collector share:
// the count check from the parameter block, the start, the paced block requests of
// readTimer, the cut of each 1000-byte block into records with a carry across blocks,
// the end after the counted records, the stall question and the break.
//
// The loop's values live as long as the window that owns it; its controls and its
// timer only while the window is open (attach at load, detach at unload).

#include "link/clock.h"
#include "link/flashgeometry.h"
#include "link/linkport.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QLineEdit;
class QProgressBar;
class QPushButton;
class QWidget;

namespace corvane {

class Dialogs;
struct FileError;
class LineList;
class LinkPort;
class PanelStatusBar;

// What tells the two collectors apart.
struct CollectorParams {
    int recordSize;
    // Where the record count (two bytes, high first) and the region's first sector
    // stand in the parameter block.
    int countOffset;
    int sectorOffset;
    // The stall question comes once more idle ticks than this have passed.
    int stallLimit;
    // The card-list collector switches readTimer on as soon as a block reply begins
    // to arrive; the punch collector once the block has been cut to its end.
    bool timerOnAtReplyStart;
    // The card-list collector clears requestNext before testing for the flash end, so
    // that the end stops its requests; the punch collector only once a request went out.
    bool clearsRequestBeforeEndTest;
    // The card-list collector shows each block's echoed address in the address boxes.
    bool showsBlockEcho;
};

extern const CollectorParams kPunchCollection;
extern const CollectorParams kCardListCollection;

// The controls that the loop drives; both collectors have them under these names.
struct CollectorControls {
    QLineEdit* addrText = nullptr;
    QLineEdit* commandText = nullptr;
    QLineEdit* backText = nullptr;
    QLineEdit* numText = nullptr;
    QLineEdit* begincestorText = nullptr;
    QLineEdit* a18_a16Text = nullptr;
    QLineEdit* a15_a8Text = nullptr;
    QLineEdit* a7_a0Text = nullptr;
    QLineEdit* counterText = nullptr;
    QLineEdit* flashcuraddrText = nullptr;
    QLineEdit* flashendaddrText = nullptr;
    QLineEdit* readnumText = nullptr;
    QLineEdit* timernumText = nullptr;
    QProgressBar* readProgressBar = nullptr;
    LineList* dataList = nullptr;
    QPushButton* numCommand = nullptr;
    QPushButton* readCommand = nullptr;
    QPushButton* breakCommand = nullptr;
};

struct CollectorCaptions {
    QString numCommand;
    QString readCommand;
    QString breakCommand;
};

// The controls, named and empty, children of `parent`; the window lays them out.
CollectorControls makeCollectorControls(QWidget* parent, const CollectorCaptions& captions);

class FlashBlockCollector {
  public:
    // Lists (when `list`; a record is listed once, also when it is stored only at a
    // second try) and stores one record, numbered `seq`, of the block that machine
    // `machine` sent. Throws FileError when a file or the database refused it; false
    // when it could not be stored for a reason of the window's own (a full table). In
    // both cases the rest of the block is not handled.
    using RecordSink =
        std::function<bool(QByteArrayView record, int seq, std::uint8_t machine, bool list)>;

    // What the open window lends the loop.
    struct Host {
        QWidget* window = nullptr;  // parent of the stall question
        LinkPort* port = nullptr;
        PanelStatusBar* statusBar = nullptr;
        CollectorControls controls;
        // The number in addrText for a send; nothing (and the box marked) when refused.
        std::function<std::optional<std::uint8_t>()> machineToSend;
        // Marks a box whose text is refused.
        std::function<void(QLineEdit*)> refuse;
        RecordSink sink;
        // Once the records of a block were handed over: stores what the sink held back
        // for the end of the block. Throws FileError when it cannot, and then none of
        // what was held back is kept.
        std::function<void()> storeBlock;
        // After a count reply was taken, with the replying machine's number.
        std::function<void(std::uint8_t machine)> countTaken;
    };

    // Where a collection starts, once the address boxes and addrText were read.
    struct StartPoint {
        std::uint8_t machine;
        FlashAddress address;
    };

    FlashBlockCollector(Clock& clock, Dialogs& dialogs, const CollectorParams& params);
    ~FlashBlockCollector();
    FlashBlockCollector(const FlashBlockCollector&) = delete;
    FlashBlockCollector& operator=(const FlashBlockCollector&) = delete;

    // The window opened: the values that every opening resets, readTimer made, off.
    void attach(Host host);
    // The window is closing: a collection in progress ends with it.
    void detach();

    // [A]: ReadParamBlock to the number in addrText.
    void countCheck();
    // The machine and the address of the first block, from addrText and the three
    // address boxes; nothing when a box holds no byte that can be sent (it is marked).
    std::optional<StartPoint> startPoint();
    // [B], once the window's guards passed and its target file was prepared.
    void start(const StartPoint& from);
    // [C].
    void stop();
    // A reply, by pendingKind.
    void receive(const Reply& reply);

    bool countChecked() const { return countChecked_; }
    int recordCount() const { return recordCount_; }

    static constexpr int kTickMs = 1500;

  private:
    void tick();
    void countReply(const QByteArray& reply);
    void blockReply(const QByteArray& reply);
    // The first bytes of a reply arrived: the card-list collector's timer runs again
    // from here, also when the rest of the reply never comes.
    void replyBegins();
    bool requestBlock(std::uint8_t machine, const FlashAddress& address);
    // A reply that is not the block asked for: dropped, and nothing changes.
    void dropReply();
    // The first write fault of a collection is shown, the others only end their block.
    void reportFault(const FileError& fault);
    void finish();
    void switchTimerOn();
    QString stallQuestion(int offset) const;

    Clock& clock_;
    Dialogs& dialogs_;
    const CollectorParams params_;
    std::optional<Host> host_;
    std::unique_ptr<Timer> readTimer_;

    // Window values, kept from one opening to the next.
    enum class PendingKind { Nothing, CountReply, BlockReply };
    PendingKind pendingKind_ = PendingKind::Nothing;
    bool countChecked_ = false;
    int recordCount_ = 0;
    int startAddress_ = 0;
    int blockOffset_ = 0;
    int currentAddress_ = 0;
    int endAddress_ = flash::kEnd;
    int nextRecordNumber_ = 1;
    // The number of the first record that the next block's cut completes. It stays
    // put when a block could not be stored, so that the block asked for again hands
    // over only what was not stored the first time.
    int blockFirstRecord_ = 1;
    RecordCutter cutter_;
    // The echo of the last block of this collection that was cut to its end.
    std::optional<FlashAddress> lastBlockAddress_;
    // The echo last written into the address boxes: a start from boxes that still
    // show it begins where the last collection began, not in the middle of the list.
    std::optional<FlashAddress> echoShown_;
    int idleTicks_ = 0;
    bool requestNext_ = false;
    // Only the reply to the block asked for last, from the machine asked, is taken.
    BlockReplyGate gate_;
    // The number of the last record of this collection that was listed.
    int listedThrough_ = 0;
    bool faultShown_ = false;
    // The stall question is open.
    bool asking_ = false;
    // Every record of this collection was handed over.
    bool finished_ = false;
    // The card-list collector's timer was off until the reply now arriving began.
    bool timerOnByReply_ = false;
};

}  // namespace corvane
