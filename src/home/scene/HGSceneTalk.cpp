/*
 * Picks, shows and hides the lines of a decoration's bubble. OnEnable loads the lines from the row
 * and links the touch area to onBtnClicked; touches and outside calls meet in Speak, which shows
 * the bubble and starts its hide timer. Loud speech lends the bubble to the shared talk layer,
 * keeping it in _talkTarget and its home in _talkTargetParent. HideDialog or the reset event
 * returns it, and OnDestroy removes one that is still away.
 */
#include "home/scene/HGSceneTalk.h"

#include <any>

#include "engine/assets/ComponentRegistry.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventName.h"
#include "framework/RandomU.h"
#include "framework/StrU.h"
#include "framework/extras/AnimationClipName.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

namespace {

engine::RectTransform* ChildRect(engine::Transform* parent, std::string_view name) {
    engine::Transform* t = parent ? parent->Find(name) : nullptr;
    return t ? dynamic_cast<engine::RectTransform*>(t) : nullptr;
}

}  // namespace

// ---- touch area ----

void HGSceneTalkButton::OnPointerDown(engine::PointerEventData& e) {
    // A buy button under the pointer takes the touch, and the bubble then stays quiet.
    if (PassEvent(e, &engine::IPointerDownHandler::OnPointerDown)) return;
    if (clickAction) clickAction();
}

void HGSceneTalkButton::OnPointerUp(engine::PointerEventData& e) {
    PassEvent(e, &engine::IPointerUpHandler::OnPointerUp);
}

void HGSceneTalkButton::OnPointerClick(engine::PointerEventData& e) {
    PassEvent(e, &engine::ISubmitHandler::OnSubmit);
    PassEvent(e, &engine::IPointerClickHandler::OnPointerClick);
}

void HGSceneTalkButton::OnDestroy() {
    clickAction = nullptr;
    BaseMonoBehaviour::OnDestroy();
}

// ---- bubble ----

void HGSceneTalk::OnEnable() {
    isShowing = false;
    vo = DecorationTaskCFG::getVo(decorationid);
    if (vo) {
        // Empty entries are kept: an empty line is a pick that says nothing.
        ListCache::List<std::string> lines = StrU::Split_Str2StrVec(vo->Dialog, "|", "");
        // Copied out, because the list itself goes back to ListCache on the next line.
        dialogs = *lines;
        ListCache::RecycleStringList(std::move(lines));
    }
    if (root) root->gameObject()->SetActive(false);
    KillShowTween();
    // Set on enable and cleared in OnDisable, so the touch area cannot start a bubble that is
    // switched off.
    if (clickBtn) clickBtn->clickAction = [self = engine::Ref<HGSceneTalk>(this)] {
        if (self) self->onBtnClicked();
    };
    EventManager& events = EventManager::Instance();
    events.RegisterEvent(QVObserver::HelpGame_ModuleChange, this, &HGSceneTalk::OnChangeHelpModule);
    events.RegisterEvent(QVObserver::HelpGame_ShowTalk, this, &HGSceneTalk::OnTalkShow);
    events.RegisterEvent(EventName::ResetHelpSceneTalkParent, this, &HGSceneTalk::OnResetHelpSceneTalkParent);
}

void HGSceneTalk::OnDisable() {
    if (clickBtn) clickBtn->clickAction = nullptr;
    KillShowTween();
    EventManager& events = EventManager::Instance();
    events.UnRegisterEvent(QVObserver::HelpGame_ModuleChange, this, &HGSceneTalk::OnChangeHelpModule);
    events.UnRegisterEvent(QVObserver::HelpGame_ShowTalk, this, &HGSceneTalk::OnTalkShow);
    events.UnRegisterEvent(EventName::ResetHelpSceneTalkParent, this, &HGSceneTalk::OnResetHelpSceneTalkParent);
}

void HGSceneTalk::OnDestroy() {
    KillShowTween();
    // Drops the text change that Speak may have queued for the next frame with this object as its
    // owner.
    DelayTaskManager::Instance().CancelAll(this);
    // A bubble still on the talk layer would outlive its scene there: it goes with its bubble.
    if (engine::RectTransform* target = _talkTarget.get(); target && target->parent() != _talkTargetParent.get())
        engine::Destroy(target->gameObject());
    _talkTarget = {};
    _talkTargetParent = {};
    BaseMonoBehaviour::OnDestroy();
}

void HGSceneTalk::KillShowTween() {
    showTween.Kill();
    showTween = {};
}

