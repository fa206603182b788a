/*
 * Runs the panels that open over the merge board: a how-to sheet, a forced guide with spotlight
 * and hand, and two bubble dialogs on a common base. Each looks up its layout, step or dressing by
 * theme id, and the sheet and the dialogs close themselves when the theme has none. The guide and
 * the dialogs get their data through events they listen to between OnEnable and OnDisable. The
 * _closing flag keeps a panel from asking for its removal twice. CloseCallback differs: the sheet
 * and the guide run it when destroyed, the dialogs only on a confirmation.
 */
#include "events/loop_merge/ui/NewMergeBoardPanels.h"

#include <utility>

#include "base/data/ItemType.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransformUtility.h"
#include "events/loop_merge/LoopActivityManager.h"
#include "events/loop_merge/NewMergeManager.h"
#include "events/loop_merge/ui/NewMergeTitleEffects.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/assets/AssetTypeOf.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "framework/ui/UiServices.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/records/UserData.h"

namespace tessavel {

namespace {

constexpr const char* kPictureFolder = "Assets/Textures/Texture/NewMerge/";
constexpr const char* kPopUpSound = "SoundCommon/PopUp";
// The petals' place over the title, in the title's parent.
constexpr float kFlowerY = 672.0f;

int ThemeId() {
    return LoopActivityManager::Instance().GetThemeId();
}

// Turns a layout id into an index of the four-entry arrays: 20002 gives 2, while 20004 gives -1,
// which equals no index in the loops that compare against it.
int Slot(int layout) {
    return layout >= 20000 && layout <= 20003 ? layout - 20000 : -1;
}

// Searching backwards from position 0 tests only the start of the key. "20001/Bg" gets the picture
// folder in front, a key that already begins with "Assets/" stays as it is.
std::string FullKey(const std::string& key) {
    return key.rfind("Assets/", 0) == 0 ? key : kPictureFolder + key;
}

}  // namespace

// Returns null for an empty name, a missing asset or one that is not a sprite; callers then leave
// the picture already on the image. Each success adds its own entry, even for a picture kept
// before, so loads and releases stay paired.
engine::Sprite* NewMergeSpriteHandles::Keep(const std::string& relative) {
    if (relative.empty()) return nullptr;
    const std::string key = FullKey(relative);
    auto asset = engine::AssetStore::Instance().Load(key, AssetTypeOf<engine::Sprite>::type);
    auto* sprite = asset ? dynamic_cast<engine::Sprite*>(asset->object()) : nullptr;
    if (!sprite) {
        LogUtility::LogWarning("merge panels: missing picture " + key);
        // An asset that loaded but is no sprite never enters handles_, so ReleaseAll would not see
        // it and its load is given back here.
        if (asset) engine::AssetStore::Instance().Release(key, AssetTypeOf<engine::Sprite>::type);
        return nullptr;
    }
    handles_.emplace_back(key, std::move(asset));
    return sprite;
}

// Gives back one load for each entry and empties the list, so a second call releases nothing.
// Sprites handed out by Keep are no longer held after this.
void NewMergeSpriteHandles::ReleaseAll() {
    engine::AssetStore& store = engine::AssetStore::Instance();
    for (auto& [key, asset] : handles_) store.Release(key, AssetTypeOf<engine::Sprite>::type);
    handles_.clear();
}

// ---- How-to sheet ---------------------------------------------------------------------------------

void NewMergeTipView::VisitFields(engine::FieldVisitor& v) {
    UIPanel::VisitFields(v);
    // Field names are put together from the layout id and a step number counted from 1: l = 2 and
    // i = 0 give "step1_20002". They must match the names the panel's data uses.
    for (int l = 0; l < 4; ++l) {
        const std::string n = std::to_string(20000 + l);
        LayoutRefs& r = _layouts[size_t(l)];
        v.Field("_content_" + n, r.content);
        for (int i = 0; i < 4; ++i) {
            const std::string k = std::to_string(i + 1);
            v.Field("step" + k + "_" + n, r.steps[size_t(i)]);
            v.Field("step" + k + "Image_" + n, r.stepImages[size_t(i)]);
            v.Field("desc" + k + "_" + n, r.descs[size_t(i)]);
            // Four steps have only three arrows, so the last round of the loop names none.
            if (i < 3) v.Field("arrow" + k + "_" + n, r.arrows[size_t(i)]);
        }
    }
    v.Field("_tip", _tip);
    v.Field("_maskBtn", _maskBtn);
}

void NewMergeTipView::Start() {
    UIPanel::Start();
    if (_maskBtn) AddButtonClick(_maskBtn.get(), [this] { ClosePanel(); });
    const int theme = ThemeId();
    const std::optional<newmergetip::Layout> layout = newmergetip::LayoutFor(theme);
    // Shows one layout's content and hides the others. Without a layout the condition is false for
    // all four, so nothing is left showing while the panel closes.
    for (int l = 0; l < 4; ++l)
        if (_layouts[size_t(l)].content)
            _layouts[size_t(l)].content->gameObject()->SetActive(layout && Slot(layout->layout) == l);
    if (!layout) {
        LogUtility::LogWarning("NewMergeTipView: no layout for theme " + std::to_string(theme));
        ClosePanel();
        return;
    }
    _layout = layout->layout;
    // PlayEntrance reads its nodes through this pointer, so it must be set before that call.
    _chosen = &_layouts[size_t(Slot(layout->layout))];
    // The title is taken to be the content's first child, and its text changes only when the table
    // names a key.
    if (_chosen->content && layout->titleKey && _chosen->content->childCount() > 0)
        if (auto* title = _chosen->content->GetChild(0)->gameObject()->GetComponent<LocalizationText>())
            title->SetKey(layout->titleKey);
    for (int i = 0; i < layout->steps; ++i)
        if (engine::Image* image = _chosen->stepImages[size_t(i)].get())
            if (engine::Sprite* s = _sprites.Keep(layout->images[size_t(i)])) image->SetSprite(s);
    // A size of 0 means no override and leaves the text sizes alone. Only the first three
    // descriptions are resized.
    if (const int size = newmergetip::DescriptionFontSize(theme, LocalizationManager::Instance().SystemLanguage(),
                                                          UIRoot::IsLongScreen()))
        for (int i = 0; i < 3; ++i)
            if (LocalizationText* d = _chosen->descs[size_t(i)].get()) d->SetFontSize(size);
    PlayEntrance(*layout);
    // The mask is the way to close the sheet, so it stays dead until the tip line has faded in.
    // Without a tip there is no fade to wait for, and it comes back at once below.
    if (_maskBtn) _maskBtn->SetInteractable(false);
    if (_tip) {
        _tip->SetAlpha(0);
        // The fade's callback holds a reference of its own and tests it, since the button may be
        // gone by the time the fade ends.
        engine::Ref<engine::Button> mask = _maskBtn;
        engine::Tween::DOFade(_tip.get(), 1.0f, newmergetip::kTipFadeSeconds)
            .SetDelay(newmergetip::kTipFadeDelay)
            .SetLink(gameObject())
            .OnComplete([mask] {
                if (mask) mask->SetInteractable(true);
            });
    } else if (_maskBtn) {
        _maskBtn->SetInteractable(true);
    }
}

// Every element starts at scale zero and springs to its size after its own delay. The delays set
// the order on screen, not the order of the calls below.
void NewMergeTipView::PlayEntrance(const newmergetip::Layout& layout) {
    using newmergetip::Element;
    const LayoutRefs& r = *_chosen;
    // Used only while this method runs, so layout can be held by reference; the tweens are given
    // plain numbers.
    auto play = [this, &layout](engine::Transform* t, Element e, bool mirrored = false) {
        if (!t) return;
        const newmergetip::Entrance in = newmergetip::EntranceOf(e, layout);
        t->SetLocalScale({0, 0, 0});
        // Mirrored turns the element upside down by negating y alone: a scale of 1 ends at (1, -1,
        // 1).
        const engine::Vector3 to{in.scale, mirrored ? -in.scale : in.scale, in.scale};
        engine::Tween::DOScale(t, to, in.seconds).SetDelay(in.delay).SetEase(engine::Ease::OutBack).SetLink(gameObject());
        // Alpha is set to 0 only when a fade follows; an element without a fade time or a
        // CanvasGroup would otherwise stay invisible.
        if (in.fadeSeconds > 0)
            if (auto* group = t->gameObject()->GetComponent<engine::CanvasGroup>()) {
                group->SetAlpha(0);
                engine::Tween::DOFade(group, 1.0f, in.fadeSeconds).SetDelay(in.fadeDelay).SetLink(gameObject());
            }
    };
    play(r.steps[0].get(), Element::Step1);
    play(r.descs[0] ? r.descs[0]->transform() : nullptr, Element::Desc1);
    play(r.arrows[0].get(), Element::Arrow1);
    play(r.steps[1].get(), Element::Step2);
    play(r.descs[1] ? r.descs[1]->transform() : nullptr, Element::Desc2);
    play(r.arrows[1].get(), Element::Arrow2);
    play(r.steps[2].get(), Element::Step3);
    play(r.descs[2] ? r.descs[2]->transform() : nullptr, Element::Desc3);
    // The fourth step, its description and the third arrow only where the layout has them.
    play(r.arrows[2].get(), Element::Arrow3, true);
    // Where a layout has no such node the pointer is null and play returns at once.
    play(r.descs[3] ? r.descs[3]->transform() : nullptr, Element::Desc4);
    play(r.steps[3].get(), Element::Step4);
}

void NewMergeTipView::ClosePanel() {
    if (_closing) return;
    _closing = true;
    UIManager::Instance().RemovePanel(kPanelName);
}

void NewMergeTipView::OnDestroy() {
    _sprites.ReleaseAll();
    // Called here rather than in ClosePanel, so the opener also hears of a sheet that was removed
    // some other way.
    if (auto close = std::move(CloseCallback)) close();
    UIPanel::OnDestroy();
}

// ---- Forced guide ---------------------------------------------------------------------------------

void NewMergeForceGuideUIPanel::VisitFields(engine::FieldVisitor& v) {
    UIPanel::VisitFields(v);
    v.Field("_circleMask", _circleMask);
    v.Field("_mergeVMask", _mergeVMask);
    v.Field("_mergeHMask", _mergeHMask);
    v.Field("_singleMask", _singleMask);
    v.Field("_topShow", _topShow);
    v.Field("_handAnim", _handAnim);
    v.Field("_handSkeletonGraphic", _handSkeletonGraphic);
    v.Field("_guideNodeTransform", _guideNodeTransform);
    v.Field("_guideNode", _guideNode);
    v.Field("_forbidTouch", _forbidTouch);
    v.Field("_canClose", _canClose);
    v.Field("_lateClosePanel", _lateClosePanel);
}

void NewMergeForceGuideUIPanel::OnEnable() {
    UIPanel::OnEnable();
    auto& e = EventManager::Instance();
    e.RegisterEvent(EventName::NotifyNewMergePosition, this, &NewMergeForceGuideUIPanel::OnNotifyNewMergePosition);
    e.RegisterEvent(EventName::NotifyNewMergeShowTopWidget, this,
                    &NewMergeForceGuideUIPanel::OnNotifyNewMergeShowTopWidget);
}

void NewMergeForceGuideUIPanel::OnDisable() {
    auto& e = EventManager::Instance();
    e.UnRegisterEvent(EventName::NotifyNewMergePosition, this, &NewMergeForceGuideUIPanel::OnNotifyNewMergePosition);
    e.UnRegisterEvent(EventName::NotifyNewMergeShowTopWidget, this,
                      &NewMergeForceGuideUIPanel::OnNotifyNewMergeShowTopWidget);
    UIPanel::OnDisable();
}

// Null when the panel has no such mask, which the caller treats like a step it does not have.
GuideSpotlight* NewMergeForceGuideUIPanel::MaskOf(newmergeguide::Mask mask) const {
    switch (mask) {
        case newmergeguide::Mask::Circle: return _circleMask.get();
        case newmergeguide::Mask::MergeV: return _mergeVMask.get();
        case newmergeguide::Mask::MergeH: return _mergeHMask.get();
        case newmergeguide::Mask::Single: return _singleMask.get();
    }
    return nullptr;
}

// At most one mask is expected to be active, since each new position switches off all but its own.
GuideSpotlight* NewMergeForceGuideUIPanel::maskShown() const {
    for (GuideSpotlight* m : {_circleMask.get(), _mergeVMask.get(), _mergeHMask.get(), _singleMask.get()})
        if (m && m->gameObject()->activeSelf()) return m;
    return nullptr;
}

// Goes from world to screen and from there into the space of the element's parent, so the result
// fits SetLocalPosition on that element only. Without a RectTransform parent the world x and y are
// returned as they are.
engine::Vector3 NewMergeForceGuideUIPanel::ToLocal(const engine::Transform* element, engine::Vector3 world) const {
    auto* parent = element ? dynamic_cast<const engine::RectTransform*>(element->parent()) : nullptr;
    if (!parent) return {world.x, world.y, 0};
    UIRoot* root = UIRoot::Instance();
    const engine::Camera* camera = root ? root->Camera.get() : nullptr;
    const engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(camera, world);
    engine::Vector2 local{0, 0};
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, screen, camera, local);
    return {local.x, local.y, 0};
}

