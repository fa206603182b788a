/*
 * Loads a board-game record off the main thread and hands it over on it. DoTask fills _data and
 * _isNew before it sets TaskIsOver; TaskCallback then moves the record out, so it has one owner at
 * a time.
 */
#include "events/board_game/ChristmasSaveTasks.h"

#include <utility>

#include "base/nrbf/NrbfNulls.h"
#include "gamedata/records/RecordFileLoader.h"
#include "persistence/FileUtility.h"

namespace tessavel {

std::unique_ptr<ChristmasSaveData> ReadChristmasSaveFile(const std::string& path) {
    static_assert(nrbf::KeepsNulls<ChristmasSaveData>());
    std::unique_ptr<ChristmasSaveData> value;
    records::LoadRecordFileWith(path, [&value](std::span<const std::uint8_t> bytes) {
        auto record = std::make_unique<ChristmasSaveData>();
        nrbf::Error error = nrbf::ReadInto(bytes, *record, FileUtility::RecordLimits());
        if (error) return error;
        // A sound stream with a ring the game cannot walk is as damaged as a broken one.
        if (std::string fault = CheckChristmasRing(*record); !fault.empty())
            return nrbf::Error{nrbf::ErrorCode::Malformed, "board-game ring: " + fault, 0};
        // Set only after both checks pass, so a refused attempt leaves value null and the next one
        // starts from a fresh record.
        value = std::move(record);
        return nrbf::Error{};
    });
    return value;
}

LoadChristmasSaveDataTask::LoadChristmasSaveDataTask(std::string path, Callback callback)
    : _path(std::move(path)), _callback(std::move(callback)) {}

void LoadChristmasSaveDataTask::DoTask() {
    _data = ReadChristmasSaveFile(_path);
    if (!_data) {
        _data = std::make_unique<ChristmasSaveData>();
        _isNew = true;
    }
    TaskIsOver = true;
}

void LoadChristmasSaveDataTask::TaskCallback() {
    _path.clear();
    Callback callback = std::move(_callback);
    // The member is emptied before the call, so a repeated TaskCallback finds no callback to run.
    _callback = nullptr;
    if (callback) callback(std::move(_data), _isNew);
    _data.reset();
}

}  // namespace tessavel
