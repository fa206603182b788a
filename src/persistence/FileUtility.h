#pragma once
// Every file operation of the game: folders, whole text and byte files, records, pictures decoded
// into textures and raw picture files. No call throws for a missing path or file; each logs and
// gives its empty result (null, empty text, false).
//
// Record files hold exactly one record as an MS-NRBF stream. They are written to a temporary file,
// flushed and renamed over the old one, which is kept as "<path>.bak"; a reader that finds the main
// file missing, empty or damaged reads the backup instead.
//
// Texture operations make engine objects: main thread only. Everything else runs on either thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/const/AppConst.h"
#include "engine/assets/Texture2D.h"
#include "framework/LogUtility.h"
#include "persistence/BytePool.h"
#include "persistence/FormatDataUtility.h"
#include "persistence/SaveRawDataTask.h"
#include "base/nrbf/Nrbf.h"

namespace tessavel {

class FileUtility {
public:
    // Read buffers of picture decoding: up to 2 MiB kept, at most 2 per size class.
    static BytePool& CreateTexturePool();

    // ---- Folders and plain files --------------------------------------------------------------

    static bool CreateFolder(const std::string& folderPath);
    static bool RemoveFolder(const std::string& folderPath);
    // Removes the record backup beside the file too, so a removed record does not come back.
    static bool RemoveFile(const std::string& filePath);
    static bool FileExisted(const std::string& filePath);

    static std::string ReadStringFromFile(const std::string& filePath);
    // Replaces the file whole; false (logged) when it could not be written.
    static bool WriteStringToFile(std::string_view str, const std::string& filePath);
    static std::optional<std::vector<uint8_t>> ReadBytesFromFile(const std::string& filePath);
    static bool WriteBytesToFile(std::span<const uint8_t> bytes, const std::string& filePath);
    static bool MoveFileTo(const std::string& srcFilePath, const std::string& destFilePath);
    static bool CopyFileTo(const std::string& srcFilePath, const std::string& destFilePath);
    // Upper-case hex MD5 of the file; empty when there is none.
    static std::string GetFileMD5(const std::string& filePath);

    // ---- Records --------------------------------------------------------------------------------

    // False (logged) when the record could not be encoded or written; the previous file is then
    // untouched. `canBackUp` is kept for the callers' sake: every record write keeps a backup.
    template <class T>
    static bool SerializeBinaryToFile(const T* t, const std::string& filePath, bool canBackUp = false) {
        (void)canBackUp;
        if (!t) {
            LogUtility::LogError("文件的内容为空，写入失败");
            return false;
        }
        if (filePath.empty()) {
            LogUtility::LogError("文件路径错误，写入失败");
            return false;
        }
        auto bytes = nrbf::Write(*t);
        if (!bytes) return ReportRecordWriteFailure(filePath, bytes.error.ToString());
        return WriteRecordBytes(*bytes, filePath);
    }
    template <class T>
    static bool SerializeBinaryToFile(const T& t, const std::string& filePath, bool canBackUp = false) {
        return SerializeBinaryToFile(&t, filePath, canBackUp);
    }

    // The record of the file (or of its backup when the file is missing, empty or damaged); null
    // when neither holds a T. Only the classes T declares are accepted. `canRemove` deletes a
    // damaged main file (never the backup); `loop` has no effect.
    template <class T>
    static std::unique_ptr<T> DeSerializeBinaryFromFile(const std::string& filePath, bool canRemove = false,
                                                        bool loop = false) {
        (void)loop;
        std::unique_ptr<T> value;
        auto decode = [&value](std::span<const uint8_t> bytes) {
            auto candidate = std::make_unique<T>();
            nrbf::Error error = nrbf::ReadInto(bytes, *candidate, RecordLimits());
            if (!error) value = std::move(candidate);
            return error;
        };
        ReadRecordFile(filePath, canRemove, decode);
        return value;
    }

    // What a save task writes: in debug mode the JSON copy first, then the record file. The result
    // is that of the record file.
    template <class T>
    static bool SerializeRecordToFiles(const T& t, const std::string& binaryPath,
                                       const std::string& jsonPath) {
        if (AppConst::DebugMode) SerializeJsonToFileInSub(t, jsonPath);
        return SerializeBinaryToFile(&t, binaryPath);
    }

    template <class T>
    static bool SerializeJsonToFileInMain(const T& t, const std::string& filePath) {
        return WriteStringToFile(FormatDataUtility::ConvertDataToJsonInMain(t), filePath);
    }
    template <class T>
    static bool SerializeJsonToFileInSub(const T& t, const std::string& filePath) {
        return WriteStringToFile(FormatDataUtility::ConvertDataToJsonInSub(t), filePath);
    }
    template <class T>
    static std::unique_ptr<T> DeSerializeJsonFromFileInMain(const std::string& filePath) {
        std::string text = ReadStringFromFile(filePath);
        if (text.empty()) return nullptr;
        return FormatDataUtility::ConvertJsonToDataInMain<T>(text);
    }
    template <class T>
    static std::unique_ptr<T> DeSerializeJsonFromFileInSub(const std::string& filePath) {
        std::string text = ReadStringFromFile(filePath);
        if (text.empty()) return nullptr;
        return FormatDataUtility::ConvertJsonToDataInSub<T>(text);
    }

    // Caps of the record reader: far above any record the game keeps.
    static nrbf::ReadLimits RecordLimits();

    // ---- Pictures (main thread) -----------------------------------------------------------------

    // The engine keeps textures uncompressed, so `compress` changes nothing. Bytes that are no
    // picture give null (logged) rather than a placeholder texture.
    static std::unique_ptr<engine::Texture2D> CreateTextureWithData(std::span<const uint8_t> bytes,
                                                                    bool compress);
    static std::unique_ptr<engine::Texture2D> CreateTextureWithDataOld(std::span<const uint8_t> bytes,
                                                                       bool compress);
    static std::unique_ptr<engine::Texture2D> CreateTextureWithFile(const std::string& filePath,
                                                                    bool compress);
    static std::unique_ptr<engine::Texture2D> CreateTextureWithFileOld(const std::string& filePath,
                                                                       bool compress);
    static std::unique_ptr<engine::Texture2D> CreateTextureWithRawData(std::span<const uint8_t> bytes,
                                                                       int width, int height, int32_t format,
                                                                       bool applyNow,
                                                                       bool makeNoLongerReadable);
    // Reads a raw picture file; a file it rejects is deleted, so the picture is made again.
    static std::unique_ptr<engine::Texture2D> CreateTextureWithRawDataFile(const std::string& filePath,
                                                                           bool applyNow,
                                                                           bool makeNoLongerReadable);

    // Queues a SaveRawDataTask; false (logged, nothing queued) for a picture the reader would
    // reject: sides outside 1 to 32768, an unknown format or a byte count that does not fit.
    static bool WriteRawDataToFile(const std::string& filePath, std::vector<uint8_t> rawData, int width,
                                   int height, int32_t format, SaveRawDataTask::Callback callback);
    static bool WriteRawDataToFile(const std::string& filePath, const engine::Texture2D* texture,
                                   SaveRawDataTask::Callback callback);

private:
    using RecordDecoder = std::function<nrbf::Error(std::span<const uint8_t>)>;
    static void ReadRecordFile(const std::string& filePath, bool canRemove, const RecordDecoder& decode);
    static bool WriteRecordBytes(std::span<const uint8_t> bytes, const std::string& filePath);
    static bool ReportRecordWriteFailure(const std::string& filePath, const std::string& reason);
};

}  // namespace tessavel
