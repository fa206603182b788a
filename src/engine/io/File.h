#pragma once
// Whole-file reads and writes, folders and moves. Every call is safe from any thread and reports
// failure by its return value (with the reason in `error` when given); none throws.
//
// Writes are atomic: the bytes go to a temporary file beside the target ("<path>.tmpXXXXXX"), are
// flushed to disk and then renamed over the target, so a reader sees either the old content or the
// new one, even after a kill at any instant. The previous content is kept as "<path>.bak" for
// readers that find the main file damaged; once a file has been replaced, a kill never leaves it
// without a whole backup that is an earlier copy. A write first removes the temporaries that
// interrupted writes of the same file left, except those this process is writing now.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using Bytes = std::vector<uint8_t>;

struct FileWriteOptions {
    bool keepBackup = true;  // keep the replaced file as "<path>.bak"
    bool sync = true;        // flush to the disk before the rename
};

class File {
public:
    // Receives chunks of the content; answers false when the disk refused them.
    using ChunkWriter = std::function<bool(std::span<const uint8_t>)>;

    using WriteOptions = FileWriteOptions;

    static bool Exists(const std::string& path);  // a file (not a folder)
    static bool DirectoryExists(const std::string& path);
    static std::optional<uint64_t> Size(const std::string& path);

    static std::optional<Bytes> ReadAllBytes(const std::string& path, std::string* error = nullptr);
    // Refuses files larger than `maxBytes` before reading them.
    static std::optional<Bytes> ReadAllBytes(const std::string& path, uint64_t maxBytes, std::string* error);
    static std::optional<std::string> ReadAllText(const std::string& path, std::string* error = nullptr);

    static bool WriteAtomic(const std::string& path, std::span<const uint8_t> data,
                            std::string* error = nullptr, WriteOptions options = {});
    static bool WriteAtomic(const std::string& path, std::string_view text, std::string* error = nullptr,
                            WriteOptions options = {});
    // Streams the content: `produce` gets a writer and answers false (or throws) to abandon the
    // write, in which case the target and its backup are left as they were.
    static bool WriteAtomic(const std::string& path, const std::function<bool(const ChunkWriter&)>& produce,
                            std::string* error = nullptr, WriteOptions options = {});

    static std::string BackupPath(const std::string& path) { return path + ".bak"; }

    // Removes the temporaries interrupted writes left in the folder and below (any
    // "<name>.tmpXXXXXX"), except those this process is writing now; the number removed. For the
    // start of a program, before it reads its files.
    static size_t RemoveStaleTemporaries(const std::string& folder);

    // Creates the folder and its missing parents; true when it exists afterwards.
    static bool CreateDirectories(const std::string& path, std::string* error = nullptr);
    // Removes a folder with everything in it; true when it is gone (or was never there).
    static bool RemoveDirectory(const std::string& path, std::string* error = nullptr);
    // Removes a file; true when it is gone (or was never there).
    static bool Remove(const std::string& path, std::string* error = nullptr);
    // Moves a file, replacing the target and creating its folder.
    static bool Move(const std::string& from, const std::string& to, std::string* error = nullptr);
    static bool Copy(const std::string& from, const std::string& to, std::string* error = nullptr);

    static std::string ParentPath(const std::string& path);
    static std::string FileName(const std::string& path);
    static std::string Extension(const std::string& path);  // with the dot, as spelled
    static std::string Join(std::string_view a, std::string_view b);
};

}  // namespace engine