// One guide step: block touches, pick the mask, let it travel and shrink onto the target, then
// hand over to FollowUp for the hand and the text.
void NewMergeForceGuideUIPanel::OnNotifyNewMergePosition(const HelpGameGuideData& data) {
    if (_forbidTouch) _forbidTouch->SetActive(true);
    _lastStep = data.Step;
    const int theme = ThemeId();
    if (newmergeguide::GroupOf(theme) == newmergeguide::Group::None) return;
    const std::optional<newmergeguide::Step> step = newmergeguide::StepFor(theme, data.Step, UIRoot::IsLongScreen());
    GuideSpotlight* mask = step ? MaskOf(step->mask) : nullptr;
    for (GuideSpotlight* m : {_circleMask.get(), _mergeVMask.get(), _mergeHMask.get(), _singleMask.get()})
        if (m) m->gameObject()->SetActive(m == mask);
    // A step the theme's group does not have leaves the blocker up.
    if (!step || !mask) return;
    // A bubble value that is neither Show nor Hide leaves the node as the previous step left it.
    if (_guideNodeTransform) {
        if (step->bubble == newmergeguide::Bubble::Show) _guideNodeTransform->gameObject()->SetActive(true);
        if (step->bubble == newmergeguide::Bubble::Hide) _guideNodeTransform->gameObject()->SetActive(false);
    }
    const engine::Vector3 local = ToLocal(mask->transform(), data.WorldPosition);
    if (_handAnim) {
        // Converted separately from the mask, because the hand may have a different parent. It is
        // placed now but stays hidden until the mask has arrived and FollowUp shows it.
        _handAnim->SetLocalPosition(ToLocal(_handAnim.get(), data.WorldPosition));
        _handAnim->gameObject()->SetActive(false);
    }
    engine::RectTransform* rect = mask->rect();
    if (step->sized) rect->SetSizeDelta({step->width, step->height});
    rect->SetLocalScale({newmergeguide::kMaskStartScale, newmergeguide::kMaskStartScale, 1});
    // The board may send the scale with the event: with payloadScale set and data.Scale 0.8 the
    // mask ends at 0.8, whatever finalScale says.
    const float finalScale = step->payloadScale ? data.Scale : step->finalScale;
    // Stops a step still in motion, so its callback cannot start the hand and text of the old step
    // over the new one.
    _sequence.Kill();
    _sequence = engine::Tween::Sequence();
    _sequence.Append(engine::Tween::DOLocalMove(rect, local, newmergeguide::kMaskSeconds));
    // Joined to the move, so both run side by side and the callback appended below waits for the
    // pair.
    _sequence.Join(engine::Tween::DOScale(rect, finalScale, newmergeguide::kMaskSeconds));
    engine::Ref<NewMergeForceGuideUIPanel> self(this);
    // The callback runs after this method has returned, when data and the local step are gone, so
    // it gets copies. It also tests self, as the panel may have been destroyed meanwhile.
    const newmergeguide::Step s = *step;
    const float scale = data.Scale;
    const engine::Vector3 handAt = _handAnim ? _handAnim->localPosition() : local;
    _sequence.AppendCallback([self, s, handAt, scale] {
        if (self) self->FollowUp(s, handAt, scale);
    });
    _sequence.SetLink(gameObject());
    if (_guideNodeTransform && _handAnim) {
        const engine::Vector3 at = _guideNodeTransform->localPosition();
        // The bubble follows the hand's height and keeps its own x and z: a hand at y = 100 with a
        // raise of 250 puts it at 350.
        _guideNodeTransform->SetLocalPosition({at.x, _handAnim->localPosition().y + step->bubbleRaise, at.z});
    }
}

