/*
 * Keeps the player's rating record and runs the dialog that asks for a rating. The functions in
 * the Evaluation namespace read and change the record inside the user data. The panel needs Assign
 * before Start; Start binds the buttons and begins an opening animation during which input is
 * ignored. From then on UpdateShow redraws the dialog from two values, the selected star and
 * whether the animation is running, so code that changes either must call it afterwards. OnRate
 * acts on the choice and ends in Close, which removes the panel.
 */
#include "gameui/shell/Evaluation.h"

#include "gamedata/services/DeviceTools.h"
#include "gameui/shell/AppUiServices.h"
#include "engine/core/GameObject.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/NetClock.h"
#include "framework/TimeUtility.h"
#include "framework/assets/ShaderManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UiServices.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

namespace Evaluation {

namespace {
// CanShow and RecordShowTime both go through this value, so the stored time and the one it is
// checked against are made the same way.
int64_t TodayStart() {
    return TimeUtility::GetTargetStartTimeStamp(NetClock::Instance().Now());
}
}  // namespace

// Returns null while there is no user data, so callers must check. The record is created on first
// use with automatic showing allowed; creating it does not save it. The pointer leads into the
// user data and must not be held beyond it.
EvaluationData* Record() {
    auto& user = GameDataManager::Instance().UserData;
    if (!user) return nullptr;
    if (!user->EvaluationData) {
        user->EvaluationData.emplace();
        user->EvaluationData->CanAutoShow = true;
    }
    return &*user->EvaluationData;
}

bool CanShow() {
    const EvaluationData* rating = Record();
    return rating && rating->CanShow(TodayStart());
}

void RecordShowTime() {
    EvaluationData* rating = Record();
    if (!rating) return;
    rating->LastShowLoginTime = TodayStart();
    GameDataManager::Instance().SaveUserData(false);
}

void SetCanShow(bool canAutoShow) {
    EvaluationData* rating = Record();
    if (!rating) return;
    rating->CanAutoShow = canAutoShow;
    GameDataManager::Instance().SaveUserData(false);
}

}  // namespace Evaluation

namespace {
constexpr const char* kGreyShader = "ImageGrey";
constexpr const char* kPopUpSound = "SoundCommon/PopUp";
}  // namespace

void EvaluationUIPanel::Assign(engine::Button* close, engine::Image* face,
                               std::array<ToggleBtn*, MaxStar> stars, engine::Button* rate,
                               std::array<engine::Image*, 3> rateIcons, engine::SkeletonGraphic* hand,
                               std::array<engine::Sprite*, MaxStar> faces) {
    _closeBtn = close;
    _emogi = face;
    // Stars and faces are paired by index: entry 0 belongs to a rating of 1.
    for (int i = 0; i < MaxStar; ++i) {
        _toggleButtons[i] = stars[i];
        _sprites[i] = faces[i];
    }
    _rateBtn = rate;
    _rateIcon1 = rateIcons[0];
    _rateIcon2 = rateIcons[1];
    _rateIcon3 = rateIcons[2];
    _skeletonGraphic = hand;
}

void EvaluationUIPanel::OnEnable() {
    UIPanel::OnEnable();
    EventManager::Instance().RegisterEvent(EventName::EvaluationCanSendEmail, this,
                                           &EvaluationUIPanel::OnEvaluationCanSendEmail);
}

void EvaluationUIPanel::OnDisable() {
    EventManager::Instance().UnRegisterEvent(EventName::EvaluationCanSendEmail, this,
                                             &EvaluationUIPanel::OnEvaluationCanSendEmail);
    UIPanel::OnDisable();
}

// Just remembers that mail is possible; OnRate reads the flag later.
void EvaluationUIPanel::OnEvaluationCanSendEmail(const EventObject&) {
    _canSendEmail = true;
}

void EvaluationUIPanel::Start() {
    // The callbacks can outlive the panel, so they hold a Ref and test it before use.
    engine::Ref<EvaluationUIPanel> self(this);
    AddButtonClick(_closeBtn.get(), [self] {
        if (self) self->Close();
    });
    AddButtonClick(_rateBtn.get(), [self] {
        if (self) self->OnRate();
    });
    // The star's number travels as an int inside std::any. The callback casts to exactly int, so
    // another type here would make the cast throw.
    for (int i = 0; i < MaxStar; ++i)
        if (ToggleBtn* toggle = _toggleButtons[i].get())
            toggle->SetCallback(
                [self](bool, const std::any& data) {
                    if (self) self->OnStar(std::any_cast<int>(data));
                },
                {}, i + 1);
    // Both values must be set before UpdateShow reads them. The dialog thus opens with the full
    // row lit and the buttons disabled.
    _inAnim = true;
    _selectStar = MaxStar;
    UpdateShow();
    StartOpenAnim();
    UiServices::Instance().PlaySound(kPopUpSound, false);
}

// The range check keeps the selection between 1 and MaxStar, which UpdateShow needs because it
// uses the value less one as an index.
void EvaluationUIPanel::OnStar(int n) {
    if (_inAnim || n < 1 || n > MaxStar) return;
    _selectStar = n;
    UpdateShow();
}

// Any rating ends the automatic showing. A full score leads to the store review; a lower one opens
// a mail only if the event said mail can be sent, and otherwise just closes.
void EvaluationUIPanel::OnRate() {
    if (_inAnim || _closed) return;
    Evaluation::SetCanShow(false);
    if (_selectStar == MaxStar)
        AppUiServices::Instance().review().Review();
    else if (_canSendEmail)
        GameTools::SendAppEmail();
    Close();
}

