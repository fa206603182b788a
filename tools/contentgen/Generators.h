#pragma once
// The content the game ships in place of art: level pictures, placeholder sprites and short
// sounds. Each generator is a pure function of its inputs, so every build makes the same files.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "board/core/GridTemplate.h"
#include "engine/assets/TextureFormat.h"

namespace contentgen {

// A procedural landscape for picture `id`, rendered at size x size.
engine::PixelImage RenderScene(int id, int size);

struct SpriteSpec {
    std::string path;  // relative, without extension
    // Emoji: the label is the emoji of the colour icon font; Svg: the label names the source
    // assets/art/<label>.svg; Cross and Arrow: a round close or back button; Bar: a rounded bar
    // with a gloss; Jigsaw: a lit jigsaw piece.
    enum Shape { RoundedRect, Star, Square, Emoji, Svg, Cross, Arrow, Bar, Jigsaw } shape;
    int width, height;
    uint32_t rgb;
    std::string label;
};
const std::vector<SpriteSpec>& Sprites();
engine::PixelImage RenderSprite(const SpriteSpec& spec);

struct SoundSpec {
    std::string path;          // relative, without extension
    std::vector<float> notes;  // frequencies in Hz, played one after another
    float noteSeconds;
    float volume;
};
const std::vector<SoundSpec>& Sounds();
// 16-bit mono PCM WAV at 44.1 kHz.
std::vector<uint8_t> RenderWav(const SoundSpec& spec);

// Shaped-piece templates: difficulty id, the width (and height) of the layout in pixels, and the
// number of pieces in each row from the bottom.
struct RoundDifficultySpec {
    int difficulty;
    int layoutSize;
    std::vector<int> columns;
};
const std::vector<RoundDifficultySpec>& RoundDifficulties();
// The mask folder of a piece: "Base" and "Common1" are shared between difficulties.
std::string RoundMaskFolder(int difficulty, const std::string& id);
struct RoundMaskFile {
    std::string path;  // relative, with extension
    engine::PixelImage image;
};
struct RoundTemplateContent {
    std::string path;  // "Config/RoundMask/<id>.txt"
    std::string json;
    // Each piece's mask; on a board split into areas, then the area masks ("Area/<id>_<k>_l.png").
    std::vector<RoundMaskFile> masks;
};
RoundTemplateContent BuildRoundTemplate(const RoundDifficultySpec& spec);
// Text tables under their paths: the grid piece templates and the difficulty table.
struct TextFile {
    std::string path;
    std::string text;
};
// "RemoteConfig/remote-config.json": the game-services server's first remote configuration.
TextFile RemoteConfigFile();
std::vector<TextFile> LevelFiles();
// The difficulty table ("Config/Levels/LevelDifficulty") of these grids, a row each in their order.
TextFile DifficultyTableFile(const std::vector<tessavel::gridtemplate::Difficulty>& difficulties);
// The three decoration tables ("Config/Decoration/...") for the chapters of Decorations.h.
std::vector<TextFile> DecorationFiles();
// The gallery ("Config/Levels/LevelList_4"): a free row per level picture 1..pictures.
// With a row per month picture of `months` after the gallery's own pictures.
TextFile GalleryFile(int pictures, const std::vector<std::pair<int, int>>& months = {});
// The main level path's list: kMainPathLevelCount rows, the first ten built into the package.
inline constexpr int kMainPathLevelCount = 60;
inline constexpr int MainPathLevelId(int index) {
    return 600001 + index;
}
TextFile MainPathListFile();
// A path row's LevelDifficulty: every fifth level is hard (1) and every tenth super hard (2).
inline constexpr int MainPathRowDifficulty(int index) {
    return index % 10 == 9 ? 2 : index % 5 == 4 ? 1 : 0;
}
// The first rows of the path ship in the app package.
inline constexpr int kMainPathBuiltInLevels = 10;
// The board a path level has: grids up to kMainPathFirstVariantLevel, then in every run of six
// levels a tile-swap level, a ring level, a grid, a block level, a shaped-piece level and a grid.
enum class MainPathBoard { Grid, Tile, Ring, Block, Shaped };
inline constexpr int kMainPathFirstVariantLevel = 12;
inline constexpr MainPathBoard MainPathBoardOf(int index) {
    if (index < kMainPathFirstVariantLevel) return MainPathBoard::Grid;
    constexpr MainPathBoard run[] = {MainPathBoard::Tile,  MainPathBoard::Ring,   MainPathBoard::Grid,
                                     MainPathBoard::Block, MainPathBoard::Shaped, MainPathBoard::Grid};
    return run[(index - kMainPathFirstVariantLevel) % 6];
}
// Every path level's preset board ("Tessavel/Config/Activities/Level_<id>.txt") and the built-in
// rows' copies in the package folder ("StreamingAssets/DownLoad/Activities/Level_<id>.txt").
std::vector<TextFile> MainPathLevelFiles();
// The gallery picture a path level shows (1 .. pictures).
inline constexpr int MainPathPicture(int index, int pictures) {
    return index % pictures + 1;
}
// The stage mode's level list ("Config/Levels/LevelList_7"): four stages of nine levels.
inline constexpr int kStageLevelCount = 36;
inline constexpr int StageLevelId(int index) {
    return 700001 + index;
}
// The loop table's loops and the award each loop's stage pays.
inline constexpr int kStageLoopCount = 10;
inline constexpr int StageAwardId(int loop) {
    return 7001 + loop;
}
// The stage list, the loop table ("Config/CompAllLevelGamePlay/LoopConfig") and the reward map
// ("Config/CompAllLevelGamePlay/RewardMap").
std::vector<TextFile> StageModeFiles();
// The gallery picture a stage level shows (1 .. pictures).
inline constexpr int StagePicture(int index, int pictures) {
    return (index + 7) % pictures + 1;
}
// The caption of every gallery picture, in the shipped text tables.
inline constexpr int kGalleryTextKey = 1200001;
struct BinaryFile {
    std::string path;  // empty when it could not be made
    std::vector<uint8_t> bytes;
};
// The root configuration record "Tessavel/Config/<app version>/Config.bin".
BinaryFile RootConfigFile();
// The welcome panel's pictures under their keys ("Sprites/Welcome/<name>", without extension).
struct WelcomeSprite {
    std::string key;
    engine::PixelImage image;
};
std::vector<WelcomeSprite> WelcomeSprites();
// The account panels' pictures ("SaveData/…": the cloud, the sign-in button's icon and spinner,
// the result badges, the inline "Warn", the columns' device and cloud, the clock, the blocker's
// loading mark, the deletion's and close-game questions' icons).
std::vector<WelcomeSprite> AccountSprites();
// The house ad network's creatives and overlay icons, drawn with cairo ("Ads/House/…"), and their
// catalogue ("Ads/House/Creatives.json": each creative's kind, picture, source name and value).
std::vector<WelcomeSprite> HouseAdSprites();
TextFile HouseAdCatalogueFile();
// The banner spacer's logo, "Sprites/AdBanner/Logo": the game's wordmark.
std::vector<WelcomeSprite> AdBannerSprites();
// The decoration story's speakers ("Res/Textures/NotAtlas/HelpGameRoles/<name>").
std::vector<WelcomeSprite> HelpGameRoleSprites();
// Plain white shapes the decoration buttons tint ("Sprites/HelpGame/Disc", "Ring", "Pill", "Glow") and
// the photograph's flash ("Sprites/HelpGame/PhotoFlash").
std::vector<WelcomeSprite> HelpGameShapeSprites();
// The home screen's backdrop and its transition's cloud ("Sprites/Home/Backdrop", "Cloud").
std::vector<WelcomeSprite> HomeSprites();
// The daily bonus's home button icon and video marker ("Sprites/Home/DailyBonusIcon", "VideoMarker")
// and its three holiday title pictures ("Textures/Texture/DailyBonus/<theme>_bonus_img_title").
std::vector<WelcomeSprite> DailyBonusSprites();
std::vector<WelcomeSprite> DailyTaskSprites();
// The collections' home button icon ("Sprites/Home/CollectionsIcon") and new-group badge
// ("Sprites/Collections/NewBadge"), the My Puzzles icon, and the photo crop's tool icons and the
// saved picture's watermark ("Sprites/Photo/...").
std::vector<WelcomeSprite> CollectionsSprites();
// The settings, rating and system dialogs' pictures, under their keys.
std::vector<WelcomeSprite> UiPanelSprites();
// The difficulty dialog's frames ("BorderLine/<id>", "-l" variants) and holiday skin pictures.
std::vector<WelcomeSprite> DifficultySprites();
// The stage mode's new-content notice frames ("…/CompAllLevelGamePlay/stage_frame_img_01", "_02").
std::vector<WelcomeSprite> StageNoticeSprites();
// The guide hand's skeleton description.
TextFile HandSkeletonFile();
// The guide mask's finger: "play" (a tap, looping) and "stop" (held still, for drags).
TextFile FingerSkeletonFile();
// The coin-award panel's decoration piece: "active" once, then "idle" looping.
TextFile FinishPieceSkeletonFile();
// The win's butterfly, the glow under it and its landing burst ("Game/<name>").
std::vector<WelcomeSprite> ButterflySprites();
// The level-complete screen's rays, glow and stamp.
std::vector<WelcomeSprite> ContinueSprites();
TextFile StampSkeletonFile();
// The guide character's head pictures, speech bubble and skip button ("Guide/<name>").
std::vector<WelcomeSprite> GuideSprites();
// The story map's shipped covers (chapters 1 and 2), padlock, done mark and badge, button icons
// and spark ("StoryScrollMap/<name>"), and the done badge's skeleton ("StoryScrollMap/FinishBadgeSkeleton": "active" once).
std::vector<WelcomeSprite> StoryMapSprites();
TextFile StoryMapBadgeSkeletonFile();
// Material effect descriptions (JSON) under their keys, read by the game's material loaders.
struct MaterialSpec {
    std::string path;  // relative, without extension
    std::string json;
};
const std::vector<MaterialSpec>& Materials();
// The mask over area `area` of a difficulty split into areaRows x areaColumns areas: opaque on the
// area, clear elsewhere ("Area/<id>_<area>").
struct AreaMaskSpec {
    int id, rows, areaRows, areaColumns, area;
};
std::vector<AreaMaskSpec> AreaMasks();
engine::PixelImage RenderAreaMask(const AreaMaskSpec& spec);
// The board view's animator and skeleton descriptions.
std::vector<TextFile> BoardViewFiles();
// The combo centre show's skeleton description.
std::vector<TextFile> ComboFiles();
// The feature-unlock table ("Config/FunctionUnlock"): feature value -> {ShowLevel, UnlockLevel}.
TextFile FunctionUnlockFile();
// "Config/DailyTask/DailyTaskList.json": the weekly task board's rows and first-week layout.
TextFile DailyTaskListFile();
// A chapter scene's binder pictures and skeleton pictures (chapters 1 and 2), and the skeletons and
// the decoration pictures' animator.
std::vector<WelcomeSprite> HelpSceneSprites();
std::vector<TextFile> HelpSceneFiles();
// The gift-box chest's pictures ("MainScene/GiftChest/…"), and its skeleton and state animation.
std::vector<WelcomeSprite> GiftChestSprites();
std::vector<TextFile> GiftChestFiles();

// The tile-swap difficulty table ("Config/Levels/TukuaiDifficulty"), a row per slot layout, and one
// mask per distinct template name under the key the level builder loads: "MaskTukuai/0/<name>",
// "MaskTukuai/1/rectangle_<name>", "MaskTukuai/2/triangle_<name>".
struct TukuaiMaskFile {
    std::string path;  // relative, with extension
    engine::PixelImage image;
};
struct TukuaiContent {
    TextFile table;
    std::vector<TukuaiMaskFile> masks;
};
TukuaiContent BuildTukuaiContent();

// The ring difficulty table ("Config/Levels/RingDifficulty"): per ring type the radii the ring
// guide points at, one ring each; and the ring masks under the level builder's keys:
// "MaskRing/Min" (ring 0) and "MaskRing/Max" (the last ring), shared by every row, and
// "MaskRing/<type>/<i + 1>" for the rings between.
struct RingRowSpec {
    int type;
    std::vector<int> guideRadii;
};
const std::vector<RingRowSpec>& RingRows();
struct RingContent {
    TextFile table;
    std::vector<TukuaiMaskFile> masks;
};
RingContent BuildRingContent();

// The block demo's preset board ("Config/Levels/BlockDemoBoard.json"): per cell of its grid the
// joint flags of its block and the block's deal rank, and whether it starts placed.
TextFile BlockDemoBoardFile();
// A side x side grid cut into joined blocks of 1 to 4 cells, grown cell by cell from a seed: each
// cell's block (y * side + x), numbered from 0 in the order the blocks were started; `blocks` is
// their number.
std::vector<int> GrowBlocks(int side, unsigned seed, int& blocks);

}  // namespace contentgen

