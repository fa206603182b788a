#pragma once
// Sends an event to the handlers on an object. Only enabled handlers on active objects receive it;
// an error in a handler is logged and the rest still run.
//
//   ExecuteEvents::Execute(go, data, &IDragHandler::OnDrag);           // that object only
//   ExecuteEvents::ExecuteHierarchy(go, data, &IDragHandler::OnDrag);  // first handler up the parents
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventData.h"

namespace engine {

struct ExecuteEvents {
    template <class H>
    static bool CanHandleEvent(const GameObject* go) {
        if (!go || !go->activeInHierarchy()) return false;
        for (Component* c : go->AllComponents()) {
            if (!dynamic_cast<H*>(c)) continue;
            if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->isActiveAndEnabled()) continue;
            return true;
        }
        return false;
    }

    template <class H>
    static GameObject* GetEventHandler(GameObject* root) {
        for (Transform* t = root ? root->transform() : nullptr; t; t = t->parent())
            if (CanHandleEvent<H>(t->gameObject())) return t->gameObject();
        return nullptr;
    }

    template <class H>
    static bool Execute(GameObject* target, PointerEventData& data, void (H::*fn)(PointerEventData&)) {
        if (!target || !target->activeInHierarchy()) return false;
        std::vector<Ref<Component>> handlers;
        for (Component* c : target->AllComponents())
            if (dynamic_cast<H*>(c)) handlers.emplace_back(c);
        bool handled = false;
        for (auto& ref : handlers) {
            Component* c = ref.get();
            if (!c) continue;
            if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->isActiveAndEnabled()) continue;
            handled = true;
            try {
                (dynamic_cast<H*>(c)->*fn)(data);
            } catch (...) {
                Debug::LogException(std::current_exception(), "UI event handler");
            }
        }
        return handled;
    }

    template <class H>
    static GameObject* ExecuteHierarchy(GameObject* root, PointerEventData& data,
                                        void (H::*fn)(PointerEventData&)) {
        GameObject* target = GetEventHandler<H>(root);
        if (target) Execute(target, data, fn);
        return target;
    }
};

}  // namespace engine
