/*
 * Runs the three stage dialogs from opening to answer: it takes in the opener's event, wires the
 * buttons, plays the opening effects and reports back at the end. Two of the panels listen for
 * their event from OnEnable on, and their Start uses what the handler stored, so the event belongs
 * between the two. Closing only asks UIManager to remove the panel. The callbacks go out from
 * OnDestroy, so an opener hears back when the dialog is being destroyed, not at the tap.
 */
#include "progression/CompAllLevelNotices.h"

#include "framework/DelayTaskManager.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "framework/ui/UiServices.h"

namespace tessavel {

namespace {

using engine::Tween;
using engine::Vector3;

constexpr const char* kPopUpSound = "SoundCommon/PopUp";
constexpr float kCloseButtonMove = 0.5f;

// The templates give each of these buttons a holder node of its own, and the holder is what gets
// switched. A missing button or parent is skipped.
void ShowParent(engine::Component* c, bool on) {
    if (c && c->transform()->parent()) c->transform()->parent()->gameObject()->SetActive(on);
}

// After 0.5 s the close button goes to its place beside the card's corner.
void PlaceCloseButtonLater(engine::Behaviour* owner, engine::Ref<engine::Button> close,
                           engine::Ref<engine::RectTransform> target) {
    // Both references are tested again when the delay ends, since the dialog may have been closed
    // by then. The world position is copied, so the two nodes need not share a parent.
    DelayTaskManager::Instance().DelayToDo(kCloseButtonMove, engine::BindTo(owner, [close, target] {
                                               if (close && target) close->transform()->SetPosition(target->position());
                                           }), owner);
}

}  // namespace

// ---- New content -------------------------------------------------------------------------------------

void CompAllLevelGamePlayNewContentUIPanel::OnEnable() {
    UIPanel::OnEnable();
    EventManager::Instance().RegisterEvent(EventName::CompNewContnetProgressState, this,
                                           &CompAllLevelGamePlayNewContentUIPanel::OnCompNewContnetProgressState);
}

void CompAllLevelGamePlayNewContentUIPanel::OnDisable() {
    // Unregistering mirrors OnEnable and must name the same event and method.
    EventManager::Instance().UnRegisterEvent(EventName::CompNewContnetProgressState, this,
                                             &CompAllLevelGamePlayNewContentUIPanel::OnCompNewContnetProgressState);
    UIPanel::OnDisable();
}

void CompAllLevelGamePlayNewContentUIPanel::OnCompNewContnetProgressState(const bool& haveProgress) {
    // The value is kept as well as shown, because Start chooses the frame picture by it. With true
    // the text key is 2000047 and the pair of buttons shows; with false it is 2000046 and the
    // single confirm button.
    _haveProgress = haveProgress;
    if (_v.tipText) _v.tipText->SetKey(haveProgress ? kProgressKey : kNoProgressKey);
    ShowParent(_v.confirmBtn.get(), !haveProgress);
    ShowParent(_v.giveUpBtn.get(), haveProgress);
    ShowParent(_v.continueBtn.get(), haveProgress);
}

void CompAllLevelGamePlayNewContentUIPanel::Start() {
    UIPanel::Start();
    if (_v.closeBtn) AddButtonClick(_v.closeBtn.get(), [this] { ClosePanel(false); });
    if (_v.giveUpBtn) AddButtonClick(_v.giveUpBtn.get(), [this] { ClosePanel(false); });
    if (_v.confirmBtn) AddButtonClick(_v.confirmBtn.get(), [this] { ClosePanel(true); });
    if (_v.continueBtn) AddButtonClick(_v.continueBtn.get(), [this] { ClosePanel(true); });
    // Gives back a handle that is already held before the next line overwrites it; OnDestroy
    // releases the last one.
    GameTools::ReleaseSprite(_bgHandle);
    const char* frame = _haveProgress ? kFrameProgress : kFrameNoProgress;
    _bgHandle = GameTools::GetSprite(frame);
    const auto& asset = _bgHandle.IsValid() ? _bgHandle.Result() : nullptr;
    // The handle yields a general asset, so the cast gives null for anything but a sprite. In that
    // case a warning is logged, the card keeps its plain fill and the dialog still works.
    auto* sprite = asset ? dynamic_cast<engine::Sprite*>(asset->object()) : nullptr;
    if (!sprite) LogUtility::LogWarning(std::string("missing sprite ") + frame);
    if (_v.bgImage && sprite) _v.bgImage->SetSprite(sprite);
    PlaceCloseButtonLater(this, _v.closeBtn, _v.closePositionTarget);
    UiServices::Instance().PlaySound(kPopUpSound);
}

void CompAllLevelGamePlayNewContentUIPanel::DoKeyBack(int64_t) { ClosePanel(false); }

void CompAllLevelGamePlayNewContentUIPanel::ClosePanel(bool confirm) {
    // The first answer counts: a second tap during the closing effect changes nothing.
    if (_closing) return;
    _closing = true;
    _confirm = confirm;
    // _confirm is set before the removal because OnDestroy reads it. It starts as false, so a
    // panel removed without an answer reports a refusal.
    UIManager::Instance().RemovePanel(kPanelName);
}

void CompAllLevelGamePlayNewContentUIPanel::OnDestroy() {
    GameTools::ReleaseSprite(_bgHandle);
    // The callback is moved out and the member cleared before the call, so it can run only once,
    // even if it reaches back into this panel. It runs before the base class's OnDestroy.
    BoolAction answer = std::move(BoolCloseCallback);
    BoolCloseCallback = nullptr;
    if (answer) answer(_confirm);
    UIPanel::OnDestroy();
}

// ---- Stage mode open ---------------------------------------------------------------------------------

void CompAllLevelGamePlayOpenUIPanel::Start() {
    UIPanel::Start();
    if (_v.closeBtn) AddButtonClick(_v.closeBtn.get(), [this] { ClosePanel(); });
    if (_v.confirmBtn) AddButtonClick(_v.confirmBtn.get(), [this] { ClosePanel(); });
    // On the pad layout the sparkles move outwards and down: the left node by {-0.5, -0.5}, the
    // right one by {0.5, -0.5}, in local units.
    if (UIRoot::IsLogicPad()) {
        for (auto [rt, dx] : {std::pair{_v.particlesLeft.get(), -0.5f}, std::pair{_v.particlesRight.get(), 0.5f}})
            if (rt) rt->SetLocalPosition(rt->localPosition() + Vector3(dx, -0.5f, 0));
    }
    if (_v.confirmBtn) {
        // The returned data is needed again to stop the pulse, and _pulsing records that there is
        // one to stop.
        _bubbleAnimData = GameTools::PlayBubbleAnim(_v.confirmBtn->transform(), 1.0f, -1, false, 1.0f);
        _pulsing = true;
    }
    PlaceCloseButtonLater(this, _v.closeBtn, _v.closePositionTarget);
    UiServices::Instance().PlaySound(kPopUpSound);
}

void CompAllLevelGamePlayOpenUIPanel::DoKeyBack(int64_t) { ClosePanel(); }

void CompAllLevelGamePlayOpenUIPanel::ClosePanel() { UIManager::Instance().RemovePanel(kPanelName); }

void CompAllLevelGamePlayOpenUIPanel::OnDestroy() {
    // The pulse is stopped before the callback runs. The button is tested because it may already
    // be gone during destruction.
    if (_pulsing && _v.confirmBtn) GameTools::StopBubbleAnim(_v.confirmBtn->transform(), _bubbleAnimData, 1.0f);
    _pulsing = false;
    Action done = std::move(CloseCallback);
    CloseCallback = nullptr;
    if (done) done();
    UIPanel::OnDestroy();
}

// ---- Completed level ---------------------------------------------------------------------------------

void CompShowCompleteLevelUIPanel::OnEnable() {
    UIPanel::OnEnable();
    EventManager::Instance().RegisterEvent(EventName::CompShowCompleteLevelWithId, this,
                                           &CompShowCompleteLevelUIPanel::OnCompShowCompleteLevelWithId);
}

void CompShowCompleteLevelUIPanel::OnDisable() {
    EventManager::Instance().UnRegisterEvent(EventName::CompShowCompleteLevelWithId, this,
                                             &CompShowCompleteLevelUIPanel::OnCompShowCompleteLevelWithId);
    UIPanel::OnDisable();
}

// The cell is held as a plain Behaviour and asked for the interface here. The result is null when
// the reference is empty or the behaviour does not implement it, so callers test it.
IStageLevelCell* CompShowCompleteLevelUIPanel::Cell() const { return dynamic_cast<IStageLevelCell*>(_v.cellBehaviour.get()); }

void CompShowCompleteLevelUIPanel::OnCompShowCompleteLevelWithId(const CompShowCompleteLevelData& data) {
    // The id is stored before the cell is tested, as Start hands it to the cell later.
    _levelId = data.LevelId;
    engine::RectTransform* item = _v.compSubItem.get();
    if (!item) return;
    engine::Transform* parent = item->parent();
    // The event carries a world position, while the enlargement tweens the local one, so the point
    // is converted into the parent's space. Scale one makes the growth start at the cell's normal
    // size.
    item->SetLocalPosition(parent ? parent->InverseTransformPoint(data.Position) : data.Position);
    item->SetLocalScale(Vector3::one());
}

void CompShowCompleteLevelUIPanel::Start() {
    UIPanel::Start();
    if (_v.continueBtn) AddButtonClick(_v.continueBtn.get(), [this] { Close(); });
    if (IStageLevelCell* cell = Cell()) {
        cell->SetLevelId(0, _levelId);
        cell->ForbidTouch();
    }
    UiServices::Instance().PlaySound(kPopUpSound);
    for (engine::CanvasGroup* g : {_v.lineCanvasGroup.get(), _v.textCanvasGroup.get()})
        if (g) g->SetAlpha(0);
    engine::RectTransform* item = _v.compSubItem.get();
    // Without a cell there is no enlargement whose end would set _canClose, so closing is allowed
    // at once; otherwise the dialog could not be left.
    if (!item) {
        _canClose = true;
        return;
    }
    // The completion step holds this reference instead of a bare this, and does nothing if the
    // panel is gone when the tween ends.
    engine::Ref<CompShowCompleteLevelUIPanel> self(this);
    // Join runs the scaling alongside the move, both 0.5 s long. The completion step hangs on the
    // scaling: it fades in the line and caption, starts the cell's loop and only then allows
    // closing.
    _enlarge = Tween::Sequence()
                   .Append(Tween::DOLocalMove(item, {-6, 93, 0}, kEnlargeSeconds))
                   .Join(Tween::DOScale(item, kEnlargedScale, kEnlargeSeconds).OnComplete([self] {
                       if (!self) return;
                       for (engine::CanvasGroup* g : {self->_v.lineCanvasGroup.get(), self->_v.textCanvasGroup.get()})
                           if (g) Tween::DOFade(g, 1, kFadeSeconds);
                       if (IStageLevelCell* cell = self->Cell()) cell->PlayLoopSaoGuang();
                       self->_canClose = true;
                   }));
}

// The button and the back key both test _canClose; ClosePanel itself does not, so a direct call
// closes even during the enlargement.
void CompShowCompleteLevelUIPanel::Close() {
    if (_canClose) ClosePanel();
}

void CompShowCompleteLevelUIPanel::DoKeyBack(int64_t) {
    if (_canClose) ClosePanel();
}

void CompShowCompleteLevelUIPanel::ClosePanel() { UIManager::Instance().RemovePanel(kPanelName); }

void CompShowCompleteLevelUIPanel::OnDestroy() {
    // The sequence is killed first, so its completion step cannot start new fades. The fades are
    // separate tweens outside the sequence and have to be killed through their groups.
    _enlarge.Kill();
    for (engine::CanvasGroup* g : {_v.lineCanvasGroup.get(), _v.textCanvasGroup.get()})
        if (g) Tween::Kill(g);
    UIPanel::OnDestroy();
}

}  // namespace tessavel
