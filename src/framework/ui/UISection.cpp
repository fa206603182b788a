/*
 * Builds section objects from templates and switches them between shown, hidden and recycled.
 * CreateGo turns the section's name into a path, and the factory instantiates the template cached
 * under that path, loading it on first use. The cache is shared by all section classes until
 * UnLoadSectionPrefabs empties it.
 */
#include "framework/ui/UISection.h"

#include "engine/assets/AssetStore.h"
#include "framework/GlobalFunc.h"

namespace tessavel {

void UISection::CreateGo(engine::Transform* parent) {
    std::string path = BasePath();
    // With Path() returning "Foo", the default base path ends in "Sections/Foo.prefab". A base
    // path without the marker is used unchanged.
    auto at = path.find("{0}");
    if (at != std::string::npos) path.replace(at, 3, Path());
    engine::GameObject* go = UISectionFactory::CreateSectionGameObject(path, parent);
    mTf = go ? go->transform() : nullptr;
    // Runs even when no object was made, so an override must allow for a null mTf.
    BindUI();
}

// The object stays active here; SectionPool::Release is what deactivates and parks it.
void UISection::Recycle(const std::function<void()>&) {
    RemoveListener();
    if (engine::Transform* tf = mTf.get()) tf->SetAsLastSibling();
    IsRecycling = true;
}

void UISection::Show() {
    engine::Transform* tf = mTf.get();
    if (!tf) return;
    IsRecycling = false;
    tf->gameObject()->SetActive(true);
    tf->SetLocalPosition({0, 0, 0});
    tf->SetLocalScale({1, 1, 1});
}

void UISection::Hide() {
    if (engine::Transform* tf = mTf.get()) tf->gameObject()->SetActive(false);
}

// SectionPool::Get hands back a parked section still inactive; this or Show activates it. Unlike
// Show, this keeps the local position.
void UISection::AddListener() {
    IsRecycling = false;
    if (engine::Transform* tf = mTf.get()) {
        tf->SetLocalScale({1, 1, 1});
        tf->gameObject()->SetActive(true);
    }
}

void UISection::OnDestroy() {
    RemoveListener();
    if (engine::Transform* tf = mTf.get()) engine::Destroy(tf->gameObject());
}

std::unordered_map<std::string, std::shared_ptr<engine::Template>>& UISectionFactory::prefabDic() {
    static std::unordered_map<std::string, std::shared_ptr<engine::Template>> dic;
    return dic;
}

engine::GameObject* UISectionFactory::CreateSectionGameObject(const std::string& path,
                                                              engine::Transform* parent) {
    auto& dic = prefabDic();
    auto it = dic.find(path);
    if (it == dic.end() || !it->second) {
        auto loaded = engine::AssetStore::Instance().Load<engine::Template>(path);
        if (!loaded) {
            GlobalFunc::LogWarning("没有找到该section！： " + path);
            dic.erase(path);
            return nullptr;
        }
        // insert_or_assign also replaces an existing null entry, which a plain insert would leave
        // in place.
        it = dic.insert_or_assign(path, std::move(loaded)).first;
    }
    return it->second->Instantiate(parent, false);
}

void UISectionFactory::UnLoadSectionPrefabs() {
    auto& dic = prefabDic();
    for (auto& [path, prefab] : dic)
        engine::AssetStore::Instance().Release(path, engine::AssetType::Template);
    dic.clear();
}

}  // namespace tessavel
