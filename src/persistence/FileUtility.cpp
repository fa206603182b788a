/*
 * Carries out the game's file work: plain files, record files with a backup, and textures made
 * from picture files. The plain-file calls share one pattern: check the path, ask ClosedFolders
 * before creating or writing, run the engine call, then log its error and return an empty result.
 * Record reads try the main file and then its backup, passing the bytes to a decoder supplied by
 * the header's templates. Raw pictures are checked here but written later by a queued task, so
 * success there means queued, not saved.
 */
#include "persistence/FileUtility.h"

#include <cstdio>
#include <memory>
#include <utility>

#include "engine/io/Codec.h"
#include "engine/io/File.h"
#include "persistence/ClosedFolders.h"
#include "persistence/RawPictureFile.h"
#include "persistence/TaskManager.h"

namespace tessavel {

namespace {

using engine::File;

// Verbose warnings are built only while the switch is on.
template <class... A>
void Warn(std::string_view format, const A&... args) {
    if (!AppConst::LogOpen) return;
    // Without arguments the text goes to the one-parameter call, so this branch passes on no empty
    // argument pack.
    if constexpr (sizeof...(A) == 0) {
        LogUtility::LogWarning(format);
    } else {
        LogUtility::LogWarning(format, args...);
    }
}

constexpr File::WriteOptions kPlainWrite{.keepBackup = false, .sync = true};
// Only record writes keep the replaced file as a backup, because ReadRecordFile is the reader that
// knows how to fall back to it.
constexpr File::WriteOptions kRecordWrite{.keepBackup = true, .sync = true};

struct FileCloser {
    // unique_ptr calls its deleter only for a non-null pointer, so a failed fopen never reaches
    // fclose.
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// False, with `message` logged, when no path was given.
bool HasPath(const std::string& path, std::string_view message) {
    if (!path.empty()) return true;
    LogUtility::LogError(message);
    return false;
}

// False, with a verbose warning, when the file is not there: a missing file is routine.
bool Exists(const std::string& path, std::string_view missingFormat) {
    if (File::Exists(path)) return true;
    Warn(missingFormat, path);
    return false;
}

// Runs a file operation that explains its failure in `error`, and logs that explanation after
// the path and the caller's name.
template <class Op>
bool Logged(const std::string& path, std::string_view what, Op op) {
    std::string error;
    // The operation must fill `error` before it returns false, since that text is all the log says
    // about the cause.
    if (op(&error)) return true;
    LogUtility::LogError(path + " " + std::string(what) + " " + error);
    return false;
}

// Reads up to `count` bytes; the number read.
size_t ReadUpTo(std::FILE* f, uint8_t* out, size_t count) {
    size_t total = 0;
    while (total < count) {
        size_t n = std::fread(out + total, 1, count - total, f);
        // Zero means end of file or a read error, and both end the loop. The caller gets the
        // shorter count and must use that, not `count`.
        if (n == 0) break;
        total += n;
    }
    return total;
}

}  // namespace

BytePool& FileUtility::CreateTexturePool() {
    // Built on the first call and then shared by all callers for the rest of the run.
    static BytePool pool(2'097'152, 2);
    return pool;
}

// ---- Folders and plain files ------------------------------------------------------------------

bool FileUtility::CreateFolder(const std::string& folderPath) {
    if (!HasPath(folderPath, "文件夹路径为空，创建失败")) return false;
    // A refusal returns false without a log line from here. The check comes before the disk is
    // touched, so a refused path leaves nothing behind.
    if (ClosedFolders::Refuses(folderPath)) return false;
    return Logged(folderPath, "CreateFolder",
                  [&](std::string* error) { return File::CreateDirectories(folderPath, error); });
}

bool FileUtility::RemoveFolder(const std::string& folderPath) {
    if (!HasPath(folderPath, "文件夹路径错误，删除失败")) return false;
    return Logged(folderPath, "RemoveFolder",
                  [&](std::string* error) { return File::RemoveDirectory(folderPath, error); });
}

bool FileUtility::RemoveFile(const std::string& filePath) {
    if (!HasPath(filePath, "文件路径错误，删除失败")) return false;
    return Logged(filePath, "RemoveFile", [&](std::string* error) {
        // The backup is removed only after the main file's removal succeeded; if the first step
        // fails, both the result and the log speak of that step. Leaving the backup would let
        // ReadRecordFile load the removed record again.
        return File::Remove(filePath, error) && File::Remove(File::BackupPath(filePath), error);
    });
}

bool FileUtility::FileExisted(const std::string& filePath) {
    if (!HasPath(filePath, "文件路径不正确")) return false;
    return File::Exists(filePath);
}

// A missing, unreadable or empty file gives the same empty string, so callers cannot tell them
// apart; the JSON readers in the header take it as "no data" and return null.
std::string FileUtility::ReadStringFromFile(const std::string& filePath) {
    if (!HasPath(filePath, "文件不存在，读取文件失败") || !Exists(filePath, "{0} 文件不存在，读取文件失败"))
        return {};
    std::string error;
    auto text = File::ReadAllText(filePath, &error);
    if (!text) {
        LogUtility::LogError(filePath + " ReadStringFromFile " + error);
        return {};
    }
    return std::move(*text);
}

bool FileUtility::WriteStringToFile(std::string_view str, const std::string& filePath) {
    if (!HasPath(filePath, "文件路径错误，写入失败")) return false;
    if (ClosedFolders::Refuses(filePath)) return false;
    return Logged(filePath, "WriteStringToFile",
                  [&](std::string* error) { return File::WriteAtomic(filePath, str, error, kPlainWrite); });
}

std::optional<std::vector<uint8_t>> FileUtility::ReadBytesFromFile(const std::string& filePath) {
    if (!HasPath(filePath, "文件不存在，读取文件失败") || !Exists(filePath, "{0} 文件不存在，读取文件失败"))
        return std::nullopt;
    std::string error;
    auto bytes = File::ReadAllBytes(filePath, &error);
    if (!bytes) LogUtility::LogError(filePath + " ReadBytesFromFile " + error);
    // The failure is logged but the empty optional is passed on as it is, so a caller can tell a
    // failed read from a file with no bytes.
    return bytes;
}

bool FileUtility::WriteBytesToFile(std::span<const uint8_t> bytes, const std::string& filePath) {
    if (!HasPath(filePath, "文件路径错误，写入失败")) return false;
    if (ClosedFolders::Refuses(filePath)) return false;
    return Logged(filePath, "WriteBytesToFile",
                  [&](std::string* error) { return File::WriteAtomic(filePath, bytes, error, kPlainWrite); });
}

bool FileUtility::MoveFileTo(const std::string& srcFilePath, const std::string& destFilePath) {
    if (!HasPath(srcFilePath, "文件路径不正确") || !HasPath(destFilePath, "文件路径不正确")) return false;
    if (!Exists(srcFilePath, "{0} 文件不存在")) return false;
    // Only the destination is tested against the closed folders, after the source is known to
    // exist, so a missing source is reported first.
    if (ClosedFolders::Refuses(destFilePath)) return false;
    std::string error;
    if (!File::Move(srcFilePath, destFilePath, &error)) {
        LogUtility::LogError("文件移动失败" + srcFilePath + "=>" + destFilePath + " " + error);
        return false;
    }
    return true;
}

bool FileUtility::CopyFileTo(const std::string& srcFilePath, const std::string& destFilePath) {
    if (!HasPath(srcFilePath, "文件路径不正确") || !HasPath(destFilePath, "文件路径不正确")) return false;
    if (!Exists(srcFilePath, "{0} 文件不存在")) return false;
    if (ClosedFolders::Refuses(destFilePath)) return false;
    std::string error;
    if (!File::Copy(srcFilePath, destFilePath, &error)) {
        LogUtility::LogError("CopyFileTo " + srcFilePath + "=>" + destFilePath + " " + error);
        return false;
    }
    return true;
}

// An empty string stands for no path, no file or a failed read, so it must not be compared as if
// it were a hash.
std::string FileUtility::GetFileMD5(const std::string& filePath) {
    if (!HasPath(filePath, "文件路径不正确") || !Exists(filePath, "{0} 文件不存在")) return {};
    auto hex = engine::Md5::FileHex(filePath, true);
    if (!hex) {
        LogUtility::LogError(filePath + " GetFileMD5: cannot read the file");
        return {};
    }
    return *hex;
}

// ---- Records ----------------------------------------------------------------------------------

nrbf::ReadLimits FileUtility::RecordLimits() {
    // One set of limits serves both stages of a record read: maxBytes caps the file read in
    // ReadRecordFile, and the header's decoder gets the whole set.
    return nrbf::ReadLimits{};
}

// Shared by the encoding step in the header and the write step below; it returns false so that a
// caller can log and fail in one statement.
bool FileUtility::ReportRecordWriteFailure(const std::string& filePath, const std::string& reason) {
    LogUtility::LogError(filePath + " SerializeBinaryToFile " + reason);
    return false;
}

// Expects a path that is not empty: SerializeBinaryToFile has tested it before encoding the
// record.
bool FileUtility::WriteRecordBytes(std::span<const uint8_t> bytes, const std::string& filePath) {
    if (ClosedFolders::Refuses(filePath)) return false;
    std::string error;
    if (!File::WriteAtomic(filePath, bytes, &error, kRecordWrite))
        return ReportRecordWriteFailure(filePath, error);
    return true;
}

// Nothing is returned: the caller learns the result through `decode`, which stores the record only
// on success. A failed main file therefore leaves the caller's value null for the backup to fill.
// For example, with a damaged main file and canRemove set, the main file is logged and deleted,
// then the backup is decoded and supplies the value.
void FileUtility::ReadRecordFile(const std::string& filePath, bool canRemove, const RecordDecoder& decode) {
    if (filePath.empty()) {
        Warn("文件不存在，读取文件失败");
        return;
    }
    // Loaded and OtherType end the search; Missing and Unusable send it on to the backup. Unusable
    // covers a failed read, an empty file and content that does not decode.
    enum class Outcome { Loaded, OtherType, Missing, Unusable };
    const uint64_t maxBytes = RecordLimits().maxBytes;
    auto attempt = [&](const std::string& path) {
        if (!File::Exists(path)) return Outcome::Missing;
        std::string error;
        auto bytes = File::ReadAllBytes(path, maxBytes, &error);
        if (!bytes) {
            LogUtility::LogError(path + " " + error);
            return Outcome::Unusable;
        }
        if (bytes->empty()) {
            Warn("{0} 文件内容为空", path);
            return Outcome::Unusable;
        }
        nrbf::Error decoded = decode(*bytes);
        // An nrbf::Error tests true when it holds an error, so the negated test means success.
        if (!decoded) return Outcome::Loaded;
        // A sound file of another record type is nobody's damage: no message, no fallback.
        if (decoded.code == nrbf::ErrorCode::OtherRecordType) return Outcome::OtherType;
        LogUtility::LogError(path + " " + decoded.ToString());
        return Outcome::Unusable;
    };

    Outcome main = attempt(filePath);
    if (main == Outcome::Loaded || main == Outcome::OtherType) return;
    // This is the plain engine removal and not RemoveFile, which would also delete the backup that
    // the next step needs. A missing main file has nothing to remove.
    if (main == Outcome::Unusable && canRemove) File::Remove(filePath);

    const std::string backup = File::BackupPath(filePath);
    Outcome fallback = attempt(backup);
    if (fallback == Outcome::Loaded) {
        // Logged whether or not the verbose switch is on, since the loaded record may be older
        // than the one that was lost.
        LogUtility::LogWarning(filePath + " could not be read; loaded its backup");
        return;
    }
    if (fallback == Outcome::OtherType) return;
    // Reached when the backup was missing or unusable as well; the caller's value is still null.
    Warn("{0} 文件不存在，读取文件失败", filePath);
}

// ---- Pictures ---------------------------------------------------------------------------------

namespace {

std::unique_ptr<engine::Texture2D> DecodeInto(std::span<const uint8_t> bytes, engine::TextureFormat format,
                                              const char* what) {
    // The 2 by 2 texture is only a holder for LoadImage to fill. If decoding fails, the unique_ptr
    // frees it and the caller gets null.
    auto texture = std::make_unique<engine::Texture2D>(2, 2, format, false);
    std::string error;
    if (!texture->LoadImage(bytes, false, &error)) {
        LogUtility::LogError(std::string(what) + " " + error);
        return nullptr;
    }
    texture->SetFilterMode(engine::FilterMode::Bilinear);
    texture->SetWrapMode(engine::TextureWrapMode::Clamp);
    return texture;
}

// Stricter than Exists above: a missing picture is logged as an error even with verbose logging
// off.
bool CheckPictureFile(const std::string& filePath) {
    if (!HasPath(filePath, "文件路径不正确，创建纹理失败")) return false;
    if (!File::Exists(filePath)) {
        LogUtility::LogError("文件路径不存在，创建纹理失败");
        return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<engine::Texture2D> FileUtility::CreateTextureWithData(std::span<const uint8_t> bytes,
                                                                      bool compress) {
    (void)compress;
    // The requested texture format is the only difference from CreateTextureWithDataOld; both
    // share the decoding, filter and wrap settings.
    return DecodeInto(bytes, engine::TextureFormat::RGB24, "CreateTextureWithData");
}

std::unique_ptr<engine::Texture2D> FileUtility::CreateTextureWithDataOld(std::span<const uint8_t> bytes,
                                                                         bool compress) {
    (void)compress;
    return DecodeInto(bytes, engine::TextureFormat::RGBA32, "CreateTextureWithDataOld");
}

std::unique_ptr<engine::Texture2D> FileUtility::CreateTextureWithFile(const std::string& filePath,
                                                                      bool compress) {
    if (!CheckPictureFile(filePath)) return nullptr;
    FileHandle file(std::fopen(filePath.c_str(), "rb"));
    auto size = File::Size(filePath);
    // The file can disappear after the check above, so the open and the size query are tested
    // again. The handle closes the file on each way out.
    if (!file || !size) {
        LogUtility::LogError("文件路径不存在，创建纹理失败");
        return nullptr;
    }
    auto length = static_cast<size_t>(*size);
    BytePool& pool = CreateTexturePool();
    std::vector<uint8_t> buffer = pool.Rent(length);
    size_t read = ReadUpTo(file.get(), buffer.data(), length);
    // Only the bytes really read are decoded, not the whole rented buffer: if the size was 1000
    // but 900 bytes arrived, the span covers 900 and leaves out the rest, which is not from this
    // file.
    auto texture = CreateTextureWithData(std::span<const uint8_t>(buffer.data(), read), compress);
    // The buffer goes back only after decoding, because the span passed above points into it.
    pool.Return(std::move(buffer));
    return texture;
}

std::unique_ptr<engine::Texture2D> FileUtility::CreateTextureWithFileOld(const std::string& filePath,
                                                                         bool compress) {
    if (!CheckPictureFile(filePath)) return nullptr;
    std::string error;
    // Reads into a vector of its own and leaves the shared pool alone, unlike
    // CreateTextureWithFile.
    auto bytes = File::ReadAllBytes(filePath, &error);
    if (!bytes) {
        LogUtility::LogError(filePath + " CreateTextureWithFileOld " + error);
        return nullptr;
    }
    return CreateTextureWithDataOld(*bytes, compress);
}

std::unique_ptr<engine::Texture2D> FileUtility::CreateTextureWithRawData(std::span<const uint8_t> bytes,
                                                                         int width, int height,
                                                                         int32_t format, bool applyNow,
                                                                         bool makeNoLongerReadable) {
    std::string error;
    auto texture = engine::Texture2D::FromRawData(bytes, width, height, format, &error);
    if (!texture) {
        LogUtility::LogError("CreateTextureWithRawData " + error);
        return nullptr;
    }
    texture->SetFilterMode(engine::FilterMode::Bilinear);
    texture->SetWrapMode(engine::TextureWrapMode::Clamp);
    // With applyNow false the texture is returned without Apply, and that call is left to the
    // caller.
    if (applyNow) texture->Apply(false, makeNoLongerReadable);
    return texture;
}

std::unique_ptr<engine::Texture2D> FileUtility::CreateTextureWithRawDataFile(const std::string& filePath,
                                                                             bool applyNow,
                                                                             bool makeNoLongerReadable) {
    if (!CheckPictureFile(filePath)) return nullptr;
    auto result = RawPictureFile::Load(filePath, applyNow, makeNoLongerReadable);
    if (result.texture) return std::move(result.texture);
    // A load that fails without a rejection leaves the file in place; only a rejected file is
    // deleted below.
    if (!result.rejected) {
        LogUtility::LogError("文件路径不存在，创建纹理失败");
        return nullptr;
    }
    if (!result.error.empty()) LogUtility::LogError(result.error);
    // Deleted so that the picture is fetched and converted again.
    File::Remove(filePath);
    return nullptr;
}

// Checks everything it can before queuing, so bad input fails at once on the calling thread. When
// it returns false no task exists and the callback is never called.
bool FileUtility::WriteRawDataToFile(const std::string& filePath, std::vector<uint8_t> rawData, int width,
                                     int height, int32_t format, SaveRawDataTask::Callback callback) {
    if (rawData.empty()) {
        LogUtility::LogError("文件的内容为空，写入失败");
        return false;
    }
    if (!HasPath(filePath, "文件路径错误，写入失败")) return false;
    std::string error;
    // The byte count is taken here, before rawData is moved into the task and its size can no
    // longer be relied on.
    if (!RawPictureFile::Check(width, height, format, rawData.size(), &error)) {
        LogUtility::LogError(filePath + " WriteRawDataToFile " + error);
        return false;
    }
    const std::string folder = File::ParentPath(filePath);
    // A bare file name has no parent, so no folder is made for it. CreateFolder logs an empty path
    // as an error, which is why that case is skipped.
    if (!folder.empty() && !CreateFolder(folder)) return false;
    // The three numbers travel as bytes, ahead of the pixels, and the task takes over the pixel
    // vector without a copy here.
    TaskManager::Instance().AddThreadTask(std::make_shared<SaveRawDataTask>(
        RawPictureFile::ToBytes(width), RawPictureFile::ToBytes(height), RawPictureFile::ToBytes(format),
        std::move(rawData), filePath, std::move(callback)));
    return true;
}

bool FileUtility::WriteRawDataToFile(const std::string& filePath, const engine::Texture2D* texture,
                                     SaveRawDataTask::Callback callback) {
    // Pixels can be fetched only from a readable texture, so one that was made no longer readable
    // is refused like a null one.
    if (!texture || !texture->isReadable()) {
        LogUtility::LogError("文件的内容为空，写入失败");
        return false;
    }
    // The pixels arrive in a vector of their own, so the queued task does not depend on the
    // texture staying alive.
    return WriteRawDataToFile(filePath, texture->GetRawTextureData(), texture->width(), texture->height(),
                              static_cast<int32_t>(texture->format()), std::move(callback));
}

}  // namespace tessavel
