#pragma once
// The rules of the panels that present a granted avatar, frame or gallery picture and preview one
// an event offers, apart from the panels: names and keys, how long a frame is kept, which pictures
// are event pictures and which seasonal effect a grant shows, and the grants themselves, written
// at once (the opener counts them paid as soon as the panel has its data).
#include <cstdint>
#include <vector>

#include "base/const/AppConst.h"
#include "base/data/LoopActvityId.h"
#include "engine/core/Color.h"
#include "gameui/giftbox/FlyRewardGiftBoxAndOpen.h"

namespace tessavel::rewardshow {

inline constexpr const char* kGetHeadAndFramePanel = "GetHeadAndFrameUIPanel";
inline constexpr const char* kShowHeadAndFramePanel = "ShowHeadAndFrameUIPanel";
inline constexpr const char* kGetGalleryPanel = "GetGalleryUIPanel";
inline constexpr const char* kShowGalleryPanel = "ShowGalleryUIPanel";

inline constexpr const char* kHeadSprite = "Head/head_{0}";
inline constexpr const char* kHeadFrameSprite = "Head/headFrame_{0}";
inline constexpr const char* kFramePieceSprite = "RewardShow/FramePiece";
inline constexpr const char* kFinishSound = "SoundCommon/FinishGetCoin";
inline constexpr const char* kSweepKey = "Spines/SkeletonGraphicSaoguang";
inline constexpr const char* kSnowKey = "Assets/Prefabs/Snow";
inline constexpr const char* kPugongyingKey = "Assets/Prefabs/Pugongying";

// Texts: the titles, the use button, the previews' tips and button, the gallery's titles.
inline constexpr int kHeadTitleKey = 1010025;
inline constexpr int kHeadFrameTitleKey = 1010027;
inline constexpr int kUseKey = 1010033;
inline constexpr int kClaimKey = 4000004;
inline constexpr int kHeadPreviewTipKey = 1010034;
inline constexpr int kPreviewButtonKey = 1010035;
inline constexpr int kGalleryPreviewTipKey = 1010037;
inline constexpr int kGalleryGrantTitleKey = 1010038;
inline constexpr int kGalleryPreviewTitleKey = 1010039;

// The avatar of the first chapter: granted with one button, and the new-head guide after it.
inline constexpr int kFirstChapterHeadId = 100;
// A leaderboard frame is kept five days.
inline constexpr int64_t kRankFrameMs = 432'000'000;
inline constexpr int kDigThemeSnow = 10001;
inline constexpr int kDigThemeDandelion = 10002;
inline constexpr int kEventPictureBase = 500'000'000;
inline constexpr int kEventPictureSpan = 999;

// The grant panel's own colours of a frame when the opener gives none.
engine::Color DefaultFramePlateColour();  // "#a3b2c0"
engine::Color DefaultFramePieceColour();  // "#8b9eae"

bool IsHead(const GetHeadAndFrameData& data);
// How long a granted frame is kept: five days for a leaderboard frame of the catalogue, else for
// ever (-1), a frame the catalogue lacks included.
int64_t FrameGrantTime(int frameId, const std::vector<AppHeadFrameData>& catalogue);
// The avatar's caption key in the catalogue; 0 when it has none or is not listed.
int HeadCaptionKey(int headId, const std::vector<AppHeadData>& catalogue);

// A picture an event gives (the gallery's own pictures), not a month picture of the calendar.
bool IsEventPicture(int levelId);
// The seasonal effect of a grant, or null: event pictures only, during the dig event only, on a
// high-quality device only, in the snow or the dandelion theme.
const char* SeasonalEffectKey(int levelId, LoopActvityId running, int themeId, bool highQuality);

// Writes a granted avatar or frame (owned list, newest-item mark) with the flags as one payment and
// posts "UpdateNewHeadOrFrame". False (logged, nothing granted) before the player record loads.
bool GrantHeadOrFrame(const GetHeadAndFrameData& data);
// Writes a granted gallery picture: the gallery list (an owned picture is not added again), the
// new-picture mark, and on the very first grant the guide's flags and its pop-up, as one payment;
// the My Puzzles button hears of it on the next frame. False (logged, nothing granted) for an id
// that is no gallery picture. `firstGrant` tells whether the guide was queued.
bool GrantGalleryPicture(int levelId, bool* firstGrant = nullptr);

}  // namespace tessavel::rewardshow
