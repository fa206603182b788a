/*
 * Runs the buy button of a decoration: it shows icon and star price, adds a glow and an outline
 * while the player can afford it, and scales the root to appear, pulse or vanish.
 * InitViewByDecorateId stores the price that UpdateShow compares with the star count, and the play
 * methods refresh that look as well. The scale animations share sequence1, so each one kills the
 * running one before it starts.
 */
#include "home/scene/HGDecorateBtn.h"

#include <cmath>

#include "engine/assets/Template.h"
#include "engine/core/FieldVisitor.h"
#include "framework/EventName.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "gamedata/home/DecorationConfig.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

namespace {

engine::GameObject* CopyUnder(const std::shared_ptr<engine::Template>& made, engine::Transform* parent, int index) {
    // A template that isn't there yet gives null; UpdateShow then finds its reference still empty
    // and tries again next time.
    if (!made || !parent) return nullptr;
    engine::GameObject* go = made->Instantiate(parent);
    if (go) go->transform()->SetSiblingIndex(index);
    return go;
}

void MoveTo(engine::Transform* parent, std::string_view child, int index) {
    if (!parent) return;
    if (engine::Transform* t = parent->Find(child)) t->SetSiblingIndex(index);
}

void DestroyKept(engine::Ref<engine::GameObject>& kept) {
    if (kept) engine::Destroy(kept.get());
    // Emptied so that UpdateShow makes a new copy when the button becomes affordable again.
    kept = {};
}

}  // namespace

void HGDecorateBtn::OnEnable() {
    EventManager::Instance().RegisterEvent(QVObserver::Star_ShowChange, this, &HGDecorateBtn::OnStarEvent);
}

void HGDecorateBtn::OnDisable() {
    EventManager::Instance().UnRegisterEvent(QVObserver::Star_ShowChange, this, &HGDecorateBtn::OnStarEvent);
}

void HGDecorateBtn::OnDestroy() {
    UnloadAssets();
    KillScale();
    BaseMonoBehaviour::OnDestroy();
}

void HGDecorateBtn::InitViewByDecorateId(int /*sceneId*/, int decorationid) {
    const DecorationTaskVo* vo = DecorationTaskCFG::getVo(decorationid);
    // An unknown id leaves the button's icon, price and look as they were.
    if (!vo) return;
    if (iconImg) {
        // The atlas is shared by every button of the scene; the key names the sprite in it.
        iconImg->SetSprite(SpriteAtlasDataManager::Instance().GetSprite(kAtlas, vo->Icon));
        sprPath = std::string(kAtlas) + "/" + vo->Icon;
    }
    _costCount = vo->CostStarNumber;
    if (priceText) priceText->SetText(std::to_string(_costCount));
    UpdateShow();
}

void HGDecorateBtn::UpdateShow() {
    if (!_canUpdateShow || !rootTransform) return;
    GameDataManager& data = GameDataManager::Instance();
    // The exact price is enough: 3 stars buy a decoration that costs 3.
    if (data.StarCount() >= _costCount) {
        engine::Transform* bg1 = rootTransform->Find("BG1");
        // Sibling order is drawing order, so the glow at 1 lies behind BG1 at 2 and BG2 at 3.
        // Inside BG1 the outline at 0 lies behind the icon at 1.
        if (!_bgParticleObj) _bgParticleObj = CopyUnder(data.GetHelpGameBgParticleGameObject(), rootTransform.get(), 1);
        MoveTo(rootTransform.get(), "BG1", 2);
        MoveTo(rootTransform.get(), "BG2", 3);
        if (!_bgOutlineObj) _bgOutlineObj = CopyUnder(data.GetHelpGameOutLineGameObject(), bg1, 0);
        MoveTo(bg1, "Icon", 1);
    } else {
        DestroyKept(_bgParticleObj);
        DestroyKept(_bgOutlineObj);
    }
}

void HGDecorateBtn::KillScale() {
    // Killed without completing, so the root keeps its current scale and Vanish's closing callback
    // doesn't run.
    if (sequence1.IsActive()) sequence1.Kill(false);
    sequence1 = {};
}

void HGDecorateBtn::PlayAppear() {
    if (!rootTransform) return;
    KillScale();
    rootTransform->SetLocalScale({0, 0, 1});
    sequence1 = engine::Tween::Sequence();
    // OutBack shoots a little past full size before it settles at 1.
    sequence1.Append(engine::Tween::DOScale(rootTransform.get(), 1.0f, kAppearTime).SetEase(engine::Ease::OutBack));
    UpdateShow();
}

void HGDecorateBtn::PlayDisAppear(const std::string& triggerStr) {
    ++playIdex;
    if (triggerStr == kPulseTrigger)
        Pulse();
    else
        Vanish();
    UpdateShow();
}

void HGDecorateBtn::Pulse() {
    if (!rootTransform) return;
    // An interrupted pulse restarts from where the root is.
    KillScale();
    sequence1 = engine::Tween::Sequence();
    sequence1.Append(engine::Tween::DOScale(rootTransform.get(), 0.6f, kPulseDown));
    sequence1.Append(engine::Tween::DOScale(rootTransform.get(), 1.0f, kPulseUp));
}

void HGDecorateBtn::Vanish() {
    if (!rootTransform) return;
    KillScale();
    const float current = rootTransform->localScale().x;
    engine::Ref<engine::GameObject> self(gameObject());
    sequence1 = engine::Tween::Sequence();
    // The first step's time follows the distance to 0.6, which keeps its average speed equal to
    // the pulse's: from scale 1 it takes all of kPulseDown, from 0.8 half of it.
    sequence1.Append(engine::Tween::DOScale(rootTransform.get(), 0.6f, std::fabs(0.6f - current) * kPulseDown / 0.4f));
    sequence1.Append(engine::Tween::DOScale(rootTransform.get(), 1.3f, kVanishGrow));
    sequence1.Append(engine::Tween::DOScale(rootTransform.get(), 0.0f, kVanishShrink));
    // Switches the button off only after it has shrunk to nothing. A PlayAppear before that kills
    // the sequence, and the button stays active.
    sequence1.AppendCallback([self] {
        if (self) self->SetActive(false);
    });
}

float HGDecorateBtn::GetRootScaleVal() const {
    return rootTransform ? rootTransform->localScale().x : 0.0f;
}

void HGDecorateBtn::UnloadAssets() {
    // Only the sprite reference is dropped; the atlas isn't released here, since other buttons use
    // it.
    if (iconImg) iconImg->SetSprite(nullptr);
    sprPath.clear();
}

void HGDecorateBtn::VisitFields(engine::FieldVisitor& v) {
    BaseMonoBehaviour::VisitFields(v);
    v.Field("rootTransform", rootTransform);
    v.Field("iconImg", iconImg);
    v.Field("priceText", priceText);
    v.Field("rootAnimator", rootAnimator);
}

}  // namespace tessavel
