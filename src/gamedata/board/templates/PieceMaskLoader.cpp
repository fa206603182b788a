/*
 * Loads a template file in three hops: the asset store delivers the text, a queued task parses it
 * into rows, and the task's callback converts the rows into a pooled table. The hops share one
 * MaskLoad, whose Finish hands the table to the receiver and releases the waiting routine.
 * Failures take the same way out with an empty table, so a receiver is not left without an answer.
 */
#include "gamedata/board/templates/PieceMaskLoader.h"

#include <string>
#include <string_view>
#include <utility>

#include "gamedata/board/templates/PieceMaskConvert.h"
#include "engine/assets/AssetStore.h"
#include "framework/LogUtility.h"
#include "persistence/TaskManager.h"
#include "base/data/CollectionCaches.h"
#include "persistence/FileTasks.h"

namespace tessavel::GameTools {

namespace {

// Shared by the routine and the completions that outlive it if it is stopped.
template <class Table>
struct MaskLoad {
    std::function<void(std::unique_ptr<Table>)> callback;
    bool done = false;

    void Finish(std::unique_ptr<Table> table) {
        if (done) return;
        // Set first: a throwing receiver must not leave the routine waiting.
        done = true;
        // Moved into a local so that whatever the receiver captured is freed when this call ends,
        // even while a completion still holds the load.
        auto receiver = std::move(callback);
        callback = nullptr;
        if (receiver) receiver(std::move(table));
    }
};

// The parameters are taken by value because the coroutine outlives the call that made it; a
// reference to the caller's temporary key would dangle after the first wait.
template <class Row, class Table>
engine::Routine LoadMaskTable(std::string key, int capacity,
                              std::unique_ptr<Table> (*convert)(std::unordered_map<std::string, Row>&,
                                                                std::string_view),
                              std::function<void(std::unique_ptr<Table>)> callback) {
    using Value = typename Table::mapped_type;
    auto load = std::make_shared<MaskLoad<Table>>();
    load->callback = std::move(callback);
    auto empty = [capacity] { return DictionaryCache::GetFreeDictionary<engine::Vector2, Value>(capacity); };

    auto handle = engine::AssetStore::Instance().LoadAsync<engine::TextAsset>(key);
    if (!handle.IsValid()) {
        // No completion comes for an invalid handle.
        LogUtility::LogError("Piece templates failed to load: " + key);
        load->Finish(empty());
    } else {
        // Captures are copies, not references to the routine's locals: this may run after a
        // stopped routine's frame is gone.
        handle.Completed([load, key, empty, convert](engine::AssetHandle<engine::TextAsset> h) {
            const bool ok = h.Succeeded() && h.Result();
            // The text is copied out before Release, after which the asset is no longer ours to
            // read.
            std::string text = ok ? h.Result()->text() : std::string();
            if (!ok) LogUtility::LogError("Piece templates failed to load: " + key + " " + h.Error());
            h.Release();
            if (!ok) {
                load->Finish(empty());
                return;
            }
            using Task = LoadDictionaryTDataWithTextTask<std::string, Row>;
            TaskManager::Instance().AddThreadTask(std::make_shared<Task>(
                std::move(text), [load, key, empty, convert](std::unique_ptr<typename Task::Map> rows) {
                    // A null map means the text could not be parsed; it ends in an empty table
                    // like a failed load.
                    load->Finish(rows ? convert(*rows, key) : empty());
                }));
        });
    }
    while (!load->done) co_await engine::Wait::NextFrame();
}

}  // namespace

engine::Routine GetLevelDifficultyMaskConfig(int levelDifficultyType,
                                             std::function<void(std::unique_ptr<PieceMaskTable>)> callback) {
    // A plain function that returns the inner routine. Type 3, for example, reads "Config/Mask/3".
    return LoadMaskTable<PieceMaskDataForSerializable, PieceMaskTable>(
        "Config/Mask/" + std::to_string(levelDifficultyType), piecemask::kMaskTableCapacity,
        &piecemask::ToMaskTable, std::move(callback));
}

engine::Routine GetLevelDifficultyMaskForRoundConfig(
    int levelDifficultyType, std::function<void(std::unique_ptr<PieceMaskTableForRound>)> callback) {
    return LoadMaskTable<PieceMaskDataForRoundForSerializable, PieceMaskTableForRound>(
        "Config/RoundMask/" + std::to_string(levelDifficultyType), piecemask::kRoundMaskTableCapacity,
        &piecemask::ToMaskTableForRound, std::move(callback));
}

}  // namespace tessavel::GameTools
