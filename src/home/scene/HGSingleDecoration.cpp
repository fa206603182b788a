/*
 * Shows one decoration in its old or new look and carries out its purchase and reveal. The manager
 * binds the row and its sounds with InitData_DecorationTaskVo, and FirstLook picks the look from
 * saved progress once both Start and SetView2Ready have run. A click pays, records the decoration
 * and announces it; PlayDecorationAction brings in the new look while the old one plays out, and
 * UnloadOldRes frees the old one. A renderer and its binder share an index in parallel lists, and
 * name endings decide what the device tier uses.
 */
#include "home/scene/HGSingleDecoration.h"

#include <algorithm>
#include <any>
#include <utility>

#include "gamedata/services/AudioManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/ui/RawImage.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/StrU.h"
#include "framework/ui/DOTweenU.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UiServices.h"
#include "gamedata/home/HelpGameDataMgr.h"
#include "gamedata/home/HelpGameSaveData.h"
#include "home/scene/HGDecorateManager.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

namespace helpscene {

// The ending of the name marks content for one tier: "Tree_high" is out of use on a low tier and
// "Tree_low" on the high one, while plain "Tree" is used on both.
bool InUseOnTier(const std::string& name, bool isLow) {
    return !EndsWith(name, isLow ? "_high" : "_low");
}

// Any quality type other than High counts as low.
bool LowTier() {
    return GameDataManager::Instance().QualityType != QualityType::High;
}

}  // namespace helpscene

namespace {

using helpscene::InUseOnTier;

HelpGameData* Progress() {
    GameDataManager& data = GameDataManager::Instance();
    return data.HelpGameDataMgr ? data.HelpGameDataMgr->LiveHelpGameData() : nullptr;
}

// Activates an object in use on the tier, deactivates one that is not; `test` names the tier test.
void ShowByName(engine::GameObject* go, const std::string& test, bool show, bool isLow) {
    if (!go) return;
    // Hiding ignores the tier, so content meant for the other tier is put away as well.
    if (!show) {
        if (go->activeSelf()) go->SetActive(false);
        return;
    }
    const bool inUse = InUseOnTier(test, isLow);
    if (inUse && !go->activeSelf()) go->SetActive(true);
    if (!inUse && go->activeSelf()) go->SetActive(false);
}

void ShowDecoratedObj(engine::GameObject* go, bool show, bool isLow) {
    if (go) ShowByName(go, go->name(), show, isLow);
}

void ShowDecoratedObjs(const std::vector<engine::Ref<engine::GameObject>>& list, bool show, bool isLow) {
    for (const auto& go : list) ShowDecoratedObj(go.get(), show, isLow);
}

// An empty name has no tier ending, so an object without a parent counts as in use on both tiers.
std::string ParentName(const engine::Transform* t) {
    const engine::Transform* parent = t ? t->parent() : nullptr;
    return parent ? parent->gameObject()->name() : std::string();
}

// The renderers carry no tier mark themselves: the parent's name is tested, but the object itself
// is switched.
void ShowDecoratedByParent(engine::Transform* t, bool show, bool isLow) {
    if (t) ShowByName(t->gameObject(), ParentName(t), show, isLow);
}

// Looks at the object's own switch and not at its ancestors, so it tells whether ShowByName left
// the object on.
bool Active(const engine::Behaviour* b) {
    return b && b->gameObject()->activeSelf();
}

// A second test beside the name ending: on a low tier a particle also needs its own
// isShowOnLowDevice flag.
bool ParticleOnTier(const HGSingleParticle* p, bool isLow) {
    return !isLow || p->isShowOnLowDevice;
}

template <class T>
std::vector<ILoadResComponent*> Binders(const std::vector<engine::Ref<T>>& list) {
    std::vector<ILoadResComponent*> out;
    out.reserve(list.size());
    // Empty references stay in the result as null, so that index i still belongs to renderer i in
    // BinderInUse.
    for (const auto& b : list) out.push_back(b.get());
    return out;
}

// A null binder, or one that is not a Behaviour, counts as not in use.
bool BinderInUseNamed(ILoadResComponent* item, bool isLow) {
    auto* b = dynamic_cast<engine::Behaviour*>(item);
    return b && InUseOnTier(ParentName(b->transform()), isLow);
}

template <class T>
void PreloadInUse(const std::vector<engine::Ref<T>>& list, const std::shared_ptr<ResQueue>& queue, bool isLow) {
    for (const auto& b : list)
        if (b && BinderInUseNamed(b.get(), isLow)) b->Preload(queue);
}

// Applies the same test as PreloadInUse, so binders of the other tier are left alone in both
// directions.
template <class T>
void UnloadInUse(const std::vector<engine::Ref<T>>& list, bool isLow) {
    for (const auto& b : list)
        if (b && BinderInUseNamed(b.get(), isLow)) b->UnloadRes();
}

template <class T, class F>
std::vector<T> Split(const std::string& text, F read) {
    auto list = read(text);
    return std::vector<T>(list->begin(), list->end());
}

// The row packs several values into one text joined by "&". Entry i of the names, intervals, start
// times and loop flags describes the same sound.
std::vector<std::string> Names(const std::string& text) {
    return Split<std::string>(text, [](const std::string& t) { return StrU::Split_Str2StrVec(t, "&", ""); });
}
std::vector<float> Floats(const std::string& text) {
    return Split<float>(text, [](const std::string& t) { return StrU::Split_Str2FloatVec(t, "&", 0.0f); });
}
std::vector<int> Ints(const std::string& text) {
    return Split<int>(text, [](const std::string& t) { return StrU::Split_Str2IntVec(t, "&", 0); });
}

}  // namespace

