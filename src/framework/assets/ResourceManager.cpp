#include "framework/assets/ResourceManager.h"

#include <algorithm>
#include <filesystem>

#include "engine/assets/AssetKey.h"
#include "engine/core/Application.h"
#include "framework/LogUtility.h"
#include "framework/StringFormat.h"

namespace tessavel {

ResourceManager& ResourceManager::Inst() {
    static ResourceManager inst;
    return inst;
}

ResourceManager::ResourceManager() {
    engine::AssetStore::Instance().bundles().SetUrlTransform(&ResourceManager::InternalIdTransformFunc);
}

std::string ResourceManager::InternalIdTransformFunc(const engine::BundleInfo& bundle,
                                                     const std::string& url) {
    // The file name comes from the downloaded catalogue: only a confined relative path may name
    // a local file.
    std::string checked, why;
    if (!engine::NormalizeKey(bundle.file, checked, why)) {
        LogUtility::LogError("ResourceManager: bundle file \"" + bundle.file.substr(0, 200) +
                             "\" refused: " + why);
        return url;
    }
    std::string local =
        Format("{0}/Android/{1}", engine::Application::Instance().persistentDataPath(), bundle.file);
    std::error_code ec;
    if (std::filesystem::is_regular_file(local, ec))
        return "file://" + std::filesystem::absolute(local, ec).generic_string();
    return url;
}

bool ResourceManager::FoundOnlyInBuiltin(std::string_view path, engine::AssetType type, bool& known) const {
    auto location = engine::AssetStore::Instance().Locate(path, type);
    known = location.has_value();
    return known && location->source == engine::AssetLocation::Source::Builtin;
}

void ResourceManager::UnLoad(std::string_view path, engine::AssetType type) {
    if (path.empty()) return;
    auto target = assetDic.end();
    for (auto it = assetDic.lower_bound(Id{std::string(path), engine::AssetType::Any});
         it != assetDic.end() && it->first.first == path; ++it) {
        if (type != engine::AssetType::Any && it->first.second != type) continue;
        if (target == assetDic.end() || it->second.lastLoad > target->second.lastLoad) target = it;
    }
    if (target == assetDic.end() || !target->second.data) return;
    std::shared_ptr<IAssetData> data = target->second.data;
    if (data->Release()) assetDic.erase(target);
}

int ResourceManager::ReferenceCount(std::string_view path, engine::AssetType type) const {
    const IAssetData* data = Entry(path, type);
    return data ? data->ReferenceCount() : 0;
}

const IAssetData* ResourceManager::Entry(std::string_view path, engine::AssetType type) const {
    auto it = assetDic.find(Id{std::string(path), type});
    return it == assetDic.end() ? nullptr : it->second.data.get();
}

void ResourceManager::ResetForTests() {
    assetDic.clear();
    loads_ = 0;
    engine::AssetStore::Instance().bundles().SetUrlTransform(&ResourceManager::InternalIdTransformFunc);
}

void AssetBehaviour::UnLoad(std::string_view path, engine::AssetType type) {
    auto it = std::find_if(LoadedAssetKey.begin(), LoadedAssetKey.end(), [&](const auto& k) {
        return k.first == path && (type == engine::AssetType::Any || k.second == type);
    });
    if (it != LoadedAssetKey.end()) {
        type = it->second;
        LoadedAssetKey.erase(it);
    }
    ResourceManager::Inst().UnLoad(path, type);
}

void AssetBehaviour::UnLoadHandle(const std::shared_ptr<IAssetData>& assetData) {
    std::erase(LoadedHandle, assetData);
    ResourceManager::Inst().UnLoad(assetData);
}

void AssetBehaviour::UnLoadAll() {
    auto keys = std::move(LoadedAssetKey);
    auto handles = std::move(LoadedHandle);
    LoadedAssetKey.clear();
    LoadedHandle.clear();
    atlasHandleDic.clear();
    for (const auto& [key, type] : keys) ResourceManager::Inst().UnLoad(key, type);
    for (const auto& h : handles) ResourceManager::Inst().UnLoad(h);
}

}  // namespace tessavel
