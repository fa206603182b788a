#pragma once
// Small display-object helpers used across the interface.
#include "engine/core/GameObject.h"
#include "engine/core/Vector.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace tessavel {

class GameObjectU {
public:
    // A negative width or height keeps that side.
    static void ChangeRectTransformSizeDelta(engine::RectTransform* rectTransform, float width, float height);
    // The child's position in the other parent's local space; zero when either is missing.
    static engine::Vector3 GetLocalPosInNewParent(engine::Transform* childTransform,
                                                  engine::Transform* parentTransform);
    static void MoveToNewParentAndCorrectPos(engine::Transform* childTransform,
                                             engine::Transform* parentTransform);
    static void RestartParticleSystem(engine::GameObject* obj);
    static void RemoveAllChild(engine::Transform* parent);

    template <class T>
    static T* GetOrAddComponent(engine::GameObject* gameObject) {
        bool added = false;
        return GetOrAddComponent<T>(gameObject, added);
    }
    template <class T>
    static T* GetOrAddComponent(engine::GameObject* gameObject, bool& flag) {
        flag = false;
        if (!gameObject) return nullptr;
        if (T* t = gameObject->GetComponent<T>()) return t;
        flag = true;
        return gameObject->AddComponent<T>();
    }
};

class GameObjectExtensions {
public:
    static engine::Image* AddImage(engine::GameObject* go, engine::Sprite* sprite);
    template <class T>
    static T* AddChild(engine::GameObject* parent, bool isWorldStays = false) {
        engine::GameObject* child = engine::GameObject::Create();
        if (parent) child->transform()->SetParent(parent->transform(), isWorldStays);
        return child->AddComponent<T>();
    }
};

class TransformExtensions {
public:
    static void SetLocalPositionXY(engine::Transform* transform, engine::Vector2 v2);
    static void SetScaleXY(engine::Transform* transform, float value);
    static void SetRotationZ(engine::Transform* transform, float z);
};

// Hides (or destroys) its object `disappearTime` seconds of game time after it is enabled, in the
// frame that reaches them within engine::kTimeTolerance.
class AutoDisappearGameObject : public engine::Behaviour {
public:
    bool isDestory = false;
    float disappearTime = 2.0f;
    double curTime = 0.0;

protected:
    void OnEnable() override { curTime = 0.0; }
    void Update() override;
};

}  // namespace tessavel