void NewMergeForceGuideUIPanel::FollowUp(newmergeguide::Step step, engine::Vector3 centre, float scale) {
    if (_handAnim) _handAnim->gameObject()->SetActive(true);
    if (step.drag != newmergeguide::Drag::None) {
        // The drag can grow with the board's scale: a half distance of 60 at scale 1.5 becomes 90,
        // and stays 60 when the step is not scaled.
        const float half = step.dragScaled ? step.halfDistance * scale : step.halfDistance;
        _drags.push_back(StartCoroutine(DragLoop(centre, half, step.drag == newmergeguide::Drag::Horizontal)));
    } else if (_handSkeletonGraphic) {
        _handSkeletonGraphic->AnimationState().SetAnimation(0, "01", true);
    }
    // With no text to wait for, touches are released now. Otherwise the blocker stays until the
    // bubble calls back.
    if (!step.textKey || !_guideNode) {
        if (_forbidTouch) _forbidTouch->SetActive(false);
        return;
    }
    engine::Ref<NewMergeForceGuideUIPanel> self(this);
    std::function<void()> skip;
    // Left empty for a step that may not be skipped, so Play is given no skip action.
    if (step.skip)
        skip = [self] {
            if (self) self->JumpOverGuide();
        };
    _guideNode->Play(true, newmergeguide::StepText(step),
                     [self] {
                         if (self && self->_forbidTouch) self->_forbidTouch->SetActive(false);
                     },
                     false, std::move(skip));
}