// --- binding and sounds ------------------------------------------------------------------------

bool HGSingleDecoration::IsDecorated() const {
    const HelpGameData* help = Progress();
    if (!help) return false;
    const tessavel::HelpGameConfig* config = GameDataManager::Instance().HelpGameConfig.get();
    // Chapters before the current one are finished, so their points count as decorated without
    // looking at the id list. With the scene at index 2 and current chapter 3 the answer is true;
    // at index 3 the list decides.
    if (config && config->GetIndexSceneIdByDeveloperSceneId(sceneId) < help->mCurrentHelpSceneId) return true;
    const auto& bought = help->mHadDecoratedIdList;
    return bought && std::find(bought->begin(), bought->end(), decorationid) != bought->end();
}

// Takes the sound settings from the row and starts the sounds for the present state. Until it has
// run there is no manager, so Visible() is false and the point makes no sound.
void HGSingleDecoration::InitData_DecorationTaskVo(const DecorationTaskVo& vo, HGDecorateManager* decorateManager) {
    hGDecorateManager = engine::Ref<HGDecorateManager>(decorateManager);
    isHadDecorated = IsDecorated();
    const bool isLow = helpscene::LowTier();

    soundNameList_Before = Names(vo.SceneSoundBefore);
    soundLoopIntervalTimeList_Before = Floats(vo.SoundLoopTImeBefore);
    soundStratTimeList_Before = Floats(vo.SoundBeginTImeBefore);
    soundIsLoopList_Before = Ints(vo.IsLoopBefore);
    // The old sounds accompany the old particles. If a low tier leaves out a particle whose binder
    // is in use, lowHideOldSound silences the old sounds too, and both PlaySoundOnStart and
    // StopOldSound then skip them.
    if (isLow) {
        for (size_t i = 0; i < OldParticleList.size() && i < oldBindParticleList.size(); ++i) {
            const HGSingleParticle* p = OldParticleList[i].get();
            if (p && BinderInUseNamed(oldBindParticleList[i].get(), isLow) && !p->isShowOnLowDevice) {
                lowHideOldSound = true;
                break;
            }
        }
    }
    // Fills the shorter lists up to the number of names. A missing old entry gets interval 0,
    // start 0 and loop flag 1, so old sounds loop unless the row says otherwise.
    if (!soundNameList_Before.empty() && !soundNameList_Before[0].empty()) {
        for (size_t i = 0; i < soundNameList_Before.size(); ++i) {
            if (soundLoopIntervalTimeList_Before.size() <= i) soundLoopIntervalTimeList_Before.push_back(0.0f);
            if (soundStratTimeList_Before.size() <= i) soundStratTimeList_Before.push_back(0.0f);
            if (soundIsLoopList_Before.size() <= i) soundIsLoopList_Before.push_back(1);
        }
    }

    soundNameList_After = Names(vo.SceneSoundAfter);
    soundLoopIntervalTimeList_After = Floats(vo.SoundLoopTImeAfter);
    soundStratTimeList_After = Floats(vo.SoundBeginTImeAfter);
    soundIsLoopList_After = Ints(vo.IsLoopAfter);
    _sound_NewAppear = vo.SoundAppear;
    _sound_NewAppear2 = vo.SoundAppear2;
    _sound_NewAppear2Delay = StrU::GetFloat(vo.SoundAppear2Delay, 0.0f);
    // Here a missing interval or loop flag copies the first entry, while a missing start time is
    // 0. Names "a&b&c" with interval "4" and flag "1" end up as 4, 4, 4 and 1, 1, 1. If the first
    // entry is missing too, it becomes 0, which means no loop.
    if (!soundNameList_After.empty() && !soundNameList_After[0].empty()) {
        for (size_t i = 0; i < soundNameList_After.size(); ++i) {
            if (soundLoopIntervalTimeList_After.size() <= i)
                soundLoopIntervalTimeList_After.push_back(i == 0 ? 0.0f : soundLoopIntervalTimeList_After[0]);
            if (soundStratTimeList_After.size() <= i) soundStratTimeList_After.push_back(0.0f);
            if (soundIsLoopList_After.size() <= i) soundIsLoopList_After.push_back(i == 0 ? 0 : soundIsLoopList_After[0]);
        }
    }
    PlaySoundOnStart(isHadDecorated, true);
}

