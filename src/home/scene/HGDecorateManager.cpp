/*
 * Drives the decoration points of one chapter scene from saved progress and the chapter's
 * configuration. Start hands the configured rows to the points and subscribes to the events that
 * offer buttons or hide and show the scene; OnDestroy undoes the subscriptions. Points are found
 * by decoration id, and progress is read afresh through Progress() instead of being kept here.
 * Preload picks a load level per point, and OnPreloadReady then lets the points take their first
 * look. The points read the isHide flag when they decide about sound.
 */
#include "home/scene/HGDecorateManager.h"

#include <algorithm>
#include <any>
#include <string>

#include "gamedata/services/AudioManager.h"
#include "engine/assets/Template.h"
#include "engine/core/FieldVisitor.h"
#include "framework/EventName.h"
#include "framework/PathU.h"
#include "framework/ui/DOTweenU.h"
#include "framework/ui/UiServices.h"
#include "gamedata/home/HelpGameDataMgr.h"
#include "gamedata/home/HelpGameSaveData.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

namespace {

HelpGameData* Progress() {
    GameDataManager& data = GameDataManager::Instance();
    return data.HelpGameDataMgr ? data.HelpGameDataMgr->LiveHelpGameData() : nullptr;
}

int CurrentChapter() {
    const HelpGameData* help = Progress();
    return help ? help->mCurrentHelpSceneId : 1;
}

bool Contains(const std::vector<const DecorationTaskVo*>& list, int id) {
    return std::any_of(list.begin(), list.end(), [id](const DecorationTaskVo* vo) { return vo && vo->DecorateId == id; });
}

bool Contains(const std::vector<int>& list, int id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

std::vector<const DecorationTaskVo*> Available() {
    const HelpGameData* help = Progress();
    return help ? help->GetCurrentNeedDecorationConfigList() : std::vector<const DecorationTaskVo*>{};
}

}  // namespace

// Raising the flag also mutes the points, since Visible() reads it. Lowering it restarts nothing
// by itself: a looped sound is heard again when its next time comes round in
// HGSingleDecoration::Update.
void HGDecorateManager::SetIsHide(bool value) {
    isHide = value;
    if (value) AudioManager::Instance().StopAllSounds();
}

int HGDecorateManager::ShownChapter() const {
    return curSceneId == -1 ? CurrentChapter() : curSceneId;
}

void HGDecorateManager::Start() {
    talkDic.clear();
    for (const auto& talk : talkList)
        if (talk) talkDic[talk->decorationid] = talk;
    const tessavel::HelpGameConfig* config = GameDataManager::Instance().HelpGameConfig.get();
    const HelpGameDecorationConfig* chapter = config ? config->getScencefCfgBySceneId(ShownChapter()) : nullptr;
    if (chapter) {
        // Rows and points meet by id. A row without a point in the scene is skipped, and a point
        // without a row gets no manager here, so its Visible() stays false.
        for (const DecorationTaskVo* vo : chapter->helpGameDecorationVoList)
            if (vo)
                if (HGSingleDecoration* point = GetDecorationBtnScriptByID(vo->DecorateId))
                    point->InitData_DecorationTaskVo(*vo, this);
    }
    EventManager& events = EventManager::Instance();
    events.RegisterEvent(QVObserver::HelpGame_ShowMaxUnlockSceneDecorateBtns, this, &HGDecorateManager::ShowDecorateBtns);
    events.RegisterEvent(QVObserver::HelpScene_Hide, this, &HGDecorateManager::HideScene);
    events.RegisterEvent(QVObserver::HelpScene_Show, this, &HGDecorateManager::ShowScene);
    registered_ = true;
    // The anchors only mark places for the clothing-change effect; ShowRoleChangeParticle reads
    // their positions later.
    for (const auto& anchor : roleChangeParticleList)
        if (anchor) anchor->gameObject()->SetActive(false);
    HideAllDecorationBtnAndRedImg();
    isHide = false;
}

// Start may not have run before destruction, so registered_ tells whether there is anything to
// unsubscribe.
void HGDecorateManager::OnDestroy() {
    if (registered_) {
        EventManager& events = EventManager::Instance();
        events.UnRegisterEvent(QVObserver::HelpGame_ShowMaxUnlockSceneDecorateBtns, this,
                               &HGDecorateManager::ShowDecorateBtns);
        events.UnRegisterEvent(QVObserver::HelpScene_Hide, this, &HGDecorateManager::HideScene);
        events.UnRegisterEvent(QVObserver::HelpScene_Show, this, &HGDecorateManager::ShowScene);
        registered_ = false;
    }
    ResU::UnloadAsset(QVEffectPath::HG_RoleParticle);
}

// Remembers the ids it has offered in hadShowedDecorateBtnIdList, so a later call does not replay
// the appearance of a button that is already out. Outside decoration mode it hides the buttons
// instead.
void HGDecorateManager::ShowNextDecorate(bool isNeedAni) {
    const HelpGameData* help = Progress();
    if (!help || !help->mHelpModule) {
        HideAllDecorationBtnAndRedImg();
        return;
    }
    const int total = help->GetScenceTotalDecorationCount(-1);
    if (total < 1) return;
    const auto available = help->GetCurrentNeedDecorationConfigList();
    const bool low = helpscene::LowTier();
    // With 8 points and a chapter total of 6 this gives 6, so points past the configured total are
    // not considered; a shorter list sets the limit itself.
    const size_t count = std::min(decorationList.size(), static_cast<size_t>(total));
    for (size_t i = 0; i < count; ++i) {
        HGSingleDecoration* point = decorationList[i].get();
        if (!point || !point->decorationBtn) continue;
        const int id = point->decorationid;
        if (!Contains(available, id) || Contains(hadShowedDecorateBtnIdList, id)) continue;
        point->ShowDecorateButton(isNeedAni);
        // On a low tier, Preload gives a point that is not yet for sale level 0, its old look
        // alone, so the new look has to be requested once the button is offered.
        if (low) point->Preload(1, nullptr);
        hadShowedDecorateBtnIdList.push_back(id);
    }
}

void HGDecorateManager::ShowDecorateBtns(const EventObject&) {
    if (curSceneId == CurrentChapter()) ShowNextDecorate(false);
}

// Forgetting the offered ids lets ShowNextDecorate offer the same buttons again on the next entry.
void HGDecorateManager::ExitHelpModule() {
    HideAllDecorationBtnAndRedImg();
    hadShowedDecorateBtnIdList.clear();
}

void HGDecorateManager::HideAllDecorationBtnAndRedImg() {
    for (const auto& point : decorationList) {
        if (!point || !point->decorationBtn) continue;
        point->decorationBtn->gameObject()->SetActive(false);
        point->HideRedRawImg();
    }
}

HGSingleDecoration* HGDecorateManager::GetDecorationBtnScriptByID(int id) const {
    for (const auto& point : decorationList)
        if (point && point->decorationid == id) return point.get();
    return nullptr;
}

// Picks the lowest id among the decorations for sale: 12, 9 and 15 give 9. The result is null when
// nothing is for sale, or when that id has no point or its point has no button.
engine::Button* HGDecorateManager::GetGuideFingerBtn() const {
    const DecorationTaskVo* first = nullptr;
    for (const DecorationTaskVo* vo : Available())
        if (vo && (!first || vo->DecorateId < first->DecorateId)) first = vo;
    if (!first) return nullptr;
    HGSingleDecoration* point = GetDecorationBtnScriptByID(first->DecorateId);
    return point ? point->decorationBtn.get() : nullptr;
}

// Expects the list sent by HGSingleDecoration::onDecorationClicked, with the decoration id at
// index 1. A payload of another shape is ignored, and then the bubbles stay open too. A match
// switches the point from its old sounds to its new ones.
void HGDecorateManager::OnDecoratonBtnClicked(const EventObject& payload) {
    const auto* values = std::any_cast<std::vector<std::any>>(&payload);
    if (!values || values->size() < 2) return;
    const auto* id = std::any_cast<int>(&(*values)[1]);
    if (!id) return;
    if (HGSingleDecoration* point = GetDecorationBtnScriptByID(*id)) point->PlaySoundOnStart(true, false);
    for (const auto& talk : talkList)
        if (talk) talk->HideDialog();
}

void HGDecorateManager::Preload(std::shared_ptr<ResQueue> queue) {
    const HelpGameData* help = Progress();
    const int current = CurrentChapter();
    // A past chapter is fully bought and needs the new looks alone. -1 stands for the current
    // chapter, so it must not count as past.
    const bool earlier = curSceneId < current && curSceneId != -1;
    const auto available = Available();
    const bool low = helpscene::LowTier();
    for (const auto& point : decorationList) {
        if (!point) continue;
        // Level 0 loads the old look, 1 the new one, 2 both. With 3 bought and 4 for sale, points
        // 3, 4 and 5 get 1, 2 and 0 on a low tier, but 1, 2 and 2 on the high tier.
        int level = 1;
        if (!earlier) {
            const int id = point->decorationid;
            const auto& bought = help ? help->mHadDecoratedIdList : std::nullopt;
            if (bought && Contains(*bought, id)) level = 1;
            else if (Contains(available, id)) level = 2;
            else level = low ? 0 : 2;
        }
        point->Preload(level, queue);
    }
}

void HGDecorateManager::OnPreloadReady() {
    for (const auto& point : decorationList)
        if (point) point->SetView2Ready();
}

void HGDecorateManager::HideCurDecorationBtn(int animType, int decorationid, bool /*isAllDecorateOver*/) {
    if (HGSingleDecoration* point = GetDecorationBtnScriptByID(decorationid)) point->HideDecorateButton(animType);
}

void HGDecorateManager::TryPreloadRoleChangeParticle(int decorationid) {
    HGSingleDecoration* point = GetDecorationBtnScriptByID(decorationid);
    if (point && point->decorateType == HelpGameDecorateType::RoleCloth)
        ResU::LoadAsset<engine::Template>(QVEffectPath::HG_RoleParticle, {});
}

// Returns the seconds the caller should wait, 0 for an unknown id. For the main character's
// clothes the particles start first, the point's own reveal follows 0.15 s later, and the reported
// wait is 0.5 s; other points report their own time.
float HGDecorateManager::PlayDecorationAction(int decorationid) {
    HGSingleDecoration* point = GetDecorationBtnScriptByID(decorationid);
    if (!point) return 0.0f;
    engine::Ref<HGSingleDecoration> target(point);
    float wait = 0.0f;
    if (point->decorateType == HelpGameDecorateType::RoleCloth) {
        ShowRoleChangeParticle();
        LeanTweenU::DelayCall(gameObject(), kRoleActionDelay, [target] {
            if (target) target->PlayDecorationAction();
        });
        wait = kRoleActionTime;
    } else {
        wait = point->PlayDecorationAction();
    }
    // The old look is still playing out during the reveal, so it is freed later. The 3 s count
    // from this call, which is 2.85 s after a clothing reveal begins.
    LeanTweenU::DelayCall(gameObject(), kUnloadOldAfter, [target] {
        if (target) target->UnloadOldRes();
    });
    return wait;
}

void HGDecorateManager::ShowRoleChangeParticle() {
    if (roleChangeParticleList.empty()) return;
    for (const auto& anchor : roleChangeParticleList) {
        if (!anchor) continue;
        // The position is copied into the callback, so the anchor is not needed when the effect
        // arrives. The effect goes under the anchor's parent because Start deactivated the anchor,
        // and a child of it would stay hidden.
        const engine::Vector3 at = anchor->position();
        ResU::Instantiate(QVEffectPath::HG_RoleParticle, anchor->parent(),
                          [at](const std::string&, engine::GameObject* made) {
                              if (made) made->transform()->SetPosition(at);
                          });
    }
    UiServices::Instance().PlaySound(kRoleChangeSound, false);
}

void HGDecorateManager::PlayOldRoleHappyAni() {
    if (roleSingleDecoration) roleSingleDecoration->PlayOldRoleHappyOnceAni();
}

engine::Vector3 HGDecorateManager::GetEnergyStartPosToProgressBar(int decorationid) {
    HGSingleDecoration* point = GetDecorationBtnScriptByID(decorationid);
    return point ? point->GetEnergyStartPosToProgressBar() : engine::Vector3{};
}

// The loop lists of the points are left alone, so a loop that comes due later plays again while
// the scene is audible.
void HGDecorateManager::StopAllDecorationsSound() {
    AudioManager::Instance().StopAllSounds();
}

void HGDecorateManager::VisitFields(engine::FieldVisitor& v) {
    engine::Behaviour::VisitFields(v);
    using helpscene::RefListField;
    v.Field("DecorateRootNode", DecorateRootNode);
    RefListField(v, "roleChangeParticleList", roleChangeParticleList);
    RefListField(v, "decorationList", decorationList);
    RefListField(v, "talkList", talkList);
    v.Field("roleSingleDecoration", roleSingleDecoration);
    v.Field("curSceneId", curSceneId);
}

}  // namespace tessavel
