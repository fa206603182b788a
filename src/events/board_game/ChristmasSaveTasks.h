#pragma once
// The board-game save's load task. The file is read on the worker thread through the record
// files' loader, so a file that does not give a sound record (the codec refuses it, or its ring is
// damaged: see CheckChristmasRing) is moved aside before a new record takes its place, and the
// backup is tried first. The save goes through the manager's SavedRecord, whose task returns the
// copy to the pools (ReturnToPools in ChristmasSaveData.h).
#include <functional>
#include <memory>
#include <string>

#include "events/board_game/ChristmasSaveData.h"
#include "persistence/TaskBase.h"

namespace tessavel {

class LoadChristmasSaveDataTask final : public TaskBase {
public:
    // `callback(record, isNew)` on the main thread; `isNew` when the file gave nothing.
    using Callback = std::function<void(std::unique_ptr<ChristmasSaveData>, bool)>;
    LoadChristmasSaveDataTask(std::string path, Callback callback);

    void DoTask() override;
    void TaskCallback() override;

private:
    std::string _path;
    std::unique_ptr<ChristmasSaveData> _data;
    Callback _callback;
    bool _isNew = false;
};

// Reads a board-game record file (worker thread): null when neither it nor its backup gave a
// sound record; each unusable file is moved aside, logged.
std::unique_ptr<ChristmasSaveData> ReadChristmasSaveFile(const std::string& path);

}  // namespace tessavel
