#pragma once
// The shadow pool both board views keep under their shadow layer: shown shadows are handed back to
// a stack and handed out again; a new one is copied from the view's shadow template (loaded once)
// only when the stack is empty.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/LogUtility.h"

namespace tessavel {

template <class S>
S* TakeBoardShadow(std::vector<engine::Ref<S>>& recycles, std::vector<engine::Ref<S>>& shown,
                   std::shared_ptr<engine::Template>& loader, engine::RectTransform* layer, const char* key,
                   int& made) {
    while (!recycles.empty()) {
        engine::Ref<S> ref = recycles.back();
        recycles.pop_back();
        if (S* s = ref.get()) {
            shown.push_back(ref);
            return s;
        }
    }
    if (!layer) return nullptr;
    if (!loader) loader = engine::AssetStore::Instance().Load<engine::Template>(key);
    if (!loader) {
        LogUtility::LogError(std::string("Board view: no shadow template ") + key);
        return nullptr;
    }
    engine::GameObject* go = loader->Instantiate(layer, false);
    S* s = go ? go->GetComponent<S>() : nullptr;
    if (!s) return nullptr;
    go->SetActive(false);
    ++made;
    shown.emplace_back(s);
    return s;
}

// Every shown shadow hidden and back on the stack, the last shown first.
template <class S>
void RecycleBoardShadows(std::vector<engine::Ref<S>>& shown, std::vector<engine::Ref<S>>& recycles) {
    while (!shown.empty()) {
        engine::Ref<S> ref = shown.back();
        shown.pop_back();
        if (S* s = ref.get()) {
            s->gameObject()->SetActive(false);
            recycles.push_back(ref);
        }
    }
}

}  // namespace tessavel