// Repeats a drag across the centre until the hand is gone or the routine is stopped: centre x 100
// and half 60 move it from 40 to 160, then it hides and starts over.
engine::Routine NewMergeForceGuideUIPanel::DragLoop(engine::Vector3 centre, float half, bool horizontal) {
    while (_handAnim) {
        engine::RectTransform* hand = _handAnim.get();
        hand->gameObject()->SetActive(true);
        hand->SetLocalPosition(horizontal ? engine::Vector3{centre.x - half, centre.y, centre.z}
                                          : engine::Vector3{centre.x, centre.y - half, centre.z});
        if (_handSkeletonGraphic) _handSkeletonGraphic->AnimationState().SetAnimation(0, "01", false);
        co_await engine::Wait::Seconds(newmergeguide::kDragFirstWait);
        // The panel can be torn down during a wait, so the hand is tested again after each one
        // before the raw pointer is used.
        if (!_handAnim) break;
        if (horizontal)
            engine::Tween::DOLocalMoveX(hand, centre.x + half, newmergeguide::kDragMoveSeconds).SetLink(gameObject());
        else
            engine::Tween::DOLocalMoveY(hand, centre.y + half, newmergeguide::kDragMoveSeconds).SetLink(gameObject());
        // Covers the whole move plus a pause, so the hand is not hidden before it reaches the far
        // end.
        co_await engine::Wait::Seconds(newmergeguide::kDragMoveSeconds + newmergeguide::kDragSecondWait);
        if (!_handAnim) break;
        hand->gameObject()->SetActive(false);
        co_await engine::Wait::Seconds(newmergeguide::kDragHiddenWait);
    }
}

