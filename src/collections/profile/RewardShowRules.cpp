/*
 * Decides and writes what a reward show grants. The small rules at the top are pure functions of
 * their arguments; the two grants below work on the shared game data. Each grant checks its
 * preconditions, describes its changes in a Payment's mark, and hands that to Pay. Events and
 * pop-ups follow only when Pay succeeds, so a listener is not told of a grant that failed.
 */
#include "collections/profile/RewardShowRules.h"

#include <algorithm>
#include <string>

#include "framework/DelayTaskManager.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/ui/PopQueueManager.h"
#include "gamedata/game/GalleryPayment.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/game/Payment.h"

namespace tessavel::rewardshow {

namespace {

// Splits 0xRRGGBB into channels from 0 to 1, fully opaque: 0xa3b2c0 gives 163, 178 and 192, each
// divided by 255.
constexpr engine::Color Rgb(int rgb) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgb & 0xff) / 255.0f, 1.0f};
}

}  // namespace

engine::Color DefaultFramePlateColour() {
    return Rgb(0xa3b2c0);
}

engine::Color DefaultFramePieceColour() {
    return Rgb(0x8b9eae);
}

bool IsHead(const GetHeadAndFrameData& data) {
    return data.itemType == ItemType::Head;
}

int64_t FrameGrantTime(int frameId, const std::vector<AppHeadFrameData>& catalogue) {
    auto it = std::find_if(catalogue.begin(), catalogue.end(),
                           [frameId](const AppHeadFrameData& f) { return f.Id == frameId; });
    // The end check comes first, so a frame that is not listed is never dereferenced and gets -1.
    return it != catalogue.end() && it->UnlockType == HeadFrameUnlockType::Rank ? kRankFrameMs : -1;
}

int HeadCaptionKey(int headId, const std::vector<AppHeadData>& catalogue) {
    auto it = std::find_if(catalogue.begin(), catalogue.end(), [headId](const AppHeadData& h) { return h.Id == headId; });
    return it == catalogue.end() ? 0 : it->LocalizaionKey;
}

bool IsEventPicture(int levelId) {
    // 500000123 leaves 123 and passes; 20240115 is its own remainder, above 999, and does not. Ids
    // 1 to 999 pass as well.
    return levelId > 0 && levelId % kEventPictureBase <= kEventPictureSpan;
}

const char* SeasonalEffectKey(int levelId, LoopActvityId running, int themeId, bool highQuality) {
    if (!IsEventPicture(levelId) || running != LoopActvityId::Wabao || !highQuality) return nullptr;
    if (themeId == kDigThemeSnow) return kSnowKey;
    if (themeId == kDigThemeDandelion) return kPugongyingKey;
    return nullptr;
}

bool GrantHeadOrFrame(const GetHeadAndFrameData& data) {
    GameDataManager& game = GameDataManager::Instance();
    UserData* user = game.UserData.get();
    if (!user) {
        LogUtility::LogError("reward show: " + std::string(IsHead(data) ? "avatar " : "frame ") +
                             std::to_string(data.Id) + " before the player record is loaded: not granted");
        return false;
    }
    const bool head = IsHead(data);
    const int id = data.Id;
    Payment payment;
    payment.what = (head ? "avatar " : "frame ") + std::to_string(id);
    payment.mark = [&game, user, head, id](PaidRecords& paid) {
        FragmentData* flags = game.FragmentData.get();
        if (head) {
            user->AddHead(id, -1);
            // The flags record may be absent; the avatar is then still granted, without the
            // newest-item mark.
            if (flags) flags->NewHeadId = id;
        } else {
            user->AddHeadFrame(id, FrameGrantTime(id, AppConst::HeadFrameDataList));
            if (flags) flags->NewHeadFrameId = id;
        }
        if (flags) paid.Flags();
    };
    if (!game.Pay(std::move(payment))) return false;
    EventManager::Instance().PostNameEvent(EventName::UpdateNewHeadOrFrame);
    return true;
}

bool GrantGalleryPicture(int levelId, bool* firstGrant) {
    // Cleared before the early returns, so a failed grant reports false.
    if (firstGrant) *firstGrant = false;
    GameDataManager& game = GameDataManager::Instance();
    if (!game.otherLevelDataMgr() || !game.GetLevelInfoData(LevelType::Others, levelId)) {
        LogUtility::LogError("reward show: " + std::to_string(levelId) + " is no gallery picture: not granted");
        return false;
    }
    bool first = false;
    Payment payment;
    payment.what = "gallery picture " + std::to_string(levelId);
    // `first` is captured by reference and read after Pay, so the mark has to run before Pay
    // returns.
    payment.mark = [&game, levelId, &first](PaidRecords& paid) {
        if (FragmentData* flags = game.FragmentData.get()) {
            flags->HaveGetNewGallery = true;
            if (!flags->NewGelleryGuideBefore) {
                flags->NewGelleryGuideBefore = true;
                flags->NeedShowNewGalleryGuide = true;
                first = true;
            }
            paid.Flags();
        }
        game.AddLevelToGalleryList(levelId);
        // The list is changed before its part is taken, so that the part includes the new picture.
        paid.Add(GalleryListPart(game));
    };
    if (!game.Pay(std::move(payment))) return false;
    if (first) PopQueueManager::Instance().AddPopType(PopType::GalleryGuide);
    // The task captures nothing, so it does not depend on this call's locals a frame later.
    DelayTaskManager::Instance().DoNextFrame([] {
        EventManager::Instance().FireValueEvent(EventName::UpdateFunctionBtnRedPoint, FunctionType::MyPuzzle);
    });
    if (firstGrant) *firstGrant = first;
    return true;
}

}  // namespace tessavel::rewardshow
