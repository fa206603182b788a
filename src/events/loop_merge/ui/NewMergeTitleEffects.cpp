/*
 * Creates a title effect from a template and can later put the hearts behind the title. Hearts
 * start as a child of the title, so MoveBehindTitle can find the title as their parent; petals
 * start beside it.
 */
#include "events/loop_merge/ui/NewMergeTitleEffects.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/assets/AssetStore.h"
#include "engine/ui/Sprite.h"

namespace tessavel::newmergetitle {

engine::GameObject* AddTitleEffect(Effect effect, engine::Transform* title, float flowerY, engine::Sprite* heart,
                                   std::shared_ptr<engine::Template>& handle) {
    if (effect == Effect::None || !title) return nullptr;
    const bool hearts = effect == Effect::Hearts;
    engine::Transform* parent = hearts ? title : title->parent();
    if (!parent) return nullptr;
    // The caller's handle is replaced here even if no object comes of it.
    handle = engine::AssetStore::Instance().Load<engine::Template>(hearts ? kHeartKey : kFlowerKey);
    engine::GameObject* go = handle ? handle->Instantiate(parent, false) : nullptr;
    if (!go) return nullptr;
    // Without a heart sprite the template's own texture stays.
    if (hearts && heart)
        if (auto* particles = go->GetComponent<engine::UIParticleSystem>()) particles->SetTexture(heart->sharedTexture());
    go->transform()->SetLocalScale({1, 1, 1});
    go->transform()->SetLocalPosition({0, hearts ? kHeartY : flowerY, 0});
    go->transform()->SetAsFirstSibling();
    return go;
}

// Call it once for an effect: a second call would take the title's parent for the title and lift
// the hearts one level more.
void MoveBehindTitle(engine::GameObject* hearts) {
    if (!hearts) return;
    engine::Transform* title = hearts->transform()->parent();
    engine::Transform* parent = title ? title->parent() : nullptr;
    if (!parent) return;
    hearts->transform()->SetParent(parent, true);
    hearts->transform()->SetAsFirstSibling();
}

}  // namespace tessavel::newmergetitle