void NewMergeForceGuideUIPanel::Update() {
    UIPanel::Update();
    // While the blocker is shown a tap must not close the guide, since the step is still being set
    // up or explained.
    if (!_canClose || _closing || forbidShown()) return;
    if (engine::Input::touchCount() == 0 && !engine::Input::GetMouseButtonDown(0)) return;
    // Set before the optional 0.2 second delay; otherwise every frame with a touch in that time
    // would queue another removal.
    _closing = true;
    if (_lateClosePanel)
        DelayTimeToDo(0.2f, [] { UIManager::Instance().RemovePanel(kPanelName, {}, false); });
    else
        UIManager::Instance().RemovePanel(kPanelName, {}, false);
}

void NewMergeForceGuideUIPanel::JumpOverGuide() {
    NewMergeManager& merge = NewMergeManager::Instance();
    // The manager is told before _closing is looked at, so a skip is recorded even when the panel
    // is already on its way out.
    merge.SetJumpOverGuide(true);
    merge.SetGuideStep(5);
    if (_closing) return;
    _closing = true;
    UIManager::Instance().RemovePanel(kPanelName);
}

void NewMergeForceGuideUIPanel::OnNotifyNewMergeShowTopWidget(const EventObject& data) {
    engine::Transform* element = nullptr;
    // any_cast matches the exact stored type, so a RectTransform pointer is not found as a
    // Transform pointer and needs its own try. Any other payload leaves element null and is
    // ignored.
    if (auto* t = std::any_cast<engine::Transform*>(&data))
        element = *t;
    else if (auto* r = std::any_cast<engine::RectTransform*>(&data))
        element = *r;
    if (!element || !_topShow || element == _lifted.get()) return;
    // Only one element is lifted at a time, so the previous one goes home before the fields are
    // overwritten.
    ReturnLifted();
    _lifted = element;
    // Must be read before SetParent; afterwards the parent would be _topShow and the way back
    // lost.
    _liftedParent = element->parent();
    element->SetParent(_topShow.get(), true);
}

