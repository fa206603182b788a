/*
 * Answers whether a feature shows or is unlocked by comparing its table row with progress on the
 * main path. The path index must be installed before a feature that has a row is asked about.
 */
#include "gameui/FunctionUnlcokManager.h"

#include <memory>
#include <utility>

#include "gamedata/tables/ConfigTableLoader.h"

namespace tessavel {

void FunctionUnlcokManager::LoadConfig(std::function<void()> callback) {
    using Map = std::unordered_map<int, FunctionUnlockData>;
    ConfigTableLoader::LoadMap<int, FunctionUnlockData>(
        kConfigKey,
        [this, generation = generation_, callback = std::move(callback)](std::unique_ptr<Map> rows) {
            // A reset raises the generation, say from 0 to 1, so a load begun under 0 stores
            // nothing and its callback is not run.
            if (generation != generation_) return;
            // A failed load stores an empty map: no feature has a row, so all are open.
            _configData = rows ? std::move(*rows) : Map{};
            if (callback) callback();
        });
}

const FunctionUnlockData* FunctionUnlcokManager::Row(FunctionType functionType) const {
    if (!_configData) return nullptr;
    auto it = _configData->find(static_cast<int>(functionType));
    return it == _configData->end() ? nullptr : &it->second;
}

bool FunctionUnlcokManager::Reached(int threshold) const {
    const int p = mainPathIndex_->GetCurrentCanPlayIndex();
    // With a threshold of 5, index 4 fails while 5 and -1 pass.
    return p == -1 || p >= threshold;
}

bool FunctionUnlcokManager::CheckCanShow(FunctionType functionType) const {
    const FunctionUnlockData* row = Row(functionType);
    return !row || Reached(row->ShowLevel);
}

bool FunctionUnlcokManager::CheckCanUnlock(FunctionType functionType) const {
    const FunctionUnlockData* row = Row(functionType);
    return !row || Reached(row->UnlockLevel);
}

int FunctionUnlcokManager::GetUnlockLevel(FunctionType functionType) const {
    const FunctionUnlockData* row = Row(functionType);
    return row ? row->UnlockLevel + 1 : 0;
}

}  // namespace tessavel