bool HGSingleDecoration::Visible() const {
    return hGDecorateManager && !hGDecorateManager->IsHide();
}

// Besides a visible scene, sound needs decoration mode to be on. The state is asked at the moment
// of playing, because it can change while a sound waits.
bool HGSingleDecoration::Audible() const {
    const HelpGameData* help = Progress();
    return Visible() && help && help->mHelpModule;
}

void HGSingleDecoration::PlayOnce(const std::string& key) {
    UiServices::Instance().PlaySound(key, false);
}

// The first repeat lies one interval after the start, because the one-shot covers the start
// itself. At curTime 10 with start 1 and interval 5, the one-shot plays at about 11 and the loop
// at about 16, then 21.
void HGSingleDecoration::AddLoop(const std::string& name, float startDelay, float interval) {
    loopSoundList.push_back({name, curTime + startDelay + interval, interval});
}

void HGSingleDecoration::ScheduleOneShot(float delay, const std::string& key) {
    // The reference is tested again when the delay ends, since the point may be gone by then, and
    // Audible() is asked at that time rather than now.
    engine::Ref<HGSingleDecoration> self(this);
    DelayTimeToDo(delay, [self, key] {
        if (self && self->Audible()) self->PlayOnce(key);
    });
}

// Switches the point to its new or old sounds. The loop list is cleared first, so calling it again
// does not double a loop. With isInit set, a decorated point gets its loops but no one-shots; an
// undecorated one gets both.
void HGSingleDecoration::PlaySoundOnStart(bool hadDecorated, bool isInit) {
    loopSoundList.clear();
    if (hadDecorated) {
        StopOldSound();
        const size_t count = soundNameList_After.size();
        for (size_t i = 0; i < count; ++i) {
            const std::string& name = soundNameList_After[i];
            const float interval = i < soundLoopIntervalTimeList_After.size() ? soundLoopIntervalTimeList_After[i] : 0;
            const float start = i < soundStratTimeList_After.size() ? soundStratTimeList_After[i] : 0.0f;
            const int loop = i < soundIsLoopList_After.size() ? soundIsLoopList_After[i] : 0;
            // Registered before the skips below, so a sound whose one-shot is left out can still
            // loop.
            if (loop > 0) AddLoop(name, start, interval);
            if (name.empty()) continue;
            const std::string key = kSoundFolder + name;
            if (key == kSweepFloor || isInit) continue;
            ScheduleOneShot(start, key);
        }
        return;
    }
    if (helpscene::LowTier() && lowHideOldSound) return;
    for (size_t i = 0; i < soundNameList_Before.size(); ++i) {
        const std::string& name = soundNameList_Before[i];
        // An empty name ends the old list: of "a&&b" only "a" is played. StopOldSound stops at the
        // same place.
        if (name.empty()) break;
        const float interval = i < soundLoopIntervalTimeList_Before.size() ? soundLoopIntervalTimeList_Before[i] : 0;
        const float start = i < soundStratTimeList_Before.size() ? soundStratTimeList_Before[i] : 0.0f;
        const int loop = i < soundIsLoopList_Before.size() ? soundIsLoopList_Before[i] : 1;
        if (loop > 0) AddLoop(name, start, interval);
        ScheduleOneShot(start, kSoundFolder + name);
    }
}

