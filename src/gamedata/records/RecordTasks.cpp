/*
 * Turns the optional-laden file record into plain ConfigData on the worker, then gives it away on
 * the main thread.
 */
#include "gamedata/records/RecordTasks.h"

namespace tessavel {

namespace {
// The start-up treats a missing platform, version or link as an empty one.
PlatformData ToPlatformData(std::optional<PlatformDataRecord>& record) {
    if (!record) return PlatformData{};
    return PlatformData{std::move(record->Version).value_or(std::string()),
                        std::move(record->DownloadLink).value_or(std::string()), record->Audit};
}
}  // namespace

void LoadConfigDataTask::DoTask() {
    // When neither the file nor its backup decodes, _data stays null and the callback receives
    // that.
    if (auto record = records::LoadRecordFile<ConfigDataRecord>(_path)) {
        _data = std::make_unique<ConfigData>();
        _data->Android = ToPlatformData(record->Android);
        _data->Ios = ToPlatformData(record->Ios);
    }
    TaskIsOver = true;
}

void LoadConfigDataTask::TaskCallback() {
    _path.clear();
    // Moved to a local first, so the member is already empty while the callback runs.
    Callback callback = std::move(_callback);
    _callback = nullptr;
    if (callback) callback(std::move(_data));
    _data.reset();
}

}  // namespace tessavel
