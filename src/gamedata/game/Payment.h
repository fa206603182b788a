#pragma once
// The one way the game pays: a reward (items into the player's record) and the mark of what it
// paid for (in whichever records the mark changes) written as one unit (persistence/PaymentJournal):
// a kill at any moment leaves the player either unpaid and unmarked, or paid and marked, once.
//
//     Payment payment;
//     payment.what = "milestone";
//     payment.items = {{int(ItemType::Gold), 6}};
//     payment.mark = [&](PaidRecords& paid) { board.OverPieceCount = count; paid.Board(); };
//     GameDataManager::Instance().Pay(std::move(payment));
//
// Every payer goes through GameDataManager::Pay: the milestones, the paid preview, the area band,
// the chapter reward and the stage award; the store, the daily features and the events pay the same
// way.
#include <functional>
#include <string>
#include <vector>

#include "gamedata/records/ItemUtil.h"
#include "persistence/PaymentJournal.h"

namespace tessavel {

// The records a payment's mark changed, written with the player's record.
class PaidRecords {
public:
    // The board save of the level in play.
    void Board() { board_ = true; }
    // The decoration save.
    void Decoration() { decoration_ = true; }
    // The settings record.
    void Settings() { settings_ = true; }
    // The flags record (FragmentData).
    void Flags() { flags_ = true; }
    // A record its owner keeps above the facade: the owner's SavedRecord::Snapshot().
    void Add(JournalPart part) { parts_.push_back(std::move(part)); }

private:
    friend class GameDataManager;
    bool board_ = false;
    bool decoration_ = false;
    bool settings_ = false;
    bool flags_ = false;
    std::vector<JournalPart> parts_;
};

struct Payment {
    // For the log.
    std::string what;
    // Added to the player's items (ItemData::itemId is the ItemType); the coin tasks hear of the
    // gold and "UpdateItemCount" is fired for each, as for any change of the items.
    std::vector<ItemData> items;
    // Applies the mark of what was paid for to the live records and names them.
    std::function<void(PaidRecords&)> mark;
    // Seconds before "UpdateItemCount" is fired (a coin bar that waits for its fly animation).
    float delayNotifyTime = 0.0f;
    // False: "UpdateItemCount" is left to the payer, whose panel shows the coins arriving later.
    bool showItems = true;
    // False: the coin tasks do not hear of the gold (a spend the payer reports its own way).
    bool tellCoinTasks = true;
    // Main thread, once the payment is written (tests, the kill script's checks).
    std::function<void()> written;
};

}  // namespace tessavel
