#include "persistence/SaveRawDataTask.h"

#include <span>
#include <utility>

#include "engine/io/File.h"
#include "framework/LogUtility.h"
#include "persistence/ClosedFolders.h"
#include "persistence/RawPictureFile.h"

namespace tessavel {

SaveRawDataTask::SaveRawDataTask(std::array<uint8_t, 4> imgWidth, std::array<uint8_t, 4> imgHeight,
                                 std::array<uint8_t, 4> imgFormat, std::vector<uint8_t> imgData,
                                 std::string filePath, Callback callback)
    : _imgWidth(imgWidth),
      _imgHeight(imgHeight),
      _imgFormat(imgFormat),
      _data(std::move(imgData)),
      _path(std::move(filePath)),
      _callback(std::move(callback)) {}

void SaveRawDataTask::DoTask() {
    TaskIsOver = true;
    std::string error;
    if (!RawPictureFile::Check(RawPictureFile::FromBytes(_imgWidth.data()),
                               RawPictureFile::FromBytes(_imgHeight.data()),
                               RawPictureFile::FromBytes(_imgFormat.data()), _data.size(), &error)) {
        LogUtility::LogError(_path + " SaveRawDataTask " + error);
        return;
    }
    auto produce = [this](const engine::File::ChunkWriter& write) {
        return write(_imgWidth) && write(_imgHeight) && write(_imgFormat) &&
               write(std::span<const uint8_t>(_data));
    };
    if (ClosedFolders::Refuses(_path)) return;
    // The caller removes an older picture first; a stale backup would only hide a failed write.
    if (!engine::File::WriteAtomic(_path, produce, &error, {.keepBackup = false, .sync = true})) {
        LogUtility::LogError(_path + " SaveRawDataTask " + error);
        return;
    }
    succeeded_ = true;
}

void SaveRawDataTask::TaskCallback() {
    if (_callback) _callback(succeeded_ && !TaskError());
    _data.clear();
    _data.shrink_to_fit();
    _path.clear();
}

}  // namespace tessavel