void NewMergeForceGuideUIPanel::ReturnLifted() {
    engine::Transform* element = _lifted.get();
    engine::Transform* parent = _liftedParent.get();
    // Put back only if it still sits under _topShow; an element that other code has moved since
    // stays where it is.
    if (element && parent && element->parent() == _topShow.get()) element->SetParent(parent, true);
    _lifted = nullptr;
    _liftedParent = nullptr;
}

void NewMergeForceGuideUIPanel::OnDestroy() {
    _sequence.Kill();
    for (const engine::RoutineHandle& h : _drags) StopCoroutine(h);
    _drags.clear();
    // The lifted element belongs to the board and would go down with the panel if it were still
    // under _topShow.
    ReturnLifted();
    if (auto close = std::move(CloseCallback)) close();
    UIPanel::OnDestroy();
}

// ---- Bubble dialogs -------------------------------------------------------------------------------

void NewMergeBubbleUIBase::VisitFields(engine::FieldVisitor& v) {
    UIPanel::VisitFields(v);
    v.Field("_closeBtn", _closeBtn);
    v.Field("_actionBtn", _actionBtn);
    for (int i = 0; i < 4; ++i) v.Field("_titleBgImage_" + std::to_string(20000 + i), _titleBgImages[size_t(i)]);
    v.Field("_bgImage", _bgImage);
    v.Field("_item1Icon", _item1Icon);
    v.Field("_framePropsImage", _framePropsImage);
}

void NewMergeBubbleUIBase::OnEnable() {
    UIPanel::OnEnable();
    EventManager::Instance().RegisterEvent(EventName::ForceCloseBubbleAlert, this, &NewMergeBubbleUIBase::OnForceClose);
}

void NewMergeBubbleUIBase::OnDisable() {
    EventManager::Instance().UnRegisterEvent(EventName::ForceCloseBubbleAlert, this,
                                             &NewMergeBubbleUIBase::OnForceClose);
    UIPanel::OnDisable();
}

