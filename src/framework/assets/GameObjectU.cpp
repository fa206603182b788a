/*
 * Static helpers that resize, re-parent, restart or empty display objects, plus a timer component
 * that removes its own object. The static helpers keep no state, and a missing target makes them
 * return without effect. The transform setters read the current vector first and write back the
 * components they are not asked to change. The timer adds up frame time in Update and starts again
 * from zero at each enable.
 */
#include "framework/assets/GameObjectU.h"

#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Time.h"
#include "framework/DueTime.h"

namespace tessavel {

void GameObjectU::ChangeRectTransformSizeDelta(engine::RectTransform* rectTransform, float width,
                                               float height) {
    if (!rectTransform) return;
    engine::Vector2 size = rectTransform->sizeDelta();
    if (width >= 0) size.x = width;
    if (height >= 0) size.y = height;
    rectTransform->SetSizeDelta(size);
}

engine::Vector3 GameObjectU::GetLocalPosInNewParent(engine::Transform* childTransform,
                                                    engine::Transform* parentTransform) {
    if (!childTransform || !parentTransform) return engine::Vector3::zero();
    // A local position is relative to the current parent, so that parent turns it into world
    // space; a root's is already there. With unrotated, unscaled parents at x = 10 and x = 12, a
    // child at local x = 5 is at world x = 15, giving 3.
    engine::Vector3 world = childTransform->parent()
                                ? childTransform->parent()->TransformPoint(childTransform->localPosition())
                                : childTransform->localPosition();
    return parentTransform->InverseTransformPoint(world);
}

void GameObjectU::MoveToNewParentAndCorrectPos(engine::Transform* childTransform,
                                               engine::Transform* parentTransform) {
    if (!childTransform || !parentTransform) return;
    childTransform->SetParent(parentTransform, true);
}

void GameObjectU::RestartParticleSystem(engine::GameObject* obj) {
    if (!obj) return;
    auto* ps = obj->GetComponent<engine::ParticleSystem>();
    if (!ps) return;
    ps->Stop();
    ps->Clear();
    ps->Play();
}

void GameObjectU::RemoveAllChild(engine::Transform* parent) {
    if (!parent) return;
    // The children are collected before any is destroyed, so the index loop never walks a list
    // that is changing.
    std::vector<engine::GameObject*> children;
    for (int i = 0; i < parent->childCount(); ++i) children.push_back(parent->GetChild(i)->gameObject());
    for (engine::GameObject* go : children) engine::Destroy(go);
    // Detaching empties the parent at once, even where a destroyed child lingers until later.
    parent->DetachChildren();
}

engine::Image* GameObjectExtensions::AddImage(engine::GameObject* go, engine::Sprite* sprite) {
    if (!go) return nullptr;
    auto* image = go->AddComponent<engine::Image>();
    if (image) image->SetSprite(sprite);
    return image;
}

void TransformExtensions::SetLocalPositionXY(engine::Transform* transform, engine::Vector2 v2) {
    if (!transform) return;
    engine::Vector3 p = transform->localPosition();
    transform->SetLocalPosition({v2.x, v2.y, p.z});
}

void TransformExtensions::SetScaleXY(engine::Transform* transform, float value) {
    if (!transform) return;
    engine::Vector3 s = transform->localScale();
    transform->SetLocalScale({value, value, s.z});
}

void TransformExtensions::SetRotationZ(engine::Transform* transform, float z) {
    if (!transform) return;
    engine::Vector3 e = transform->eulerAngles();
    transform->SetEulerAngles({e.x, e.y, z});
}

void AutoDisappearGameObject::Update() {
    // With the default 2 seconds and frames of 0.5, the fourth Update hides the object.
    curTime += engine::Time::deltaTimeAsDouble();
    if (!Reached(curTime, disappearTime)) return;
    if (isDestory)
        engine::Destroy(gameObject());
    else
        gameObject()->SetActive(false);
}

}  // namespace tessavel