namespace contentgen {
// The daily calendar: a level a day from October 2025 to twelve months after the month the
// content is made, ids 300000000 + yyyymmdd; day number `index` (from the first day, 0 upward)
// shows gallery picture DailyPicture(index, pictures).
inline constexpr int kDailyFirstYear = 2025;
inline constexpr int kDailyFirstMonth = 10;
struct DailyDay {
    int year, month, day, index;
};
inline constexpr int DailyLevelId(int year, int month, int day) {
    return 300000000 + year * 10000 + month * 100 + day;
}
inline constexpr int DailyPicture(int index, int pictures) {
    return pictures > 0 ? 1 + index % pictures : 0;
}
int DaysInMonth(int year, int month);
std::vector<DailyDay> DailyDays(int madeYear, int madeMonth);
// "Config/Levels/LevelList_2.txt": the days' month groups, oldest first.
TextFile DailyCalendarFile(const std::vector<DailyDay>& days);
// The first day of `days` that a text table in `textsFolder` (English, ChineseSimplified, Arabic)
// does not title ("2" yy mm dd), as "table: key"; empty when every day is titled in every table.
std::string UntitledDailyDays(const std::vector<DailyDay>& days, const std::string& textsFolder);
// The months of `days` under the calendar's new rules (April 2026 on), each with a month picture:
// level 500yyyymm of the other-levels table, titled "2" yy mm "00", drawn by MonthPicture.
std::vector<std::pair<int, int>> MonthPictureMonths(const std::vector<DailyDay>& days);
inline constexpr int MonthPictureId(int year, int month) {
    return 500000000 + year * 100 + month;
}
inline constexpr int MonthPictureTextKey(int year, int month) {
    return 2000000 + (year % 100) * 10000 + month * 100;
}
engine::PixelImage MonthPicture(int year, int month, int size);
// The new month's announcement picture ("Assets/Textures/Texture/Daily/daily_frame_img_01_<year>_<month>"):
// the month's landscape in a photo frame with its name and year on a ribbon.
engine::PixelImage NewMonthPicture(int year, int month, int size);
}  // namespace contentgen

