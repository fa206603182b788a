/*
 * Most of these behaviours set an animator trigger, a tween or a named timer and let the engine do
 * the rest. Timers are cancelled by name before being set again, so each has at most one run
 * pending. The item base instead borrows its section list from a shared pool on Awake and gives it
 * back once, on recycle or on destroy, whichever comes first.
 */
#include "framework/widgets/AnimWidgets.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ui/DOTweenU.h"
#include "framework/widgets/GameToolsUi.h"

namespace tessavel {

void LockAnim::Awake() {
    // A reference assigned beforehand wins. It may still be null afterwards, which is why each use
    // checks it.
    if (!_animator) _animator = gameObject()->GetComponent<engine::Animator>();
}

// Undoes PlayUnlockAnim. The stored unlock callback is kept; just the timer that would run it is
// cancelled.
void LockAnim::Init(const std::function<void()>& callback) {
    if (_unlockParticle) _unlockParticle->gameObject()->SetActive(false);
    _canPlayClick = true;
    if (_animator) _animator->SetTrigger("Init");
    if (callback) callback();
    CancelInvoke("UnlockAnimEnd");
}

void LockAnim::PlayClickAnim() {
    if (_canPlayClick && _animator) _animator->SetTrigger("Lock");
}

void LockAnim::PlayUnlockAnim(std::function<void()> callback) {
    _unlockCallback = std::move(callback);
    // Click animations stay off until Init is called again.
    _canPlayClick = false;
    if (_animator) _animator->SetTrigger("Unlock");
    if (_unlockParticle) {
        _unlockParticle->gameObject()->SetActive(true);
        GameTools::PlayParticleAnim(_unlockParticle.get());
    }
    // Restarts the wait: calls at 0 s and 0.3 s give one end, at about 0.967 s, running the second
    // callback.
    CancelInvoke("UnlockAnimEnd");
    Invoke("UnlockAnimEnd", &LockAnim::UnlockAnimEnd, kUnlockSeconds);
}

void LockAnim::UnlockAnimEnd() {
    if (_unlockCallback) _unlockCallback();
}

void HangleIdle::Awake() {
    if (!_animator) _animator = gameObject()->GetComponent<engine::Animator>();
}

void HangleIdle::Start() {
    // Triggers at about 1, 6 and 11 s, and so on.
    InvokeRepeating("PlayAnim", &HangleIdle::PlayAnim, 1.0f, 5.0f);
}

void HangleIdle::PlayAnim() {
    if (_animator) _animator->SetTrigger("Anim");
}

void AnimationScale::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("scale", scale);
    v.Field("speed", speed);
}

void AnimationScale::OnEnable() {
    // Ends the tween of an earlier enable, so two endless tweens do not fight over the scale. With
    // the defaults, an object at scale 1 reaches 1.2 after 0.5 s and is back at 1 after 1 s.
    DOTweenUEx::DOKillU(transform(), false);
    DOTweenUEx::DOScaleU(transform(), engine::Vector3(scale, scale, scale), speed)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void MergeShowTime::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("showTIme", showTIme);
    v.Field("destroy", destroy);
}

void MergeShowTime::Schedule() {
    // Enabling, ReStart and SetCallback all begin the full wait anew: with showTIme 2, enabling at
    // 0 s and SetCallback at 1.5 s make the task run at 3.5 s.
    CancelInvoke("WiatDoTask");
    Invoke("WiatDoTask", &MergeShowTime::WiatDoTask, showTIme);
}

void MergeShowTime::OnEnable() {
    Schedule();
}
void MergeShowTime::OnDisable() {
    CancelInvoke("WiatDoTask");
}
void MergeShowTime::ReStart() {
    Schedule();
}

void MergeShowTime::SetCallback(std::function<void()> callback) {
    Schedule();
    _callback = std::move(callback);
}

void MergeShowTime::ForceHide() {
    // Without this the timer would run the task a second time later.
    CancelInvoke("WiatDoTask");
    WiatDoTask();
}

void MergeShowTime::WiatDoTask() {
    // destroy takes precedence over the callback, and a callback replaces the hiding: the object
    // then stays active unless the callback changes that.
    if (destroy)
        engine::Destroy(gameObject());
    else if (_callback)
        _callback();
    else
        gameObject()->SetActive(false);
}

void AssembleItem::Awake() {
    mSections = MonopolyListPool<std::unique_ptr<UISection>>::Get();
}

void AssembleItem::AddListener() {
    IsRecycled = false;
    // Clears any scale left from earlier use of the item.
    transform()->SetLocalScale({1, 1, 1});
}

void AssembleItem::ReturnSections() {
    // Release empties the list, which destroys the sections it owns, so they must have been
    // recycled or torn down before this. The null mSections then keeps a later Recycle or
    // OnDestroy from handling them twice.
    MonopolyListPool<std::unique_ptr<UISection>>::Release(std::move(mSections));
    mSections = nullptr;
}

void AssembleItem::Recycle(const std::function<void()>& /*callback*/) {
    RemoveListener();
    if (!mSections) return;
    for (size_t i = mSections->size(); i-- > 0;)
        if ((*mSections)[i]) (*mSections)[i]->Recycle(nullptr);
    ReturnSections();
}

void AssembleItem::OnDestroy() {
    // Runs again even if Recycle already ran it, so overrides must tolerate a second call.
    RemoveListener();
    if (mSections) {
        for (size_t i = mSections->size(); i-- > 0;)
            if ((*mSections)[i]) (*mSections)[i]->OnDestroy();
        ReturnSections();
    }
    AssetBehaviour::OnDestroy();
}

void AssembleItem::HideSections() {
    if (!mSections) return;
    for (size_t i = mSections->size(); i-- > 0;)
        if ((*mSections)[i]) (*mSections)[i]->Hide();
}

void AssembleItem::ShowSections() {
    if (!mSections) return;
    for (size_t i = mSections->size(); i-- > 0;)
        if ((*mSections)[i]) (*mSections)[i]->Show();
}

void BindParticle::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("folder", folder);
    v.Field("prefabName", prefabName);
    v.Field("appear", appear);
    v.Field("path", path);
}

void BindParticle::OnLoaded(const std::string& /*path*/, engine::GameObject* res) {
    if (!res) return;
    if (appear == AppearType::CanvasGroupAlpha) {
        // Alpha or scale is set to zero first, so the one-second tween to 1 has something to show.
        // With None the effect appears at once.
        auto* group = res->AddComponent<engine::CanvasGroup>();
        group->SetAlpha(0.0f);
        DOTweenUEx::DOFadeU(group, 1.0f, 1.0f);
    } else if (appear == AppearType::Scale) {
        res->transform()->SetLocalScale({0, 0, 0});
        DOTweenUEx::DOScaleU(res->transform(), 1.0f, 1.0f);
    }
}

}  // namespace tessavel