// Times the loops on the point's own clock, curTime, which starts nothing by itself when the scene
// is muted.
void HGSingleDecoration::Update() {
    curTime += engine::Time::deltaTime();
    for (size_t i = 0; i < loopSoundList.size(); ++i) {
        LoopSound& s = loopSoundList[i];
        if (s.nextTime > curTime) continue;
        // The next time counts from now, not from the missed time, so a long frame causes one play
        // and no burst. It moves on even when the point is inaudible, which keeps a muted loop
        // from firing the moment the scene returns.
        s.nextTime = curTime + s.loopInterval;
        if (Audible()) PlayOnce(kSoundFolder + s.soundName);
    }
}

void HGSingleDecoration::StopAllSound() {
    StopNewSound();
    StopOldSound();
}

void HGSingleDecoration::StopNewSound() {
    for (const std::string& name : soundNameList_After) {
        AudioManager::Instance().StopSoundByName(name);
        RemoveSound(name);
    }
}

void HGSingleDecoration::StopOldSound() {
    // PlaySoundOnStart did not start these sounds in this case, so there is nothing to stop.
    if (lowHideOldSound) return;
    for (const std::string& name : soundNameList_Before) {
        if (name.empty()) break;
        AudioManager::Instance().StopSoundByName(name);
        RemoveSound(name);
    }
}

// Removes by name, so when two loops share a name, both go.
void HGSingleDecoration::RemoveSound(const std::string& soundName) {
    std::erase_if(loopSoundList, [&](const LoopSound& s) { return s.soundName == soundName; });
}

// --- start and first look ----------------------------------------------------------------------

void HGSingleDecoration::BuildRenderers() {
    auto build = [](const RefList<engine::Graphic>& images, RefList<HGSingleRawImage>& renderers) {
        if (images.empty() || !renderers.empty()) return;
        for (const auto& image : images) {
            // An empty picture still takes a slot, because PlayDecorationAction pairs renderers
            // and binders by index.
            if (!image) {
                renderers.emplace_back();
                continue;
            }
            engine::GameObject* go = image->gameObject();
            auto* renderer = go->GetComponent<HGSingleRawImage>();
            if (!renderer) renderer = go->AddComponent<HGSingleRawImage>();
            // A graphic that is not a RawImage leaves this reference empty, and FirstLook then
            // passes it over.
            renderer->rawImage = engine::Ref<engine::RawImage>(dynamic_cast<engine::RawImage*>(image.get()));
            renderer->animator = engine::Ref<engine::Animator>(go->GetComponent<engine::Animator>());
            renderers.emplace_back(renderer);
        }
    };
    build(oldImageList, oldRawImageList);
    build(newImageList, newRawImageList);
}

void HGSingleDecoration::Start() {
    isHadDecorated = false;
    isClicked = false;
    if (decorationBtn) decorateBtnScript = engine::Ref<HGDecorateBtn>(decorationBtn->gameObject()->GetComponent<HGDecorateBtn>());
    BuildRenderers();
    if (decorateBtnScript) decorateBtnScript->InitViewByDecorateId(sceneId, decorationid);
    if (decorationBtn) {
        // The button starts hidden; the manager shows it through ShowDecorateButton once the
        // decoration is for sale.
        decorationBtn->gameObject()->SetActive(false);
        HideRedRawImg();
        engine::Ref<HGSingleDecoration> self(this);
        AddButtonClick(decorationBtn.get(), [self] {
            if (self) self->onDecorationClicked();
        });
    } else {
        HideRedRawImg();
    }
    started = true;
    TryFirstLook();
}

// Called when the preload is done. If Start has already run, the first look happens here;
// otherwise Start triggers it. Calling it again repeats the first look from the progress saved by
// then.
void HGSingleDecoration::SetView2Ready() {
    BuildRenderers();
    view2Ready = true;
    TryFirstLook();
}

void HGSingleDecoration::TryFirstLook() {
    if (started && view2Ready) FirstLook();
}