namespace contentgen {
// The daily calendar's pictures ("Daily/…", the themed card frames under
// "Assets/Textures/Texture/Daily/") and the deck box's three skeletons ("Daily/Box*Skeleton").
std::vector<WelcomeSprite> DailySprites();
std::vector<TextFile> DailySkeletonFiles();
}  // namespace contentgen

namespace contentgen {
// The picture collections: four groups opening on fixed dates, each with its levels' ids
// 401000000 + type × 100 + n (n from 1), shown as gallery pictures again, and a cover picture
// 400001000 + type drawn as a collage of its pictures.
struct CollectionGroup {
    int type, version, year, month, day, levels;
};
const std::vector<CollectionGroup>& CollectionGroups();
inline constexpr int CollectionLevelId(int type, int n) { return 401000000 + type * 100 + n; }
inline constexpr int CollectionCoverId(int type) { return 400001000 + type; }
inline constexpr int CollectionNameKey(int type) { return 4100010 + type; }
inline constexpr int CollectionLevelNameKey(int type, int n) { return 4110000 + type * 100 + n; }
// The gallery picture level n of the group shows.
int CollectionPicture(int type, int n, int pictures);
// The group's cover slideshow: levels 1, 4 and 7.
std::vector<int> CollectionFaceLevels(const CollectionGroup& group);
// "Config/Levels/LevelList_3.txt".
TextFile CollectionsFile();
// Four of `pictures` (repeated when fewer) in a 2 x 2 grid with a light gutter, size x size.
engine::PixelImage CollectionCover(const std::vector<engine::PixelImage>& pictures, int size);
// The level pass's table of 14-day periods from October 2025 to a year after the build date
// ("Config/LevelPromotion/LevelPromotion.json") and its pictures ("Sprites/LevelPass/<name>",
// "Texture/LevelPromotiton/bonanza_title_<language>").
TextFile LevelPassTableFile(int madeYear, int madeMonth, int madeDay);
std::vector<WelcomeSprite> LevelPassSprites();

// The shop's and the sale's pictures and the sale panel's two skeletons (ShopSprites.cpp).
std::vector<WelcomeSprite> ShopSprites();
std::vector<TextFile> ShopFiles();

// "DesktopStore/products.json": the desktop store's console of the 62 store products.
TextFile DesktopStoreCatalogueFile();

// The live events' date table ("Config/LoopActivity/LoopActivity.json": 12-day windows two days
// apart from 2 June 2025 to the end of 2031, the merge and dig themes in turn) and each theme's
// event avatar and frame, ids LoopEventHeadId / LoopEventHeadFrameId ("Head/head_<id>",
// "Head/headFrame_<id>").
TextFile LoopActivityTableFile();
std::vector<WelcomeSprite> LoopActivitySprites();
// The merge event's home button icons, shipped: a badge per merge theme
// ("Sprites/NewMerge/Icon_<theme>") and the skeleton looping "idle" over it
// ("Spines/NewMerge/Icon_<theme>.json").
std::vector<WelcomeSprite> MergeButtonIconSprites();
std::vector<TextFile> MergeButtonIconSkeletons();
// The home's merge gift and pass buttons' icons and their "idle" skeletons.
std::vector<WelcomeSprite> MergeGiftButtonIconSprites();
std::vector<TextFile> MergeGiftButtonIconSkeletons();
int LoopEventHeadId(int theme);
int LoopEventHeadFrameId(int theme);
// "Config/NickNames.txt": the leaderboard opponents' 150 invented first names (a JSON array), unique.
std::vector<std::string> RobotNickNames();
TextFile NickNamesFile();
// The dice board event's tables: "Config/Christmas/ChristmasMap.json" (nine maps of 24 slots) and
// "Config/Christmas/ChristmasPass.json" (nine levels).
TextFile ChristmasMapTableFile();
TextFile ChristmasPassTableFile();

}  // namespace contentgen
