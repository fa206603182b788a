#pragma once
#include <memory>
#include <utility>

#include "persistence/TaskManager.h"
#include "persistence/FileTasks.h"
#include "gamedata/tables/ConfigTableLoader.h"

namespace tessavel {

template <class Row>
void ConfigTableLoader::Load(const std::string& key, RowsCallback<Row> callback) {
    LoadText(key, [callback = std::move(callback)](std::string text, bool ok) mutable {
        if (!ok) {
            if (callback) callback(std::make_unique<std::vector<Row>>());
            return;
        }
        TaskManager::Instance().AddThreadTask(
            std::make_shared<LoadListTDataWithTextTask<Row>>(std::move(text), std::move(callback)));
    });
}

template <class K, class V>
void ConfigTableLoader::LoadMap(const std::string& key, MapCallback<K, V> callback) {
    LoadText(key, [callback = std::move(callback)](std::string text, bool ok) mutable {
        if (!ok) {
            if (callback) callback(std::make_unique<std::unordered_map<K, V>>());
            return;
        }
        TaskManager::Instance().AddThreadTask(
            std::make_shared<LoadDictionaryTDataWithTextTask<K, V>>(std::move(text), std::move(callback)));
    });
}

}  // namespace tessavel
