/*
 * Fetches one text asset by key and passes its text on, or an empty text with a failure flag, so
 * the typed loaders need no asset handling of their own.
 */
#include <memory>
#include <string>
#include <utility>

#include "engine/assets/AssetStore.h"
#include "framework/DelayTaskManager.h"
#include "framework/LogUtility.h"
#include "gamedata/tables/ConfigTableLoader.h"

namespace tessavel {

void ConfigTableLoader::LoadText(const std::string& key,
                                 std::function<void(std::string text, bool ok)> done) {
    auto handle = engine::AssetStore::Instance().LoadAsync<engine::TextAsset>(key);
    if (!handle.IsValid()) {
        // No completion will come for this handle; answer on the next frame as a load would.
        LogUtility::LogError("配置表加载失败: " + key);
        DelayTaskManager::Instance().DoNextFrame([done = std::move(done)] { done({}, false); });
        return;
    }
    handle.Completed([key, done = std::move(done)](engine::AssetHandle<engine::TextAsset> h) {
        // A load that succeeds but yields no asset counts as failed too.
        const bool ok = h.Succeeded() && h.Result();
        // The text is copied out before Release(), after which the asset must not be read.
        std::string text = ok ? h.Result()->text() : std::string();
        if (!ok) LogUtility::LogError("配置表加载失败: " + key + " " + h.Error());
        h.Release();
        done(std::move(text), ok);
    });
}

}  // namespace tessavel
