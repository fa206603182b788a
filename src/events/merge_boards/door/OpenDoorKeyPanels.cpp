/*
 * Runs the door board's key scenes on three panels: a key flying to the door, a door waiting for a
 * tap, and the confirmation which that tap opens. The panels listen for their events only while
 * enabled. Their steps are chained through tween completions and delays that hold a Ref to the
 * panel and stop once it is gone. A yes sends the waiting panel on to swirl the room's items into
 * the door, fire EnterNextStep behind an overlay and close. The last two panels report their bool
 * from OnDestroy, so ClosePanel stores it before removing the panel.
 */
#include "events/merge_boards/door/OpenDoorKeyPanels.h"

#include <algorithm>
#include <numeric>

#include "engine/tween/Tween.h"
#include "events/loop_merge/LoopActivityManager.h"
#include "events/loop_merge/ui/NewMergeTitleEffects.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/assets/AssetTypeOf.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UiServices.h"
#include "gameui/rewards/CoinEffect.h"

namespace tessavel {

namespace {

constexpr const char* kPopUpSound = "SoundCommon/PopUp";
constexpr const char* kClosePanelInvoke = "ClosePanel";
// Invoke and CancelInvoke find the pending finger by this name, so both have to use the same
// constant.
constexpr const char* kFingerInvoke = "WaitShowFinger";

int Theme() {
    return LoopActivityManager::Instance().GetThemeId();
}

void Show(engine::Transform* t, bool on) {
    if (t) t->gameObject()->SetActive(on);
}

void Show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

// A picture the template keeps clear until it is in.
void Dress(engine::Image* image, engine::Sprite* sprite) {
    image->SetSprite(sprite);
    image->SetColor(engine::Color::white());
}

// One full turn as a rotation target: an angle of 30 becomes 390, which looks the same once
// reached. It needs RotateMode::FastBeyond360, as a shortest-way rotation would see no difference
// and stand still.
engine::Vector3 Turned(engine::Transform* t) {
    engine::Vector3 e = t->localEulerAngles();
    e.z += 360.0f;
    return e;
}

}  // namespace

// ---- Rules ----------------------------------------------------------------------------------------

std::string doorkeys::PictureKey(int theme, Picture picture) {
    // Builds folder, theme prefix and suffix into one key: the door of theme 20003 gives
    // "Assets/Textures/Texture/NewMerge/20003/Garden_icon_door". An unknown theme gives an empty
    // string, which PanelPicture::Load takes as "no picture" without a warning and which the
    // confirmation panel uses to tell whether the theme has a title.
    const char* prefix = nullptr;
    switch (theme) {
        case 20001:
            prefix = "20001/Valentine";
            break;
        case 20003:
            prefix = "20003/Garden";
            break;
        case 20004:
            prefix = "20004/Beauty";
            break;
        default:
            return {};
    }
    const char* suffix = "";
    switch (picture) {
        case Picture::Door:
            suffix = "_icon_door";
            break;
        case Picture::Key:
            suffix = "_icon_key";
            break;
        case Picture::LiftedDoor:
            suffix = "_icon_door2";
            break;
        case Picture::TitleBackground:
            // The beauty board shares the sweetheart board's title.
            if (theme == 20004) prefix = "20001/Valentine";
            suffix = "_header_01";
            break;
    }
    return std::string("Assets/Textures/Texture/NewMerge/") + prefix + suffix;
}

// The pivot, in fractions of the item's size, that lies on the door's centre, so that scaling and
// turning the item about it draws the item into the door. Door (0, 0), item (200, -100) and size
// (100, 100) give (-1.5, 1.5). The 0.5 holds for an item whose pivot is still central, and both
// points must be in the same unscaled space.
engine::Vector2 doorkeys::SwirlPivot(engine::Vector2 door, engine::Vector2 item, engine::Vector2 size) {
    // A side of zero length counts as 1, which keeps the division finite.
    const float w = size.x != 0 ? size.x : 1.0f;
    const float h = size.y != 0 ? size.y : 1.0f;
    return {(door.x - item.x) / w + 0.5f, (door.y - item.y) / h + 0.5f};
}

// Returns indices into `worlds`, nearest to the door first, and leaves the list itself as it is.
// The stable sort keeps equally distant items in their given order: distances 5, 2, 5 give 1, 0,
// 2.
std::vector<size_t> doorkeys::SwirlOrder(const std::vector<engine::Vector3>& worlds, engine::Vector3 door) {
    std::vector<size_t> order(worlds.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return engine::Vector3::Distance(worlds[a], door) < engine::Vector3::Distance(worlds[b], door);
    });
    return order;
}