// Sets the resting state without any reveal: objects are switched directly and spines go straight
// to idle. It asks IsDecorated() again, because Start has reset isHadDecorated.
void HGSingleDecoration::FirstLook() {
    ++firstLooks_;
    const bool isLow = helpscene::LowTier();
    // Both particle lists are switched off first. The loops below turn on only those that fit the
    // look and the tier, and skipped ones must not stay on from the scene's own setup.
    for (const auto& p : OldParticleList)
        if (p) ShowDecoratedObj(p->gameObject(), false, isLow);
    for (const auto& p : newParticleList)
        if (p) ShowDecoratedObj(p->gameObject(), false, isLow);
    if (IsDecorated()) {
        isHadDecorated = true;
        ShowDecoratedObjs(notDecoratedObjs, false, isLow);
        ShowDecoratedObjs(hadDecoratedObjs, true, isLow);
        for (const auto& r : newRawImageList)
            if (r && r->rawImage) ShowDecoratedByParent(r->rawImage->transform(), true, isLow);
        for (const auto& p : newParticleList) {
            if (!p || !ParticleOnTier(p.get(), isLow)) continue;
            ShowDecoratedByParent(p->transform(), true, isLow);
            if (Active(p.get()) && Visible()) p->Play();
        }
        for (const auto& s : newSpineList) {
            if (!s) continue;
            // A Besom's new spine stays hidden even when decorated; PlayDecorationAction passes
            // over it as well.
            if (decorateType == HelpGameDecorateType::Besom) {
                ShowDecoratedObj(s->gameObject(), false, isLow);
                continue;
            }
            ShowDecoratedByParent(s->transform(), true, isLow);
            if (Active(s.get())) s->PlayAnimIdle("idle");
        }
        return;
    }
    isHadDecorated = false;
    // The object lists are tested on their own names, unlike the renderers below, which are tested
    // on their parents' names.
    ShowDecoratedObjs(notDecoratedObjs, true, isLow);
    ShowDecoratedObjs(hadDecoratedObjs, false, isLow);
    for (const auto& p : OldParticleList) {
        if (!p || !ParticleOnTier(p.get(), isLow)) continue;
        ShowDecoratedByParent(p->transform(), true, isLow);
        if (Active(p.get()) && isLow) p->Play();
    }
    for (const auto& r : oldRawImageList)
        if (r && r->rawImage) ShowDecoratedByParent(r->rawImage->transform(), true, isLow);
    for (const auto& s : oldSpineList) {
        if (!s) continue;
        ShowDecoratedByParent(s->transform(), true, isLow);
        if (Active(s.get())) s->PlayAnimIdle("idle");
    }
}

// --- loading -----------------------------------------------------------------------------------

void HGSingleDecoration::Preload(int loadtype, std::shared_ptr<ResQueue> queue) {
    const bool isLow = helpscene::LowTier();
    if (loadtype != 1) {
        PreloadInUse(oldBindRawImageList, queue, isLow);
        PreloadInUse(oldBindSpineList, queue, isLow);
        PreloadInUse(oldBindParticleList, queue, isLow);
    }
    if (loadtype != 0) {
        PreloadInUse(newBindRawImageList, queue, isLow);
        PreloadInUse(newBindSpineList, queue, isLow);
        PreloadInUse(newBindParticleList, queue, isLow);
    }
}

// Goes through the new picture renderers rather than the binders, and without a queue to report
// to.
void HGSingleDecoration::PreloadBeforShow() {
    const bool isLow = helpscene::LowTier();
    for (const auto& r : newRawImageList)
        if (r && InUseOnTier(ParentName(r->transform()), isLow)) r->Preload(nullptr);
}

// Meant for the time after the reveal; the manager calls it 3 s after starting one, when the old
// look is no longer needed.
void HGSingleDecoration::UnloadOldRes() {
    const bool isLow = helpscene::LowTier();
    UnloadInUse(oldBindRawImageList, isLow);
    UnloadInUse(oldBindSpineList, isLow);
    UnloadInUse(oldBindParticleList, isLow);
}

void HGSingleDecoration::UnloadPreLoadRes() {
    UnloadOldRes();
    const bool isLow = helpscene::LowTier();
    UnloadInUse(newBindRawImageList, isLow);
    UnloadInUse(newBindSpineList, isLow);
    UnloadInUse(newBindParticleList, isLow);
}