void NewMergeBubbleUIBase::Start() {
    UIPanel::Start();
    if (_closeBtn) AddButtonClick(_closeBtn.get(), [this] { ClosePanel(); });
    if (_actionBtn) AddButtonClick(_actionBtn.get(), [this] { OnAction(); });
    UiServices::Instance().PlaySound(kPopUpSound);
    // Kept for the panel's life, so a late item and the delayed effect move use the same theme as
    // the dressing chosen here.
    _themeId = ThemeId();
    const std::optional<newmergebubble::Dressing> d = newmergebubble::DressingFor(_themeId);
    // Leaves before _started is set, so an item that arrives afterwards does not dress a closing
    // dialog.
    if (!d) {
        LogUtility::LogWarning("merge bubble: no dressing for theme " + std::to_string(_themeId));
        ClosePanel();
        return;
    }
    // A header id outside the four gives slot -1, which hides them all; the block below then skips
    // picture and effect.
    for (int i = 0; i < 4; ++i)
        if (_titleBgImages[size_t(i)]) _titleBgImages[size_t(i)]->gameObject()->SetActive(i == Slot(d->header));
    if (const int slot = Slot(d->header); slot >= 0 && _titleBgImages[size_t(slot)]) {
        engine::Image* header = _titleBgImages[size_t(slot)].get();
        if (engine::Sprite* s = _sprites.Keep(d->headerSprite)) header->SetSprite(s);
        if (d->effect != newmergebubble::Effect::None) {
            const bool hearts = d->effect == newmergebubble::Effect::Hearts;
            _titleEffect = newmergetitle::AddTitleEffect(
                hearts ? newmergetitle::Effect::Hearts : newmergetitle::Effect::Flowers, header->transform(), kFlowerY,
                hearts ? _sprites.Keep(newmergetitle::kHeartPicture) : nullptr, _titleEffectTemplate);
        }
    }
    if (_framePropsImage)
        if (engine::Sprite* s = _sprites.Keep(d->props)) _framePropsImage->SetSprite(s);
    if (_bgImage)
        if (engine::Sprite* s = _sprites.Keep(d->background)) _bgImage->SetSprite(s);
    // Set before DressIcon, which does nothing without it. The call catches an item that came in
    // before Start.
    _started = true;
    DressIcon();
    DelayTimeToDo(0.5f, [this] { MoveHeartsUnderHeader(); });
    AfterStart();
}

void NewMergeBubbleUIBase::MoveHeartsUnderHeader() {
    // Decided by theme id and not by the effect the dressing chose, so a new theme with hearts has
    // to be added here as well.
    if (_themeId != 20001 && _themeId != 20004) return;
    newmergetitle::MoveBehindTitle(_titleEffect.get());
}

// May be called before or after Start, and again with a newer item: the data is replaced and the
// icon dressed once more.
void NewMergeBubbleUIBase::TakeItem(const NewMergeItemData& item) {
    _newMergeItemData = item;
    _haveItem = true;
    DressIcon();
}

void NewMergeBubbleUIBase::DressIcon() {
    // The item comes a frame after the panel opens: dressed when both are in.
    if (!_started || !_haveItem || !_item1Icon || _closing) return;
    // Built as a full key, which Keep takes unchanged: theme 20001 gives the picture folder, then
    // "20001/", then the item's Icon.
    const std::string key = kPictureFolder + std::to_string(_themeId) + "/" + _newMergeItemData.Icon;
    if (engine::Sprite* s = _sprites.Keep(key)) _item1Icon->SetSprite(s);
}

void NewMergeBubbleUIBase::Confirm() {
    if (_closing) return;
    // The action has to run before ClosePanel, which drops the callback. Moving it out first keeps
    // it from being run a second time.
    if (auto action = std::move(CloseCallback)) action();
    CloseCallback = nullptr;
    ClosePanel();
}

void NewMergeBubbleUIBase::ClosePanel() {
    if (_closing) return;
    _closing = true;
    // Closed without a confirmation: the board's action never runs.
    CloseCallback = nullptr;
    // The panel is removed by its name; when none was set, the object's own name stands in.
    UIManager::Instance().RemovePanel(panelName().empty() ? gameObject()->name() : panelName());
}

void NewMergeBubbleUIBase::OnDestroy() {
    _sprites.ReleaseAll();
    _titleEffectTemplate.reset();
    // Dropped without a call, unlike in the sheet and the guide: a dialog destroyed without a
    // confirmation must not trigger the board's action.
    CloseCallback = nullptr;
    UIPanel::OnDestroy();
}