// The holder keeps one picture at a time, so the former one is handed back before the new one is
// loaded, even when the new load then fails. The returned sprite stays owned by the held asset:
// use it no longer than until the next Load or Release.
engine::Sprite* PanelPicture::Load(const std::string& key) {
    Release();
    if (key.empty()) return nullptr;
    _asset = engine::AssetStore::Instance().Load(key, AssetTypeOf<engine::Sprite>::type);
    auto* sprite = _asset ? dynamic_cast<engine::Sprite*>(_asset->object()) : nullptr;
    if (!sprite) {
        LogUtility::LogWarning("Door panels: missing picture " + key);
        // An asset that loaded but is no sprite is handed back here under the local key, because
        // _key is set only on success and Release() would hand back the wrong name.
        if (_asset) engine::AssetStore::Instance().Release(key, AssetTypeOf<engine::Sprite>::type);
        _asset = nullptr;
        return nullptr;
    }
    _key = key;
    return sprite;
}

// Safe to repeat: the asset is cleared after it is handed back, so a second call gives nothing
// back twice.
void PanelPicture::Release() {
    if (_asset) engine::AssetStore::Instance().Release(_key, AssetTypeOf<engine::Sprite>::type);
    _asset = nullptr;
    _key.clear();
}

// ---- Key flight -----------------------------------------------------------------------------------

void OpenDoorGetKeyUIPanel::VisitFields(engine::FieldVisitor& v) {
    UIPanel::VisitFields(v);
    v.Field("_bgCanvasGroup", _bgCanvasGroup);
    v.Field("_doorTransform", _doorTransform);
    v.Field("_doorImage", _doorImage);
    v.Field("_keyImage", _keyImage);
    v.Field("_root", _root);
    v.Field("iconTrasnform", iconTrasnform);
    v.Field("_bgParticle", _bgParticle);
    v.Field("_endParticle", _endParticle);
}

void OpenDoorGetKeyUIPanel::Start() {
    UIPanel::Start();
    // Both pictures depend on the current theme. When one can't be loaded its image is left
    // untouched, so it keeps the look the template gave it.
    const int theme = Theme();
    if (_doorImage)
        if (engine::Sprite* s = _doorSpriteHandle.Load(doorkeys::PictureKey(theme, doorkeys::Picture::Door)))
            Dress(_doorImage.get(), s);
    if (_keyImage)
        if (engine::Sprite* s = _keySpriteHandle.Load(doorkeys::PictureKey(theme, doorkeys::Picture::Key)))
            Dress(_keyImage.get(), s);
}

void OpenDoorGetKeyUIPanel::OnEnable() {
    EventManager::Instance().RegisterEvent(EventName::OpenDoorGetKey, this,
                                           &OpenDoorGetKeyUIPanel::OnOpenDoorGetKey);
}

void OpenDoorGetKeyUIPanel::OnDisable() {
    EventManager::Instance().UnRegisterEvent(EventName::OpenDoorGetKey, this,
                                             &OpenDoorGetKeyUIPanel::OnOpenDoorGetKey);
}

