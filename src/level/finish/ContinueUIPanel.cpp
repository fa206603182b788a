/*
 * Runs the panel shown after a level is won: a title flies in letter by letter, the award panel
 * opens over it, then an optional combo count with a stamp plays, and last the continue button
 * rises. Events drive the stages: level info is stored, the cost time sets everything up hidden
 * and schedules ShowAnim, which later calls ShowGetAward, and the go-on event leads through the
 * combo step or straight to DoNext. One-shot flags keep a repeated event from replaying a stage.
 * The guide button's active state doubles as the busy flag that holds off the back key, and both
 * ways out share one closing flag.
 */
#include "level/finish/ContinueUIPanel.h"

#include <algorithm>
#include <any>
#include <string>

#include "base/const/AppConst.h"
#include "gamedata/seams/GameToolsEvents.h"
#include "gamedata/services/VibrationController.h"
#include "board/core/LevelFlow.h"
#include "board/core/LevelGameData.h"
#include "board/core/PlayCountServices.h"
#include "engine/render/BorrowTexture.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/text/Text.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/RandomU.h"
#include "framework/assets/ObjectPoolManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/PopQueueManager.h"
#include "framework/ui/UIEffect.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "framework/ui/UiServices.h"
#include "framework/widgets/BlurUtility.h"
#include "framework/widgets/CircleOutline.h"
#include "gameui/rewards/CurrencyBars.h"
#include "level/finish/ContinueRules.h"
#include "level/finish/PanelFeed.h"
#include "gamedata/game/GameDataManager.h"
#include "level/session/LevelSession.h"

