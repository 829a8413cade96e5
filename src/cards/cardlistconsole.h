#pragma once
// fkForm, "发卡": the card-issuing window. It keeps the PC side of one machine's
// list of issued cards (the sync table loaded from the machine's SyncTableFile, the
// add table of entries waiting in its AddTableFile, and the reject table of entries
// refused as duplicates), checks the machine's count against the sync table, and
// writes entries into the machine one by one or the whole add table in bulk.

#include "cards/cardtables.h"
#include "cards/downloadcount.h"
#include "common/cardrecord.h"
#include "link/clock.h"
#include "portwindow/consolecontext.h"
#include "portwindow/toolwindow.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QLineEdit;
class QProgressBar;

namespace corvane {

class CardListConsole final : public ToolWindow {
  public:
    // Replies the window's port awaits. DownloadCount is the download's own count
    // request: the machine's count before its first record, and after a stall whether
    // the record in flight was stored.
    enum class PendingKind {
        None = 0,
        LastCard = 1,
        SingleWrite = 2,
        BulkWrite = 3,
        CountCheck = 4,
        DownloadCount = 5
    };

    // The window's values; they outlive its controls.
    struct Values {
        PendingKind pendingKind = PendingKind::None;
        bool countChecked = false;
        cards::SyncTable sync;  // syncCards, syncWorks; its size is syncCount
        int syncFileCount = 0;
        int syncLength = 0;
        CardListRecord pendingRecord;
        int manualAddSeq = 0;
        int rejectNo = 1;
        int machineCount = 0;
        int machineCapacity = 0;
        int machineEntries = 0;
        // The bulk download.
        std::vector<CardListRecord> addBuffer;
        int addCount = 0;
        int sendIndex = 0;
        bool readyToSend = false;
        int idleTicks = 0;
        cards::DownloadCount download;
    };

    explicit CardListConsole(ConsoleContext& context);
    ~CardListConsole() override;

    const Values& values() const { return v_; }
    bool outTimerRunning() const { return outTimer_->isActive(); }

    // What the column-cut import reads: the file chosen in the open-file dialog, and
    // the capacity box as it stands (empty before the first count check).
    QString chosenFileName() const { return chosenFile_; }
    QString capacityText() const;

    // Shows the column-cut import once a text file is chosen.
    void setImportOpener(std::function<void()> open) { openImport_ = std::move(open); }
    // Told when the window closes, so that what it started beside itself ends too.
    void onClosed(std::function<void()> fn) { closed_ = std::move(fn); }

  protected:
    void loadControls(QWidget* central) override;
    void unloadControls() override;
    void receive(const Reply& reply) override;
    void stopTransfer() override;

  private:
    struct Controls;
    struct TypedEntry {
        std::uint32_t card;
        std::uint32_t work;
        QString name;
    };

    void loadSyncTable();
    void listAddTable();
    void clearAddTable();
    void appendTypedEntry();
    void chooseImportFile();

    // The typed entry after the tests both typed appends and single writes make;
    // nothing when one refused it (its message shown).
    std::optional<TypedEntry> typedEntry();
    // The entry's boxes step on by one where "自动加一" is ticked.
    void stepTypedEntry(long long card, long long work);
    void addSyncEntry(std::uint32_t card, std::uint32_t work, const QString& name);
    void addReject(std::uint32_t card, std::uint32_t work, const QString& name);
    void message(const QString& text);

    // The machine's count, the last card read and the single write.
    void readLastCard();
    void checkCount();
    void writeSingle();
    void lastCardReply(const Reply& reply);
    void countCheckReply(const QByteArray& reply);
    void singleWriteReply(const QByteArray& reply);
    bool sendCardRecord(std::uint8_t machine, const CardListRecord& record, int deadlineMs);

    // The bulk download.
    void startDownload();
    void downloadTick();
    void downloadReply(const QByteArray& reply);
    // Asks the machine for its count; false when nothing went out.
    bool askCount(std::uint8_t machine);
    void downloadCountReply(const QByteArray& bytes);
    // The machine's count, with no record in flight or the record in flight not stored:
    // the next tick sends the record.
    void countTaken(const QByteArray& shown, int count);
    // The reply box and the machine's count as the machine reported it.
    void showMachineCount(const QByteArray& shown, int count);
    // The record in flight is in the machine, which now holds `count` cards.
    void recordStored(const QByteArray& shown, int count);

    Values v_;
    FormControls<Controls> ui_{*this};
    std::unique_ptr<Timer> outTimer_;
    TypedEntry pendingEntry_{};
    QString chosenFile_;
    std::function<void()> openImport_;
    std::function<void()> closed_;
};

}  // namespace corvane
