// Reads back what a data folder holds of one product's store orders, as the next start would:
//   tessavel_store_record DATA_DIR PRODUCT_ID [--ads]
// prints "gold=G orders=N pending=P purchased=U confirmed=C paid=K": the player's saved gold, the
// store ledger's orders of that product by state, and how many of those orders the player's record
// lists among the orders it has applied (each listed at most once); with --ads, then " ads=A": 1
// while the player's record still shows ads, 0 once ad-free. A missing record or ledger reads as
// none (and a missing record as showing ads).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/Application.h"
#include "gamedata/records/UserData.h"
#include "persistence/FileConfig.h"
#include "persistence/FileUtility.h"
#include "persistence/SaveFolder.h"
#include "platform/desktop/store/DesktopStore.h"
#include "platform/desktop/store/StoreLedger.h"
#include "support/RecordReadback.h"

int main(int argc, char** argv) {
    const bool withAds = argc == 4 && std::string(argv[3]) == "--ads";
    if (argc != 3 && !withAds) {
        std::fprintf(stderr, "usage: tessavel_store_record DATA_DIR PRODUCT_ID [--ads]\n");
        return 2;
    }
    const std::string data = argv[1];
    const std::string product = argv[2];
    std::string error;
    if (!tessavel::SaveFolder::Prepare(data, &error)) {
        std::fprintf(stderr, "tessavel_store_record: %s\n", error.c_str());
        return 1;
    }
    engine::Application::Instance().SetPersistentDataPath(data);
    const int gold = tessavel::testing::SavedGold();
    auto player = tessavel::FileUtility::DeSerializeBinaryFromFile<tessavel::UserData>(
        tessavel::FileConfig::GetUserDataFilePersistentPath(true));

    int orders = 0, pending = 0, purchased = 0, confirmed = 0, paid = 0;
    const std::filesystem::path ledgerPath =
        std::filesystem::path(data) / platform::DesktopStore::kFolderName / platform::DesktopStore::kLedgerName;
    if (std::filesystem::exists(ledgerPath)) {
        platform::StoreLedger ledger;
        if (!ledger.Open(ledgerPath.string(), &error)) {
            std::fprintf(stderr, "tessavel_store_record: %s\n", error.c_str());
            return 1;
        }
        for (const platform::StoreOrder& order : ledger.All()) {
            if (order.productId != product) continue;
            ++orders;
            if (order.state == platform::OrderState::Pending) ++pending;
            if (order.state == platform::OrderState::Purchased) ++purchased;
            if (order.state == platform::OrderState::Confirmed) ++confirmed;
            if (player && player->PaidOrderIds) {
                const auto n = std::count(player->PaidOrderIds->begin(), player->PaidOrderIds->end(), order.orderId);
                if (n > 1) {
                    std::fprintf(stderr, "tessavel_store_record: order %s is listed %d times\n",
                                 order.orderId.c_str(), int(n));
                    return 1;
                }
                paid += int(n);
            }
        }
    }
    std::printf("gold=%d orders=%d pending=%d purchased=%d confirmed=%d paid=%d", gold, orders, pending, purchased,
                confirmed, paid);
    if (withAds) std::printf(" ads=%d", !player || player->ShowAd ? 1 : 0);
    std::printf("\n");
    return 0;
}