namespace tessavel {

namespace {

using engine::Tween;
using engine::Vector3;

// Shared length, in seconds, of the plain fades. The light's growth uses it too: it starts at I +
// 0.7 and ends at I + 1.2, the moment ShowAnim moves the light to a new parent, so changing this
// value means moving that callback as well.
constexpr float kFade = 0.5f;
constexpr float kTitleStartY = -400.0f;
constexpr float kTitleStartScale = 1.2f;
constexpr float kLetterStartY = -150.0f;
constexpr float kLetterStagger = 0.04f;
constexpr float kLongScreenLetter = 130.0f;
constexpr float kMinLetterWidth = 30.0f;
constexpr float kLetterPad = 4.0f;
constexpr int kComboTitleFont = 104;
// The two lights are scaled by different means, so their end values are not comparable: this one
// goes to the particle system's own scale, the low-quality one to a transform's local scale.
constexpr float kHighLightScale = 110.0f;
constexpr float kLowLightScale = 12.0f;
constexpr float kTipHeight = 124.0f;
constexpr int kLongScreenTipFont = 74;
constexpr float kLongScreenCounter = 110.0f;
constexpr float kKingLightPadY = 50.0f;
constexpr float kKingLightAboveTitle = 167.0f;
// The board's pools, released while the award panel runs.
constexpr const char* kBoardPools[] = {"InGameViewPiecePool", "PieceParticleStar", "PieceCompleteStar",
                                       "PieceParticleLight", "PieceClickParticle"};

// Null-tolerant, like Show below: a view that is not bound is skipped, so callers can pass raw
// pointers without testing them.
void Alpha(engine::CanvasGroup* g, float a) {
    if (g) g->SetAlpha(a);
}
void Show(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

using finish::LevelOf;

void Analytics(const std::string& name) {
    GameTools::PreSendEvent([&name](EventParameters&, StringBuilder&) { GameTools::LogNameEvent(name, false); });
}

// Returns null when the widget, its Text_Root child or the text component is absent, so callers
// test the result once instead of walking the tree themselves.
LocalizationText* TextRootOf(engine::GameObject* widget) {
    engine::Transform* root = widget ? widget->transform()->Find("Text_Root") : nullptr;
    return root ? root->gameObject()->GetComponent<LocalizationText>() : nullptr;
}

// A widget's height and its text's font size, as a long screen wants them.
void LongScreenSize(engine::GameObject* widget, float size) {
    // The width stays as it is; just the height and the font take the new size. With size 130, a
    // widget of 62 x 100 becomes 62 x 130 with font size 130.
    auto* rt = widget ? dynamic_cast<engine::RectTransform*>(widget->transform()) : nullptr;
    if (rt) rt->SetSizeDelta({rt->sizeDelta().x, size});
    if (LocalizationText* text = TextRootOf(widget)) text->SetFontSize(int(size));
}

// A letter widget as wide as its text, so the row keeps the letters' own spacing.
void FitWidth(engine::GameObject* widget) {
    engine::Transform* root = widget ? widget->transform()->Find("Text_Root") : nullptr;
    auto* text = root ? root->gameObject()->GetComponent<engine::Text>() : nullptr;
    auto* rt = dynamic_cast<engine::RectTransform*>(widget ? widget->transform() : nullptr);
    // The minimum keeps narrow glyphs and spaces from collapsing. A preferred width of 58 gives 58
    // + 4 = 62, while one of 20 gives 24 and is raised to 30. The result depends on the text and
    // font at the time of the call, so a later change of either needs another call.
    if (text && rt) rt->SetSizeDelta({std::max(kMinLetterWidth, text->preferredWidth() + kLetterPad), rt->sizeDelta().y});
}

}  // namespace

// ---- Life ------------------------------------------------------------------------------------------

void ContinueUIPanel::Awake() {
    UIPanel::Awake();
    _totalSequenceList.reserve(8);
}

void ContinueUIPanel::OnEnable() {
    UIPanel::OnEnable();
    // These six registrations must match the six removals in OnDisable one for one. A handler
    // added here and not removed there would stay registered while the panel is disabled.
    auto& events = EventManager::Instance();
    events.RegisterEvent(EventName::ContinueLevelInfo, this, &ContinueUIPanel::OnContinueLevelInfo);
    events.RegisterEvent(EventName::ContinueCostTime, this, &ContinueUIPanel::OnContinueCostTime);
    events.RegisterEvent(EventName::ContinueGoonNextStep, this, &ContinueUIPanel::OnContinueGoonNextStep);
    events.RegisterEvent(EventName::TryStopRenderParticles, this, &ContinueUIPanel::OnTryStopRenderParticles);
    events.RegisterEvent(EventName::ContinueShowAll, this, &ContinueUIPanel::OnContinueShowAll);
    events.RegisterEvent(EventName::AdventureRemoveContinuePanel, this, &ContinueUIPanel::OnAdventureRemoveContinuePanel);
}

void ContinueUIPanel::OnDisable() {
    auto& events = EventManager::Instance();
    events.UnRegisterEvent(EventName::ContinueLevelInfo, this, &ContinueUIPanel::OnContinueLevelInfo);
    events.UnRegisterEvent(EventName::ContinueCostTime, this, &ContinueUIPanel::OnContinueCostTime);
    events.UnRegisterEvent(EventName::ContinueGoonNextStep, this, &ContinueUIPanel::OnContinueGoonNextStep);
    events.UnRegisterEvent(EventName::TryStopRenderParticles, this, &ContinueUIPanel::OnTryStopRenderParticles);
    events.UnRegisterEvent(EventName::ContinueShowAll, this, &ContinueUIPanel::OnContinueShowAll);
    events.UnRegisterEvent(EventName::AdventureRemoveContinuePanel, this, &ContinueUIPanel::OnAdventureRemoveContinuePanel);
    UIPanel::OnDisable();
}

void ContinueUIPanel::OnDestroy() {
    // Animations and tweens are stopped before the base class tears the panel down, since they act
    // on its views. The list can hold sequences that never end by themselves, so waiting for them
    // to finish is no option.
    if (_views.continueBtn) GameTools::StopBubbleAnim(_views.continueBtn->transform(), _bubbleAnimData, 1.0f);
    if (_views.bgDarkCanvasGroup) Tween::Kill(_views.bgDarkCanvasGroup.get());
    for (engine::Sequence& s : _totalSequenceList) s.Kill();
    _totalSequenceList.clear();
    // The three templates are loaded at different stages and any of them may never have been
    // loaded, so each is tested before its release. The reset leaves no pointer behind to release
    // twice.
    for (auto* t : {&_blurTemplate, &_textAnimTemplate, &_stampTemplate}) {
        if (*t) engine::AssetStore::Instance().Release(*t);
        t->reset();
    }
    UIManager::Instance().RemovePanel("SingleHandGuideUIPanel");
    _levelInfoBaseData.reset();
    UIPanel::OnDestroy();
}

// The member hides the free function of the same name, so the call has to be qualified; without
// the namespace it would find this method instead. The panel's name is put in front of the suffix,
// and an empty suffix reports the bare name.
void ContinueUIPanel::Analytics(const std::string& suffix) const { tessavel::Analytics(PanelName() + suffix); }

bool ContinueUIPanel::High() const { return GameDataManager::Instance().QualityType == QualityType::High; }

LevelGameSaveData* ContinueUIPanel::SaveData() const {
    LevelGameData* level = CurrentLevelGameData();
    return level ? level->LevelGameSaveData.get() : nullptr;
}

// The guide button serves as the flag: OnContinueCostTime activates it and the end of DoNext hides
// it. In between DoKeyBack does nothing. Without the button the panel counts as not busy.
bool ContinueUIPanel::busy() const { return _views.checkGuideBtn && _views.checkGuideBtn->gameObject()->activeSelf(); }

std::vector<engine::RectTransform*> ContinueUIPanel::titleLetters() const {
    std::vector<engine::RectTransform*> out;
    // Entries can turn null when a letter object is destroyed, so the result may be shorter than
    // the stored list.
    for (const auto& l : _letters)
        if (l) out.push_back(l.get());
    return out;
}

// ---- Feeding and set-up ----------------------------------------------------------------------------

void ContinueUIPanel::OnContinueLevelInfo(const EventObject& data) {
    // StartLayout, the blur in ShowAnim, the award event and the save-image data all read this
    // descriptor later. If it is missing they skip their part or use 0, so a warning is enough and
    // the panel goes on.
    _levelInfoBaseData = LevelOf(data);
    if (!_levelInfoBaseData) LogUtility::LogWarning("ContinueUIPanel: the level's descriptor is missing");
    // With no completion record the time stays 0, and the date field is filled from that value
    // instead of being left with its old text.
    int64_t completeTime = 0;
    if (_levelInfoBaseData)
        if (const LevelGameSimpleData* record = GameDataManager::Instance().GetLevelCompleteData(_levelInfoBaseData->ID))
            completeTime = record->CompleteTime;
    if (_views.dateTime) _views.dateTime->SetText(LocalizationManager::Instance().GetDateFormat(completeTime), false);
}

// Sets every view to its hidden starting state and schedules ShowAnim. Views are faded out or
// parked here and brought in by the timeline, so a view added to the entrance needs its starting
// state set here or in PrepareButtons.
void ContinueUIPanel::OnContinueCostTime(const std::int64_t& seconds) {
    if (_costTimeSet) return;  // one entrance per panel
    _costTimeSet = true;
    auto& data = GameDataManager::Instance();
    if (_views.time) _views.time->SetText(continue_rules::PlayedTime(seconds), false);
    UiServices::Instance().PlaySound(kSoundSuccess);
    Alpha(_views.coinBarCanvasGroup.get(), 0);
    if (_views.coinBar) _views.coinBar->UpdateAddIconShow(false);

    LevelGameData* level = CurrentLevelGameData();
    _award = LevelCoinAward();
    // The win has credited the award already: the bar starts from the count before it.
    const int before = (data.UserData ? data.UserData->GetItemCount(ItemType::Gold) : 0) - _award;
    // The number is captured by value, so the event a frame later carries the count worked out
    // now, even if the user data changes in between.
    DelayTaskManager::Instance().DoNextFrame(
        [before] { EventManager::Instance().FireValueEvent<int>(EventName::UpdateCoinBarShow, before); }, this);

    Show(_views.fitTitle.get(), true);
    Show(_views.finishBg.get(), false);
    Show(_views.iconRootParent.get(), false);
    // The panel is parked far off screen while its views are prepared. ShowAnim puts it back at
    // the origin as its first step, so nothing half set up is seen during the delay.
    transform()->SetLocalPosition({10000, 0, 0});
    if (_views.kingComboShinyEffect) _views.kingComboShinyEffect->SetLocation(1);
    Alpha(_views.downloadCanvasGroup.get(), 0);
    engine::Texture2D* picture = level ? level->GameTexture.get() : nullptr;
    if (_views.bgRawImage) _views.bgRawImage->SetTexture(engine::BorrowTexture(picture));
    if (_views.icon) _views.icon->SetTexture(engine::BorrowTexture(picture));
    Alpha(_views.bgRawImageGroup.get(), 0);
    Alpha(_views.bgMask.get(), 0);
    Alpha(_views.bgDarkCanvasGroup.get(), 0);

    // Low quality does without the blur and relies on a nearly opaque black mask. High quality
    // loads a blur layer instead and lays it between the picture and the mask.
    if (!High()) {
        if (_views.bgMaskImage) _views.bgMaskImage->SetColor({0, 0, 0, 0.9f});
    } else if (_views.bgRawImage) {
        _blurTemplate = engine::AssetStore::Instance().Load<engine::Template>(kBlurBgKey);
        engine::Transform* parent = _views.bgRawImage->transform()->parent();
        if (engine::GameObject* blur = _blurTemplate ? _blurTemplate->Instantiate(parent, false) : nullptr) {
            // The blur has just been added to the same parent, so the mask is moved to the end of
            // the sibling order to be drawn over it.
            if (_views.bgMask) _views.bgMask->transform()->SetAsLastSibling();
            if (auto* rt = dynamic_cast<engine::RectTransform*>(blur->transform())) {
                // Anchors at the parent's corners with zero offsets stretch the blur over the
                // whole parent, whatever the screen size.
                rt->SetAnchorMin({0, 0});
                rt->SetAnchorMax({1, 1});
                rt->SetOffsetMin({0, 0});
                rt->SetOffsetMax({0, 0});
            }
            _blurBgGroup = blur->GetComponent<engine::CanvasGroup>();
            Alpha(_blurBgGroup.get(), 0);
        } else {
            LogUtility::LogError(std::string(PanelName()) + ": no " + kBlurBgKey + ", the background stays plain");
        }
    }

    // Decided once here and read again in OnContinueGoonNextStep, so the space reserved for the
    // tip and the later choice of the combo step agree even if the underlying data changes
    // meanwhile.
    _comboPartOn = data.FragmentData && data.FragmentData->HaveShowRankIconUnlockAnim;
    Alpha(_views.subTitleCanvasGroup.get(), 0);
    SetCounter(0);
    Alpha(_views.tipCanvasGroup.get(), 0);
    // Without the combo part the tip's minimum height is 0, so its row asks for no space in the
    // layout.
    if (_views.tipLayoutElement) _views.tipLayoutElement->SetMinHeight(_comboPartOn ? kTipHeight : 0);
    if (_comboPartOn) {
        ChooseTip();
        if (_views.tipText && UIRoot::IsLongScreen()) _views.tipText->SetFontSize(kLongScreenTipFont);
    }

    DelayTaskManager::Instance().DelayToDo(kShowAnimDelay, engine::Bind(this, &ContinueUIPanel::ShowAnim), this);
    // From here the panel is busy until DoNext has finished raising the continue button.
    Show(_views.checkGuideBtn.get(), true);
    AfterPrepare();
}

int ContinueUIPanel::LevelCoinAward() const {
    LevelGameData* level = CurrentLevelGameData();
    if (!level) return 0;
    const LevelGameSaveData* save = SaveData();
    // A level played with rotation pays RotateAward. Without save data the normal award applies,
    // and without a current level the award is 0.
    return save && save->Rotate ? level->LevelDifficultyData.RotateAward : level->LevelDifficultyData.NormalAward;
}

float ContinueUIPanel::AwardAfterTitle() const { return continue_rules::kAwardAfterTitle; }

// Writes the text as shown / possible, for example "12 / 20". The right-hand figure is read from
// the save data on each call, so the count-up in the combo step passes just the left one.
void ContinueUIPanel::SetCounter(int shown) {
    const LevelGameSaveData* save = SaveData();
    if (_views.subTitleText)
        _views.subTitleText->SetText(std::to_string(shown) + " / " + std::to_string(save ? save->MaxComboCount : 0), false);
}

void ContinueUIPanel::ChooseTip() {
    auto& keep = GameDataManager::Instance().KeepGameData;
    // The count comes from SpecialTipKeys, but the same slot also indexes CommonTipKeys. The two
    // lists must therefore stay the same length, or the common one longer, and the list must not
    // be empty.
    const int count = int(AppConst::SpecialTipKeys.size());
    _tipSlot = continue_rules::NextSlot(RandomU::RangeInt(0, count), keep.EndTipRandomIndex, count);
    // The slot goes back into the kept data, because the next choice passes it to NextSlot as the
    // previous one.
    keep.EndTipRandomIndex = _tipSlot;
    const LevelGameSaveData* save = SaveData();
    const int made = save ? save->TotalComoboCount : 0, possible = save ? save->MaxComboCount : 0;
    auto& text = LocalizationManager::Instance();
    std::string tip;
    // Equal counts take a special tip, which has no figure in it. With no save data both are 0, so
    // that case lands here too and the percentage is not worked out from a total of 0.
    if (made == possible) {
        tip = text.GetLocalizationString(AppConst::SpecialTipKeys[size_t(_tipSlot)]);
    } else {
        const std::string figure =
            continue_rules::TipFigure(continue_rules::TipBasePercent(made, possible), RandomU::Range01());
        tip = LocalizationManager::FormatLocalized(text.GetLocalizationString(AppConst::CommonTipKeys[size_t(_tipSlot)]),
                                                   figure);
    }
    if (_views.tipText) _views.tipText->SetText(tip, true);
}

void ContinueUIPanel::Start() {
    UIPanel::Start();
    if (_views.continueBtn)
        AddButtonClick(_views.continueBtn.get(), [this] {
            // The button is switched off at the first click, and ClosePanel has its own guard
            // because the back key reaches it by another way.
            if (_views.continueBtn) _views.continueBtn->SetInteractable(false);
            ClosePanel();
        });
    if (_views.downloadBtn) AddButtonClick(_views.downloadBtn.get(), [this] { OnSaveImageClick(); });
    StartLayout();
    if (UIRoot::IsLogicPad()) {
        // On a pad the two side emitters move half a unit apart from the centre and half a unit
        // down. The shift is added to the current position, so running it twice would double it.
        for (auto [rt, dx] : {std::pair{_views.particlesLeft.get(), -0.5f}, std::pair{_views.particlesRight.get(), 0.5f}})
            if (rt) rt->SetLocalPosition(rt->localPosition() + Vector3(dx, -0.5f, 0));
    }
    if (High()) {
        if (_views.lightParticles) {
            Show(_views.lightParticles.get(), true);
            // The light is active from the start but has no size. ShowAnim grows it from its
            // current scale, so this has to happen before that tween begins.
            _views.lightParticles->SetScale(0);
        }
    } else if (_views.rotateLight) {
        Show(_views.rotateLight.get(), true);
        _views.rotateLight->SetLocalScale(Vector3::zero());
        // One full turn takes 8 seconds at constant speed. FastBeyond360 is needed because a plain
        // rotation would see -360 degrees as no turn at all, and -1 repeats it without end until
        // it is killed.
        Track(Tween::Sequence().Append(
            Tween::DOLocalRotate(_views.rotateLight.get(), {0, 0, -360}, 8.0f, engine::RotateMode::FastBeyond360)
                .SetEase(engine::Ease::Linear))
                  .SetLoops(-1));
    }
    StartChecks();
    UIManager::Instance().RemovePanel("IgnoreTouchPanel");
    Analytics("");
}

void ContinueUIPanel::StartLayout() {
    auto& data = GameDataManager::Instance();
    Show(_views.timeRoot.get(), data.BaseData && data.BaseData->ShowGameTime);
    // The button's parent is hidden, not the button, so PrepareButtons and DoNext can still move
    // and fade the button without bringing it into view for a new player.
    if (data.UserData && data.UserData->NewPlayer && _views.continueBtn)
        if (engine::Transform* parent = _views.continueBtn->transform()->parent()) parent->gameObject()->SetActive(false);
    if (_levelInfoBaseData)
        if (const LevelGameSimpleData* record = data.GetLevelCompleteData(_levelInfoBaseData->ID)) {
            const LevelDifficultyData row = data.GetLevelDifficultyData(LevelDifficultyType(record->LevelDifficultyType));
            // The piece count is rows times columns: 8 rows of 6 give 48. The normal and combo
            // frames both get it, and ShowCompleteAnim later copies the normal one's text onto the
            // stamp.
            const std::string count = std::to_string(row.RowCount * row.ColumnCount);
            if (_views.finishNormalTotalCount) _views.finishNormalTotalCount->SetText(count, false);
            if (_views.finishComboTotalCount) _views.finishComboTotalCount->SetText(count, false);
            // The normal frame is the default. ComboEmphasis swaps the two when all combos were
            // made.
            Show(_views.finishComboBg.get(), false);
            Show(_views.finishNormalBg.get(), true);
        }
}

void ContinueUIPanel::StartChecks() {
    PopQueueManager::Instance().CheckShowEvaluation();
    PopQueueManager::Instance().CheckCanShowLimitRemoveAd();
}

// ---- Entrance --------------------------------------------------------------------------------------

void ContinueUIPanel::ShowAnim() {
    // Guards against a second timeline, which would build the letters again and schedule the award
    // twice.
    if (_showAnimStarted) return;
    _showAnimStarted = true;
    transform()->SetLocalPosition({0, 0, 0});
    Show(_views.animBgTop.get(), true);
    _textAnimTemplate = engine::AssetStore::Instance().Load<engine::Template>(kTextAnimKey);
    if (!_textAnimTemplate) LogUtility::LogError(std::string(PanelName()) + ": no " + kTextAnimKey + ", the title has no letters");

    // Title choice, so I is known before the timeline is laid out.
    auto& keep = GameDataManager::Instance().KeepGameData;
    const int titles = int(AppConst::TitleKeys.size());
    const int j = continue_rules::NextSlot(RandomU::RangeInt(0, titles), keep.ActivityLastRandomIndex, titles);
    keep.ActivityLastRandomIndex = j;
    auto& text = LocalizationManager::Instance();
    // Right-to-left handling comes before the length is measured and the title is cut up, so the
    // timing and the letters are both based on the string as it will be displayed.
    _title = text.HandleRTL(text.GetLocalizationString(AppConst::TitleKeys[size_t(j)]));
    _titleUnits = continue_rules::Utf16Length(_title);
    const float I = continue_rules::TitleLandTime(engine::Time::deltaTime(), _titleUnits);
    _titleLand = I;

    engine::Sequence s = Tween::Sequence();
    // Background.
    if (!High()) {
        if (_views.bgRawImageGroup) s.Insert(0, Tween::DOFade(_views.bgRawImageGroup.get(), 1, kFade));
    } else {
        // In high quality the plain picture is hidden and the blur layer fades in instead, filled
        // through the level's ID. Without a descriptor the capture is skipped and the fade still
        // runs.
        Show(_views.bgRawImage.get(), false);
        if (_blurBgGroup) {
            if (auto* capture = _blurBgGroup->gameObject()->GetComponent<CaptureBlurToRawImage>())
                if (_levelInfoBaseData) capture->ApplyBlurToExternalTexture(_levelInfoBaseData->ID);
            s.Insert(0, Tween::DOFade(_blurBgGroup.get(), 1, kFade));
        }
    }
    if (_views.bgMask) s.Insert(0, Tween::DOFade(_views.bgMask.get(), 1, kFade));
    // Title row.
    if (engine::RectTransform* row = _views.fitTitle.get()) {
        // The row starts low, enlarged and transparent. It stays transparent until FlyLettersIn
        // has placed the letters, which hides the frame in which the layout sizes them.
        row->SetLocalPosition({0, kTitleStartY, 0});
        row->SetLocalScale(Vector3::one() * kTitleStartScale);
        Alpha(_views.fitTitleGroup.get(), 0);
        BuildTitleLetters();
        // The two scale steps of 0.3 s add up to the 0.6 s of the move below, so the row stops
        // shrinking and growing just as it reaches its place.
        engine::Sequence scale = Tween::Sequence()
                                     .Append(Tween::DOScale(row, 0.9f, 0.3f))
                                     .Append(Tween::DOScale(row, 1.0f, 0.3f));
        s.Insert(I, scale);
        s.Insert(I, Tween::DOLocalMove(row, Vector3::zero(), 0.6f).SetEase(engine::Ease::InOutFlash, 1.75f));
    }
    // Buttons and ad bar, hidden below.
    PrepareButtons();
    Alpha(_views.adBar.get(), 0);

    s.InsertCallback(0.2f, [self = engine::Ref<ContinueUIPanel>(this)] {
        if (self) Show(self->_views.particlesRoot.get(), true);
    });
    s.InsertCallback(0.5f, [] {
        UIManager::Instance().RemovePanel("GameUIPanel");
        UIManager::Instance().RemovePanel("GameForRoundUIPanel");
    });
    s.InsertCallback(I + 0.5f, [self = engine::Ref<ContinueUIPanel>(this)] {
        if (!self) return;
        Show(self->_views.iconRootParent.get(), true);
        // The bar fades in just while no award has been requested. After that ShowGetAward has
        // hidden it, and a fade started here would bring it back under the award panel.
        if (self->_views.coinBarCanvasGroup && self->ShowsCoinBar() && !self->_awardRequested)
            self->Track(Tween::Sequence().Append(Tween::DOFade(self->_views.coinBarCanvasGroup.get(), 1, kFade)));
    });
    if (High() && _views.lightParticles) {
        engine::Ref<engine::UIParticleSystem> light = _views.lightParticles;
        // The particle scale is a plain number, so the tween works through a getter and a setter.
        // Both test the reference, as the particle system may be gone before the tween ends.
        s.Insert(I + 0.7f, Tween::To([light] { return light ? light->scale() : 0.0f; },
                                     [light](float v) {
                                         if (light) light->SetScale(v);
                                     },
                                     kHighLightScale, kFade));
    } else if (!High() && _views.rotateLight) {
        s.Insert(I + 0.7f, Tween::DOScale(_views.rotateLight.get(), kLowLightScale, kFade));
    }
    if (_views.adBar) s.Insert(I + 1.1f, Tween::DOFade(_views.adBar.get(), 1, kFade));
    s.InsertCallback(I + 1.2f, [self = engine::Ref<ContinueUIPanel>(this)] {
        if (!self) return;
        engine::Transform* light = self->High() ? (self->_views.lightParticles ? self->_views.lightParticles->transform() : nullptr)
                                                : (self->_views.rotateLight ? self->_views.rotateLight.get() : nullptr);
        if (light && self->_views.titleRoot) {
            // The light keeps its place on screen while it changes parent, and becomes the first
            // sibling so that it is drawn behind the title. Its growth has ended by now.
            light->SetParent(self->_views.titleRoot.get(), true);
            light->SetAsFirstSibling();
        }
        if (self->_views.fitTitleLayout) self->_views.fitTitleLayout->SetEnabled(false);
    });
    Track(s);

    // Untagged single steps, bound weakly so that they never reach a panel that is gone.
    DelayTaskManager::Instance().DelayToDo(0.6f, engine::Bind(this, &ContinueUIPanel::ReleaseBoard));
    DelayTaskManager::Instance().DelayToDo(I + 1.5f, engine::BindTo(this, [] {
                                               VibrationController::Instance().PlayVibrationComplete();
                                           }));
    // The award panel: the routine waits I + 1.4 s, then 1 s more.
    DelayTaskManager::Instance().DelayToDo(I + AwardAfterTitle(), engine::Bind(this, &ContinueUIPanel::ShowGetAward), this);
}

void ContinueUIPanel::PrepareButtons() {
    Alpha(_views.continueCanvasGroup.get(), 0);
    // The button waits a quarter of the screen height below its resting place at the origin: 1920
    // gives -480. DoNext moves it back to zero.
    if (_views.continueBtn) _views.continueBtn->transform()->SetLocalPosition({0, -float(engine::Screen::height() / 4), 0});
}

void ContinueUIPanel::ReleaseBoard() {
    // The layout groups are switched off before the board is cleared, so that they do not
    // rearrange the frame as things disappear.
    for (auto* layout : {_views.bgLayoutGroup.get(), _views.keepBgLayoutGroup.get(), _views.bottomBgLayoutGroup.get()})
        if (layout) layout->SetEnabled(false);
    if (LevelGameData* level = CurrentLevelGameData()) level->PreClearExitGame();
    for (const char* pool : kBoardPools) ObjectPoolManager::Instance().ClearPool(pool);
}

engine::GameObject* ContinueUIPanel::MakeTextWidget(engine::Transform* parent) {
    // Null when the template could not be loaded. Callers then leave the title without text, and
    // the rest of the panel carries on.
    return _textAnimTemplate ? _textAnimTemplate->Instantiate(parent, false) : nullptr;
}

void ContinueUIPanel::BuildTitleLetters() {
    engine::RectTransform* row = _views.fitTitle.get();
    _letters.clear();
    const bool longScreen = UIRoot::IsLongScreen();
    for (const std::string& piece : continue_rules::Utf16Pieces(_title)) {
        engine::GameObject* widget = MakeTextWidget(row);
        // A failed widget means the template is unusable, so further pieces would fail as well.
        // The next-frame step is still scheduled and copes with an empty list.
        if (!widget) break;
        if (LocalizationText* text = TextRootOf(widget)) text->SetText(piece, false);
        FitWidth(widget);
        if (engine::Transform* root = widget->transform()->Find("Text_Root"))
            if (auto* group = root->gameObject()->GetComponent<engine::CanvasGroup>()) group->SetAlpha(0);
        if (longScreen) LongScreenSize(widget, kLongScreenLetter);
        _letters.emplace_back(dynamic_cast<engine::RectTransform*>(widget->transform()));
    }
    if (_views.fitTitleLayout) {
        // Let the layout size the widgets once, then place them by hand.
        _views.fitTitleLayout->SetEnabled(true);
    }
    // The widths are read a frame later, after the layout has had a chance to run. Reading them
    // here could give sizes from before the new texts were measured.
    DelayTaskManager::Instance().DoNextFrame(engine::Bind(this, &ContinueUIPanel::FlyLettersIn), this);
}

void ContinueUIPanel::FlyLettersIn() {
    // The layout has to be off before the letters are placed, or it would put them back in its own
    // row and undo the movement.
    if (_views.fitTitleLayout) _views.fitTitleLayout->SetEnabled(false);
    Alpha(_views.fitTitleGroup.get(), 1);
    float total = 0;
    for (const auto& l : _letters)
        if (l) total += l->rect().width;
    // The row is centred on zero by starting at minus half the total width. Widths of 40, 60 and
    // 50 total 150, so x starts at -75 and the letters are centred at -55, -5 and 50.
    float x = -total / 2;
    int k = 0;
    for (const auto& l : _letters) {
        engine::RectTransform* letter = l.get();
        if (!letter) continue;
        const float w = letter->rect().width;
        letter->SetLocalPosition({x + w / 2, kLetterStartY, 0});
        // Each letter waits 0.04 s longer than the one before: 0, 0.04, 0.08 and so on. Since k
        // grows just for letters that still exist, a lost one leaves no gap in the rhythm.
        engine::Sequence s = Tween::Sequence().AppendInterval(float(k) * kLetterStagger);
        engine::Transform* root = letter->Find("Text_Root");
        auto* group = root ? root->gameObject()->GetComponent<engine::CanvasGroup>() : nullptr;
        auto* outline = root ? root->gameObject()->GetComponent<CircleOutline>() : nullptr;
        if (group) s.Append(Tween::DOFade(group, 1, 0.3f).SetEase(engine::Ease::InCirc));
        s.Join(Tween::DOLocalMoveY(letter, 0, 0.5f).SetEase(engine::Ease::OutBack));
        if (outline) {
            // The outline's own colour is read before its alpha is cleared, because it is the
            // target of the animation. Reading it afterwards would leave the outline invisible.
            const engine::Color initial = outline->effectColor();
            engine::Color clear = initial;
            clear.a = 0;
            outline->SetEffectColor(clear);
            s.Join(GameTools::PlayCircleOutlineColorAnim(outline, initial, 0.3f).SetEase(engine::Ease::InCirc));
        }
        Track(s);
        x += w;
        ++k;
    }
}

void ContinueUIPanel::ShowGetAward() {
    // Keeps the award panel from being opened twice. The flag also tells the callback at I + 0.5
    // to leave the coin bar hidden.
    if (_awardRequested) return;
    _awardRequested = true;
    // The award panel brings its own coin bar: this one stays out of sight under it.
    if (engine::CanvasGroup* bar = _views.coinBarCanvasGroup.get()) {
        // A fade may still be running on the bar, and it would overwrite the alpha set on the next
        // line if it were not killed first.
        Tween::Kill(bar);
        Alpha(bar, 0);
    }
    engine::Ref<ContinueUIPanel> self(this);
    // The level data is sent from the completion callback rather than right after the call,
    // because the panel opens asynchronously and has to exist before it can receive the event.
    UIManager::Instance().ShowPanelAsync(kAwardPanel, {}, true, {}, {}, [self](UIPanel*) {
        if (self)
            EventManager::Instance().FireObjectEvent(EventName::FinishLevelInfo, EventObject(self->_levelInfoBaseData));
    });
    if (!High()) Show(_views.particlesRoot.get(), false);
}

// Switches the components, not their objects, so the active states set elsewhere stay untouched.
// High quality ignores the request and keeps rendering.
void ContinueUIPanel::OnTryStopRenderParticles(const bool& render) {
    if (High()) return;
    if (_views.lightParticles) _views.lightParticles->SetEnabled(render);
    if (_views.particlesRoot) _views.particlesRoot->SetEnabled(render);
}

// ---- Combo step ------------------------------------------------------------------------------------

void ContinueUIPanel::OnContinueGoonNextStep(const EventObject&) {
    // The next step is taken once. A second event would destroy the combo title and start another
    // count.
    if (_donextStepOver) return;
    _donextStepOver = true;
    Alpha(_views.coinBarCanvasGroup.get(), 0);
    Analytics("_OnContinueGoonNextStep");
    // With no combo part the big like effect appears and the continue button rises at once. In the
    // other path DoNext is called at the end of the combo sequence.
    if (!_comboPartOn) {
        Show(_views.likeBigParticleTransform.get(), true);
        DoNext();
        return;
    }
    const bool longScreen = UIRoot::IsLongScreen();
    if (engine::RectTransform* row = _views.fitTitle.get()) {
        // Goes from the last child to the first, so the remaining indexes hold whether a destroyed
        // child leaves the row at once or later. The letter list is cleared with them, as its
        // entries now point to objects on their way out.
        for (int i = row->childCount() - 1; i >= 0; --i) engine::Destroy(row->GetChild(i)->gameObject());
        _letters.clear();
        if (_views.fitTitleLayout) _views.fitTitleLayout->SetEnabled(true);
        if (engine::GameObject* widget = MakeTextWidget(row)) {
            _comboTitle = dynamic_cast<engine::RectTransform*>(widget->transform());
            if (LocalizationText* text = TextRootOf(widget)) {
                text->SetKey(kComboTitleKey);
                // A whole phrase: smaller than the entrance's letters.
                text->SetFontSize(kComboTitleFont);
            }
            if (engine::Transform* root = widget->transform()->Find("Text_Root"))
                if (auto* group = root->gameObject()->GetComponent<engine::CanvasGroup>()) group->SetAlpha(1);
            // On a long screen this replaces the font size set above, 104 by 130. FitWidth comes
            // last because the text's preferred width depends on the final font.
            if (longScreen) LongScreenSize(widget, kLongScreenLetter);
            FitWidth(widget);
        }
    }
    if (longScreen && _views.subTitleText) {
        if (auto* rt = dynamic_cast<engine::RectTransform*>(_views.subTitleText->transform())) {
            rt->SetSizeDelta({rt->sizeDelta().x, kLongScreenCounter});
            rt->SetLocalPosition({0, -80, 0});
        }
        _views.subTitleText->SetFontSize(int(kLongScreenCounter));
    }

    const LevelGameSaveData* save = SaveData();
    const int made = save ? save->TotalComoboCount : 0;
    engine::Ref<ContinueUIPanel> self(this);
    engine::Sequence s = Tween::Sequence();
    if (_views.fitTitle) s.Append(Tween::DOLocalMove(_views.fitTitle.get(), {0, 50, 0}, 0.2f));
    if (_views.subTitleCanvasGroup) s.Append(Tween::DOFade(_views.subTitleCanvasGroup.get(), 1, 0.2f));
    // With combos made, the count runs from 0.6 to 1.6 s, the emphasis comes at 2.6 and the
    // closing at 2.8. With none made, the count and ComboEmphasis are left out and the closing
    // comes at 0.6.
    s.AppendInterval(0.2f);
    if (made > 0) {
        // The running value is held in shared storage because getter and setter both need it after
        // this method has returned.
        auto shown = std::make_shared<int>(0);
        s.Append(Tween::To([shown] { return *shown; },
                           [self, shown](int v) {
                               *shown = v;
                               if (self) self->SetCounter(v);
                           },
                           made, 1.0f)
                     .SetEase(engine::Ease::InSine)
                     .OnComplete([] { VibrationController::Instance().PlayVibrationComplete(); }));
        s.AppendInterval(1.0f);
        s.AppendCallback([self] {
            if (self) self->ComboEmphasis();
        });
        s.AppendInterval(0.2f);
    }
    s.AppendCallback([self] {
        if (!self) return;
        self->ComboClosing();
        self->DoNext();
    });
    Track(s);
}

// Plays when the count has finished: the counter swells to 1.2 and back within 0.4 s, the daily
// task learns the number of combos, and the stamp is chosen by whether all of them were made.
void ContinueUIPanel::ComboEmphasis() {
    const LevelGameSaveData* save = SaveData();
    const int made = save ? save->TotalComoboCount : 0, possible = save ? save->MaxComboCount : 0;
    if (High()) Show(_views.subTitleParticle.get(), true);
    if (_views.subTitleText) {
        engine::Transform* t = _views.subTitleText->transform();
        Track(Tween::Sequence().Append(Tween::DOScale(t, 1.2f, 0.2f)).Append(Tween::DOScale(t, 1.0f, 0.2f)));
    }
    PlayCountServices::Instance().dailyTasks().CheckTotalComboCountTask(made);
    if (made == possible) {
        if (_comboTitle)
            if (LocalizationText* text = TextRootOf(_comboTitle->gameObject())) {
                // The new phrase has a different length, so the widget's width is fitted again
                // after the key changes.
                text->SetKey(kAllCombosTitleKey);
                FitWidth(_comboTitle->gameObject());
            }
        Show(_views.finishComboBg.get(), true);
        Show(_views.finishComboCount.get(), AllCombosCrown());
        Show(_views.finishNormalBg.get(), false);
        // The frame stays hidden while the stamp plays. ShowCompleteAnim shows it again at the
        // end, now with the combo background inside.
        Show(_views.finishBg.get(), false);
        ShowCompleteAnim(true, engine::Bind(this, &ContinueUIPanel::ScheduleKingShine));
        UiServices::Instance().PlaySound(kSoundAllCombos);
    } else {
        ShowCompleteAnim(false, {});
    }
    if (_views.downloadCanvasGroup) Track(Tween::Sequence().Append(Tween::DOFade(_views.downloadCanvasGroup.get(), 1, kFade)));
}

void ContinueUIPanel::ScheduleKingShine() {
    PlayKingComboSaoGuang();
    // The method schedules itself again, so the shine repeats for as long as the panel's delayed
    // tasks run. The first round is the stamp's callback, so it does not start before the frame is
    // visible.
    DelayTaskManager::Instance().DelayToDo(kKingShineRepeat, engine::Bind(this, &ContinueUIPanel::ScheduleKingShine), this);
}

void ContinueUIPanel::PlayKingComboSaoGuang() {
    ++_kingShines;
    if (_views.kingComboShinyEffect) _views.kingComboShinyEffect->Play(1.0f);
}

void ContinueUIPanel::ComboClosing() {
    const LevelGameSaveData* save = SaveData();
    // All combos means equal counts in existing save data. Without save data this is false, so the
    // ordinary like effect is chosen.
    const bool all = save && save->TotalComoboCount == save->MaxComboCount;
    if (all && _views.kingLightTransform) {
        engine::RectTransform* light = _views.kingLightTransform.get();
        Show(light, true);
        engine::Vector2 p = light->anchoredPosition();
        // A pad gets a fixed height of 50. A long screen follows the title, so a title root at y =
        // 300 puts the light at 467. Other screens keep the y the light already has.
        if (UIRoot::IsLogicPad())
            p.y = kKingLightPadY;
        else if (UIRoot::IsLongScreen() && _views.titleRoot)
            p.y = _views.titleRoot->anchoredPosition().y + kKingLightAboveTitle;
        light->SetAnchoredPosition(p);
    } else if (!all) {
        Show(_views.likeBigParticleTransform.get(), true);
    }
    if (_views.tipCanvasGroup) Track(Tween::Sequence().Append(Tween::DOFade(_views.tipCanvasGroup.get(), 1, 0.2f)));
}

// ---- Stamp -----------------------------------------------------------------------------------------

void ContinueUIPanel::ShowCompleteAnim(bool comboKing, std::function<void()> callback) {
    engine::RectTransform* finishBg = _views.finishBg.get();
    if (!_stampTemplate) _stampTemplate = engine::AssetStore::Instance().Load<engine::Template>(kStampKey);
    engine::GameObject* stamp =
        _stampTemplate && finishBg ? _stampTemplate->Instantiate(finishBg->parent(), false) : nullptr;
    if (!stamp) {
        LogUtility::LogError(std::string(PanelName()) + ": no " + kStampKey + ", the frame shows without its stamp");
        // Without a stamp the end state is set at once: frame visible, flag set, callback run.
        // Whatever waits for the callback, such as the king's shine, still starts.
        Show(finishBg, true);
        _stampShown = true;
        if (callback) callback();
        return;
    }
    stamp->transform()->SetRotation(finishBg->rotation());
    stamp->transform()->SetLocalScale(Vector3::one() * 0.8f);
    // The stamp has the same parent as the frame, so copying the local position puts it exactly
    // over the frame.
    stamp->transform()->SetLocalPosition(finishBg->localPosition());
    engine::Transform* shown = stamp->transform()->Find(comboKing ? "ani_pieces_stampCombo" : "ani_pieces_stamp");
    engine::Transform* other = stamp->transform()->Find(comboKing ? "ani_pieces_stamp" : "ani_pieces_stampCombo");
    // The template holds both variants, so the unused one is switched off to keep the two from
    // playing together.
    if (other) other->gameObject()->SetActive(false);
    if (shown) {
        shown->gameObject()->SetActive(true);
        if (engine::Transform* t = shown->Find(kStampTextPath))
            if (auto* text = t->gameObject()->GetComponent<LocalizationText>())
                if (_views.finishNormalTotalCount) text->SetText(_views.finishNormalTotalCount->GetText(), false);
    }
    DelayTaskManager::Instance().DelayToDo(kStampSoundDelay, engine::BindTo(this, [] {
                                               UiServices::Instance().PlaySound(kSoundStamp);
                                           }));
    engine::Ref<engine::GameObject> stampRef(stamp);
    // The stamp is held by a reference and tested, since it may have been destroyed before the
    // delay ends. The frame is shown in the same call, so there is no gap between the two.
    DelayTaskManager::Instance().DelayToDo(
        kStampSeconds, engine::BindTo(this, [this, stampRef, callback = std::move(callback)] {
            if (stampRef) engine::Destroy(stampRef.get());
            Show(_views.finishBg.get(), true);
            _stampShown = true;
            if (callback) callback();
        }));
}

// ---- Continue and leave ----------------------------------------------------------------------------

void ContinueUIPanel::DoNext() {
    Analytics("_DoNext");
    engine::Ref<ContinueUIPanel> self(this);
    engine::Sequence s = Tween::Sequence().AppendInterval(0.2f);
    if (_views.continueBtn) {
        // The button rises from the place PrepareButtons gave it and fades in over the same 0.5 s.
        // With the leading pause, the panel stops being busy after 0.7 s; with no button, after
        // 0.2 s.
        s.Append(Tween::DOLocalMove(_views.continueBtn->transform(), Vector3::zero(), 0.5f).SetEase(engine::Ease::OutBack));
        if (_views.continueCanvasGroup) s.Join(Tween::DOFade(_views.continueCanvasGroup.get(), 1, 0.5f));
    }
    s.AppendCallback([self] {
        if (!self) return;
        Show(self->_views.checkGuideBtn.get(), false);
        self->_continueRisen = true;
        self->Analytics("_DoNext end");
    });
    Track(s);
}

void ContinueUIPanel::DoKeyBack(int64_t) {
    // The back key does nothing until DoNext has finished, so the entrance and the award cannot be
    // cut short by it.
    if (busy()) return;
    ClosePanel();
}

void ContinueUIPanel::ClosePanel() {
    if (_closing) return;  // one way home, however often the button and the back key fire
    _closing = true;
    // The session is cleared in the callback, after ExitGame has reported back. The lambda
    // captures nothing from the panel, so it can run even when the panel is already gone.
    LevelSession::Instance().ExitGame([] {
        LevelSession::Instance().Clear();
        UIManager::Instance().RemovePanel("DoubleBtnAlertUIPanel");
    });
}

void ContinueUIPanel::OnContinueShowAll(const EventObject&) {
    if (IUIEffect* effect = UIEffectFactory::GetUIEffect(this, UIStyle::Popup)) effect->Show(this, {}, 1.0f);
}

void ContinueUIPanel::OnAdventureRemoveContinuePanel(const EventObject&) {
    // Shares the flag with ClosePanel, so whichever comes first leaves the level and the other
    // does nothing. Unlike ClosePanel it does not remove the alert panel.
    if (_closing) return;
    _closing = true;
    LevelSession::Instance().ExitGame([] { LevelSession::Instance().Clear(); });
}

void ContinueUIPanel::OnSaveImageClick() {
    engine::Ref<ContinueUIPanel> self(this);
    UIManager::Instance().ShowPanelAsync(kSaveImagePanel, {}, true, {}, {}, [self](UIPanel*) {
        if (!self) return;
        // The data is gathered when the save panel has opened, not at the click, so it reflects
        // the level at that moment. With no descriptor the ID is 0, and with no current level the
        // texture stays unset.
        SaveImageData data;
        data.LevelId = self->_levelInfoBaseData ? self->_levelInfoBaseData->ID : 0;
        if (LevelGameData* level = CurrentLevelGameData()) data.Texture = level->GameTexture;
        EventManager::Instance().FireValueEvent<SaveImageData>(EventName::NotifySaveImage, data);
    });
}

}  // namespace tessavel
