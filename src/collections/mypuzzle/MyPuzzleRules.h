#pragma once
// What the My Puzzles library decides from the records alone: the tab it opens on, its row sizes
// and counts, the owned collections it lists (those the table still has), where the list scrolls to
// centre a row, one frame of the tab cursor's slide, and the photo ticket's purchase.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/game/LevelInfoData.h"
#include "gamedata/records/KeepGameData.h"

namespace tessavel::mypuzzle {

inline constexpr const char* kPanelName = "MyPuzzleUIPanel";
inline constexpr const char* kDeletePanelName = "DeleteLevelConfigmUIPanel";
inline constexpr const char* kCropPanelName = "CropImageUIPanel";
inline constexpr const char* kShopPanelName = "ShopUIPanel";
inline constexpr const char* kDoubleAlertPanelName = "DoubleBtnAlertUIPanel";
inline constexpr const char* kIgnoreTouchPanelName = "IgnoreTouchPanel";
inline constexpr const char* kSingleHandGuidePanelName = "SingleHandGuideUIPanel";

// Localization keys.
inline constexpr int kTitleKey = 2010005;  // "My Puzzles": the panel's title and the home button's name
inline constexpr int kUnlockAtKey = 1000007;
inline constexpr int kLevelNumberKey = 2000000;
inline constexpr int kNoPhotosKey = 2010004;
inline constexpr int kPhotoGuideKey = 2010008;
inline constexpr int kNoGalleryKey = 2010011;
inline constexpr int kDeleteNoneKey = 2010012;
inline constexpr int kDeleteCountKey = 2010013;
inline constexpr int kNoCollectionsKey = 2020001;
// The delete dialog's question and its two buttons.
inline constexpr int kDeleteQuestionKey = 2010014;
inline constexpr int kDeleteConfirmKey = 2010012;
inline constexpr int kCancelKey = 1000002;
// The tabs' label keys by PuzzleType (the game's AppConst.TextKeyMap, kept with the library).
inline constexpr std::array<int, 4> TextKeyMap = {2010001, 2010002, 2010003, 2010009};
// The create button's word.
inline constexpr int kCreateKey = 2010015;

inline constexpr int kTicketCost = 150;
inline constexpr float kCursorSlideSeconds = 0.2f;
inline constexpr float kShineFirstDelay = 0.3f, kShineRepeat = 5.0f;
inline constexpr float kListSpacing = 25.0f;
inline constexpr float kCollectionRowRatio = 2.194805f;
inline constexpr float kCollectionRowMargin = 66.0f;
inline constexpr float kPictureCellDesignHeight = 502.0f;
// The home's guide steps of the library's unlock, the photo unlock and a new gallery picture.
inline constexpr int kLibraryGuideStep = 4, kPhotoGuideStep = 7, kGalleryGuideStep = 14;

// What the initial tab is decided from.
struct InitialTabInput {
    bool photoUnlock = false;        // the photo-unlock guide led here
    bool galleryGuide = false;       // the new-gallery guide led here
    bool photoFeatureOpen = false;   // the photo feature can show and is unlocked
    bool photosHaveUnlock = false;   // the photo unlock was seen
    bool enterPhotoLevel = false;    // coming back from a photo puzzle
    bool haveNewCollection = false;  // a collection was bought since the last look
    bool collectionOver = false;     // coming back from a collection level
    bool haveNewGallery = false;     // a picture was won since the last look
};
struct InitialTab {
    PuzzleType tab = PuzzleType::Levels;
    bool clearEnterPhotoLevel = false;
};
// The first rule that matches wins (see the .cpp for the order).
InitialTab ChooseInitialTab(const InitialTabInput& in);

// Nearest integer, halves to the even neighbour.
float RoundHalfEven(float value);
// A picture row: round((W − s(n + 1)) / n).
float PictureRowHeight(float width, int perRow, float spacing = kListSpacing);
// A collection row: round((W − 66) / 2.194805).
float CollectionRowHeight(float width);
// Rows of a tab: a collection a row; pictures `perRow` a row; none for any other tab.
int RowCount(PuzzleType type, int itemCount, int perRow);
// The scroll position that centres row k of rows of `rowHeight` in a view of `viewHeight`.
float CentreRowPosition(float rowHeight, int k, float viewHeight);

// The owned collection types, in owned order, that the whole table still has (whatever today's
// listing): a group bought and then dropped from the table, or not listed since the clock moved
// back, is left out rather than shown without a group.
std::vector<int> OwnedTableGroups(const std::optional<std::vector<int>>& owned,
                                  const std::vector<LevelInfoCollectionsGroupData>& table);
// The table's group of that type (listed today or not), or null.
const LevelInfoCollectionsGroupData* FindTableGroup(const std::vector<LevelInfoCollectionsGroupData>& table,
                                                    int collectionType);

// One frame of the tab cursor's slide towards `target` at `speed` units a second.
struct CursorStep {
    float x = 0;
    bool arrived = false;
};
CursorStep StepCursor(float x, float target, float speed, float dt);

// The photo ticket: held already, or bought for 150 gold (the gold, the ticket and the count of
// tickets bought written together), or not enough gold.
enum class TicketResult { Held, Bought, NotEnoughGold, NotPaid };
TicketResult TakePhotoTicket();

}  // namespace tessavel::mypuzzle

namespace engine {
class Texture2D;
}

namespace tessavel::mypuzzle {

inline constexpr int kPhotoMaxSide = 2048;
inline constexpr std::uint64_t kPhotoMaxBytes = 64ull * 1024 * 1024;
// The picked file as a picture of at most 2048 pixels on its longer side, read as outside data
// (size-capped bytes, a checked decode); null with the reason for a missing, oversized or damaged
// file.
std::shared_ptr<engine::Texture2D> LoadPickedPhoto(const std::string& path, std::string& error);

}  // namespace tessavel::mypuzzle
