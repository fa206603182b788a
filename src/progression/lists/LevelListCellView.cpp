/*
 * Shows one level of a picture list with its picture, its badges and its delete-mode toggle.
 * SetLevelData copies the level's descriptor, and the later steps work from that copy: UpdateImage
 * asks the picture slot, UpdateState chooses the badges and UpdateSelectLevel draws the toggle.
 * Two events complete the cell afterwards, one when a picture has loaded and one with the figures
 * of a saved game. With no descriptor held, the event and click handlers return at once, so late
 * events and taps leave an empty cell alone.
 */
#include "progression/lists/LevelListCellView.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/const/AppConst.h"
#include "engine/tween/Tween.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/StringBuilderCache.h"
#include "level/launch/GameManager.h"
#include "persistence/FileConfig.h"
#include "persistence/FileUtility.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"
#include "platform/DeviceInfo.h"
#include "progression/ActivityManager.h"

namespace tessavel {

void LevelListCellView::Assign(const Views& v) {
    _visibleRoot = v.visibleRoot;
    _bg = v.bg;
    _btn = v.btn;
    _bgDarkCanvasGroup = v.bgDarkCanvasGroup;
    _new = v.newTag;
    _loadingState = v.loadingState;
    _cost = v.cost;
    _costText = v.costText;
    _finishBg = v.finishBg;
    _finishNormalBg = v.finishNormalBg;
    _finishNormalTotalCount = v.finishNormalTotalCount;
    _finishComboBg = v.finishComboBg;
    _finishComboTotalCount = v.finishComboTotalCount;
    _finishComboCount = v.finishComboCount;
    _progressBg = v.progressBg;
    _progress = v.progress;
    _progressText = v.progressText;
    _progressCanvasGroup = v.progressCanvasGroup;
    _kingComboShinyEffectForUgui = v.kingComboShinyEffectForUgui;
    _toggleSelectLevel = v.toggleSelectLevel;
    _toggleSelectState = v.toggleSelectState;
    _canvasGroup = v.canvasGroup;
    _indexBg = v.indexBg;
    _indexText = v.indexText;
}

// Reads the references back, so a view destroyed since Assign comes out as null.
LevelListCellView::Views LevelListCellView::views() const {
    Views v;
    v.visibleRoot = _visibleRoot.get();
    v.bg = _bg.get();
    v.btn = _btn.get();
    v.bgDarkCanvasGroup = _bgDarkCanvasGroup.get();
    v.newTag = _new.get();
    v.loadingState = _loadingState.get();
    v.cost = _cost.get();
    v.costText = _costText.get();
    v.finishBg = _finishBg.get();
    v.finishNormalBg = _finishNormalBg.get();
    v.finishNormalTotalCount = _finishNormalTotalCount.get();
    v.finishComboBg = _finishComboBg.get();
    v.finishComboTotalCount = _finishComboTotalCount.get();
    v.finishComboCount = _finishComboCount.get();
    v.progressBg = _progressBg.get();
    v.progress = _progress.get();
    v.progressText = _progressText.get();
    v.progressCanvasGroup = _progressCanvasGroup.get();
    v.kingComboShinyEffectForUgui = _kingComboShinyEffectForUgui.get();
    v.toggleSelectLevel = _toggleSelectLevel.get();
    v.toggleSelectState = _toggleSelectState.get();
    v.canvasGroup = _canvasGroup.get();
    v.indexBg = _indexBg.get();
    v.indexText = _indexText.get();
    return v;
}

LevelPictureSlot::Views LevelListCellView::PictureViews() const {
    return {_bg.get(), _bgDarkCanvasGroup.get(), _loadingState.get()};
}

// The cell listens only while it is enabled. A picture or progress report that arrives in between
// is missed, and the next SetLevelData asks for both again. OnDisable has to undo exactly the
// pairs registered here.
void LevelListCellView::OnEnable() {
    auto& events = EventManager::Instance();
    events.RegisterEvent(EventName::TextureLoadSuccess, this, &LevelListCellView::OnTextureLoadSuccess);
    events.RegisterEvent(EventName::LevelSaveDataProgress, this, &LevelListCellView::OnLevelSaveDataProgress);
}

void LevelListCellView::OnDisable() {
    auto& events = EventManager::Instance();
    events.UnRegisterEvent(EventName::TextureLoadSuccess, this, &LevelListCellView::OnTextureLoadSuccess);
    events.UnRegisterEvent(EventName::LevelSaveDataProgress, this,
                           &LevelListCellView::OnLevelSaveDataProgress);
}

void LevelListCellView::Start() {
    if (engine::Button* b = _btn.get()) AddButtonClick(b, [this] { OnClick(); });
    if (engine::Button* b = _toggleSelectLevel.get()) AddButtonClick(b, [this] { OnToggleSelectClick(); });
}

void LevelListCellView::OnDestroy() {
    DestroyTexture();
    StopSchedule();
    mLevelInfoBaseData.reset();
    _clickCallback = nullptr;
    BaseMonoBehaviour::OnDestroy();
}

void LevelListCellView::SetAvailable(bool available) {
    if (engine::CanvasGroup* group = _canvasGroup.get()) {
        group->SetAlpha(available ? 1.0f : 0.0f);
        group->SetInteractable(available);
        group->SetBlocksRaycasts(available);
    }
    // Turning the cell available again does not bring the picture back; SetLevelData has to
    // follow, as it does in LevelListBarView::Fill.
    if (!available) DestroyTexture();
}

void LevelListCellView::SetLevelData(const LevelInfoBaseData* levelInfoBaseData, bool newLevel,
                                     bool ignoreFavorite, bool myPhotoNull, bool isInEditDeleteLevel,
                                     float scale) {
    (void)ignoreFavorite;
    // A copy of the base part of the record, so the caller's list may change or go away after the
    // call. Null clears the former level.
    if (levelInfoBaseData)
        mLevelInfoBaseData = *levelInfoBaseData;
    else
        mLevelInfoBaseData.reset();
    _newLevel = newLevel;
    _isInEditDeleteLevel = isInEditDeleteLevel;
    if (AppConst::LogOpen && levelInfoBaseData)
        LogUtility::Log("关卡ID：" + std::to_string(levelInfoBaseData->ID));
    if (engine::ShineSweep* shine = _kingComboShinyEffectForUgui.get()) shine->SetLocation(1);
    // The repeat may belong to the level shown before. It has to end before UpdateState, which
    // starts it anew if this level is perfect too.
    StopSchedule();

    if (myPhotoNull || !levelInfoBaseData) {
        Show(_btn ? _btn->gameObject() : nullptr, false);
        Show(_toggleSelectLevel ? _toggleSelectLevel->gameObject() : nullptr, false);
        // A reused cell must not go on showing the picture of the level it had before.
        DestroyTexture();
    } else {
        Show(_btn ? _btn->gameObject() : nullptr, true);
        UpdateImage(false);
        UpdateState();
        UpdateSelectLevel();
    }

    // The scale is clamped before the badge factors are applied, so the progress and finish badges
    // keep their proportion to the other parts at both limits.
    const float s = std::clamp(scale, kMinScale, kMaxScale);
    SetScale(_new.get(), s);
    SetScale(_cost.get(), s);
    SetScale(_toggleSelectLevel ? _toggleSelectLevel->gameObject() : nullptr, s);
    SetScale(_indexBg.get(), s);
    SetScale(_progressBg.get(), kProgressBadgeScale * s);
    SetScale(_finishBg.get(), kFinishBadgeScale * s);
}

void LevelListCellView::SetScale(engine::GameObject* go, float s) {
    if (go) go->transform()->SetLocalScale({s, s, s});
}

void LevelListCellView::UpdateImage(bool withFade) {
    if (!mLevelInfoBaseData) return;
    _picture.Update(mLevelInfoBaseData->ID, withFade, PictureViews());
}

void LevelListCellView::OnTextureLoadSuccess(const EventObject& data) {
    if (!mLevelInfoBaseData) return;
    // The payload is untyped; the pointer form of any_cast gives null for another type where the
    // value form would throw.
    const auto* path = std::any_cast<std::string>(&data);
    // The event reports the path of whichever texture was loaded, so each cell picks out the
    // little picture of its own level.
    if (!path || !LevelPictureSlot::IsLittlePicture(mLevelInfoBaseData->ID, *path)) return;
    // Only a picture that was not yet shown fades in; one already on screen is refreshed without a
    // fade.
    UpdateImage(!_picture.shown());
}

// The record reads "best/highest", and it is perfect when both are equal and above zero: "12/12"
// is, "11/12" and "0/0" are not.
bool LevelListCellView::IsPerfectCombo(const std::string& comboRecord) {
    const size_t slash = comboRecord.find('/');
    if (slash == std::string::npos) return false;
    int best = 0, highest = 0;
    const char* begin = comboRecord.data();
    const char* end = begin + comboRecord.size();
    const auto a = std::from_chars(begin, begin + slash, best);
    const auto b = std::from_chars(begin + slash + 1, end, highest);
    // Both numbers have to fill their side of the slash completely. "12/12x", "/12" and " 12/12"
    // therefore count as not perfect, without an exception, since from_chars reports errors in its
    // result and does not skip spaces.
    if (a.ec != std::errc() || a.ptr != begin + slash || b.ec != std::errc() || b.ptr != end) return false;
    return highest > 0 && best == highest;
}

// Chooses between the combo badge and the plain one inside the common finish badge. Without a
// count a level that is not perfect shows neither of the two, just the common part.
void LevelListCellView::ShowFinished(bool perfect, int pieces, bool withCount) {
    Show(_finishBg.get(), true);
    if (perfect) {
        Show(_finishComboBg.get(), true);
        Show(_finishComboCount.get(), withCount);
        Show(_finishNormalBg.get(), false);
        if (withCount)
            if (LocalizationText* t = _finishComboTotalCount.get()) t->SetText(std::to_string(pieces), false);
        // Starts at once and goes on until StopSchedule cancels it under the same name.
        InvokeRepeating(kShineInvoke, &LevelListCellView::PlayKingComboSaoGuang, 0.0f, kShineRepeatSeconds);
        return;
    }
    Show(_finishComboBg.get(), false);
    Show(_finishNormalBg.get(), withCount);
    if (withCount)
        if (LocalizationText* t = _finishNormalTotalCount.get()) t->SetText(std::to_string(pieces), false);
}

void LevelListCellView::UpdateState() {
    if (engine::CanvasGroup* group = _progressCanvasGroup.get()) {
        // A reused cell may still be fading in the progress of its former level. The fade is
        // stopped first, as it would otherwise go on changing the alpha set here.
        engine::Tween::Kill(group);
        group->SetAlpha(1);
    }
    if (!mLevelInfoBaseData) return;
    const LevelInfoBaseData& level = *mLevelInfoBaseData;
    GameDataManager& data = GameDataManager::Instance();

    if (level.LevelType == int(LevelType::Activity)) {
        ActivityManager& path = ActivityManager::Instance();
        const auto& list = path.GetCurrentThemeLevelList();
        const auto it = std::find_if(list.begin(), list.end(),
                                     [&](const LevelInfoActivityData& row) { return row.ID == level.ID; });
        // Stays true unless the level is the one now playable on the path and has a saved game. A
        // level that is not in the current theme's list keeps it as well.
        bool finished = true;
        if (it != list.end()) {
            const int position = int(it - list.begin());
            Show(_indexBg.get(), true);
            // The label counts from one: the level at position 4 reads 5.
            if (LocalizationText* t = _indexText.get()) t->SetText(std::to_string(position + 1), false);
            if (position == path.GetCurrentCanPlayIndex() && data.CheckHaveLevelSaveData(level.ID)) {
                GameTools::GetLevelSaveDataProgress(level.ID);
                finished = false;
            }
        }
        Show(_new.get(), false);
        Show(_progressBg.get(), false);
        Show(_cost.get(), false);
        Show(_finishBg.get(), finished);
        // The path's finished badge carries no piece count.
        if (finished) ShowFinished(IsPerfectCombo(data.GetLevelComboData(level.ID)), 0, false);
        return;
    }

    Show(_indexBg.get(), false);
    // Tested before completion, so a finished level that is being played again shows its progress
    // and not its finish badge.
    if (data.CheckLevelInProgress(level.ID)) {
        Show(_new.get(), false);
        Show(_finishBg.get(), false);
        Show(_progressBg.get(), false);
        Show(_cost.get(), false);
        // The badges are hidden first. The answer comes through OnLevelSaveDataProgress, which
        // then shows the progress badge or, when there is no total, the new or price badge.
        GameTools::GetLevelSaveDataProgress(level.ID);
        return;
    }
    if (const LevelGameSimpleData* complete = data.GetLevelCompleteData(level.ID)) {
        Show(_new.get(), false);
        Show(_progressBg.get(), false);
        Show(_cost.get(), false);
        const LevelDifficultyData difficulty =
            data.GetLevelDifficultyData(LevelDifficultyType(complete->LevelDifficultyType));
        // The piece count follows from the difficulty the level was completed at: 6 rows and 6
        // columns give 36.
        ShowFinished(IsPerfectCombo(data.GetLevelComboData(level.ID)),
                     difficulty.RowCount * difficulty.ColumnCount, true);
        // A finished level keeps only its little picture; a photo level's picture is the player's own.
        if (level.LevelType != int(LevelType::MyPhoto))
            FileUtility::RemoveFile(FileConfig::GetLevelImagePersistentPath(level.ID, false));
        return;
    }
    // A level neither begun nor finished shows at most the new badge.
    Show(_new.get(), _newLevel);
    Show(_finishBg.get(), false);
    Show(_progressBg.get(), false);
    Show(_cost.get(), false);
}

// Keeps the bar honest at both ends: 0 of 100 gives 0.01, so a begun level does not look
// untouched, and 999 of 1000 gives 0.99, so it does not look complete. Only a full count gives 1,
// and a total below 1 gives 0.
float LevelListCellView::ProgressFill(int current, int total) {
    if (total < 1) return 0.0f;
    float p = std::min(1.0f, float(current) / float(total));
    p = std::max(p, 0.01f);
    if (p > 0.99f && p < 1.0f) p = 0.99f;
    return p;
}

std::string LevelListCellView::ProgressLabel(float fill) {
    auto builder = StringBuilderCache::GetFreeStringBuilder();
    // The small addition makes up for float rounding: a product of 28.99999 would be cut to 28 and
    // now reads 29%, while 28.5 still reads 28%.
    builder->Append(int(std::floor(fill * 100.0f + 1e-4f))).Append('%');
    // The text is taken out before the builder goes back to the cache, from where it may be handed
    // out again.
    std::string text = builder->ToString();
    StringBuilderCache::RecycleStringBuilder(std::move(builder));
    return text;
}

void LevelListCellView::OnLevelSaveDataProgress(const LevelSaveDataProgress& data) {
    // The report goes to every listening cell, and a cell may have been given another level since
    // it asked, so the id decides.
    if (!mLevelInfoBaseData || data.LevelId != mLevelInfoBaseData->ID) return;
    const LevelInfoBaseData& level = *mLevelInfoBaseData;
    // No total means there is no progress to draw, and the cell falls back to the badges of a
    // level not begun. The price appears only on a collection level with Charge 1 that is not yet
    // unlocked.
    if (data.Total < 1) {
        Show(_new.get(), _newLevel);
        Show(_finishBg.get(), false);
        Show(_progressBg.get(), false);
        const bool priced = level.LevelType == int(LevelType::Collections) && level.Charge == 1 &&
                            !GameDataManager::Instance().CheckUnLock(level.ID);
        Show(_cost.get(), priced);
        if (priced)
            if (LocalizationText* t = _costText.get()) t->SetText(kPriceText, false);
        return;
    }
    Show(_new.get(), false);
    Show(_finishBg.get(), false);
    Show(_cost.get(), false);
    Show(_progressBg.get(), true);
    const float p = ProgressFill(data.Current, data.Total);
    if (engine::Image* fill = _progress.get()) fill->SetFillAmount(p);
    if (LocalizationText* t = _progressText.get()) t->SetText(ProgressLabel(p), false);
    if (engine::CanvasGroup* group = _progressCanvasGroup.get()) {
        // Reports can follow each other closely; the earlier fade is ended so that two do not work
        // on the same alpha.
        engine::Tween::Kill(group);
        group->SetAlpha(0);
        // SetTarget ties the fade to the group, which is how Kill finds it here and in
        // UpdateState.
        engine::Tween::DOFade(group, 1.0f, kProgressFadeSeconds).SetTarget(group);
    }
}

void LevelListCellView::UpdateSelectLevel() {
    Show(_toggleSelectLevel ? _toggleSelectLevel->gameObject() : nullptr, _isInEditDeleteLevel);
    // The selection lives in GameDataManager and not in the cell, so it survives when the cell is
    // reused for another level.
    const bool selected =
        mLevelInfoBaseData && GameDataManager::Instance().CheckLevelIsSelected(mLevelInfoBaseData->ID);
    Show(_toggleSelectState ? _toggleSelectState->gameObject() : nullptr, selected);
}

void LevelListCellView::ToggleSelection() {
    if (!mLevelInfoBaseData) return;
    GameDataManager& data = GameDataManager::Instance();
    const int id = mLevelInfoBaseData->ID;
    if (data.CheckLevelIsSelected(id))
        data.RemoveSelectLevel(id);
    else
        data.AddSelectLevel(id);
    UpdateSelectLevel();
    // Posted after the selection has changed, so a listener that reads the count gets the new one.
    EventManager::Instance().PostNameEvent(EventName::UpdateSelectLevelCount);
}

void LevelListCellView::OnToggleSelectClick() {
    ToggleSelection();
}

void LevelListCellView::OnClick() {
    if (!mLevelInfoBaseData) return;
    // In delete mode a tap on the picture does the same as a tap on the toggle and does not start
    // the level.
    if (_isInEditDeleteLevel) {
        ToggleSelection();
        return;
    }
    // A copy, because the click callback or the launch may refill or destroy this cell, which
    // would reset the member while the level is still needed.
    const LevelInfoBaseData level = *mLevelInfoBaseData;
    const bool offline =
        platform::Device::Current().InternetReachability() == platform::NetworkReachability::NotReachable;
    // Offline, a level can start only if its large picture is stored. UpdateState removes that
    // file for finished levels other than photo levels, so those bring up the tip until the
    // picture is stored again.
    if (offline && !FileUtility::FileExisted(FileConfig::GetLevelImagePersistentPath(level.ID, false))) {
        GameDataServices::Instance().tips().ShowNetworkTipAtCentre();
        return;
    }
    if (_clickCallback) _clickCallback(level.ID);
    GameManager::Instance().ClickLevel(level, true, false, {});
}

void LevelListCellView::DestroyTexture() {
    // The raw image only borrows the texture: it must not draw it once the manager may free it.
    if (engine::RawImage* bg = _bg.get()) bg->SetTexture(nullptr);
    _picture.Release(PictureViews());
}

void LevelListCellView::RecycleAnim() {
    // The slot gives its spinner back together with its picture; the picture is asked again at
    // the next fill.
    DestroyTexture();
}

void LevelListCellView::StopSchedule() {
    // Cancelling by name also covers the case where no repeat is running, so SetLevelData and
    // OnDestroy call this without asking first.
    CancelInvoke(kShineInvoke);
}

void LevelListCellView::PlayKingComboSaoGuang() {
    if (engine::ShineSweep* shine = _kingComboShinyEffectForUgui.get()) shine->Play(kShineSeconds);
}

}  // namespace tessavel
