#pragma once
// A level's board save: the in-memory board converted to its stored form and written at once
// ("Levels<id>.bin", a JSON copy beside it in debug mode), read back and converted again, and
// deleted. The level save manager builds its board-save operations on these.
//
// Text encodings of the stored form: a cell key is "x_y", a piece position "x_y", the preview
// "x_y_z", each number in the shortest invariant text that reads back to the same float.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "framework/Singleton.h"
#include "persistence/PaymentJournal.h"
#include "gamedata/records/LevelRecords.h"

namespace tessavel {

// Orders a board-save delete after the writes queued before it: a delete bumps the level's
// generation under the lock a write holds while it checks and writes, so a write queued before the
// delete finds itself outdated and writes nothing, and one in progress finishes before the delete.
class LevelSaveWriteGate : public Singleton<LevelSaveWriteGate> {
public:
    uint64_t Generation(int levelId);
    // Runs `write` under the gate when `generation` is still the level's; false when outdated.
    bool WriteIfCurrent(int levelId, uint64_t generation, const std::function<void()>& write);
    // Runs `remove` under the gate after making earlier writes outdated.
    void Invalidate(int levelId, const std::function<void()>& remove);

    void ResetForTests();

private:
    friend class Singleton<LevelSaveWriteGate>;
    LevelSaveWriteGate() = default;

    std::mutex lock_;
    std::unordered_map<int, uint64_t> generations_;
};

class LevelBoardSave {
public:
    // Converts and queues the write at once; nothing for a missing board.
    // `atRest`: the board as it will lie (ToSerializable).
    static void SaveLevelDataInSubThread(int levelId, const LevelGameSaveData* data, bool atRest = false);
    // The board as it is now, at rest, as one part of a payment (PaymentJournal): written in order with the
    // board's other writes, and not at all when the board save is deleted before it lands. Empty
    // (no path) for a missing board.
    static JournalPart SnapshotPart(int levelId, const LevelGameSaveData* data);
    // The stored form, built from pooled parts (returned by the save task's completion). `atRest`
    // (the level in play's saves): a piece held, turning or dropping is stored as lying (Normal)
    // and a turn part-way round its arc as the quarter it ends on; the live record keeps both.
    static std::unique_ptr<LevelGameSaveDataForSerializable> ToSerializable(const LevelGameSaveData& data,
                                                                            bool atRest = false);
    // The in-memory board of a stored record read from `filePath`; a missing or malformed record
    // deletes that file and gives null, so the next attempt does not fail again.
    static std::unique_ptr<LevelGameSaveData> LoadSaveData(std::unique_ptr<LevelGameSaveDataForSerializable> data,
                                                           const std::string& filePath);
    // The conversion alone; null (with the reason) for a malformed record.
    static std::unique_ptr<LevelGameSaveData> FromSerializable(LevelGameSaveDataForSerializable& data,
                                                               std::string* error = nullptr);
    // Deletes the board save (and its JSON copy in debug mode); writes of the level queued before
    // this call write nothing.
    static void RemoveLevelSaveDataFile(int levelId);
    static bool CheckHaveLevelSaveData(int levelId);

    // A piece direction as the file holds it: 0, 90, 180 or 270 (a turn part-way, −90, is 270).
    static int RestingDirection(int direction);

    // Text encodings, exposed for the preset boards and tests.
    static std::string FloatToText(float value);
    // Invariant number styles: blanks, a leading or trailing sign, parentheses, group separators,
    // a decimal point, an exponent, the currency sign "¤". Non-finite values are refused.
    static std::optional<float> ParseFloat(std::string_view text);
};

}  // namespace tessavel