void OpenDoorGetKeyUIPanel::OnDestroy() {
    _doorSpriteHandle.Release();
    _keySpriteHandle.Release();
    UIPanel::OnDestroy();
}

void OpenDoorGetKeyUIPanel::OnOpenDoorGetKey(const OpenDoorKeyData& data) {
    if (_doorTransform) {
        _doorTransform->SetPosition(data.EndPosition);
        // The door pops in from four fifths of its final size: a scale of 1.5 starts at 1.2.
        _doorTransform->SetLocalScale(data.Scale * 0.8f);
        engine::Tween::DOScale(_doorTransform.get(), data.Scale, kDoorGrowSeconds).SetLink(gameObject());
    }
    if (_endParticle) _endParticle->transform()->SetPosition(data.EndPosition);
    if (iconTrasnform && _root) {
        // The start arrives in world space, while the flight is a local move ending at (0, 0, 0).
        // The point is therefore converted into _root's space first, then raised and flattened to
        // z 0.
        engine::Vector3 at = coinfx::WorldToLocal(data.StartPosition, _root.get());
        at.y += kKeyRise;
        at.z = 0;
        iconTrasnform->SetLocalPosition(at);
        iconTrasnform->SetLocalScale({kKeyStartScale, kKeyStartScale, kKeyStartScale});
        engine::Sequence fly = engine::Tween::Sequence();
        fly.Append(engine::Tween::DOScale(iconTrasnform.get(), 1.0f, kFlyInSeconds));
        fly.Join(engine::Tween::DOLocalMove(iconTrasnform.get(), {0, 0, 0}, kFlyInSeconds));
        // Move, growth and the full turn are joined, so they run side by side and end together
        // after kFlyInSeconds.
        fly.Join(engine::Tween::DOLocalRotate(iconTrasnform.get(), Turned(iconTrasnform.get()), kFlyInSeconds,
                                              engine::RotateMode::FastBeyond360));
        fly.SetLink(gameObject());
    }
    if (_bgParticle) _bgParticle->SetLocalScale({0, 0, 0});
    const engine::Vector3 end = data.EndPosition;
    engine::Ref<OpenDoorGetKeyUIPanel> self(this);
    auto burst = [self, end] {
        if (!self) return;
        auto pause = [self, end] {
            if (self)
                self->DelayToDo(kPauseSeconds, [self, end] {
                    if (self) self->ToDoor(end);
                });
        };
        if (!self->_bgParticle) {
            pause();
            return;
        }
        engine::Tween::DOScale(self->_bgParticle.get(), kBurstScale, kBurstSeconds)
            .SetLink(self->gameObject())
            .OnComplete(pause);
    };
    if (_bgCanvasGroup) {
        _bgCanvasGroup->SetAlpha(0);
        engine::Tween::DOFade(_bgCanvasGroup.get(), 1.0f, kFlyInSeconds)
            .SetLink(gameObject())
            .OnComplete(burst);
    } else {
        // With no background to fade, a plain delay of the same length stands in for the fade, so
        // the burst still waits for the key to land.
        DelayToDo(kFlyInSeconds, burst);
    }
}

// Moves the whole root to the door in world space, and only then shrinks it to nothing. With no
// root there is nothing to animate, so Arrive runs at once and the opener's callback is still
// called.
void OpenDoorGetKeyUIPanel::ToDoor(engine::Vector3 end) {
    if (!_root) {
        Arrive();
        return;
    }
    engine::Ref<OpenDoorGetKeyUIPanel> self(this);
    engine::Sequence s = engine::Tween::Sequence();
    s.Append(engine::Tween::DOMove(_root.get(), end, kToDoorSeconds));
    s.Append(engine::Tween::DOScale(_root.get(), 0.0f, kShrinkSeconds));
    s.AppendCallback([self] {
        if (self) self->Arrive();
    });
    s.SetLink(gameObject());
}

