/*
 * Turns a ReturningPlayer description into the save records the game would have left: path,
 * features, task board, player, gallery, decoration story and, when asked for, a merge event.
 * WriteReturningPlayer checks its input, points the application at the folder and writes the
 * records one by one, stopping at the first failure; records written before that stay on disk. The
 * seen unlocks are worked out once and drive the feature flags, the calendar month and the task
 * board. FindMergeRow and UnderwayMergeEvent only read the date table, to supply the event a
 * caller may put into the player.
 */
#include <fstream>
#include <nlohmann/json.hpp>
#include "support/seed/SeedSaves.h"

#include <algorithm>
#include <ctime>
#include <filesystem>

#include "engine/core/Application.h"
#include "gamedata/home/HelpGameSaveData.h"
#include "persistence/FileConfig.h"
#include "persistence/FileUtility.h"
#include "persistence/SaveFolder.h"
#include "base/data/ConstData.h"
#include "daily/tasks/TaskRecords.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/records/FragmentData.h"
#include "gamedata/records/UserData.h"
#include "progression/ActivitySaveData.h"

namespace tessavel::testseed {

namespace {

// The shared exit for every record: callers return false as soon as it does. A null `error` is
// allowed and just loses the message.
template <class Record>
bool Write(const Record& record, const std::string& path, std::string* error) {
    if (FileUtility::SerializeBinaryToFile(record, path)) return true;
    if (error) *error = "cannot write " + path;
    return false;
}

// The bundle as the game's downloader caches it: "<data folder>/Bundles/<name>.bundle".
bool CopyBundle(const std::string& from, const std::string& name, const std::string& dataDir, std::string* error) {
    namespace fs = std::filesystem;
    const fs::path source = fs::path(from) / (name + ".bundle");
    const fs::path cache = fs::path(dataDir) / "Bundles";
    std::error_code ec;
    fs::create_directories(cache, ec);
    // One error code runs through both steps, so the copy is skipped when the cache folder could
    // not be made. Overwriting lets the same data folder be seeded again.
    if (!ec) fs::copy_file(source, cache / source.filename(), fs::copy_options::overwrite_existing, ec);
    if (!ec) return true;
    if (error) *error = "cannot copy " + source.string() + " into " + cache.string() + ": " + ec.message();
    return false;
}

// The feature record's flags of a feature whose unlock animation (and guide) was seen.
void MarkSeen(FragmentData& f, int type) {
    // Flags are only ever raised here, so repeated types and their order make no difference. Some
    // features need two flags, one for the animation and one for the guide or a newer variant.
    switch (static_cast<FunctionType>(type)) {
        case FunctionType::MyPuzzle: f.HaveShowMyPuzzleIconUnlockAnim = true; break;
        case FunctionType::CustomLevel: f.PhotosHaveUnlock = true; break;
        case FunctionType::DailyBonus: f.HaveShowDailyBonusIconUnlockAnim = true; break;
        case FunctionType::PropHint: f.HaveShowPropHintUnlockAnim = true; break;
        case FunctionType::PropPreview: f.HaveShowPropPreviewUnlockAnim = true; break;
        case FunctionType::Daily:
            f.HaveShowDailyIconUnlockAnim = true;
            f.NewDailyHaveShowDailyIconUnlockAnim = true;
            break;
        case FunctionType::Collections: f.HaveShowCollectionsIconUnlockAnim = true; break;
        case FunctionType::DailyTask: f.HaveShowDailyTaskIconUnlockAnim = true; break;
        case FunctionType::Rank:
            f.HaveShowRankIconUnlockAnim = true;
            f.HaveShowRankEntranceGuide = true;
            break;
        case FunctionType::WaBao:
            f.HaveShowWaBaoIconUnlockAnim = true;
            f.HaveShowWaBaoIconGuide = true;
            break;
        case FunctionType::WaBaoGift: f.HaveShowWaBaoGiftIconUnlockAnim = true; break;
        case FunctionType::NewMerge:
            f.HaveShowNewMergeIconUnlockAnim = true;
            f.HaveShowNewMergeIconGuide = true;
            break;
        case FunctionType::NewMergeGift: f.HaveShowNewMergeGiftIconUnlockAnim = true; break;
        case FunctionType::NewMergeProgressGift: f.HaveShowNewMergeProgressGiftIconUnlockAnim = true; break;
        case FunctionType::Black5: f.HaveShowBlack5IconUnlockAnim = true; break;
        case FunctionType::Christmas:
            f.HaveShowChristmasIconUnlockAnim = true;
            f.HaveShowChristmasIconGuide = true;
            break;
        case FunctionType::ChristmasGift: f.HaveShowChristmasGiftIconUnlockAnim = true; break;
        case FunctionType::LevelPromotion:
            f.HaveShowLevelPromotionIconUnlockAnim = true;
            f.HaveShowLevelPromotionGuide = true;
            break;
        default:
            break;  // no animation or guide of its own
    }
}

// The daily features and the path index at which the shipped unlock table opens each. A player who
// won more levels than that came home after the unlock and saw it then; at the index itself the
// unlock is still ahead of them, on the next home.
struct DailyUnlock {
    FunctionType type;
    int unlockLevel;
};
// Each type listed here also needs a case in MarkSeen; without one it would count as seen but
// raise no flag.
constexpr DailyUnlock kDailyUnlocks[] = {
    {FunctionType::DailyBonus, 3}, {FunctionType::Daily, 6}, {FunctionType::DailyTask, 8}, {FunctionType::Collections, 10},
    // The merge event comes round every few weeks: a player a level or more past its unlock (level 5)
    // has met its button and its guide once.
    {FunctionType::NewMerge, 5}};

}  // namespace

// Returns the first match in table order, so overlapping rows are settled by their position. The
// fields are read with at(), so a missing key in a row reached before the match ends the search
// with an error instead of skipping that row.
std::optional<LoopActivityData> FindMergeRow(const std::string& tablePath, int theme, std::int64_t now,
                                             std::string& error) {
    std::ifstream in(tablePath);
    if (!in) {
        error = "cannot read " + tablePath;
        return std::nullopt;
    }
    try {
        const nlohmann::json rows = nlohmann::json::parse(in);
        for (const nlohmann::json& r : rows) {
            LoopActivityData row;
            row.ID = r.at("ID").get<int>();
            row.StartTime = r.at("StartTime").get<std::int64_t>();
            row.EndTime = r.at("EndTime").get<std::int64_t>();
            row.ActivityId = r.at("ActivityId").get<int>();
            row.ThemeId = r.at("ThemeId").get<int>();
            // Times are in milliseconds and 86'400'000 is one day. A row starting at 1'000'000'000
            // is accepted from 913'600'000 on, and no longer at its EndTime.
            if (row.ActivityId == 2 && (theme == 0 || row.ThemeId == theme) && row.StartTime - 86'400'000 <= now &&
                now < row.EndTime)
                return row;
        }
    } catch (const std::exception& e) {
        error = tablePath + ": " + e.what();
        return std::nullopt;
    }
    error = "no merge row of theme " + std::to_string(theme) + " runs then";
    return std::nullopt;
}

// The search error is dropped, so an unreadable table looks the same as a time with no event.
// Apart from the row and the pop-up fields the event keeps its defaults: three boxes, an empty
// board and not yet entered.
std::optional<MergeEvent> UnderwayMergeEvent(const std::string& tablePath, std::int64_t now) {
    std::string none;
    std::optional<LoopActivityData> row = FindMergeRow(tablePath, 0, now, none);
    if (!row) return std::nullopt;
    MergeEvent event;
    event.row = *row;
    event.popUpsSeen = true;
    // Rounds down to a whole day counted from zero, with no time zone applied: 200'000'000 leaves
    // a remainder of 27'200'000 and gives 172'800'000.
    event.today = now - now % 86'400'000;
    return event;
}

// The comparison is strict: at pathIndex 6 the daily bonus (3) and the merge event (5) are added,
// but the calendar (6) is not. Types already in `seen` are not added twice.
std::vector<int> SeenOnTheWay(const ReturningPlayer& player) {
    std::vector<int> seen = player.seen;
    for (const DailyUnlock& unlock : kDailyUnlocks)
        if (player.pathIndex > unlock.unlockLevel &&
            std::find(seen.begin(), seen.end(), static_cast<int>(unlock.type)) == seen.end())
            seen.push_back(static_cast<int>(unlock.type));
    return seen;
}

// A plain range test between two enumerators, so a number in between passes even when MarkSeen has
// no case for it.
bool IsSeedableFunctionType(int type) {
    return type >= static_cast<int>(FunctionType::MyPuzzle) &&
           type <= static_cast<int>(FunctionType::NewMergeProgressGift);
}

bool WriteReturningPlayer(const std::string& dataDir, const ReturningPlayer& player, std::string* error) {
    // Nothing is written for a type the seed does not know.
    for (int type : player.seen)
        if (!IsSeedableFunctionType(type)) {
            if (error) *error = "no feature type " + std::to_string(type);
            return false;
        }
    if (!SaveFolder::Prepare(dataDir, error)) return false;
    // Has to come before the first record is written, since the FileConfig paths below take no
    // folder of their own. The setting belongs to the shared Application instance and stays after
    // the return.
    engine::Application::Instance().SetPersistentDataPath(dataDir);

    ActivitySaveData path;
    path.CurrIndex = player.pathIndex;
    if (!Write(path, FileConfig::GetActivityDataFilePersistentPath(true), error)) return false;

    FragmentData features;
    // MarkSeen runs later and never clears a flag, so a hint or preview type in `seen` wins over
    // propUnlocksSeen being false.
    features.HaveShowPropHintUnlockAnim = player.propUnlocksSeen;
    features.HaveShowPropPreviewUnlockAnim = player.propUnlocksSeen;
    const std::vector<int> seen = SeenOnTheWay(player);
    for (int type : seen) MarkSeen(features, type);
    // A player who saw the calendar's unlock came home since in the month the game starts in and
    // was told of that month then.
    if (std::find(seen.begin(), seen.end(), static_cast<int>(FunctionType::Daily)) != seen.end()) {
        // The {0, 0} is only a placeholder, replaced below by the device's local month. std::tm
        // counts years from 1900 and months from 0, so 124 and 2 become 2024 and 3.
        std::pair<int, int> month = player.month.value_or(std::pair<int, int>{0, 0});
        if (!player.month) {
            const std::time_t now = std::time(nullptr);
            std::tm local{};
            localtime_r(&now, &local);
            month = {local.tm_year + 1900, local.tm_mon + 1};
        }
        features.NewDailyNewMonthYear = month.first;
        features.NewDailyNewMonthMonth = month.second;
    }
    // The settings' cloud-save guide was seen on the way.
    features.HaveGuideSyncData = true;
    // Whether the event was entered lives in the feature record, not in the merge records, so it
    // must be set before this record is written.
    if (player.merge) features.HaveEnterNewMerge = player.merge->entered;
    if (player.limitRemoveAdEnd) features.LimitRemoveAdEndTime = *player.limitRemoveAdEnd;
    if (!Write(features, FileConfig::GetFragmentDataFilePersistentPath(true), error)) return false;
    // A player who saw the task board's unlock has the board unlocked with its guide done and no week
    // yet: the game makes the week at its start.
    if (std::find(seen.begin(), seen.end(), static_cast<int>(FunctionType::DailyTask)) != seen.end()) {
        TaskSaveData board = TaskSaveData::Fresh();
        board.ShowUnlock = true;
        board.GuideIsOver = true;
        if (!Write(board, FileConfig::GetTaskSaveDataPath(true), error)) return false;
    }

    UserData user;
    user.NewPlayer = false;
    user.ItemMap.emplace();
    // A non-empty `items` replaces the base counts instead of adding to them, so an item left out
    // gets no entry.
    for (const auto& [item, count] : player.items.empty() ? ConstData::ItemBaseCountMap : player.items)
        (*user.ItemMap)[static_cast<int>(item)] = count;
    // Applied after the loop so that an explicit amount wins: `items` with 50 gold and `gold` at
    // 200 gives 200.
    if (player.gold) (*user.ItemMap)[static_cast<int>(ItemType::Gold)] = *player.gold;
    if (player.photoTickets) (*user.ItemMap)[static_cast<int>(ItemType::CreatePhoto)] = *player.photoTickets;
    if (!Write(user, FileConfig::GetUserDataFilePersistentPath(true), error)) return false;
    // With an empty gallery no record is written, and this function leaves whatever file is at
    // that path alone.
    if (!player.gallery.empty() &&
        !Write(player.gallery, FileConfig::GetGalleryLevelListFilePersistentPath(true), error))
        return false;

    HelpGameSaveData story;
    story.CheckData();
    story.HelpGameData->mGuideStep = HelpGameGuideStep::HelpGameGuideStep_6;
    if (player.stars) story.StarCount = *player.stars;
    // Copied after the override above, so the shown count matches the stars actually given.
    story.ShowStarCount = story.StarCount;
    story.HaveShowEntranceGuide = true;
    HelpGameData& progress = *story.HelpGameData;
    progress.mCurrentHelpSceneId = player.chapter;
    // For chapter 4 this gives 3 while it is being played and 4 once it is rewarded; a fresh
    // chapter 1 gives 0. The finish box follows the same number, so no earlier reward is left
    // unclaimed.
    progress.mMaxFinishHelpSceneId = player.chapterRewarded ? player.chapter : player.chapter - 1;
    progress.mHadGetFinishBoxSceneId = progress.mMaxFinishHelpSceneId;
    if (!player.decorated.empty()) story.HelpGameData->mHadDecoratedIdList = player.decorated;
    if (!player.decorated.empty()) story.HadShowHelpSceneTalk = story.HelpGameData->mCurrentHelpSceneId;
    for (int chapter : player.scenesOnDevice) {
        // The bundle is copied before the chapter is marked, and the story is written after the
        // loop, so a failed copy never leaves a record that claims the scene is there.
        if (!CopyBundle(player.bundleFolder, "helpscene_" + std::to_string(chapter), dataDir, error)) return false;
        story.SetDownloadScene(chapter, false);
    }
    if (!Write(story, FileConfig::GetHelpGameSaveDataFilePersistentPath(true), error)) return false;
    return !player.merge || WriteMergeEvent(dataDir, *player.merge, player.bundleFolder, error);
}

// The record paths come from FileConfig and `dataDir` only places the bundle, so a separate call
// needs the application's data path set to the same folder first.
bool WriteMergeEvent(const std::string& dataDir, const MergeEvent& event, const std::string& bundleFolder,
                     std::string* error) {
    LoopActivitySaveData schedule;
    schedule.ID = event.row.ID;
    schedule.ActivityId = event.row.ActivityId;
    schedule.ThemeId = event.row.ThemeId;
    schedule.StartTime = event.row.StartTime;
    schedule.EndTime = event.row.EndTime;
    if (!Write(schedule, FileConfig::GetLoopActivityDataFilePersistentPath(true), error)) return false;
    // What the game's reset at the event's pick leaves, then the seed's own progress.
    NewMergeSaveData merge;
    merge.BoxCount = event.boxes;
    // A negative shownBoxes means all: 3 boxes with -1 stores 3, while 3 boxes with 1 stores 1 and
    // leaves two still to be shown.
    merge.BoxShowCount = event.shownBoxes < 0 ? event.boxes : event.shownBoxes;
    merge.HaveUnlockAreaId = 1;
    merge.ShowLineIndex = 7;
    merge.EarthCount = 1;
    merge.EndCanShowIcon = true;
    merge.GuideStep = event.guideStep;
    merge.LevelIndex = event.levelIndex;
    if (event.popUpsSeen) {
        merge.HaveShowNoticePop = true;
        merge.LastShowOpenTime = event.today;
    }
    merge.Cells = event.cells;
    merge.SaveCellData = event.stash;
    // emplace() makes these lists present but empty, which is not the same as leaving them unset.
    merge.AutoJumpCellData.emplace();
    merge.UnlockIds = event.unlocked;
    merge.GetAwardIds.emplace();
    merge.GetAwardTypes.emplace();
    merge.UnlockAllIds.emplace();
    merge.QipaoIds.emplace();
    merge.ProgressGiftGetAwardData.emplace();
    merge.BigGuideOverList.emplace();
    merge.BigInGuideList.emplace();
    merge.ThemeDownloadResList.emplace();
    // Runs before the merge record is written, so a failed copy returns without a record naming
    // the theme as downloaded; the schedule record is on disk by then.
    if (event.downloaded) {
        if (!CopyBundle(bundleFolder, "newmerge_" + std::to_string(event.row.ThemeId), dataDir, error)) return false;
        merge.BaseResDownloadOver = true;
        merge.ThemeDownloadResList->push_back(event.row.ThemeId);
    }
    return Write(merge, FileConfig::GetNewMergeSaveDataPath(true), error);
}

}  // namespace tessavel::testseed