void NewMergeBuyBubbleUIPanel::VisitFields(engine::FieldVisitor& v) {
    NewMergeBubbleUIBase::VisitFields(v);
    v.Field("_costText", _costText);
}

void NewMergeBuyBubbleUIPanel::OnEnable() {
    NewMergeBubbleUIBase::OnEnable();
    EventManager::Instance().RegisterEvent(EventName::UpdateMergeBuyData, this,
                                           &NewMergeBuyBubbleUIPanel::OnUpdateMergeBuyData);
}

void NewMergeBuyBubbleUIPanel::OnDisable() {
    EventManager::Instance().UnRegisterEvent(EventName::UpdateMergeBuyData, this,
                                             &NewMergeBuyBubbleUIPanel::OnUpdateMergeBuyData);
    NewMergeBubbleUIBase::OnDisable();
}

void NewMergeBuyBubbleUIPanel::OnUpdateMergeBuyData(const EventObject& data) {
    const auto* item = std::any_cast<NewMergeItemData>(&data);
    // A payload of another type changes nothing. If no proper item ever arrives, _haveItem stays
    // false and the buy button does nothing.
    if (!item) return;
    TakeItem(*item);
    if (_costText)
        _costText->SetText(LocalizationManager::FormatLocalized(
                               LocalizationManager::Instance().GetLocalizationString(newmergebubble::kPriceKey), item->Gold),
                           true);
}

void NewMergeBuyBubbleUIPanel::AfterStart() {
    // Posted half a second after Start. The callback captures nothing, so it uses no state of this
    // dialog.
    DelayTimeToDo(0.5f, [] { EventManager::Instance().PostNameEvent(EventName::ShowBlack5Anim); });
}

void NewMergeBuyBubbleUIPanel::OnAction() {
    // Without an item there is no price to charge. The _closing test keeps a second tap from
    // paying twice, because Confirm sets that flag through ClosePanel.
    if (_closing || !_haveItem) return;
    UserData* user = GameDataManager::Instance().UserData.get();
    if (!user) return;
    const int price = _newMergeItemData.Gold;
    // A balance equal to the price is enough: 50 coins buy an item of 50 and leave 0. The coins
    // are taken before Confirm runs the board's action.
    if (user->GetItemCount(ItemType::Gold) >= price) {
        user->UpdateItemCount(ItemType::Gold, -price, true, true);
        Confirm();
        return;
    }
    // Short of coins: the shop opens above the dialog, which stays.
    UIManager::Instance().ShowPanelAsync(newmergebubble::kShopPanel);
}

void NewMergePopBubbleUIPanel::OnEnable() {
    NewMergeBubbleUIBase::OnEnable();
    EventManager::Instance().RegisterEvent(EventName::UpdateMergePopData, this,
                                           &NewMergePopBubbleUIPanel::OnUpdateMergePopData);
}

void NewMergePopBubbleUIPanel::OnDisable() {
    EventManager::Instance().UnRegisterEvent(EventName::UpdateMergePopData, this,
                                             &NewMergePopBubbleUIPanel::OnUpdateMergePopData);
    NewMergeBubbleUIBase::OnDisable();
}

// Only the item is needed here, for its icon; no price is shown as in the buy dialog.
void NewMergePopBubbleUIPanel::OnUpdateMergePopData(const EventObject& data) {
    if (const auto* item = std::any_cast<NewMergeItemData>(&data)) TakeItem(*item);
}

void RegisterNewMergeBoardPanelComponents() {
    auto& registry = engine::ComponentRegistry::Instance();
    // The four are registered together, so the first name stands for them all and a second call
    // changes nothing.
    if (registry.Find(NewMergeTipView::kPanelName)) return;
    registry.Register<NewMergeTipView>(NewMergeTipView::kPanelName);
    registry.Register<NewMergeForceGuideUIPanel>(NewMergeForceGuideUIPanel::kPanelName);
    registry.Register<NewMergeBuyBubbleUIPanel>(NewMergeBuyBubbleUIPanel::kPanelName);
    registry.Register<NewMergePopBubbleUIPanel>(NewMergePopBubbleUIPanel::kPanelName);
}

}  // namespace tessavel
