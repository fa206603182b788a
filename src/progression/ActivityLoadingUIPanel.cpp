/*
 * Takes a path level from its table row to a finished level model, securing the picture first and
 * the board's data second. The start event stores the row that the file paths are made from, and
 * each step goes straight on when its file is on disk or else waits for a download event. A board
 * save is preferred to the configuration; either one reaches PreEnterActivityGame as a record,
 * from which the model is built and handed over. The _building and _leaving flags keep the build
 * and the way home from each starting twice.
 */
#include "progression/ActivityLoadingUIPanel.h"

#include <memory>
#include <optional>
#include <utility>

#include "base/const/AppConst.h"
#include "gamedata/seams/GameToolsEvents.h"
#include "board/core/LevelFlow.h"
#include "board/core/LevelGameData.h"
#include "board/core/SetupTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/assets/DownloadSimpleManager.h"
#include "framework/assets/DownloadTaskData.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/assets/TextureLoadManager.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIManager.h"
#include "persistence/FileConfig.h"
#include "persistence/FileUtility.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"
#include "progression/ActivityManager.h"
#include "level/session/LevelSession.h"

namespace tessavel {

namespace {

// How many frames a table or template load may take before the build gives up.
constexpr int kLoadFrameLimit = 3600;

// Puts a pooled task at the front of the download queue with retrying on. The answer comes back as
// one of the two named events, carrying the save path by which the handlers recognise their own
// file. The picture asks for a failure event every time, the configuration does not.
void QueueAtHead(std::shared_ptr<DownloadFileTask> task, std::string link, std::string path,
                 std::string_view success, std::string_view failed, bool countFailures) {
    DownloadTaskData& d = task->Data;
    d.Link = std::move(link);
    d.SaveFilePath = std::move(path);
    d.SuccessNotifyName = std::string(success);
    d.FailedNotifyName = std::string(failed);
    d.Retry = true;
    d.SendFailedEveryTime = countFailures;
    DownloadSimpleManager::Instance().InsertTask(std::move(task));
}

void ShowNetworkTip() {
    GameDataServices::Instance().tips().ShowNetworkTipAtCentre();
}

}  // namespace

ActivityLoadingUIPanel::ActivityLoadingUIPanel()
    : LoadingScreen({{"PropIcon1", 2000003}, {"PropIcon3", 2000004}, {"IconZoom", 2000005}}) {}

void ActivityLoadingUIPanel::OnEnable() {
    // The base class is enabled first and, in OnDisable, disabled last, so these handlers are
    // registered only while the base part is active.
    LoadingScreen::OnEnable();
    EventManager& events = EventManager::Instance();
    events.RegisterEvent(EventName::StartActivityCheck, this, &ActivityLoadingUIPanel::OnStartActivityCheck);
    events.RegisterEvent(EventName::ImageDownloadSuccess, this, &ActivityLoadingUIPanel::OnImageDownloadSuccess);
    events.RegisterEvent(EventName::ImageDownloadFailed, this, &ActivityLoadingUIPanel::OnImageDownloadFailed);
    events.RegisterEvent(EventName::ActivityConfigDownloadSuccess, this,
                         &ActivityLoadingUIPanel::OnActivityConfigDownloadSuccess);
    events.RegisterEvent(EventName::ActivityConfigDownloadFailed, this,
                         &ActivityLoadingUIPanel::OnActivityConfigDownloadFailed);
}

void ActivityLoadingUIPanel::OnDisable() {
    // Each registration made in OnEnable has its counterpart here; one left out would let an event
    // reach a disabled screen.
    EventManager& events = EventManager::Instance();
    events.UnRegisterEvent(EventName::StartActivityCheck, this, &ActivityLoadingUIPanel::OnStartActivityCheck);
    events.UnRegisterEvent(EventName::ImageDownloadSuccess, this, &ActivityLoadingUIPanel::OnImageDownloadSuccess);
    events.UnRegisterEvent(EventName::ImageDownloadFailed, this, &ActivityLoadingUIPanel::OnImageDownloadFailed);
    events.UnRegisterEvent(EventName::ActivityConfigDownloadSuccess, this,
                           &ActivityLoadingUIPanel::OnActivityConfigDownloadSuccess);
    events.UnRegisterEvent(EventName::ActivityConfigDownloadFailed, this,
                           &ActivityLoadingUIPanel::OnActivityConfigDownloadFailed);
    LoadingScreen::OnDisable();
}

// ---- Paths -----------------------------------------------------------------------------------------

std::string ActivityLoadingUIPanel::PicturePath() const {
    // Needs the level row: it is read without a test, so the event handlers ask HasLevel before
    // they compare paths.
    return FileConfig::GetLevelImagePersistentPath(_levelInfoActivityData->ID, false);
}

std::string ActivityLoadingUIPanel::PictureLink() const {
    // Unlike the paths, the link can be asked for without a row and is then empty.
    return _levelInfoActivityData ? FileConfig::GetLevelImageDownloadLink(_levelInfoActivityData->ID, false) : "";
}

std::string ActivityLoadingUIPanel::ConfigPath() const {
    return FileConfig::GetActivityLevelConfigPersistentPath(_levelInfoActivityData->ID);
}

// The disk is asked on each call and nothing is cached, so the answer follows downloads and
// deletions made in between.
bool ActivityLoadingUIPanel::PictureOnDisk() const { return FileUtility::FileExisted(PicturePath()); }

// ---- The check -------------------------------------------------------------------------------------

void ActivityLoadingUIPanel::OnStartActivityCheck(const LevelInfoActivityData& row) {
    GameTools::LogNameEvent("loading_start", false);
    SetCheckNetLeftTime(kCheckNetSeconds);
    // The panel keeps its own copy, as the row passed with the event is only a reference and the
    // loading goes on long after the event returns.
    _levelInfoActivityData = std::make_unique<LevelInfoActivityData>(row);
    // The lock on this level's picture is lifted in BackToHome when the entry fails.
    TextureLoadManager::Instance().LockLoadLevelId(row.ID);
    GameDataManager& data = GameDataManager::Instance();
    // Multi-touch starts on for each level; the build turns it off again for the tile types.
    data.KeepGameData.SupportMultiTouch = true;
    // An ad is due on entry in two cases: the IntAd function is not yet unlocked, or it is
    // unlocked but ads are not set to show at the game's end. Otherwise the flag keeps its value.
    // It is used only at the very end, in HandOver.
    if (!GameDataServices::Instance().featureUnlocks().CheckCanUnlock(FunctionType::IntAd)) {
        if (AppConst::LogOpen) LogUtility::Log("插屏广告还未解锁");
        _needShowAd = true;
    } else if (!data.KeepGameData.ShowAdAtGameEnd) {
        if (AppConst::LogOpen) LogUtility::Log("在进入关卡的时候播放插屏");
        _needShowAd = true;
    }
    const int index = ActivityManager::Instance().GetCurrentCanPlayIndex();
    // With N built-in levels, indices 0 to N - 1 take the copy step below and index N onwards goes
    // straight to the picture check.
    if (index > kBuiltInLevels - 1) {
        CheckImage();
        return;
    }
    // A built-in level's files come out of the package before they are looked for.
    engine::Ref<ActivityLoadingUIPanel> self(this);
    // The copy runs over several frames, so the panel may be gone when it ends; the callback tests
    // the reference first.
    StartCoroutine(GameTools::CopyAssetFromStreamingAssets(index, [self] {
        if (self) self->CheckImage();
    }));
}

void ActivityLoadingUIPanel::CheckImage() {
    // A picture already on disk skips the download and takes the same next step as a finished one.
    if (PictureOnDisk()) {
        TextureDownloadOver();
        return;
    }
    QueueAtHead(DownloadTaskPools::GetFreeDownloadImageTask(), PictureLink(), PicturePath(),
                EventName::ImageDownloadSuccess, EventName::ImageDownloadFailed, true);
}

void ActivityLoadingUIPanel::OnImageDownloadSuccess(const DownloadTaskData& data) {
    // The event is shared by all picture downloads, so the path picks out this level's. HasLevel
    // has to be asked first because PicturePath reads the row.
    if (!HasLevel() || data.SaveFilePath != PicturePath()) return;
    if (AppConst::LogOpen) LogUtility::Log("关卡图片下载成功");
    TextureDownloadOver();
}

void ActivityLoadingUIPanel::OnImageDownloadFailed(const DownloadTaskData& data) {
    if (!HasLevel() || data.SaveFilePath != PicturePath()) return;
    if (AppConst::LogOpen) LogUtility::Log("关卡图片下载失败");
    // The file on disk decides, not the report: if the picture is there despite the failure,
    // loading goes on.
    if (PictureOnDisk()) {
        TextureDownloadOver();
        return;
    }
    GiveUp(data.ErrorMsg);
}

void ActivityLoadingUIPanel::TextureDownloadOver() {
    // Success, a failure with the file present and the first disk check can all lead here. The
    // flag lets only the first one through, so the configuration step is not started twice from
    // the picture side.
    if (_imageLoadOver) return;
    _imageLoadOver = true;
    CheckFailedTimes();
    GameTools::UpdateLoadingProgress(1);
    CheckDownloadConfig();
}

// ---- Configuration or board save ---------------------------------------------------------------------

void ActivityLoadingUIPanel::CheckDownloadConfig() {
    // A late answer must not start another load once the model is being built or the screen is on
    // its way home.
    if (_leaving || _building) return;
    GameDataManager& data = GameDataManager::Instance();
    const int id = _levelInfoActivityData->ID;
    engine::Ref<ActivityLoadingUIPanel> self(this);
    // A board save wins over the configuration, so a level already begun goes on from its saved
    // state.
    if (data.CheckHaveLevelSaveData(id)) {
        data.LoadLevelSaveData(id, [self, id](std::unique_ptr<LevelGameSaveData> record) {
            if (!self) return;
            if (record) {
                self->StartCoroutine(self->PreEnterActivityGame(std::move(record)));
                return;
            }
            // A board save that does not read goes; the level starts from its configuration.
            LogUtility::LogWarning("关卡存档无法读取，已删除: {0}", id);
            // The file has to go before the check is repeated; otherwise the same unreadable save
            // would be found and loaded again.
            GameDataManager::Instance().RemoveLevelSaveDataFile(id);
            self->CheckDownloadConfig();
        });
        return;
    }
    // A configuration left from an earlier entry is read without a download.
    if (FileUtility::FileExisted(ConfigPath())) {
        LoadSaveData();
        return;
    }
    QueueAtHead(DownloadTaskPools::GetFreeDownloadFileTask(), FileConfig::GetActivitiesConfigDownloadLink(id),
                ConfigPath(), EventName::ActivityConfigDownloadSuccess, EventName::ActivityConfigDownloadFailed, false);
}

void ActivityLoadingUIPanel::OnActivityConfigDownloadSuccess(const DownloadTaskData& data) {
    if (!HasLevel()) return;
    if (!PictureOnDisk()) {
        // The picture step finds the file on disk later.
        if (AppConst::LogOpen) LogUtility::Log("关卡配置下载成功，等待关卡图片下载完成");
        return;
    }
    // Other configuration files report through the same event, so only this level's path goes
    // further.
    if (data.SaveFilePath != ConfigPath()) return;
    if (AppConst::LogOpen) LogUtility::Log("关卡配置下载成功");
    LoadSaveData();
}

void ActivityLoadingUIPanel::OnActivityConfigDownloadFailed(const DownloadTaskData& data) {
    if (!HasLevel()) return;
    // A failure that comes before the picture is not the end: when the picture arrives,
    // TextureDownloadOver runs CheckDownloadConfig, which queues the configuration again if it is
    // still missing.
    if (!PictureOnDisk()) {
        if (AppConst::LogOpen) LogUtility::Log("关卡配置下载失败，等待关卡图片下载完成");
        return;
    }
    if (data.SaveFilePath != ConfigPath()) return;
    if (AppConst::LogOpen) LogUtility::Log("关卡配置下载失败");
    // As with the picture, a file that is present after all is used in spite of the reported
    // failure.
    if (FileUtility::FileExisted(ConfigPath())) {
        LoadSaveData();
        return;
    }
    GiveUp(data.ErrorMsg);
}

// Turns the configuration file into the same kind of record a board save gives, so both sources
// share one build. The answer comes through a callback, which may find the panel gone.
void ActivityLoadingUIPanel::LoadSaveData() {
    if (_leaving || _building) return;
    GameTools::UpdateLoadingProgress(2);
    const int id = _levelInfoActivityData->ID;
    engine::Ref<ActivityLoadingUIPanel> self(this);
    GameDataManager::Instance().LoadActivitySaveData(id, [self, id](std::unique_ptr<LevelGameSaveData> record) {
        if (!self) return;
        if (record) {
            self->SetCheckNetLeftTime(0);
            self->StartCoroutine(self->PreEnterActivityGame(std::move(record)));
            return;
        }
        // The unreadable file is deleted first, as CheckDownloadConfig would otherwise find it on
        // disk and read it again instead of downloading.
        FileUtility::RemoveFile(FileConfig::GetActivityLevelConfigPersistentPath(id));
        // One fresh copy is fetched; a second file that does not read ends the entry as a failed
        // download would, rather than fetching without end.
        if (++self->_badConfigReads > 1) {
            // The first bad read brings the count to 1 and fetches again; the second brings it to
            // 2 and ends here.
            self->GiveUp("the configuration of level " + std::to_string(id) + " does not read");
            return;
        }
        LogUtility::LogWarning("关卡配置无法读取，重新下载: {0}", id);
        self->CheckDownloadConfig();
    });
}

// The single way out for failed downloads and unreadable configurations. The flag is set before
// anything else, so several failures in a row show one tip and start one return; an empty error
// text only skips the log line.
void ActivityLoadingUIPanel::GiveUp(const std::string& error) {
    if (_leaving) return;
    _leaving = true;
    if (!error.empty()) LogUtility::LogWarning(error);
    ShowNetworkTip();
    StartCoroutine(BackToHome());
}

// ---- Building the level model ------------------------------------------------------------------------

engine::Routine ActivityLoadingUIPanel::PreEnterActivityGame(std::unique_ptr<LevelGameSaveData> record) {
    // The flag is set before the first wait, so a second record arriving while this routine is
    // suspended ends here. The routine owns its record by value, and a refused one is freed with
    // it.
    if (_building || _leaving) co_return;
    _building = true;
    GameTools::UpdateLoadingProgress(3);
    co_await FreeMemoryBeforeBuild();

    GameDataManager& data = GameDataManager::Instance();
    // Copied before the longer waits below, because OnDestroy resets the member and the row is
    // needed until the model is complete.
    const LevelInfoActivityData row = *_levelInfoActivityData;
    const auto type = ActivityLevelType(record->ActivityLevelType);
    const auto difficulty = LevelDifficultyType(record->LevelDifficultyType);
    const bool round = record->GameMode == int(GameMode::Round);
    data.KeepGameData.SupportMultiTouch = true;

    LevelSetup setup;
    setup.ID = row.ID;
    setup.Info = std::make_shared<LevelInfoActivityData>(row);
    setup.Type = type;
    // Grid boards take their difficulty from the record, the others are set to Six: a Canju board
    // keeps its saved value, while a Ring board gets Six and finds its own table row further down.
    const bool grid = type == ActivityLevelType::Canju || type == ActivityLevelType::Blank ||
                      type == ActivityLevelType::Block || type == ActivityLevelType::CanjuBlock;
    const bool tiles = type == ActivityLevelType::Tukuai || type == ActivityLevelType::Ring;
    setup.Difficulty = grid ? difficulty : LevelDifficultyType::Six;
    // The table is loaded only when the row for this difficulty is not in memory yet.
    if (!data.FindLevelDifficultyData(setup.Difficulty)) {
        // The table's completion may come after the wait has given up, or after this routine is
        // gone: it sets a flag the routine only shares.
        std::shared_ptr<bool> over = std::make_shared<bool>(false);
        data.LoadLevelDifficultyConfigData([over] { *over = true; });
        // One frame passes per turn until the flag is set or the limit is used up. At 60 frames a
        // second, 3600 frames are one minute. The build goes on in either case.
        for (AnswerWait wait(kLoadFrameLimit); !*over && wait.Next();) co_await engine::Wait::NextFrame();
    }
    // Shaped pieces only on Canju and Blank boards; block boards are always grids.
    if (grid)
        co_await LoadSetupTemplates(
            setup, difficulty, round && (type == ActivityLevelType::Canju || type == ActivityLevelType::Blank),
            kLoadFrameLimit);
    // Comes after the general switch-on above, so the setting of the last level played, tile or
    // grid, does not carry over.
    if (tiles) data.KeepGameData.SupportMultiTouch = false;
    std::optional<TukuaiDifficultyData> tileRow;
    std::optional<RingDifficultyData> ringRow;
    if (type == ActivityLevelType::Tukuai) {
        // Used before and after the table load. It reads the record, so both calls must come
        // before the record is moved into the setup.
        auto find = [&] {
            return data.GetTukuaiDifficultyData(TukuaiType(record->TukuaiLevelType),
                                                TukuaiDifficultyType(record->LevelDifficultyType), record->LayoutIndex);
        };
        // Assigns and tests in one step: a row already in memory skips the load, and a miss loads
        // the table and looks once more. The result can still be empty.
        if (!(tileRow = find())) {
            std::shared_ptr<bool> over = std::make_shared<bool>(false);
            data.LoadTukuaiDifficultyConfigData([over] { *over = true; });
            for (AnswerWait wait(kLoadFrameLimit); !*over && wait.Next();) co_await engine::Wait::NextFrame();
            tileRow = find();
        }
    } else if (type == ActivityLevelType::Ring) {
        // Ring boards store their ring type in the record's difficulty field, so that number is
        // read here as a RingType.
        auto find = [&] { return data.GetRingDifficultyData(RingType(record->LevelDifficultyType)); };
        if (!(ringRow = find())) {
            std::shared_ptr<bool> over = std::make_shared<bool>(false);
            data.LoadRingDifficultyConfigData([over] { *over = true; });
            for (AnswerWait wait(kLoadFrameLimit); !*over && wait.Next();) co_await engine::Wait::NextFrame();
            ringRow = find();
        }
    }
    // Moved only now, since the type, mode and table lookups above still read the record; it is
    // null from here on.
    setup.Record = std::move(record);

    std::unique_ptr<LevelGameData> model = CreateModel(std::move(setup));
    if (!model) co_return;
    model->ActivityLevelIndex = ActivityManager::Instance().GetCurrentCanPlayIndex();
    model->AddPieceCount = row.PieceAward;
    // The optional rows are copied only when found; otherwise the model keeps what it was created
    // with. At most one of the two is set, as a board has one type.
    if (tileRow) model->TukuaiDifficultyData = *tileRow;
    if (ringRow) model->RingDifficultyData = *ringRow;
    // Ownership of the model passes on here, together with the ad decision made at the start.
    HandOver(std::move(model), _needShowAd);
}

// ---- Leaving -----------------------------------------------------------------------------------------

engine::Routine ActivityLoadingUIPanel::BackToHome() {
    // The network tip is already up when this wait begins, so the player has kReturnDelay seconds
    // with it before the screen leaves.
    co_await engine::Wait::Seconds(kReturnDelay);
    CheckFailedTimes();
    // Lifts the lock set when the check started, so the abandoned level no longer holds it.
    TextureLoadManager::Instance().ClearLockLoadLevelId();
    // The callback captures nothing and works through the singletons and a constant, so it does
    // not depend on this panel. The session is cleared before the loading screen is removed.
    LevelSession::Instance().ExitGame([] {
        LevelSession::Instance().Clear();
        UIManager::Instance().RemovePanel(kPanelName, {}, true);
    });
}

void ActivityLoadingUIPanel::OnDestroy() {
    _levelInfoActivityData.reset();
    LoadingScreen::OnDestroy();
}

// ---- Template --------------------------------------------------------------------------------------

namespace {

constexpr const char* kFrameIllustration = "Sprites/Common/PieceArt";
constexpr float kIllustrationSide = 420;

// The shared views; the picture frame shows the path's piece on a clear cover, as no level
// picture goes into it.
engine::GameObject* BuildActivityLoadingPanel(engine::Transform* parent) {
    LoadingViews views;
    // Fills the views the component needs; an absent frame or dark cover is simply skipped below.
    engine::RectTransform* root = BuildLoadingScreenViews(parent, ActivityLoadingUIPanel::kPanelName, views);
    if (views.bgDarkCanvasGroup) views.bgDarkCanvasGroup->SetAlpha(0);
    if (views.imageRoot) {
        // The keeper sits on the root object, so it lives as long as the screen that shows the
        // sprite it loads.
        auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
        engine::RectTransform* art = RectNode("Illustration", views.imageRoot, {kIllustrationSide, kIllustrationSide});
        auto* image = art->gameObject()->AddComponent<engine::Image>();
        image->SetSprite(keeper->Keep(kFrameIllustration));
        image->SetPreserveAspect(true);
        // The picture is decoration and takes no touches.
        image->SetRaycastTarget(false);
    }
    // Added once the tree is complete, so the component is given views that already exist.
    root->gameObject()->AddComponent<ActivityLoadingUIPanel>()->Assign(views);
    return root->gameObject();
}

}  // namespace

void RegisterActivityLoadingUIPanelTemplate(engine::AssetStore& store) {
    // Stores only the builder under the template prefix and panel name; no object is made here.
    store.RegisterTemplate(std::string(UIManager::kTemplatePrefix) + ActivityLoadingUIPanel::kPanelName,
                           &BuildActivityLoadingPanel);
}

}  // namespace tessavel
