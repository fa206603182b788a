/*
 * Answers the library's questions from plain values and the player's records, and keeps no state
 * of its own. The first functions are arithmetic and lookups with no side effect beyond a warning
 * in the log. The last two reach outside: one pays gold for a ticket, the other reads and decodes
 * an image file. Both report failure through their result, so a caller has to test it before going
 * on.
 */
#include "collections/mypuzzle/MyPuzzleRules.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/data/ItemType.h"
#include "engine/assets/Texture2D.h"
#include "engine/io/File.h"
#include "framework/LogUtility.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/Payment.h"
#include "gamedata/seams/AppServices.h"
#include "persistence/FileUtility.h"

namespace tessavel::mypuzzle {

// A guide that led here outranks the marks left by earlier play. With photoUnlock and
// haveNewCollection both set, the answer is Photos and the collection mark is left as it was. Each
// Photos result asks the caller to drop EnterPhotoLevel, whichever rule chose it.
InitialTab ChooseInitialTab(const InitialTabInput& in) {
    if (in.photoUnlock) return {PuzzleType::Photos, true};
    if (in.galleryGuide) return {PuzzleType::Gallery, false};
    if (in.photoFeatureOpen && !in.photosHaveUnlock) return {PuzzleType::Photos, true};
    if (in.enterPhotoLevel) return {PuzzleType::Photos, true};
    if (in.haveNewCollection) return {PuzzleType::Collections, false};
    if (in.collectionOver) return {PuzzleType::Collections, false};
    if (in.haveNewGallery) return {PuzzleType::Gallery, false};
    return {PuzzleType::Levels, false};
}

float RoundHalfEven(float value) {
    return std::nearbyint(value);
}

// n pictures have n + 1 gaps, one at each edge as well as those between. A width of 1000 with 3 a
// row and a spacing of 25 gives (1000 - 100) / 3 = 300.
float PictureRowHeight(float width, int perRow, float spacing) {
    const int n = std::max(1, perRow);
    return RoundHalfEven((width - spacing * float(n + 1)) / float(n));
}

float CollectionRowHeight(float width) {
    return RoundHalfEven((width - kCollectionRowMargin) / kCollectionRowRatio);
}

// Picture rows round up so that a part-filled last row counts: 7 pictures at 3 a row give (7 + 2)
// / 3 = 3. A negative count becomes 0, and perRow below 1 becomes 1 so the division holds.
int RowCount(PuzzleType type, int itemCount, int perRow) {
    const int count = std::max(0, itemCount);
    const int n = std::max(1, perRow);
    switch (type) {
        case PuzzleType::Collections:
            return count;
        case PuzzleType::Levels:
        case PuzzleType::Photos:
        case PuzzleType::Gallery:
            return (count + n - 1) / n;
        default:
            return 0;
    }
}

// Row 5 of height 100 in a view of 400 gives 50 + 500 - 200 = 350. Rows too near the top to be
// centred give 0; the far end of the list is not clamped here.
float CentreRowPosition(float rowHeight, int k, float viewHeight) {
    return std::max(0.0f, rowHeight * 0.5f + rowHeight * float(k) - viewHeight * 0.5f);
}

const LevelInfoCollectionsGroupData* FindTableGroup(const std::vector<LevelInfoCollectionsGroupData>& table,
                                                    int collectionType) {
    for (const auto& group : table)
        if (group.CollectionType == collectionType) return &group;
    return nullptr;
}

std::vector<int> OwnedTableGroups(const std::optional<std::vector<int>>& owned,
                                  const std::vector<LevelInfoCollectionsGroupData>& table) {
    std::vector<int> kept;
    if (!owned) return kept;
    for (int type : *owned) {
        if (!FindTableGroup(table, type)) {
            LogUtility::LogWarning("my puzzles: owned collection " + std::to_string(type) +
                                   " is not in the table, not listed");
            continue;
        }
        kept.push_back(type);
    }
    return kept;
}

// From 0 to 100 at speed 500 with dt 0.1, the first frame gives 50 and the second lands on 100. A
// long frame that oversteps flips the sign of the remaining distance, and the result is then the
// target itself.
CursorStep StepCursor(float x, float target, float speed, float dt) {
    auto sign = [](float v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); };
    const float d = target - x;
    float next = x;
    if (std::fabs(d) > 1.0f && speed > 0.0f) next = x + float(sign(d)) * speed * dt;
    // Within a unit it snaps (a distance of exactly one would otherwise never move nor end).
    if (sign(target - next) != sign(d) || std::fabs(d) <= 1.0f || speed <= 0.0f) return {target, true};
    return {next, false};
}

TicketResult TakePhotoTicket() {
    GameDataManager& data = GameDataManager::Instance();
    if (!data.UserData || !data.FragmentData) {
        LogUtility::LogError("my puzzles: the player's records are not loaded, no ticket bought");
        return TicketResult::NotPaid;
    }
    // A ticket already held is used before gold is looked at, so reopening the picker costs
    // nothing.
    if (data.UserData->GetItemCount(ItemType::CreatePhoto) != 0) return TicketResult::Held;
    if (data.UserData->GetItemCount(ItemType::Gold) < kTicketCost) return TicketResult::NotEnoughGold;
    Payment payment;
    payment.what = "photo ticket";
    payment.items = {{static_cast<int>(ItemType::CreatePhoto), 1},
                     {static_cast<int>(ItemType::Gold), -kTicketCost}};
    payment.mark = [](PaidRecords& paid) {
        GameDataManager::Instance().FragmentData->BuyPhotoCount += 1;
        paid.Flags();
    };
    if (!data.Pay(std::move(payment))) return TicketResult::NotPaid;
    AppServices::Instance().analytics().LogEvent(
        "get_photo", {{"photo_num", std::to_string(data.FragmentData->BuyPhotoCount + 1)}}, false);
    return TicketResult::Bought;
}

std::shared_ptr<engine::Texture2D> LoadPickedPhoto(const std::string& path, std::string& error) {
    if (!FileUtility::FileExisted(path)) {
        error = "no such file";
        return nullptr;
    }
    auto bytes = engine::File::ReadAllBytes(path, kPhotoMaxBytes, &error);
    if (!bytes) return nullptr;
    std::unique_ptr<engine::Texture2D> texture = engine::Texture2D::FromEncoded(*bytes, &error);
    if (!texture) return nullptr;
    const int longer = std::max(texture->width(), texture->height());
    if (longer > kPhotoMaxSide) {
        const float scale = float(kPhotoMaxSide) / float(longer);
        // A 4000 by 3000 picture scales by 0.512 to 2048 by 1536. The floor of 1 keeps a very thin
        // picture from rounding to a side of zero.
        const int w = std::max(1, int(std::lround(texture->width() * scale)));
        const int h = std::max(1, int(std::lround(texture->height() * scale)));
        texture = texture->Resized(w, h, engine::ResizeFilter::Area);
        if (!texture) {
            error = "cannot scale the picture down";
            return nullptr;
        }
    }
    return std::shared_ptr<engine::Texture2D>(std::move(texture));
}

}  // namespace tessavel::mypuzzle
