#pragma once
// Reusable pieces of UI ("sections") made from templates under
// "Assets/AddressableAsset/AboutMerge/Sections/" and recycled through a pool per section class.
//
//   auto sec = SectionPool<MySection>::Inst().Get(parent);   // made, or taken from the pool
//   SectionPool<MySection>::Inst().Release(std::move(sec));  // parked for the next Get
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"

namespace tessavel {

class UISection {
public:
    virtual ~UISection() = default;

    bool IsRecycling = false;
    engine::Ref<engine::Transform> mTf;

    virtual std::string BasePath() const { return "Assets/AddressableAsset/AboutMerge/Sections/{0}.prefab"; }
    // The section's template name.
    virtual std::string Path() const { return {}; }
    virtual bool HideInMoving() const { return false; }
    virtual void BindUI() {}
    virtual void Recycle(const std::function<void()>& callback);
    virtual void Show();
    virtual void Hide();
    virtual void AddListener();
    virtual void OnDestroy();
    virtual void RemoveListener() {}

    // Makes the section's object under `parent` and binds it.
    void CreateGo(engine::Transform* parent);
};

class UISectionFactory {
public:
    // Null (with a discarded warning) when the path has no template; it is tried again next time.
    static engine::GameObject* CreateSectionGameObject(const std::string& path, engine::Transform* parent);
    static void UnLoadSectionPrefabs();

private:
    static std::unordered_map<std::string, std::shared_ptr<engine::Template>>& prefabDic();
};

// The tag of the scene object under which released sections are parked.
inline constexpr const char* kSectionPoolRootTag = "SectionPoolRootTag";

template <class T>
class SectionPool {
public:
    static SectionPool& Inst() {
        static SectionPool inst;
        return inst;
    }

    std::unique_ptr<T> Get(engine::Transform* parent) {
        if (mSectionStack.empty()) {
            auto sec = std::make_unique<T>();
            sec->CreateGo(parent);
            return sec;
        }
        std::unique_ptr<T> sec = std::move(mSectionStack.back());
        mSectionStack.pop_back();
        if (sec->mTf) sec->mTf->SetParent(parent, true);
        return sec;
    }

    void Release(std::unique_ptr<T> sec) {
        if (!sec) return;
        if (engine::Transform* tf = sec->mTf.get()) {
            tf->SetParent(SectionPoolGoRoot.get(), true);
            tf->SetLocalPosition({0, 0, 0});
            tf->gameObject()->SetActive(false);
        }
        mSectionStack.push_back(std::move(sec));
    }

    void ClearPool() {
        while (!mSectionStack.empty()) {
            std::unique_ptr<T> sec = std::move(mSectionStack.back());
            mSectionStack.pop_back();
            sec->OnDestroy();
        }
    }

    size_t pooledCount() const { return mSectionStack.size(); }
    engine::Transform* root() const { return SectionPoolGoRoot.get(); }

private:
    SectionPool() {
        if (engine::GameObject* go = engine::GameObject::FindWithTag(kSectionPoolRootTag))
            SectionPoolGoRoot = go->transform();
    }

    engine::Ref<engine::Transform> SectionPoolGoRoot;
    std::vector<std::unique_ptr<T>> mSectionStack;
};

}  // namespace tessavel
