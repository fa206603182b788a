#pragma once
// Extension helpers the whole game calls: activation without a null check at the call site,
// anchored position and pivot offset, add-or-get of a component, transform arithmetic, and
// aspect-true fitting of a sprite into a box.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace tessavel {

class RectTransformEx {
public:
    // Zero when there is no component or its transform is not a rect.
    static engine::Vector2 AnchoredPosition(const engine::Component* component);
    static engine::Vector2 AnchoredPosition(const engine::Transform* trans);
    static engine::Vector2 PivotOffset(const engine::Transform* trans);
    // From the pivot to the centre of the rect; zero for no rect or a centred pivot.
    static engine::Vector2 PivotOffset(const engine::RectTransform* rectTrans);
};

class TransformEx {
public:
    static void SetActive(engine::Transform* trans, bool active) {
        if (trans) trans->gameObject()->SetActive(active);
    }
    // The object's T, added when it has none; null for no transform.
    template <class T>
    static T* TryAddCompenent(engine::Transform* trans) {
        if (!trans) return nullptr;
        engine::GameObject* go = trans->gameObject();
        if (T* existing = go->GetComponent<T>()) return existing;
        return go->AddComponent<T>();
    }
    // Where a child at `localPos` would be under a transform at pos / rotation / scale.
    static engine::Vector3 GetTransformPos(engine::Vector3 pos, engine::Vector3 angle, engine::Vector3 scale,
                                           engine::Vector3 localPos);
    static engine::Vector3 GetTransformPos(engine::Vector3 pos, const engine::Quaternion& rotation,
                                           engine::Vector3 scale, engine::Vector3 localPos);
};

class ComponentEx {
public:
    static void SetActive(engine::Component* com, bool active) {
        if (com) com->gameObject()->SetActive(active);
    }
};

class SpriteExtensions {
public:
    // The sprite's size × scale shrunk, aspect kept, to fit maxWidth × maxHeight; never enlarged.
    static engine::Vector2 GetRatioSizeByMax(const engine::Sprite* sprite, float maxWidth, float maxHeight,
                                             float scale);
};

}  // namespace tessavel