void OpenDoorGetKeyUIPanel::Arrive() {
    // The arrival counts once: a further call neither repeats the callback nor schedules another
    // close.
    if (_arrived) return;
    _arrived = true;
    if (CloseCallback) {
        // Called through a copy, so the function being run stays alive even if the callback
        // replaces or clears CloseCallback.
        Action callback = CloseCallback;
        callback();
    }
    Show(_doorTransform.get(), false);
    Show(_endParticle.get(), true);
    Invoke(kClosePanelInvoke, &OpenDoorGetKeyUIPanel::ClosePanel, kCloseDelay);
    if (_bgCanvasGroup) engine::Tween::DOFade(_bgCanvasGroup.get(), 0.0f, 0.2f).SetLink(gameObject());
}

void OpenDoorGetKeyUIPanel::ClosePanel() {
    UIManager::Instance().RemovePanel(doorkeys::kGetKeyPanel, {}, false);
}

// ---- Door waiting for a tap -----------------------------------------------------------------------

void OpenDoorWaitClickKeyUIPanel::VisitFields(engine::FieldVisitor& v) {
    UIPanel::VisitFields(v);
    v.Field("_paricleTransform", _paricleTransform);
    v.Field("_bgCanvasGroup", _bgCanvasGroup);
    v.Field("_nodeRoot", _nodeRoot);
    v.Field("_doorTransform", _doorTransform);
    v.Field("_doorImage", _doorImage);
    v.Field("_doorParticleTransform", _doorParticleTransform);
    v.Field("_clickBtn", _clickBtn);
    v.Field("_fingerTransform", _fingerTransform);
    v.Field("_bigParticle", _bigParticle);
    v.Field("_overCanvasGroup", _overCanvasGroup);
}

void OpenDoorWaitClickKeyUIPanel::Start() {
    UIPanel::Start();
    if (_clickBtn) AddButtonClick(_clickBtn.get(), [this] { OnClickDoor(); });
    if (_doorImage)
        if (engine::Sprite* s =
                _doorSpriteHandle.Load(doorkeys::PictureKey(Theme(), doorkeys::Picture::LiftedDoor)))
            Dress(_doorImage.get(), s);
}

void OpenDoorWaitClickKeyUIPanel::OnEnable() {
    EventManager::Instance().RegisterEvent(EventName::OpenDoorWaitClickKey, this,
                                           &OpenDoorWaitClickKeyUIPanel::OnOpenDoorWaitClickKey);
}

void OpenDoorWaitClickKeyUIPanel::OnDisable() {
    EventManager::Instance().UnRegisterEvent(EventName::OpenDoorWaitClickKey, this,
                                             &OpenDoorWaitClickKeyUIPanel::OnOpenDoorWaitClickKey);
}

void OpenDoorWaitClickKeyUIPanel::OnDestroy() {
    _doorSpriteHandle.Release();
    // The callback and the answer are copied before the base teardown and reported after it, so
    // the report does not rely on members the base may have cleared. Reporting from here covers
    // every way the panel is destroyed, not only ClosePanel.
    BoolAction report = BoolCloseCallback;
    const bool goNext = _goNext;
    UIPanel::OnDestroy();
    if (report) report(goNext);
}