// Lets go of what the new renderers hold. The binders' resources are separate and go through
// UnloadPreLoadRes.
void HGSingleDecoration::OnRootHide() {
    for (const auto& r : newRawImageList)
        if (r) r->UnloadAssets();
    for (const auto& s : newSpineList)
        if (s) s->UnloadAssets();
}

void HGSingleDecoration::UnloadAssets() {
    OnRootHide();
    if (decorateBtnScript) decorateBtnScript->UnloadAssets();
}

// --- the button --------------------------------------------------------------------------------

void HGSingleDecoration::ShowDecorateButton(bool isNeedAni) {
    if (!decorationBtn) return;
    // The object is switched on before its appear animation is started. A point without a button
    // returns above, so its red images stay hidden as well.
    decorationBtn->gameObject()->SetActive(true);
    if (isNeedAni && decorateBtnScript) decorateBtnScript->PlayAppear();
    ShowRedRawImg();
}

// Maps animType to a trigger for the button: 2 depends on its scale, 3 gives "disappear_0",
// anything above 3 does nothing, and the remaining values give "disappear_1", which HGDecorateBtn
// uses as its pulse trigger.
void HGSingleDecoration::HideDecorateButton(int animType) {
    if (!decorateBtnScript || animType > 3) return;
    std::string trigger = "disappear_1";
    // A button already shrunk gets its own variant: scale 0.5 gives "disappear_3", while 0.6 and
    // above give "disappear_2".
    if (animType == 2) trigger = decorateBtnScript->GetRootScaleVal() < 0.6f ? "disappear_3" : "disappear_2";
    if (animType == 3) trigger = "disappear_0";
    decorateBtnScript->PlayDisAppear(trigger);
}

void HGSingleDecoration::HideRedRawImg() {
    const bool isLow = helpscene::LowTier();
    for (const auto& g : redRawImageList)
        if (g) ShowDecoratedObj(g->gameObject(), false, isLow);
}

void HGSingleDecoration::ShowRedRawImg() {
    const bool isLow = helpscene::LowTier();
    for (const auto& g : redRawImageList)
        if (g) ShowDecoratedObj(g->gameObject(), true, isLow);
}

engine::Vector3 HGSingleDecoration::GetDecorateBtnGlobalPos() const {
    return decorationBtn ? decorationBtn->transform()->position() : engine::Vector3{};
}

engine::Vector3 HGSingleDecoration::GetEnergyStartPosToProgressBar() {
    // Used when the wanted reference is empty: the button's place if the point has any old picture
    // or spine entry, otherwise the zero vector.
    const engine::Vector3 fallback =
        !oldImageList.empty() || !oldSpineList.empty() ? GetDecorateBtnGlobalPos() : engine::Vector3{};
    // The choice follows the type. Ordinary points with old spines use the first of these; the
    // main character's clothes use a new spine; without such spines, the first new picture serves.
    if (decorateType != HelpGameDecorateType::RoleCloth && !oldSpineList.empty()) {
        if (oldSpineList[0]) return oldSpineList[0]->transform()->position();
        LogUtility::LogError("装修场景存在旧oldSpineList[0]资源引用为空！");
        return fallback;
    }
    if (decorateType == HelpGameDecorateType::RoleCloth && !newSpineList.empty()) {
        const bool isLow = helpscene::LowTier();
        // The list can hold spines for both tiers, so the first one whose parent fits the current
        // tier is taken.
        for (const auto& s : newSpineList) {
            if (!s || !InUseOnTier(ParentName(s->transform()), isLow)) continue;
            engine::Transform* parent = transform()->parent();
            // The local centre is turned into a world position through the parent of this point,
            // not through the spine's own transform.
            const engine::Vector3 local = s->GetLocalCenter();
            return parent ? parent->TransformPoint(local) : local;
        }
        LogUtility::LogError("GetEnergyStartPosToProgressBar 装修场景存在符合条件的newSpineList资源为空！");
        return fallback;
    }
    if (!newRawImageList.empty()) {
        if (newRawImageList[0]) return newRawImageList[0]->transform()->position();
        LogUtility::LogError("装修场景存在旧资源newRawImageList[0]引用为空！");
    }
    return fallback;
}

