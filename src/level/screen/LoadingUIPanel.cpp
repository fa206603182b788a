/*
 * Takes a chosen picture level from its start event to a finished model for the board builders.
 * The start event stores the level and looks for the picture file; a file on disk leads straight
 * on, otherwise a download is queued and its success or failure event decides the way. The ready
 * step runs once and starts a routine that frees memory, then waits in turn for the difficulty
 * tables, the templates or ring row, and the saved record before it builds the model and hands it
 * over. The event handlers and that routine share the stored start data and level info, so the
 * start event has to come first.
 */
#include "level/screen/LoadingUIPanel.h"

#include <algorithm>
#include <any>
#include <random>
#include <utility>

#include "base/const/AppConst.h"
#include "gamedata/seams/AppServices.h"
#include "gamedata/seams/GameToolsEvents.h"
#include "gamedata/services/AudioManager.h"
#include "board/core/LevelGameData.h"
#include "engine/render/BorrowTexture.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/assets/DownloadSimpleManager.h"
#include "framework/assets/DownloadTaskData.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "framework/assets/TextureLoadManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/PopQueueManager.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "level/launch/GameManager.h"
#include "persistence/FileConfig.h"
#include "persistence/FileUtility.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"

namespace tessavel {

namespace {

// Seconds, handed to the spinner when it is shown.
constexpr float kTipFade = 0.2f;
// Canvas units the tips move down on a long screen.
constexpr float kLongScreenTipShift = 50.0f;

}  // namespace

// ---- Creation and first frame ----------------------------------------------------------------------

LoadingUIPanel::LoadingUIPanel()
    : LoadingScreen({{"IconClear", 2000006},
                     {"IconChangeBgUnSelected", 2000007},
                     {"PropIcon1", 2000003},
                     {"PropIcon3", 2000004},
                     {"IconZoom", 2000005}}) {}

// The base registers first and unregisters last, so this class's handlers are connected only while
// the base's are set up. Each registration here needs its twin in OnDisable, with the same event
// and method.
void LoadingUIPanel::OnEnable() {
    LoadingScreen::OnEnable();
    EventManager& events = EventManager::Instance();
    events.RegisterEvent(EventName::StartCheck, this, &LoadingUIPanel::OnStartCheck);
    events.RegisterEvent(EventName::ImageDownloadSuccess, this, &LoadingUIPanel::OnImageDownloadSuccess);
    events.RegisterEvent(EventName::ImageDownloadFailed, this, &LoadingUIPanel::OnImageDownloadFailed);
    events.RegisterEvent(EventName::TextureLoadSuccess, this, &LoadingUIPanel::OnTextureLoadSuccess);
}

void LoadingUIPanel::OnDisable() {
    EventManager& events = EventManager::Instance();
    events.UnRegisterEvent(EventName::StartCheck, this, &LoadingUIPanel::OnStartCheck);
    events.UnRegisterEvent(EventName::ImageDownloadSuccess, this, &LoadingUIPanel::OnImageDownloadSuccess);
    events.UnRegisterEvent(EventName::ImageDownloadFailed, this, &LoadingUIPanel::OnImageDownloadFailed);
    events.UnRegisterEvent(EventName::TextureLoadSuccess, this, &LoadingUIPanel::OnTextureLoadSuccess);
    LoadingScreen::OnDisable();
}

// A new player sees no tips.
bool LoadingUIPanel::ShowsTips() const {
    const GameDataManager& data = GameDataManager::Instance();
    // While no user data is present the player does not count as new, and the tips are shown.
    return !(data.UserData && data.UserData->NewPlayer);
}

// Runs after the picture frame has its place. The shift is relative to the current position, so
// each call on a long screen moves the tips down by another 50: from y = -600 to -650, for
// example.
void LoadingUIPanel::OnImageRootPlaced() {
    if (!UIRoot::IsLongScreen() || !views().tipCanvasGroup) return;
    auto* tip = static_cast<engine::RectTransform*>(views().tipCanvasGroup->transform());
    const engine::Vector2 p = tip->anchoredPosition();
    tip->SetAnchoredPosition({p.x, p.y - kLongScreenTipShift});
}

// ---- Start check ---------------------------------------------------------------------------------

std::string LoadingUIPanel::PicturePath() const {
    // The stored level info decides the id; before it exists the start data's id is used.
    // PictureLink follows the same rule, so the download's address and its target file belong to
    // the same level.
    return FileConfig::GetLevelImagePersistentPath(_levelInfoBaseData ? _levelInfoBaseData->ID : _startCheckData.LevelId,
                                                   false);
}

std::string LoadingUIPanel::PictureLink() const {
    return FileConfig::GetLevelImageDownloadLink(_levelInfoBaseData ? _levelInfoBaseData->ID : _startCheckData.LevelId,
                                                 false);
}

// Sets the level state before it looks for the file, because the picture path, the download
// address and the event handlers all read it. _started also turns on HasLevel for the base class.
void LoadingUIPanel::OnStartCheck(const StartCheckData& data) {
    GameTools::LogNameEvent("loading_start", false);
    SetCheckNetLeftTime(kCheckNetSeconds);
    _startCheckData = data;
    _started = true;
    GameDataManager& game = GameDataManager::Instance();
    // A copy is kept, so the screen and the model share an entry of their own that does not depend
    // on the manager's list.
    if (const LevelInfoBaseData* info = game.GetLevelInfoData(data.LevelType, data.LevelId))
        _levelInfoBaseData = std::make_shared<LevelInfoBaseData>(*info);
    else
        // A level no list holds (a test picture, a stage level) keeps its id and list.
        _levelInfoBaseData =
            std::make_shared<LevelInfoBaseData>(LevelInfoBaseData{.ID = data.LevelId, .LevelType = int(data.LevelType)});
    TextureLoadManager::Instance().LockLoadLevelId(data.LevelId);
    // The default for a picture level; PreEnterGame turns it off again for a ring stage.
    game.KeepGameData.SupportMultiTouch = true;
    _needShowAd = data.NeedShowAd;
    // A daily level found in this list starts without the ad request, and its entry is used up:
    // with the list {12, 15}, starting 15 clears the flag and saves {12}, so the next start of 15
    // follows NeedShowAd again.
    if (data.LevelType == LevelType::Daily && game.FragmentData && game.FragmentData->DonotPlayIntAdDailyIdList) {
        auto& ids = *game.FragmentData->DonotPlayIntAdDailyIdList;
        if (auto it = std::find(ids.begin(), ids.end(), data.LevelId); it != ids.end()) {
            _needShowAd = false;
            ids.erase(it);
            game.SaveFragmentData();
        }
    }
    const std::string path = PicturePath();
    if (FileUtility::FileExisted(path)) {
        ImageReady();
    } else {
        DownloadTaskData task;
        task.Link = PictureLink();
        task.SaveFilePath = path;
        task.SuccessNotifyName = std::string(EventName::ImageDownloadSuccess);
        task.FailedNotifyName = std::string(EventName::ImageDownloadFailed);
        task.Retry = true;
        // Failures may therefore be reported more than once for one picture, which is why
        // OnImageDownloadFailed guards the way home with _returning.
        task.SendFailedEveryTime = true;
        DownloadSimpleManager::Instance().InsertTask(std::make_shared<DownloadImageTask>(task));
    }
    UpdateImage();
}

// ---- Small picture -------------------------------------------------------------------------------

void LoadingUIPanel::UpdateImage() {
    // A fade still running on the dark cover would overwrite the alpha set below.
    if (views().bgDarkCanvasGroup) engine::Tween::Kill(views().bgDarkCanvasGroup);
    // The old texture goes back to the manager before _texture2D is assigned again, so that every
    // loaded texture is matched by one unload.
    DestroyTexture();
    if (_levelInfoBaseData)
        _texture2D = TextureLoadManager::Instance().LoadCommonTexture(_levelInfoBaseData->ID, true);
    if (views().icon) views().icon->SetTexture(engine::BorrowTexture(_texture2D.get()));
    // With a picture the spinner goes and the cover is clear; without one the cover is opaque and
    // the spinner runs until OnTextureLoadSuccess brings the method back here.
    if (_texture2D) {
        RecycleAnim();
        if (views().bgDarkCanvasGroup) views().bgDarkCanvasGroup->SetAlpha(0);
    } else {
        if (views().bgDarkCanvasGroup) views().bgDarkCanvasGroup->SetAlpha(1);
        if (views().loadingState)
            _loadingStateAnim = GameTools::ShowLoadingState(_loadingStateAnim.get(), views().loadingState, kTipFade);
    }
}

// May be called at any time, also twice: the reference is cleared after the recycling, so the same
// spinner is not recycled again.
void LoadingUIPanel::RecycleAnim() {
    if (_loadingStateAnim) GameTools::RecycleLoadingState(_loadingStateAnim.get());
    _loadingStateAnim = nullptr;
}

void LoadingUIPanel::DestroyTexture() {
    if (_texture2D) TextureLoadManager::Instance().UnloadTexture(_texture2D, false);
    _texture2D = nullptr;
}

// The event can concern any texture, so it counts only while this level has no picture yet and the
// path is one of the level's two files. The pointer form of any_cast gives null for a payload that
// is not a string, instead of throwing.
void LoadingUIPanel::OnTextureLoadSuccess(const EventObject& data) {
    if (!_levelInfoBaseData || _texture2D) return;
    const auto* path = std::any_cast<std::string>(&data);
    if (!path) return;
    const int id = _levelInfoBaseData->ID;
    if (*path != FileConfig::GetLevelImagePersistentPath(id, true) &&
        *path != FileConfig::GetLevelImagePersistentPath(id, false))
        return;
    UpdateImage();
}

void LoadingUIPanel::OnImageDownloadSuccess(const DownloadTaskData& data) {
    // Other downloads raise the same event; the target path tells this level's picture from
    // theirs.
    if (_started && data.SaveFilePath == PicturePath()) ImageReady();
}

// ---- Picture ready and the level model -------------------------------------------------------------

void LoadingUIPanel::ImageReady() {
    // Three paths lead here: the file was on disk, the download succeeded, or a failure was
    // reported although the file exists. The flag lets only the first of them start PreEnterGame,
    // so one model is built.
    if (_imageLoadOver) return;
    _imageLoadOver = true;
    CheckFailedTimes();
    // This class reports steps 1 to 3 of TotalProgress: 1 here, 2 once memory is freed, 3 when the
    // model exists.
    GameTools::UpdateLoadingProgress(1);
    StartCoroutine(PreEnterGame());
}

// Each load below sets a flag in its callback and the routine waits frame by frame until it is
// set, so a callback that fires at once and one that fires later both work. The callbacks write to
// locals of this routine by reference, which stay alive while it is suspended.
engine::Routine LoadingUIPanel::PreEnterGame() {
    co_await FreeMemoryBeforeBuild();

    GameDataManager& data = GameDataManager::Instance();
    // Copied so that the steps after each wait use the same values, whatever happens to the member
    // meanwhile.
    const StartCheckData check = _startCheckData;
    data.RemoveCompleteLevelList(check.LevelId, true);
    GameTools::UpdateLoadingProgress(2);

    LevelSetup setup;
    setup.ID = check.LevelId;
    setup.Info = _levelInfoBaseData;
    setup.Type = check.ActivityLevelType;
    setup.Difficulty = check.LevelDifficultyType;
    const bool ringStage = check.ActivityLevelType == ActivityLevelType::CompAllLevelGamePlayRing;
    // The tables are read on first use: a level continued straight from a list (no difficulty
    // dialog before it) comes here before anything has read them.
    if (!data.FindLevelDifficultyData(ringStage ? LevelDifficultyType::Six : check.LevelDifficultyType)) {
        bool read = false;
        data.LoadLevelDifficultyConfigData([&read] { read = true; });
        while (!read) co_await engine::Wait::NextFrame();
    }
    std::optional<RingDifficultyData> ringRow;
    if (ringStage) {
        data.KeepGameData.SupportMultiTouch = false;
        // The difficulty value is read as a ring type here: value 1 selects the row of ring type
        // 1. If the row is missing even after the load, ringRow stays empty and the model keeps
        // its own ring data.
        ringRow = data.GetRingDifficultyData(RingType(int(check.LevelDifficultyType)));
        if (!ringRow) {
            bool read = false;
            data.LoadRingDifficultyConfigData([&read] { read = true; });
            while (!read) co_await engine::Wait::NextFrame();
            ringRow = data.GetRingDifficultyData(RingType(int(check.LevelDifficultyType)));
        }
    } else {
        bool loaded = false;
        // The game mode chooses which of the two template fields of the setup is filled; a ring
        // stage fills neither.
        if (check.GameMode != int(GameMode::Normal))
            co_await GameDataManager::GetLevelDifficultyMaskForRoundConfig(
                check.LevelDifficultyType, [&](std::unique_ptr<PieceMaskTableForRound> table) {
                    setup.TemplatesForRound = std::move(table);
                    loaded = true;
                });
        else
            co_await GameDataManager::GetLevelDifficultyMaskData(check.LevelDifficultyType,
                                                                 [&](std::unique_ptr<PieceMaskTable> table) {
                                                                     setup.Templates = std::move(table);
                                                                     loaded = true;
                                                                 });
        while (!loaded) co_await engine::Wait::NextFrame();
    }

    std::unique_ptr<LevelGameSaveData> record;
    {
        bool read = false;
        data.LoadLevelSaveData(check.LevelId, [&](std::unique_ptr<LevelGameSaveData> r) {
            record = std::move(r);
            // Set for a null record too, so a level without a save ends the wait and gets a new
            // record below.
            read = true;
        });
        while (!read) co_await engine::Wait::NextFrame();
    }
    bool drawAngles = false;
    if (record) {
        if (ringStage) {
            const int rings = ringRow ? ringRow->RingCount : 0;
            const auto& map = record->PieceDataMap;
            // A saved ring board is kept only if it has an entry for each ring and the one under
            // (0, 0). With 3 rings, a map of 2 entries is drawn again from scratch, because the
            // drawing empties the map first.
            drawAngles = !map || int(map->size()) < rings || !map->contains(engine::Vector2(0, 0));
        }
    } else {
        record = data.CreateNewLevelSaveData(check.LevelId, check.LevelDifficultyType, check.Rotate, check.LevelType,
                                             GameMode(check.GameMode));
        if (record) record->ActivityLevelType = int(check.ActivityLevelType);
        drawAngles = ringStage;
    }
    // Applies to a loaded record as well, so the mode of this start replaces the saved one.
    if (record) record->GameMode = check.GameMode;
    setup.Record = std::move(record);

    std::unique_ptr<LevelGameData> model = CreateModel(std::move(setup));
    if (!model) co_return;
    // The row must be in the model before the angles are drawn, since the ring count is read from
    // there.
    if (ringRow) model->RingDifficultyData = *ringRow;
    if (drawAngles) CheckAddCompAllLevelGamePlayRingPieceData(*model);
    GameTools::UpdateLoadingProgress(3);
    HandOver(std::move(model), _needShowAd);
}

// ---- Ring start angles ---------------------------------------------------------------------------

std::vector<int> LoadingUIPanel::RingTypeAngles(int ringType) {
    // The lists hold 6, 7 and 8 angles, which is also the largest number of rings each type can
    // serve without the even division.
    switch (ringType) {
        case 0:
            return {51, 102, 153, 204, 255, 306};
        case 1:
            return {45, 90, 135, 180, 225, 270, 315};
        case 2:
            return {40, 80, 120, 160, 200, 240, 280, 320};
        default:
            return {};
    }
}

// By now the record belongs to the model, so the angles are written there. The start data's
// difficulty value is again the ring type.
void LoadingUIPanel::CheckAddCompAllLevelGamePlayRingPieceData(LevelGameData& levelGameData) {
    if (LevelGameSaveData* record = levelGameData.LevelGameSaveData.get())
        DrawRingStartAngles(*record, int(_startCheckData.LevelDifficultyType), levelGameData.RingDifficultyData.RingCount);
}

void LoadingUIPanel::DrawRingStartAngles(LevelGameSaveData& record, int ringType, int rings) {
    if (!record.PieceDataMap) record.PieceDataMap = std::make_unique<PieceGameDataMap>();
    record.PieceDataMap->clear();
    // A negative count becomes 0, which leaves the map empty and draws nothing.
    rings = std::max(0, rings);
    std::vector<int> angles = RingTypeAngles(ringType);
    if (int(angles.size()) < rings) {
        // An unknown ring type, or more rings than its angles, would draw from an empty list: the
        // rings share the circle evenly instead, none of them at 0.
        LogUtility::LogWarning("Ring type " + std::to_string(ringType) + " has no " + std::to_string(rings) +
                               " start angles; the rings share the circle evenly");
        angles.clear();
        // Dividing by rings + 1 keeps both 0 and 360 out: 4 rings get 72, 144, 216 and 288. The
        // division drops fractions, so 6 rings get 154 as their third angle.
        for (int k = 1; k <= rings; ++k) angles.push_back(360 * k / (rings + 1));
    }
    static std::mt19937 random{std::random_device{}()};
    for (int i = 0; i < rings; ++i) {
        // The list has at least as many angles as rings and loses one per round, so it is never
        // empty here and the upper bound stays at 0 or more.
        const int k = std::uniform_int_distribution<int>(0, int(angles.size()) - 1)(random);
        PieceGameData piece;
        // The angle travels in the second coordinate of the position.
        piece.Position = {0, float(angles[size_t(k)])};
        piece.PieceState = int(PieceStateID::InBox);
        // Removing the drawn angle is what keeps two rings from starting alike. The index is valid
        // only until this point.
        angles.erase(angles.begin() + k);
        (*record.PieceDataMap)[engine::Vector2(float(i), float(i))] = std::move(piece);
    }
}

// ---- Download failures -----------------------------------------------------------------------------

void LoadingUIPanel::OnImageDownloadFailed(const DownloadTaskData& data) {
    if (!_started || data.SaveFilePath != PicturePath()) return;
    // A picture that is on disk in spite of the reported failure is enough to go on.
    if (FileUtility::FileExisted(PicturePath())) {
        ImageReady();
        return;
    }
    if (AppConst::LogOpen) LogUtility::Log(data.ErrorMsg);
    GameDataServices::Instance().tips().ShowNetworkTipAtCentre();
    // Repeated failures show the tip again but start the way home only once.
    if (_returning) return;
    _returning = true;
    StartCoroutine(ReturnHome());
}

engine::Routine LoadingUIPanel::ReturnHome() {
    // Leaves the network tip a second on the screen before it goes.
    co_await engine::Wait::Seconds(kReturnDelay);
    CheckFailedTimes();
    GameManager::LeaveToHome();
}

// ---- Destruction ---------------------------------------------------------------------------------

void LoadingUIPanel::OnDestroy() {
    // The texture and the spinner are given back before the base class does its own clean-up.
    DestroyTexture();
    RecycleAnim();
    // Drops this screen's share only; a model built from the same info keeps its own.
    _levelInfoBaseData.reset();
    LoadingScreen::OnDestroy();
}

}  // namespace tessavel