void OpenDoorWaitClickKeyUIPanel::OnOpenDoorWaitClickKey(const OpenDoorWaitClickKeyData& data) {
    // Only the function that supplies the items is kept here. It is called in GoNext, after the
    // yes, so the list is the room's state at that moment.
    _callback = data.Items;
    _haveCover = data.HaveCover;
    if (_paricleTransform) _paricleTransform->SetLocalScale(data.Scale);
    Show(_doorParticleTransform.get(), false);
    if (_nodeRoot) {
        _nodeRoot->SetPosition(data.RootPosition);
        _nodeRoot->SetLocalScale(data.Scale);
    }
    _showFinger = data.ShowFinger;
    Show(_fingerTransform.get(), false);
    // An automatic tap opens the confirmation at once and keeps its close button. The finger flag
    // is cleared before the check below, so no finger is scheduled for a tap that has already been
    // made.
    if (data.AutoClick) {
        _showFinger = false;
        CloseConfirm(false);
    }
    if (_showFinger) Invoke(kFingerInvoke, &OpenDoorWaitClickKeyUIPanel::WaitShowFinger, kFingerDelay);
    if (_bgCanvasGroup) _bgCanvasGroup->SetAlpha(0.01f);
    if (_doorTransform) {
        _doorTransform->SetPosition(data.Position);
        _doorTransform->SetLocalScale(data.Scale);
    }
    if (_bigParticle) _bigParticle->SetPosition(data.Position);
    // Runs after the door has been placed, because the glow is set from the door's position. Under
    // a shared parent the door's local position serves directly; otherwise its world position is
    // converted into the glow's parent space, and then lowered by kGlowDrop.
    if (_paricleTransform && _doorTransform) {
        engine::Vector3 at = _doorTransform->localPosition();
        if (_doorTransform->parent() != _paricleTransform->parent() && _paricleTransform->parent())
            at = _paricleTransform->parent()->InverseTransformPoint(_doorTransform->position());
        at.y -= kGlowDrop;
        _paricleTransform->SetLocalPosition(at);
    }
    if (_clickBtn) {
        _clickBtn->transform()->SetPosition(data.Position);
        // Locked until the delay below ends, so a tap carried over from the board can't open the
        // confirmation straight away.
        _clickBtn->SetInteractable(false);
        // The unlock belongs to this panel: a panel closed within it takes it along.
        engine::Ref<OpenDoorWaitClickKeyUIPanel> self(this);
        DelayToDo(kTapUnlockSeconds, [self] {
            if (!self) return;
            Show(self->_doorParticleTransform.get(), false);
            if (self->_clickBtn) self->_clickBtn->SetInteractable(true);
        });
    }
}

void OpenDoorWaitClickKeyUIPanel::WaitShowFinger() {
    Show(_fingerTransform.get(), true);
}

void OpenDoorWaitClickKeyUIPanel::OnClickDoor() {
    if (_clickBtn && !_clickBtn->interactable()) return;
    // A finger still pending would otherwise appear over the confirmation after the tap.
    CancelInvoke(kFingerInvoke);
    Show(_fingerTransform.get(), false);
    // When the finger was due, the player is being guided: the confirmation then hides its close
    // button and leaves only the confirm button.
    CloseConfirm(_showFinger);
}

void OpenDoorWaitClickKeyUIPanel::CloseConfirm(bool hideClose) {
    // One confirmation at a time: a second tap while it opens or stands does nothing.
    if (_confirming) return;
    _confirming = true;
    engine::Ref<OpenDoorWaitClickKeyUIPanel> self(this);
    // The first callback runs with the panel at hand, which is when its OnEnable can have
    // registered for the hide event; fired before that, the event would find no listener. The
    // second carries the player's answer, and the last only frees the flag so that a later tap can
    // try again.
    UIManager::Instance().ShowPanelAsync(
        doorkeys::kConfirmPanel, {}, true, {}, {},
        [hideClose](UIPanel*) {
            if (hideClose) EventManager::Instance().FireNameEvent(EventName::HideKeyConfirmCloseBtn);
        },
        [self](bool confirm) {
            if (!self) return;
            self->_confirming = false;
            // A no closes this panel too, and its opener is told false.
            if (!confirm) {
                self->ClosePanel(false);
                return;
            }
            if (!self->_callback) return;
            self->CheckRemoveCover([self] {
                if (self) self->GoNext();
            });
        },
        [self] {
            if (self) self->_confirming = false;
        });
}