void HGSingleDecoration::onDecorationClicked() {
    // Blocks a second purchase while the first is under way. The flag is released below when the
    // stars do not suffice, so the player can try again; after a successful purchase it stays set.
    if (isClicked) return;
    isClicked = true;
    UIManager& ui = UIManager::Instance();
    if (ui.FindPanel(kGuidePanel)) ui.RemovePanel(kGuidePanel, {}, true);
    const DecorationTaskVo* vo = DecorationTaskCFG::getVo(decorationid);
    if (!vo) return;
    const int price = vo->CostStarNumber;
    GameDataManager& data = GameDataManager::Instance();
    const int stars = data.StarCount();
    if (stars < price) {
        isClicked = false;
        // With a price of 5 and 3 stars this is 2. It is sent from the callback, because the panel
        // has to exist before it can hear the event.
        const int missing = price - stars;
        ui.ShowPanelAsync(kNotEnoughPanel, {}, true, {}, {}, [missing](UIPanel*) {
            EventManager::Instance().FireValueEvent<int>(EventName::NotifyNotEnoughPiecesState, missing);
        });
        return;
    }
    data.SetStarCount(stars - price);
    // From here on UpdateShow does nothing, so later balance changes leave the look of this button
    // as it is.
    if (decorateBtnScript) decorateBtnScript->SetCanUpdateShow(false);
    // Recorded before the event goes out, so listeners that read progress already find this
    // decoration bought.
    if (HelpGameData* help = Progress()) help->RecordHadDecoratedId(decorationid);
    // The order matters to the receivers: HGDecorateManager::OnDecoratonBtnClicked reads the
    // decoration id at index 1.
    const std::vector<std::any> payload{GetDecorateBtnGlobalPos(), decorationid, price,
                                        GetEnergyStartPosToProgressBar()};
    EventManager::Instance().FireObjectEvent(QVObserver::HelpGame_DecorateBtnClicked, payload);
}

// --- the purchase ------------------------------------------------------------------------------

bool HGSingleDecoration::BinderInUse(const std::vector<ILoadResComponent*>& binders, size_t index,
                                     engine::Behaviour* renderer, bool isLow) const {
    // A renderer without a binder of its own is tested on its own parent.
    if (index < binders.size() && binders[index]) return BinderInUseNamed(binders[index], isLow);
    return renderer && InUseOnTier(ParentName(renderer->transform()), isLow);
}

// Starts the new look and the exit of the old one together and returns the time the caller should
// wait. The look changes even when the scene is hidden; then the appear sounds and the new
// particles are left out, and the renderers are told through their visible argument.
float HGSingleDecoration::PlayDecorationAction() {
    const bool visible = Visible();
    const bool isLow = helpscene::LowTier();
    ShowDecoratedObjs(hadDecoratedObjs, true, isLow);
    if (visible && !_sound_NewAppear.empty()) {
        PlayOnce(_sound_NewAppear);
        if (!_sound_NewAppear2.empty()) {
            // Copied into the delayed call, so the second sound does not depend on this point
            // still being there.
            const std::string second = _sound_NewAppear2;
            LeanTweenU::DelayCall(gameObject(), _sound_NewAppear2Delay,
                                  [second] { UiServices::Instance().PlaySound(second, false); });
        }
    }
    for (const auto& p : newParticleList) {
        if (!p || !ParticleOnTier(p.get(), isLow)) continue;
        ShowDecoratedByParent(p->transform(), true, isLow);
        if (visible && Active(p.get())) p->Play();
    }
    // FirstLook keeps the new spine of a Besom hidden too, so both ways into the decorated state
    // agree.
    if (decorateType != HelpGameDecorateType::Besom) {
        for (const auto& s : newSpineList) {
            if (!s) continue;
            ShowDecoratedByParent(s->transform(), true, isLow);
            if (Active(s.get())) s->PlayShow(decorateType, visible, false);
        }
    }
    for (const auto& r : newRawImageList) {
        if (!r) continue;
        ShowDecoratedByParent(r->transform(), true, isLow);
        if (Active(r.get())) r->PlayShow(decorateType, visible, false);
    }
    HideRedRawImg();
    // Old renderers are chosen through the binder at the same index, so renderers of the other
    // tier are not asked to play an exit.
    const auto particleBinders = Binders(oldBindParticleList);
    for (size_t i = 0; i < OldParticleList.size(); ++i)
        if (HGSingleParticle* p = OldParticleList[i].get(); p && BinderInUse(particleBinders, i, p, isLow))
            p->PlayHide(decorateType, false);
    const auto spineBinders = Binders(oldBindSpineList);
    for (size_t i = 0; i < oldSpineList.size(); ++i)
        if (HGSingleSpine* s = oldSpineList[i].get(); s && BinderInUse(spineBinders, i, s, isLow))
            s->PlayHide(decorateType, false);
    const auto pictureBinders = Binders(oldBindRawImageList);
    for (size_t i = 0; i < oldRawImageList.size(); ++i)
        if (HGSingleRawImage* r = oldRawImageList[i].get(); r && BinderInUse(pictureBinders, i, r, isLow))
            r->PlayHide(decorateType, false);
    const HelpGameData* help = Progress();
    // The click has already recorded this decoration, so the last one of the chapter counts as
    // finished here and gets its own hide delay.
    const bool last = help && help->IsCurSceneHadDecoratedFinished(-1);
    engine::Ref<HGSingleDecoration> self(this);
    LeanTweenU::DelayCall(gameObject(), last ? kHideOldAfterLast : kHideOldAfter, [self] {
        if (self) self->HideOldDecorationObjs();
    });
    return kActionTime;
}

