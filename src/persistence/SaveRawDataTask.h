#pragma once
// Writes one raw picture file (RawPictureFile.h) on the worker thread. The file is written whole
// and renamed into place, so a reader never sees half a picture.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "persistence/TaskBase.h"

namespace tessavel {

class SaveRawDataTask : public TaskBase {
public:
    // Told on the main thread whether the file was written.
    using Callback = std::function<void(bool succeeded)>;

    // The header fields in their 4-byte little-endian form (RawPictureFile::ToBytes).
    SaveRawDataTask(std::array<uint8_t, 4> imgWidth, std::array<uint8_t, 4> imgHeight,
                    std::array<uint8_t, 4> imgFormat, std::vector<uint8_t> imgData, std::string filePath,
                    Callback callback);

    void DoTask() override;
    void TaskCallback() override;

    bool Succeeded() const { return succeeded_; }

private:
    std::array<uint8_t, 4> _imgWidth;
    std::array<uint8_t, 4> _imgHeight;
    std::array<uint8_t, 4> _imgFormat;
    std::vector<uint8_t> _data;
    std::string _path;
    Callback _callback;
    bool succeeded_ = false;
};

}  // namespace tessavel