// Has the cover removed first when there is one, and holds the callback back for kCoverSeconds
// while that plays. With no cover the callback runs within this same call.
void OpenDoorWaitClickKeyUIPanel::CheckRemoveCover(std::function<void()> callback) {
    if (!callback) return;
    if (_haveCover) {
        EventManager::Instance().FireNameEvent(EventName::OpenDoorRemoveCover);
        DelayToDo(kCoverSeconds, std::move(callback));
        return;
    }
    callback();
}

void OpenDoorWaitClickKeyUIPanel::GoNext() {
    // Both are reset together: _turnsDone is compared with the number of items in Swirl, so a
    // count left from before would fire the overlay early or not at all.
    _items.clear();
    _turnsDone = 0;
    for (engine::GameObject* go : _callback ? _callback() : std::vector<engine::GameObject*>{}) {
        auto* rt = go ? dynamic_cast<engine::RectTransform*>(go->transform()) : nullptr;
        if (!rt) continue;
        go->SetActive(true);
        // Items move under _nodeRoot because Swirl measures them and the door in that node's local
        // space. The scale of 1 set next matters as well, since SwirlPivot divides local distances
        // by the unscaled rect size.
        if (_nodeRoot) rt->SetParent(_nodeRoot.get(), true);
        rt->SetLocalScale({1, 1, 1});
        _items.emplace_back(rt);
    }
    Show(_paricleTransform.get(), false);
    if (_bgCanvasGroup) engine::Tween::DOFade(_bgCanvasGroup.get(), 1.0f, 0.2f).SetLink(gameObject());
    if (_doorTransform) {
        Show(_doorTransform.get(), true);
        _doorTransform->SetLocalScale({0, 0, 0});
        engine::Tween::DOScale(_doorTransform.get(), 2.0f, kDoorGrowSeconds)
            .SetEase(engine::Ease::OutBack)
            .SetLink(gameObject());
        engine::Tween::DOLocalMove(_doorTransform.get(), {0, 0, 0}, kDoorGrowSeconds).SetLink(gameObject());
    }
    engine::Ref<OpenDoorWaitClickKeyUIPanel> self(this);
    auto swirl = [self] {
        if (self) self->Swirl();
    };
    // The swirl starts when the big burst has grown, or after the same time when there is no
    // burst.
    if (!_bigParticle) {
        DelayToDo(kBurstSeconds, swirl);
        return;
    }
    Show(_bigParticle.get(), true);
    _bigParticle->SetLocalScale({0, 0, 0});
    engine::Tween::DOLocalMove(_bigParticle.get(), {0, 0, 0}, kDoorGrowSeconds).SetLink(gameObject());
    engine::Tween::DOScale(_bigParticle.get(), 1.0f, kBurstSeconds).SetLink(gameObject()).OnComplete(swirl);
}

void OpenDoorWaitClickKeyUIPanel::Swirl() {
    engine::Vector3 door{0, 0, 0};
    if (_doorTransform && _nodeRoot) door = _nodeRoot->InverseTransformPoint(_doorTransform->position());
    std::vector<engine::Vector3> worlds;
    // An item destroyed meanwhile still gets a placeholder position, so that the indices in
    // `order` keep matching _items.
    for (auto& item : _items) worlds.push_back(item ? item->position() : engine::Vector3{0, 0, 0});
    const std::vector<size_t> order = doorkeys::SwirlOrder(worlds, door);
    // An empty room has no turn to wait for.
    if (order.empty()) {
        Overlay();
        return;
    }
    const int total = int(order.size());
    engine::Ref<OpenDoorWaitClickKeyUIPanel> self(this);
    for (size_t k = 0; k < order.size(); ++k) {
        engine::RectTransform* rt = _items[order[k]].get();
        if (!rt) {
            // A missing item counts as a finished turn, otherwise the total would never be
            // reached. With five items and one gone, the loop counts one and four completions
            // bring it to five, which calls Overlay once.
            if (++_turnsDone == total) Overlay();
            continue;
        }
        const engine::Vector3 local = rt->localPosition();
        const engine::Rect r = rt->rect();
        SetPivotKeepPosition(rt,
                             doorkeys::SwirlPivot({door.x, door.y}, {local.x, local.y}, {r.width, r.height}));
        // Nearest items leave first: the first has no delay and the third waits two staggers.
        // Scale and turn share delay and length, so counting the turn's completion alone is
        // enough.
        const float delay = float(k) * kItemStagger;
        engine::Tween::DOScale(rt, 0.0f, kItemSeconds).SetDelay(delay).SetLink(rt->gameObject());
        engine::Tween::DOLocalRotate(rt, Turned(rt), kItemSeconds, engine::RotateMode::FastBeyond360)
            .SetDelay(delay)
            .SetLink(rt->gameObject())
            .OnComplete([self, total] {
                if (self && ++self->_turnsDone == total) self->Overlay();
            });
    }
}

