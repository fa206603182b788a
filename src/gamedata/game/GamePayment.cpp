// The facade's one way to pay (Payment.h).
#include <memory>
#include <utility>

#include "engine/core/Application.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/records/LevelBoardSave.h"
#include "gamedata/records/RecordServices.h"
#include "persistence/PaymentJournal.h"
#include "persistence/TaskManager.h"

namespace tessavel {

// Changes the records in memory, then snapshots them into one journal task. True means the task is
// queued; the files are written later, and payment.written runs after that. False means nothing
// was changed.
bool GameDataManager::Pay(Payment payment) {
    if (!UserData && !payment.items.empty()) {
        LogUtility::LogError("payment \"" + payment.what + "\" before the player's record is loaded: not paid");
        return false;
    }
    for (const ItemData& item : payment.items) {
        const auto type = static_cast<ItemType>(item.itemId);
        if (payment.showItems && payment.tellCoinTasks) {
            // With both flags set, one call leaves the notice and the coin tasks to the record.
            // Any other combination updates quietly and does the wanted half by hand below.
            UserData->UpdateItemCount(type, item.itemNum, true, false, payment.delayNotifyTime);
            continue;
        }
        const int change = UserData->UpdateItemCount(type, item.itemNum, false, false);
        if (payment.showItems) {
            const float delay = payment.delayNotifyTime;
            // The type is captured by value, since the loop has moved on when the delay ends.
            DelayTaskManager::Instance().DelayToDo(delay, [type] {
                EventManager::Instance().FireValueEvent(EventName::UpdateItemCount, type);
            });
        }
        // Tasks count the change the record reports, not the amount asked for: a change of -50 is
        // told as 50 coins used.
        if (payment.tellCoinTasks && type == ItemType::Gold && change != 0) {
            ICoinTasks& tasks = RecordServices::Instance().coinTasks();
            if (change > 0) tasks.CheckGetCoinCountTask(change);
            if (change < 0) tasks.CheckUseCoinCountTask(-change);
        }
    }
    PaidRecords paid;
    // Must run before the snapshots: they have to contain its changes, and it reports through paid
    // which records to include.
    if (payment.mark) payment.mark(paid);

    std::vector<JournalPart> parts;
    // Empty (left out) while the player's record is not loaded: a payment of a mark alone.
    parts.push_back(userSave_.Snapshot());
    if (paid.settings_) parts.push_back(commonSave_.Snapshot());
    if (paid.flags_ && FragmentData) parts.push_back(fragmentSave_.Snapshot());
    if (paid.decoration_ && HelpGameDataMgr) parts.push_back(HelpGameDataMgr->SnapshotForPayment());
    if (paid.board_) {
        // A finished level's board is left out, by the same rule as in SaveLevelData.
        if (CurrLevelGameData && CurrLevelGameData->SaveData() && !CurrLevelGameData->IsOver()) {
            CurrLevelGameData->SavePiecePositions();
            parts.push_back(LevelBoardSave::SnapshotPart(CurrLevelGameData->LevelId(), CurrLevelGameData->SaveData()));
        } else {
            LogUtility::LogWarning("payment \"" + payment.what + "\": no board in play to write with it");
        }
    }
    for (JournalPart& part : paid.parts_) parts.push_back(std::move(part));
    // A part without a path has no file to go to.
    std::erase_if(parts, [](const JournalPart& part) { return part.path.empty(); });

    // Raised before the task is queued, so its completion cannot lower the count first.
    ++paymentsInFlight_;
    auto written = std::move(payment.written);
    TaskManager::Instance().AddThreadTask(PaymentJournal::MakeTask(
        engine::Application::Instance().persistentDataPath(), std::move(parts), [this, written = std::move(written)] {
            if (paymentsInFlight_ > 0) --paymentsInFlight_;
            if (written) written();
        }));
    return true;
}

}  // namespace tessavel