// Switches off the plain old objects once the delay has passed. The old renderers leave through
// their own PlayHide.
void HGSingleDecoration::HideOldDecorationObjs() {
    ShowDecoratedObjs(notDecoratedObjs, false, helpscene::LowTier());
}

// Lets the main character react in the old clothes; once the new ones are bought there is nothing
// to play.
void HGSingleDecoration::PlayOldRoleHappyOnceAni() {
    if (decorateType != HelpGameDecorateType::RoleCloth || oldSpineList.empty()) return;
    const HelpGameData* help = Progress();
    if (help && help->IsDecorationFinished(decorationid)) return;
    const bool isLow = helpscene::LowTier();
    const auto binders = Binders(oldBindSpineList);
    for (size_t i = 0; i < oldSpineList.size(); ++i) {
        HGSingleSpine* s = oldSpineList[i].get();
        if (!s || !BinderInUse(binders, i, s, isLow)) continue;
        // Calls still waiting on this spine are dropped first, so that none of them interrupts the
        // new animation.
        LeanTweenU::CancelCall(s->gameObject());
        s->PlayAnimEndIdle("active");
    }
}

// --- destruction -------------------------------------------------------------------------------

void HGSingleDecoration::OnDestroy() {
    UnloadAssets();
    isHadDecorated = false;
    isClicked = false;
    hGDecorateManager = {};
    soundNameList_Before.clear();
    soundLoopIntervalTimeList_Before.clear();
    soundStratTimeList_Before.clear();
    soundIsLoopList_Before.clear();
    soundNameList_After.clear();
    soundLoopIntervalTimeList_After.clear();
    soundStratTimeList_After.clear();
    soundIsLoopList_After.clear();
    loopSoundList.clear();
    UnloadPreLoadRes();
    BaseMonoBehaviour::OnDestroy();
}

// oldRawImageList and newRawImageList are left out because BuildRenderers makes them from the
// image lists, and the sound lists because they come from the row.
void HGSingleDecoration::VisitFields(engine::FieldVisitor& v) {
    BaseMonoBehaviour::VisitFields(v);
    using helpscene::RefListField;
    v.Field("decorateType", decorateType);
    v.Field("sceneId", sceneId);
    v.Field("decorationid", decorationid);
    v.Field("decorationBtn", decorationBtn);
    RefListField(v, "oldImageList", oldImageList);
    RefListField(v, "newImageList", newImageList);
    RefListField(v, "oldSpineList", oldSpineList);
    RefListField(v, "newSpineList", newSpineList);
    RefListField(v, "newParticleList", newParticleList);
    RefListField(v, "OldParticleList", OldParticleList);
    RefListField(v, "redRawImageList", redRawImageList);
    RefListField(v, "notDecoratedObjs", notDecoratedObjs);
    RefListField(v, "hadDecoratedObjs", hadDecoratedObjs);
    RefListField(v, "oldBindRawImageList", oldBindRawImageList);
    RefListField(v, "newBindRawImageList", newBindRawImageList);
    RefListField(v, "oldBindSpineList", oldBindSpineList);
    RefListField(v, "newBindSpineList", newBindSpineList);
    RefListField(v, "oldBindParticleList", oldBindParticleList);
    RefListField(v, "newBindParticleList", newBindParticleList);
}

}  // namespace tessavel