// Fades the overlay in, swaps the room behind it, fades it out and closes with true. Without an
// overlay canvas group the same steps run at once, in the same order.
void OpenDoorWaitClickKeyUIPanel::Overlay() {
    engine::Ref<OpenDoorWaitClickKeyUIPanel> self(this);
    auto change = [self] {
        if (!self) return;
        Show(self->_bigParticle.get(), false);
        Show(self->_doorTransform.get(), false);
        if (self->_bgCanvasGroup) self->_bgCanvasGroup->SetAlpha(0.01f);
        EventManager::Instance().FireNameEvent(EventName::EnterNextStep);
        // Checked again after the event, in case one of its listeners has taken this panel down.
        if (!self) return;
        auto done = [self] {
            if (self) self->ClosePanel(true);
        };
        if (!self->_overCanvasGroup) {
            done();
            return;
        }
        engine::Tween::DOFade(self->_overCanvasGroup.get(), 0.0f, kOverlaySeconds)
            .SetLink(self->gameObject())
            .OnComplete(done);
    };
    if (!_overCanvasGroup) {
        change();
        return;
    }
    engine::Tween::DOFade(_overCanvasGroup.get(), 1.0f, kOverlaySeconds)
        .SetLink(gameObject())
        .OnComplete(change);
}

void OpenDoorWaitClickKeyUIPanel::SetPivotKeepPosition(engine::RectTransform* rectTransform,
                                                       engine::Vector2 newPivot) {
    // Changes the pivot and then shifts the item so that its centre stays where it was. An
    // unturned item 100 wide at x 200 whose pivot goes from 0.5 to -1.5 has its centre 200 right
    // of the pivot, so its local x ends at 0: the pivot now lies on a door at 0 and the picture
    // hasn't moved.
    if (!rectTransform) return;
    const engine::Vector3 before = rectTransform->TransformPoint(
        {rectTransform->rect().center().x, rectTransform->rect().center().y, 0});
    rectTransform->SetPivot(newPivot);
    const engine::Vector3 after = rectTransform->TransformPoint(
        {rectTransform->rect().center().x, rectTransform->rect().center().y, 0});
    engine::Transform* parent = rectTransform->parent();
    // The centres are compared in the parent's space, because the correction is added to a local
    // position; a world difference would be wrong under a scaled or turned parent.
    const engine::Vector3 a = parent ? parent->InverseTransformPoint(before) : before;
    const engine::Vector3 b = parent ? parent->InverseTransformPoint(after) : after;
    rectTransform->SetLocalPosition(rectTransform->localPosition() + (a - b));
}

void OpenDoorWaitClickKeyUIPanel::ClosePanel(bool goNext) {
    // Stored before the removal, as OnDestroy reads it for the report.
    _goNext = goNext;
    UIManager::Instance().RemovePanel(doorkeys::kWaitClickPanel, {}, false);
}

// ---- Confirmation ---------------------------------------------------------------------------------

