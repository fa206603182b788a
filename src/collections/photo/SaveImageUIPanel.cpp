/*
 * Runs the panel from the event that names a level to a saved picture and a success look in place
 * of the buttons. Both save buttons follow one path: a normal-size file already on the device is
 * saved at once, otherwise a download starts, and _clickSave and _saveDirectory remember which
 * save its result event has to finish. NormalPath() is where the download writes, what the events
 * are matched on and what OnDestroy removes. It depends on _levelId, so OnNotifySaveImage has to
 * come before a save, and _shown enforces that for the buttons.
 */
#include "collections/photo/SaveImageUIPanel.h"

#include <algorithm>
#include <filesystem>

#include "board/core/LevelGameData.h"
#include "collections/photo/PhotoGameTools.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Time.h"
#include "engine/render/BorrowTexture.h"
#include "engine/tween/Tween.h"
#include "base/const/AppConst.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/assets/DownloadSimpleManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UiServices.h"
#include "framework/widgets/BlurUtility.h"
#include "framework/widgets/CircleOutline.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/records/BaseData.h"
#include "gamedata/seams/AppServices.h"
#include "persistence/FileConfig.h"
#include "persistence/FileUtility.h"

namespace tessavel {

using engine::Tween;

namespace {
constexpr float kButtonFade = 0.2f;
constexpr float kIconDrop = 300.0f, kIconMove = 0.5f;
// The title waits 0.2 s and fades in over 0.3 s, so it is fully visible at 0.5 s, just as the
// icon's move ends.
constexpr float kTitleFade = 0.3f, kTitleDelay = 0.2f;
// A duration in seconds, not a scale factor: StartCloseAnim takes the icon root down to scale 0 in
// this time.
constexpr float kCloseScale = 0.3f;
constexpr const char* kGameUIPanel = "GameUIPanel";
constexpr const char* kGameForRoundUIPanel = "GameForRoundUIPanel";

void Alpha(engine::CanvasGroup* group, float alpha) {
    if (group) group->SetAlpha(alpha);
}
// Kills the running fade first, so that two fades do not pull one group towards different alphas.
// SetTarget tags the new tween with the group, which is the key that Kill uses here and in
// OnDestroy.
void FadeTo(engine::CanvasGroup* group, float to, float duration, float delay = 0.0f) {
    if (!group) return;
    Tween::Kill(group);
    Tween::DOFade(group, to, duration).SetDelay(delay).SetTarget(group);
}
void Show(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
void Show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

// Returns false both for a level that is not a photo puzzle and when there is no save-data manager
// to ask. A caller that acts on false, as OnDestroy does when it deletes the file, has to check
// the manager itself. Null list entries are skipped.
bool photo::IsPhotoPuzzle(int levelId) {
    GameDataManager& data = GameDataManager::Instance();
    if (!data.levelSaveDataMgr()) return false;
    for (const auto& level : data.GetMyPhotoLevelList())
        if (level && level->ID == levelId) return true;
    return false;
}

// ---- Life ---------------------------------------------------------------------------------------

void SaveImageUIPanel::Awake() {
    UIPanel::Awake();
    if (_closeBtn) AddButtonClick(_closeBtn.get(), [this] { StartCloseAnim(); });
    if (_saveDirectoryBtn) AddButtonClick(_saveDirectoryBtn.get(), [this] { OnSaveDirectoryClick(); });
    if (_removeWaterMaskBtn) AddButtonClick(_removeWaterMaskBtn.get(), [this] { OnRemoveWaterMaskClick(); });
    if (_tipBtn)
        AddButtonClick(_tipBtn.get(), [this] {
            if (!_removeWaterMaskBtn) return;
            // The previous animation has to be stopped with its own data before the next line
            // overwrites that data, or nothing could stop it later.
            if (_bubbling) GameTools::StopBubbleAnim(_removeWaterMaskBtn->transform(), _bubbleAnimData, 1.0f);
            _bubbleAnimData = GameTools::PlayBubbleAnim(_removeWaterMaskBtn->transform(), 0.0f, 1, false, 1.0f);
            _bubbling = true;
        });
    Show(_titleCanvasGroup.get(), false);
    Show(_caidai.get(), false);
    if (_waterImageBg && _waterMaskTexture2d) _waterImageBg->SetTexture(engine::BorrowTexture(_waterMaskTexture2d.get()));
}

void SaveImageUIPanel::OnEnable() {
    UIPanel::OnEnable();
    auto& e = EventManager::Instance();
    // The same event is taken in two forms, as a typed SaveImageData and as a type-erased object
    // that OnNotifySaveImageObject unpacks, so an opener may send either.
    e.RegisterEvent(EventName::NotifySaveImage, this, &SaveImageUIPanel::OnNotifySaveImage);
    e.RegisterEvent(EventName::NotifySaveImage, this, &SaveImageUIPanel::OnNotifySaveImageObject);
    e.RegisterEvent(EventName::TextureLoadSuccess, this, &SaveImageUIPanel::OnTextureLoadSuccess);
    e.RegisterEvent(EventName::TextureSaveDownloadSuccess, this, &SaveImageUIPanel::OnDownloadSuccess);
    e.RegisterEvent(EventName::TextureSaveDownloadFailed, this, &SaveImageUIPanel::OnDownloadFailed);
    e.RegisterEvent(EventName::SaveImageRVLoadSuccess, this, &SaveImageUIPanel::OnRvSuccess);
}

void SaveImageUIPanel::OnDisable() {
    auto& e = EventManager::Instance();
    e.UnRegisterEvent(EventName::NotifySaveImage, this, &SaveImageUIPanel::OnNotifySaveImage);
    e.UnRegisterEvent(EventName::NotifySaveImage, this, &SaveImageUIPanel::OnNotifySaveImageObject);
    e.UnRegisterEvent(EventName::TextureLoadSuccess, this, &SaveImageUIPanel::OnTextureLoadSuccess);
    e.UnRegisterEvent(EventName::TextureSaveDownloadSuccess, this, &SaveImageUIPanel::OnDownloadSuccess);
    e.UnRegisterEvent(EventName::TextureSaveDownloadFailed, this, &SaveImageUIPanel::OnDownloadFailed);
    e.UnRegisterEvent(EventName::SaveImageRVLoadSuccess, this, &SaveImageUIPanel::OnRvSuccess);
    UIPanel::OnDisable();
}

void SaveImageUIPanel::OnDestroy() {
    _picture.Release(PictureViews());
    if (_bubbling && _removeWaterMaskBtn)
        GameTools::StopBubbleAnim(_removeWaterMaskBtn->transform(), _bubbleAnimData, 1.0f);
    _bubbling = false;
    if (_bgDarkCanvasGroup) Tween::Kill(_bgDarkCanvasGroup.get());
    if (_iconRoot) Tween::Kill(_iconRoot.get());
    if (_iconTransform) Tween::Kill(_iconTransform.get());
    for (engine::CanvasGroup* g : {_titleCanvasGroup.get(), _removeWaterMaskBtnCanvasGroup.get(),
                                   _saveDirectoryBtnCanvasGroup.get()})
        if (g) Tween::Kill(g);
    _blurHande.reset();
    if (_icon) _icon->SetTexture(nullptr);
    if (_bgRawImage) _bgRawImage->SetTexture(nullptr);
    // A downloaded picture goes again; a photo puzzle's exists only here and stays.
    if (_levelId != 0 && GameDataManager::Instance().levelSaveDataMgr() && !photo::IsPhotoPuzzle(_levelId)) {
        std::error_code ec;
        std::filesystem::remove(NormalPath(), ec);
    }
    UIPanel::OnDestroy();
}

// ---- Show ---------------------------------------------------------------------------------------

void SaveImageUIPanel::OnNotifySaveImageObject(const EventObject& data) {
    if (const auto* d = std::any_cast<SaveImageData>(&data)) OnNotifySaveImage(*d);
}

// Records the level, puts up the best picture at hand and starts fetching the normal-size file
// early, so that a later tap may find it on the device. This download leaves _clickSave unset, so
// by itself it saves nothing to the gallery.
void SaveImageUIPanel::OnNotifySaveImage(const SaveImageData& data) {
    if (data.LevelId == 0) {
        LogUtility::LogWarning("save picture: no level to save");
        return;
    }
    _levelId = data.LevelId;
    _texture = data.Texture;
    _shown = true;
    if (!_texture) {
        UpdateImage(false);
    } else {
        Alpha(_bgDarkCanvasGroup.get(), 0);
        if (_icon) _icon->SetTexture(engine::BorrowTexture(_texture.get()));
    }
    if (!FileUtility::FileExisted(NormalPath())) {
        if (GameDataManager::Instance().KeepGameData.HaveInternet())
            TryDownloadImage();
        else
            GameDataServices::Instance().tips().ShowNetworkTipAtCentre();
    }
    // Has to follow the icon setup above, because the backdrop borrows the icon's texture when the
    // opener gave none.
    ShowBackdrop();
    // The two game panels go 0.1 s later, after the piece resources have been released. The
    // callback captures nothing and looks up the current level only when it runs.
    DelayTimeToDo(photo::kInLevelCloseDelay, [] {
        if (LevelGameData* level = CurrentLevelGameData()) level->ReleasePieceResources();
        UIManager::Instance().RemovePanel(kGameUIPanel, {}, true);
        UIManager::Instance().RemovePanel(kGameForRoundUIPanel, {}, true);
    });
}

void SaveImageUIPanel::ShowBackdrop() {
    if (_bgRawImage)
        _bgRawImage->SetTexture(_texture ? engine::BorrowTexture(_texture.get())
                                         : (_icon ? _icon->sharedTexture() : nullptr));
    if (GameDataManager::Instance().QualityType < QualityType::High) {
        if (_bgMask) _bgMask->SetColor({0, 0, 0, 0.9f});
        return;
    }
    // The plain picture is hidden before the blur is tried and comes back if the template cannot
    // be loaded or created.
    Show(_bgRawImage.get(), false);
    _blurHande = engine::AssetStore::Instance().Load<engine::Template>(photo::kBlurBgKey);
    engine::GameObject* blur = _blurHande && _animBgTop ? _blurHande->Instantiate(_animBgTop.get(), false) : nullptr;
    if (!blur) {
        LogUtility::LogWarning(std::string("save picture: no ") + photo::kBlurBgKey + ", the backdrop stays tinted");
        Show(_bgRawImage.get(), true);
        return;
    }
    _blurBg = blur;
    if (auto* rt = dynamic_cast<engine::RectTransform*>(blur->transform())) {
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({1, 1});
        rt->SetOffsetMin({0, 0});
        rt->SetOffsetMax({0, 0});
    }
    if (auto* group = blur->GetComponent<engine::CanvasGroup>()) group->SetAlpha(1);
    if (_bgMask) _bgMask->transform()->SetAsLastSibling();
    if (auto* capture = blur->GetComponent<CaptureBlurToRawImage>()) capture->ApplyBlurToExternalTexture(_levelId);
}

LevelPictureSlot::Views SaveImageUIPanel::PictureViews() const {
    return {_icon.get(), _bgDarkCanvasGroup.get(), _loadingState.get()};
}

void SaveImageUIPanel::UpdateImage(bool withFade) {
    if (_levelId != 0) _picture.Update(_levelId, withFade, PictureViews());
}

void SaveImageUIPanel::OnTextureLoadSuccess(const EventObject& data) {
    const auto* path = std::any_cast<std::string>(&data);
    // The opener's full picture wins, so a small picture that arrives later is ignored, as is one
    // for another level.
    if (!path || _levelId == 0 || _texture || !LevelPictureSlot::IsLittlePicture(_levelId, *path)) return;
    // Fades only if the icon is still empty; a picture already on screen is replaced without a
    // second fade-in.
    UpdateImage(!(_icon && _icon->texture()));
    if (_bgRawImage && _icon) _bgRawImage->SetTexture(_icon->sharedTexture());
}

std::string SaveImageUIPanel::NormalPath() const {
    return FileConfig::GetLevelImagePersistentPath(_levelId, false);
}

// ---- Download -----------------------------------------------------------------------------------

void SaveImageUIPanel::TryDownloadImage() {
    DownloadTaskData task;
    task.Link = FileConfig::GetLevelImageDownloadLink(_levelId, false);
    task.SaveFilePath = NormalPath();
    task.SuccessNotifyName = std::string(EventName::TextureSaveDownloadSuccess);
    task.FailedNotifyName = std::string(EventName::TextureSaveDownloadFailed);
    task.Retry = true;
    DownloadSimpleManager::Instance().InsertTask(std::make_shared<DownloadImageTask>(task));
}

void SaveImageUIPanel::OnDownloadSuccess(const DownloadTaskData& data) {
    if (data.SaveFilePath != NormalPath()) return;
    UIManager::Instance().RemovePanel(photo::kIgnoreTouchPanel, {}, false);
    // False for the download begun on opening, unless the player has tapped since. Clearing the
    // flag before saving makes one tap give one save, even if a second download of the same file
    // also reports success.
    if (!_clickSave) return;
    _clickSave = false;
    if (_saveDirectory)
        SaveWithWaterMark(data.SaveFilePath);
    else
        SavePlain(data.SaveFilePath);
}

void SaveImageUIPanel::OnDownloadFailed(const DownloadTaskData& data) {
    if (data.SaveFilePath != NormalPath()) return;
    UIManager::Instance().RemovePanel(photo::kIgnoreTouchPanel, {}, false);
    // A failed attempt does not matter if the file is there anyway, for instance from an earlier
    // download that finished: the requested save goes ahead.
    if (_clickSave && FileUtility::FileExisted(data.SaveFilePath)) {
        _clickSave = false;
        if (_saveDirectory)
            SaveWithWaterMark(data.SaveFilePath);
        else
            SavePlain(data.SaveFilePath);
        return;
    }
    _clickSave = false;
    if (AppConst::LogOpen) LogUtility::LogError("save picture: the download failed: " + data.ErrorMsg);
    GameDataServices::Instance().tips().ShowNetworkTipAtCentre();
}

// ---- Saves --------------------------------------------------------------------------------------

bool SaveImageUIPanel::buttonsLocked() const {
    return engine::Time::unscaledTimeAsDouble() < _unlockAt;
}

// Guards the buttons twice for two seconds: the timestamp makes the click handlers return early,
// and the buttons themselves are made non-interactable. Unscaled time keeps the timestamp check
// running while the game's time scale is zero.
void SaveImageUIPanel::LockButtons() {
    _unlockAt = engine::Time::unscaledTimeAsDouble() + photo::kSaveLockSeconds;
    for (engine::Button* b : {_saveDirectoryBtn.get(), _removeWaterMaskBtn.get()})
        if (b) b->SetInteractable(false);
    DelayTimeToDo(photo::kSaveLockSeconds, [this] {
        for (engine::Button* b : {_saveDirectoryBtn.get(), _removeWaterMaskBtn.get()})
            if (b) b->SetInteractable(true);
    });
}

void SaveImageUIPanel::OnSaveDirectoryClick() {
    if (!_shown || buttonsLocked() || _inAnim) return;
    LockButtons();
    if (FileUtility::FileExisted(NormalPath())) {
        SaveWithWaterMark(NormalPath());
    } else if (GameDataManager::Instance().KeepGameData.HaveInternet()) {
        // The flags are set before the download starts, so that its result event finds them. The
        // touch panel stays up until that event arrives; both result handlers take it down.
        _saveDirectory = true;
        _clickSave = true;
        UIManager::Instance().ShowPanel(photo::kIgnoreTouchPanel, {}, false);
        TryDownloadImage();
    } else {
        GameDataServices::Instance().tips().ShowNetworkTipAtCentre();
    }
}

void SaveImageUIPanel::OnRemoveWaterMaskClick() {
    if (!_shown || buttonsLocked() || _inAnim) return;
    LockButtons();
    if (_bubbling && _removeWaterMaskBtn)
        GameTools::StopBubbleAnim(_removeWaterMaskBtn->transform(), _bubbleAnimData, 1.0f);
    _bubbling = false;
    IRewardedVideos& videos = AppServices::Instance().rewardedVideos();
    // ShowRvAd is handed the event that leads to OnRvSuccess, so the save goes on from there. With
    // no video ready and no developer switch nothing is saved, and the buttons come back when the
    // lock ends.
    if (videos.CheckRvAdReady(true)) {
        videos.ShowRvAd(std::any{}, photo::kRvTag, photo::kRvPoint, EventName::SaveImageRVLoadSuccess);
        return;
    }
    // The developer switch stands in for the video only in a developer run.
    const BaseData* base = GameDataManager::Instance().BaseData.get();
    if (HonourRvJumpOver(base && base->RvJumpOver, AppConst::DebugMode))
        EventManager::Instance().PostNameEvent(EventName::SaveImageRVLoadSuccess);
}

void SaveImageUIPanel::OnRvSuccess(const EventObject&) {
    if (FileUtility::FileExisted(NormalPath())) {
        SavePlain(NormalPath());
        return;
    }
    // False selects SavePlain in the result handlers; an earlier tap on the other button may have
    // left it true.
    _saveDirectory = false;
    _clickSave = true;
    UIManager::Instance().ShowPanel(photo::kIgnoreTouchPanel, {}, false);
    TryDownloadImage();
}

// Copies the pixels into an image of its own, at four bytes each: a 200 by 50 mark takes 40,000
// bytes. The texture therefore has to be RGBA. Without a texture or pixels the result is an empty
// image.
engine::PixelImage SaveImageUIPanel::WaterMark() const {
    engine::PixelImage mark;
    if (!_waterMaskTexture2d || !_waterMaskTexture2d->pixels()) return mark;
    mark.width = _waterMaskTexture2d->width();
    mark.height = _waterMaskTexture2d->height();
    mark.format = engine::TextureFormat::RGBA32;
    const uint8_t* p = _waterMaskTexture2d->pixels();
    mark.data.assign(p, p + size_t(mark.width) * size_t(mark.height) * 4);
    return mark;
}

void SaveImageUIPanel::SaveWithWaterMark(const std::string& file) {
    if (_waterMarkRoutine.IsRunning()) return;
    engine::Ref<SaveImageUIPanel> self(this);
    _waterMarkRoutine = StartCoroutine(GameTools::AddWaterMarksToTexture(
        file, WaterMark(), photo::IsPhotoPuzzle(_levelId), [self](bool success) {
            if (self && success) self->ShowSuccess(true);
        }));
}

void SaveImageUIPanel::SavePlain(const std::string& file) {
    // The callback may come after the panel has gone, so it tests self first. A failed save
    // changes nothing on screen, and the buttons can be tried again once the lock ends.
    engine::Ref<SaveImageUIPanel> self(this);
    GameTools::SavePhoto(file, false, [self](bool success) {
        if (self && success) self->ShowSuccess(false);
    });
}

void SaveImageUIPanel::ShowSuccess(bool watermarked) {
    _savedLook = watermarked ? 1 : 2;
    UiServices::Instance().PlaySound(photo::kSaveSound);
    FadeTo(_saveDirectoryBtnCanvasGroup.get(), 0, kButtonFade);
    FadeTo(_removeWaterMaskBtnCanvasGroup.get(), 0, kButtonFade);
    // LockButtons makes the buttons interactable again after its delay, so the faded, invisible
    // buttons are also closed to touches here.
    for (engine::CanvasGroup* g : {_saveDirectoryBtnCanvasGroup.get(), _removeWaterMaskBtnCanvasGroup.get()})
        if (g) g->SetBlocksRaycasts(false);
    if (_iconTransform) {
        // The drop is relative to where the icon stands now, while x goes to 0: from (20, 100) it
        // ends at (0, -200).
        const engine::Vector3 at = _iconTransform->localPosition();
        Tween::DOLocalMove(_iconTransform.get(), {0, at.y - kIconDrop, at.z}, kIconMove).SetTarget(_iconTransform.get());
    }
    if (_titleCanvasGroup) {
        Show(_titleCanvasGroup.get(), true);
        Alpha(_titleCanvasGroup.get(), 0);
        FadeTo(_titleCanvasGroup.get(), 1, kTitleFade, kTitleDelay);
    }
    Show(_caidai.get(), true);
    if (watermarked) {
        Show(_tipBtn.get(), false);
        if (_waterImageBg) _waterImageBg->SetColor({1, 1, 1, 0});
    } else {
        Show(_waterImageBg.get(), false);
    }
}

// ---- Close --------------------------------------------------------------------------------------

void SaveImageUIPanel::StartCloseAnim() {
    // The flag is not reset, so a second close request is ignored and the save buttons stop
    // responding once closing has begun.
    if (_inAnim) return;
    _inAnim = true;
    for (engine::CanvasGroup* g : {_saveDirectoryBtnCanvasGroup.get(), _removeWaterMaskBtnCanvasGroup.get()}) {
        FadeTo(g, 0, kButtonFade);
        if (!g) continue;
        for (CircleOutline* outline : g->gameObject()->GetComponentsInChildren<CircleOutline>(true))
            GameTools::PlayCircleOutlineFadeAnim(outline, 0, kButtonFade);
    }
    auto close = [] { UIManager::Instance().RemovePanel(photo::kSaveImagePanelName, {}, false); };
    // The panel is removed when the scale ends; with no icon root there is no tween to wait for,
    // so it goes at once.
    if (!_iconRoot) {
        close();
        return;
    }
    Tween::DOScale(_iconRoot.get(), 0.0f, kCloseScale).SetEase(engine::Ease::InBack).SetTarget(_iconRoot.get()).OnComplete(close);
}

}  // namespace tessavel