void HGSceneTalk::onBtnClicked() {
    const int n = int(dialogs.size());
    if (n == 0) return;
    int index = 0;
    // Two lines simply alternate. lastIdx starts at 0, so the first touch speaks the second line.
    // A single line keeps index 0 and is spoken again each time.
    if (n == 2) {
        index = lastIdx == 0 ? 1 : 0;
    } else if (n > 2) {
        index = RandomU::randomInt(n - 1);
        // A repeated draw is drawn again from one side of the old index. With 4 lines, a repeated
        // 1 is redrawn with the bounds 2 and 3, and a repeated 3 with the bounds 0 and 2, so the
        // last line cannot come up again.
        if (index == lastIdx) index = index < n - 1 ? RandomU::randomInt(index + 1, n - 1) : RandomU::randomInt(0, index - 1);
    }
    lastIdx = index;
    // The silent pick still counts as the last one. It returns before Speak, so other bubbles are
    // not told to hide and a line already on show keeps its timer.
    if (dialogs[size_t(index)].empty()) return;
    Speak(dialogs[size_t(index)], true);
}

void HGSceneTalk::ShowSpecialContent(const std::string& dialogTxt) {
    if (dialogTxt.empty()) return;
    Speak(dialogTxt, true);
}

void HGSceneTalk::TalkContent(const std::string& contentId) { Speak(contentId, false); }

void HGSceneTalk::Speak(const std::string& key, bool loud) {
    // This bubble hears its own announcement too; OnTalkShow ignores it because the ids match.
    if (loud) EventManager::Instance().FireObjectEvent(QVObserver::HelpGame_ShowTalk, std::any(decorationid));
    isShowing = true;
    // A new line restarts the wait: one spoken at 0 s and another at 2 s leave the bubble up until
    // 5 s, not 3 s.
    KillShowTween();
    if (content) {
        DelayTaskManager::Instance().DoNextFrame(
            [text = engine::Ref<LocalizationText>(content.get()), key] {
                if (text) text->SetKey(key);
            },
            this);
    }
    if (root) root->gameObject()->SetActive(true);
    if (animator) animator->SetTrigger(AnimationClipName::show);
    // A line says its piece and goes, whether an animation shows the bubble or not.
    showTween = engine::Tween::DelayedCall(kAutoHideAfter, [self = engine::Ref<HGSceneTalk>(this)] {
                    if (self) self->HideDialog();
                }).SetLink(gameObject());
    if (!loud) return;
    if (content) {
        content->SetBestFitDisable();
        content->SetFontSize(kLoudFontSize);
    }
    // A second loud line can come while the bubble is still lent out. "Root" is then no longer
    // under "HelpSceneTalk", so looking it up again would fail and lose the way home; the stored
    // pair is kept instead.
    if (!_talkTargetParent) {
        _talkTargetParent = ChildRect(transform(), "HelpSceneTalk");
        _talkTarget = ChildRect(_talkTargetParent.get(), "Root");
        engine::RectTransform* layer = GameDataManager::Instance().KeepGameData.HelpTalkLayer.get();
        if (_talkTarget && layer) _talkTarget->SetParent(layer, true);
    }
}

void HGSceneTalk::HideDialog() {
    // Events reach idle bubbles as well, and without this test they would play their hide
    // animation for nothing.
    if (!isShowing) return;
    if (_talkTarget && _talkTargetParent) _talkTarget->SetParent(_talkTargetParent.get(), true);
    _talkTarget = {};
    _talkTargetParent = {};
    isShowing = false;
    KillShowTween();
    // Without an animation to play it out, the bubble is simply put away.
    if (animator)
        animator->SetTrigger(AnimationClipName::hide);
    else if (root)
        root->gameObject()->SetActive(false);
}

void HGSceneTalk::OnTalkShow(const EventObject& data) {
    const int* id = std::any_cast<int>(&data);
    if (id && *id != decorationid) HideDialog();
}

// Brings the bubble home but leaves it on show with its timer running; HideDialog later finds no
// stored target and only has to hide it.
void HGSceneTalk::OnResetHelpSceneTalkParent(const EventObject&) {
    if (!_talkTarget) return;
    if (_talkTargetParent) _talkTarget->SetParent(_talkTargetParent.get(), true);
    _talkTarget = {};
    _talkTargetParent = {};
}

void HGSceneTalk::VisitFields(engine::FieldVisitor& v) {
    BaseMonoBehaviour::VisitFields(v);
    v.Field("isLeft", isLeft);
    v.Field("decorateType", decorateType);
    v.Field("sceneId", sceneId);
    v.Field("decorationid", decorationid);
    v.Field("clickBtn", clickBtn);
    v.Field("content", content);
    v.Field("animator", animator);
    v.Field("root", root);
    v.Field("bottom", bottom);
}

void RegisterSceneTalkComponents() {
    engine::ComponentRegistry& r = engine::ComponentRegistry::Instance();
    // Looked up by type, so a registration made elsewhere under another name counts too.
    if (!r.Find(typeid(LocalizationText))) r.Register<LocalizationText>("LocalizationText");
    if (!r.Find("HGSceneTalk")) r.Register<HGSceneTalk>("HGSceneTalk");
    if (!r.Find("HGSceneTalkButton")) r.Register<HGSceneTalkButton>("HGSceneTalkButton");
}

}  // namespace tessavel