void OpenDoorClickKeyConfirmUIPanel::VisitFields(engine::FieldVisitor& v) {
    UIPanel::VisitFields(v);
    v.Field("_closeBtn", _closeBtn);
    v.Field("_confirmBtn", _confirmBtn);
    v.Field("_closeBtnCanvasGroup", _closeBtnCanvasGroup);
    v.Field("_titleBgImage_20001", _titleBgImage_20001);
    v.Field("_titleBgImage_20003", _titleBgImage_20003);
}

void OpenDoorClickKeyConfirmUIPanel::Start() {
    UIPanel::Start();
    if (_closeBtn) AddButtonClick(_closeBtn.get(), [this] { ClosePanel(false); });
    if (_confirmBtn) AddButtonClick(_confirmBtn.get(), [this] { ClosePanel(true); });
    UiServices::Instance().PlaySound(kPopUpSound);
    const int theme = Theme();
    const bool garden = theme == 20003;
    // An empty title key marks a theme without a title; both plates then stay hidden. Theme 20003
    // shows its own plate, while 20001 and 20004 share the _titleBgImage_20001 plate.
    const bool known = !doorkeys::PictureKey(theme, doorkeys::Picture::TitleBackground).empty();
    if (_titleBgImage_20001) _titleBgImage_20001->gameObject()->SetActive(known && !garden);
    if (_titleBgImage_20003) _titleBgImage_20003->gameObject()->SetActive(garden);
    engine::Image* title = garden ? _titleBgImage_20003.get() : _titleBgImage_20001.get();
    // The plate stays clear until the theme's title picture is in.
    if (known && title)
        if (engine::Sprite* s =
                _titleBgHandle.Load(doorkeys::PictureKey(theme, doorkeys::Picture::TitleBackground)))
            Dress(title, s);
    if (garden && title)
        _titleSpineAnim = newmergetitle::AddTitleEffect(newmergetitle::Effect::Flowers, title->transform(),
                                                        kTitleAnimY, nullptr, _titleHeartParticleHandle);
    if (_closeBtnCanvasGroup) {
        // The close button starts clear and fades in only after a delay, so the confirm button is
        // seen first.
        _closeBtnCanvasGroup->SetAlpha(0);
        engine::Tween::DOFade(_closeBtnCanvasGroup.get(), 1.0f, kCloseFadeSeconds)
            .SetDelay(kCloseFadeDelay)
            .SetLink(gameObject());
    }
}

void OpenDoorClickKeyConfirmUIPanel::OnEnable() {
    EventManager::Instance().RegisterEvent(EventName::HideKeyConfirmCloseBtn, this,
                                           &OpenDoorClickKeyConfirmUIPanel::OnHideKeyConfirmCloseBtn);
}

void OpenDoorClickKeyConfirmUIPanel::OnDisable() {
    EventManager::Instance().UnRegisterEvent(EventName::HideKeyConfirmCloseBtn, this,
                                             &OpenDoorClickKeyConfirmUIPanel::OnHideKeyConfirmCloseBtn);
}

void OpenDoorClickKeyConfirmUIPanel::OnHideKeyConfirmCloseBtn(const EventObject&) {
    // The object is switched off instead of made clear, so the fade-in begun in Start can't bring
    // the button back.
    if (_closeBtn) _closeBtn->gameObject()->SetActive(false);
}

void OpenDoorClickKeyConfirmUIPanel::OnDestroy() {
    _titleBgHandle.Release();
    _titleHeartParticleHandle = nullptr;
    // Same order as in the waiting panel: copy, base teardown, then report. The waiting panel's
    // handler may close that panel or start the swirl from within this call.
    BoolAction report = BoolCloseCallback;
    const bool confirm = _confirm;
    UIPanel::OnDestroy();
    if (report) report(confirm);
}

void OpenDoorClickKeyConfirmUIPanel::ClosePanel(bool confirm) {
    _confirm = confirm;
    UIManager::Instance().RemovePanel(doorkeys::kConfirmPanel, {}, false);
}

}  // namespace tessavel
