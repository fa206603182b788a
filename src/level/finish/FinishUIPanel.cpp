/*
 * Runs the dialog for one finished level. Start wires the buttons and OnEnable subscribes to
 * events, but the content waits for OnFinishLevelInfo, which stores a copy of the level, picks the
 * badges and lines to show and starts the named timers. The picture may come later:
 * OnTextureLoadSuccess then asks the picture slot again. The stored level is the state the other
 * handlers share, and they do nothing until it is set.
 */
#include "level/finish/FinishUIPanel.h"

#include <any>
#include <string>

#include "engine/tween/Tween.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/GameToolsUi.h"
#include "level/finish/FinishEvents.h"
#include "level/launch/GameManager.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"

namespace tessavel {

namespace {

// Tolerates a null object, so a layout without one of the optional nodes still works.
void SetShown(engine::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

bool IsMainPath(const LevelInfoBaseData& level) { return level.LevelType == int(LevelType::Activity); }

}  // namespace

void FinishUIPanel::OnEnable() {
    UIPanel::OnEnable();
    auto& events = EventManager::Instance();
    events.RegisterEvent(EventName::FinishLevelInfo, this, &FinishUIPanel::OnFinishLevelInfo);
    events.RegisterEvent(EventName::TextureLoadSuccess, this, &FinishUIPanel::OnTextureLoadSuccess);
    events.RegisterEvent(EventName::ChangeLanguage, this, &FinishUIPanel::OnChangeLanguage);
}

// Mirrors OnEnable: a handler registered there has to be removed here too, or the event manager
// would keep calling a disabled panel.
void FinishUIPanel::OnDisable() {
    auto& events = EventManager::Instance();
    events.UnRegisterEvent(EventName::FinishLevelInfo, this, &FinishUIPanel::OnFinishLevelInfo);
    events.UnRegisterEvent(EventName::TextureLoadSuccess, this, &FinishUIPanel::OnTextureLoadSuccess);
    events.UnRegisterEvent(EventName::ChangeLanguage, this, &FinishUIPanel::OnChangeLanguage);
    UIPanel::OnDisable();
}

void FinishUIPanel::Start() {
    UIPanel::Start();
    // The background closes without the click sound; the close button plays it.
    if (_bg) _bg->onClick().AddListener(engine::BindTo(this, [this] { ClosePanel(); }));
    if (_btnClose) AddButtonClick(_btnClose.get(), [this] { ClosePanel(); });
    if (_downloadBtn) AddButtonClick(_downloadBtn.get(), [this] { OnDownloadClick(); });
}

void FinishUIPanel::OnFinishLevelInfo(const FinishLevelData& data) {
    using namespace finishpicture;
    // The copy lets the later handlers, such as a texture load or a language change, use the level
    // after the event's data is gone.
    _levelInfoBaseData = std::make_shared<LevelInfoBaseData>(data.LevelInfoBaseData);
    const LevelInfoBaseData& level = *_levelInfoBaseData;
    const bool mainPath = IsMainPath(level);
    // The text's parent is switched rather than the text, so the ribbon behind the number
    // disappears with it.
    if (_subTitleText && _subTitleText->transform()->parent())
        _subTitleText->transform()->parent()->gameObject()->SetActive(mainPath);
    if (mainPath) WriteLevelNumber();

    // A further level while open starts the prompt's timers again.
    CancelInvoke(kLikeShow);
    // ShowWaitAddFavorite starts this repeating timer, so cancelling the first delay alone would
    // leave an earlier level's prompt running.
    CancelInvoke(kLikePlay);
    Invoke(kLikeShow, &FinishUIPanel::ShowWaitAddFavorite, kLikeFirstDelay);
    if (_kingComboShinyEffectForUgui) _kingComboShinyEffectForUgui->SetLocation(1);
    CancelInvoke(kShine);
    SetShown(_finishBg.get(), true);

    GameDataManager& gdm = GameDataManager::Instance();
    const ComboRecord combo = ParseComboRecord(gdm.GetLevelComboData(level.ID));
    int pieces = 0;
    if (!mainPath)
        if (const LevelGameSimpleData* done = gdm.GetLevelCompleteData(level.ID)) {
            // The count comes from the difficulty the level was completed with: 6 rows by 6
            // columns give 36. It stays 0 for a main-path level or one without a completion
            // record.
            const LevelDifficultyData row = gdm.GetLevelDifficultyData(LevelDifficultyType(done->LevelDifficultyType));
            pieces = row.RowCount * row.ColumnCount;
        }
    const Badges badges = BadgesFor(mainPath, combo.allCombos, pieces);
    SetShown(_finishComboBg.get(), badges.comboBg);
    SetShown(_finishNormalBg.get(), badges.normalBg);
    SetShown(_finishComboCount.get(), badges.comboCount);
    // The number goes to the badge whose background is shown; without a value both texts are left
    // as they are.
    if (badges.pieceCount) {
        LocalizationText* count = badges.comboBg ? _finishComboTotalCount.get() : _finishNormalTotalCount.get();
        if (count) count->SetText(std::to_string(*badges.pieceCount), false);
    }
    if (badges.shine) InvokeRepeating(kShine, &FinishUIPanel::PlayKingComboSaoGuang, 0.0f, kShineRepeat);

    if (_comboRoot) _comboRoot->gameObject()->SetActive(combo.present);
    if (combo.present && _comboText) {
        const int key = combo.allCombos ? kAllCombosLineKey : kComboLineKey;
        _comboText->SetText(LocalizationManager::FormatLocalized(
                                LocalizationManager::Instance().GetLocalizationString(key), combo.made, combo.possible),
                            true);
    }
    // A picture at hand appears at once. If it is still loading, the cover and spinner show, and
    // the fade is left to OnTextureLoadSuccess.
    UpdateImage(false);
    SetShown(_timeRoot.get(), false);
    SetShown(_dateBg.get(), false);
}

void FinishUIPanel::WriteLevelNumber() {
    if (!_levelInfoBaseData || !_subTitleText) return;
    const std::optional<int> number =
        finishpicture::MainPathNumber(_levelInfoBaseData->ID, GameDataServices::Instance().mainLevelPath());
    // A level the path does not hold keeps the layout's line.
    if (number) _subTitleText->SetText(GameTools::GetFormatStr(finishpicture::kLevelNumberKey, *number), true);
}

void FinishUIPanel::OnChangeLanguage(const EventObject&) {
    if (_levelInfoBaseData && IsMainPath(*_levelInfoBaseData)) WriteLevelNumber();
}

void FinishUIPanel::UpdateImage(bool withFade) {
    if (_levelInfoBaseData) _picture.Update(_levelInfoBaseData->ID, withFade, PictureViews());
}

void FinishUIPanel::OnTextureLoadSuccess(const EventObject& data) {
    if (!_levelInfoBaseData) return;
    const auto* path = std::any_cast<std::string>(&data);
    // The event also reports other textures, so the path has to match this level's little picture.
    if (!path || !LevelPictureSlot::IsLittlePicture(_levelInfoBaseData->ID, *path)) return;
    // The first arrival fades in; a repeated event for a picture already shown refreshes it
    // without another fade.
    UpdateImage(!_picture.shown());
}

// With the first delay of 1 s, the prompt plays at 1, 4 and 7 s. Each play hides after 2.5 s, at
// 3.5 and 6.5 s, leaving half a second's gap.
void FinishUIPanel::ShowWaitAddFavorite() {
    CancelInvoke(kLikePlay);
    InvokeRepeating(kLikePlay, &FinishUIPanel::PlayWaitAddFavorite, 0.0f, kLikeRepeat);
}

void FinishUIPanel::ShowLikePrompt(bool shown) {
    if (_likeLittleParticleTransform) _likeLittleParticleTransform->gameObject()->SetActive(shown);
    // The animator's parent is switched, so the prompt node must stay the direct parent of the
    // animated hand.
    if (_likeBtnAnimator && _likeBtnAnimator->transform()->parent())
        _likeBtnAnimator->transform()->parent()->gameObject()->SetActive(shown);
}

void FinishUIPanel::PlayWaitAddFavorite() {
    ++_likePlays;
    ShowLikePrompt(true);
    if (_likeLittleParticleTransform) GameTools::PlayParticleAnim(_likeLittleParticleTransform.get());
    if (_likeBtnAnimator) _likeBtnAnimator->Play(kLikeAnimation, -1, 0.0f);
    // A hide still pending from an earlier play would cut this one short.
    CancelInvoke(kLikeHide);
    Invoke(kLikeHide, &FinishUIPanel::HideWaitAddFavorite, kLikeHideDelay);
}

void FinishUIPanel::HideWaitAddFavorite() { ShowLikePrompt(false); }

void FinishUIPanel::PlayKingComboSaoGuang() {
    ++_shineCount;
    if (_kingComboShinyEffectForUgui) _kingComboShinyEffectForUgui->Play();
}

void FinishUIPanel::OnDownloadClick() {
    if (!_levelInfoBaseData) return;
    // The id is captured by value because the open is asynchronous: by the time the callback runs,
    // this panel may show another level or be closed.
    const int levelId = _levelInfoBaseData->ID;
    // The save-picture panel may be missing from this build: the failed open is logged by the
    // panel manager and nothing else happens.
    UIManager::Instance().ShowPanelAsync(kSaveImagePanel, {}, true, {}, {}, [levelId](UIPanel*) {
        EventManager::Instance().FireValueEvent(EventName::NotifySaveImage, SaveImageData{levelId, {}});
    });
}

void FinishUIPanel::ClosePanel() {
    // The background, the close button and the back key all end here. The flag is not set back, so
    // a second tap during the hide does not request another removal.
    if (_closing) return;
    _closing = true;
    UIManager::Instance().RemovePanel(kPanelName, {}, true);
}

void FinishUIPanel::OnDestroy() {
    // The slot gives back its texture and spinner while the views can still be reached, before the
    // base class tears down.
    _picture.Release(PictureViews());
    _levelInfoBaseData.reset();
    UIPanel::OnDestroy();
}

}  // namespace tessavel
