#pragma once
#include <memory>
#include <utility>

#include "persistence/TaskManager.h"
#include "persistence/records/FileTasks.h"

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

}  // namespace tessavel