void EvaluationUIPanel::Close() {
    if (_inAnim || _closed) return;
    // Set before the callback runs, so a callback that calls Close again returns at once. The
    // callback is also moved out and cleared first, so it runs once.
    _closed = true;
    if (auto callback = std::move(CloseCallback)) {
        CloseCallback = nullptr;
        callback();
    }
    UIManager::Instance().RemovePanel(kPanelName, {}, true);
}

bool EvaluationUIPanel::rateGrey() const {
    engine::Graphic* graphic = _rateBtn ? _rateBtn->targetGraphic() : nullptr;
    return graphic && graphic->material().effect == engine::MaterialEffect::Grey;
}

void EvaluationUIPanel::UpdateShow() {
    // With 3 selected, stars 1 to 3 are lit and the face is _sprites[2].
    for (int k = 1; k <= MaxStar; ++k)
        if (ToggleBtn* toggle = _toggleButtons[k - 1].get()) {
            toggle->SetSelected(k <= _selectStar, false);
            toggle->SetInteractable(!_inAnim);
        }
    if (_emogi) _emogi->SetSprite(_sprites[_selectStar - 1].get());
    if (_rateBtn) {
        _rateBtn->SetInteractable(!_inAnim);
        if (auto* image = dynamic_cast<engine::Image*>(_rateBtn->targetGraphic())) {
            if (_inAnim) {
                // Built on first need and reused, since this runs on each step of the animation.
                // If the shader is not there, the built-in grey effect takes its place.
                if (!_greyMaterial) {
                    _greyMaterial.emplace();
                    if (auto shader = ShaderManager::Instance().GetShader(kGreyShader))
                        *_greyMaterial = shader->material();
                    else
                        _greyMaterial->effect = engine::MaterialEffect::Grey;
                    _greyMaterial->SetFloat("_Grey", 1.0f);
                }
                image->SetMaterial(*_greyMaterial);
            } else {
                image->SetMaterial(engine::Material{});
            }
        }
    }
    // The running bubble animation is stopped before a new one may start; otherwise repeated calls
    // would stack them on the button.
    if (_rateBtn) GameTools::StopBubbleAnim(_rateBtn->transform(), _bubbleAnimData, 1.0f);
    _bubbleAnimData = {};
    if (_rateIcon1) _rateIcon1->gameObject()->SetActive(_inAnim);
    if (_rateIcon2) _rateIcon2->gameObject()->SetActive(!_inAnim && _selectStar < MaxStar);
    if (_rateIcon3) _rateIcon3->gameObject()->SetActive(!_inAnim && _selectStar == MaxStar);
    if (_selectStar == MaxStar && !_inAnim && _rateBtn)
        _bubbleAnimData = GameTools::PlayBubbleAnim(_rateBtn->transform(), 1.0f, -1, false, 1.0f);
}

void EvaluationUIPanel::StartOpenAnim() {
    StartCoroutine(OpenAnim());
}

engine::Routine EvaluationUIPanel::OpenAnim() {
    co_await engine::Wait::Seconds(kOpenDelay);
    engine::Ref<EvaluationUIPanel> self(this);
    if (_skeletonGraphic && _toggleButtons[0] && _toggleButtons[MaxStar - 1]) {
        engine::Transform* hand = _skeletonGraphic->transform();
        const float first = _toggleButtons[0]->transform()->localPosition().x;
        const float last = _toggleButtons[MaxStar - 1]->transform()->localPosition().x;
        // The hand's path to the first star and on to the last runs alongside the star sequence
        // below, not before it.
        _firstSequence = engine::Tween::Sequence();
        _firstSequence.Append(engine::Tween::DOLocalMoveX(hand, first, kHandMove))
            .Append(engine::Tween::DOLocalMoveX(hand, last, kHandMove))
            .SetTarget(this);
    }
    // Makes a callback that shifts the selection by delta, clamped so that it stays a valid star.
    auto step = [self](int delta) {
        return [self, delta] {
            if (!self) return;
            self->_selectStar = std::clamp(self->_selectStar + delta, 1, MaxStar);
            self->UpdateShow();
        };
    };
    _secondSequence = engine::Tween::Sequence();
    // From 5 the first step goes to 4 at once; the loop then gives 3, 2, 1 and back up 2, 3, 4, 5,
    // one step per interval.
    _secondSequence.AppendCallback(step(-1));
    for (int delta : {-1, -1, -1, +1, +1, +1, +1})
        _secondSequence.AppendInterval(kStarStep).AppendCallback(step(delta));
    _secondSequence.AppendInterval(0.5f)
        .AppendCallback([self] {
            if (self && self->_skeletonGraphic) {
                self->_skeletonGraphic->AnimationState().SetAnimation(0, "03", false);
                self->_skeletonGraphic->AnimationState().AddAnimation(0, "01", true, 0);
            }
        })
        .AppendInterval(0.6f)
        .AppendCallback([self] {
            if (!self) return;
            // Input opens here, at the end of the sequence; the redraw removes the grey and
            // enables the buttons.
            self->_inAnim = false;
            self->UpdateShow();
        })
        .SetTarget(this);
}

// The sequences are killed so that they do not go on moving the hand of a destroyed panel.
void EvaluationUIPanel::OnDestroy() {
    if (_rateBtn) GameTools::StopBubbleAnim(_rateBtn->transform(), _bubbleAnimData, 1.0f);
    _firstSequence.Kill();
    _secondSequence.Kill();
    _greyMaterial.reset();
    ShaderManager::Instance().UnlockShader(kGreyShader);
    UIPanel::OnDestroy();
}

}  // namespace tessavel
