#include "engine/io/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <utility>

namespace fs = std::filesystem;

namespace engine {
namespace {

bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

std::string Errno(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

// The files this process is creating or holding right now under a temporary name, by inode (a
// path may be spelled in many ways). A sweep never removes them: another thread may be writing.
// Creation, release and the sweep's check-and-remove each hold the lock, so none can interleave.
struct InFlight {
    std::mutex lock;
    std::map<std::pair<dev_t, ino_t>, int> files;

    static InFlight& Instance() {
        // Never destroyed: a worker thread may still write while the process exits.
        static InFlight* instance = new InFlight;
        return *instance;
    }
    void Add(const struct stat& st) { ++files[{st.st_dev, st.st_ino}]; }
    void Drop(std::pair<dev_t, ino_t> key) {
        auto it = files.find(key);
        if (it != files.end() && --it->second == 0) files.erase(it);
    }
    bool Holds(const struct stat& st) const { return files.count({st.st_dev, st.st_ino}) != 0; }
};

constexpr std::string_view kTempMark = ".tmp";
constexpr size_t kTempSuffixLength = 6;  // the Xs of mkstemp

// The suffix of a temporary name: ".tmp" and six letters or digits, as mkstemp makes them.
bool HasTempSuffix(std::string_view name) {
    if (name.size() < kTempMark.size() + kTempSuffixLength) return false;
    std::string_view suffix = name.substr(name.size() - kTempMark.size() - kTempSuffixLength);
    if (suffix.substr(0, kTempMark.size()) != kTempMark) return false;
    for (char c : suffix.substr(kTempMark.size()))
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

// True for "<base>.tmpXXXXXX".
bool IsTemporaryOf(std::string_view name, std::string_view base) {
    return name.size() == base.size() + kTempMark.size() + kTempSuffixLength &&
           name.substr(0, base.size()) == base && HasTempSuffix(name);
}

// Removes `path` unless this process holds it; true when it removed it.
bool RemoveUnlessInFlight(const std::string& path) {
    InFlight& inFlight = InFlight::Instance();
    std::lock_guard guard(inFlight.lock);
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode) || inFlight.Holds(st)) return false;
    return ::unlink(path.c_str()) == 0;
}

// Removes the temporaries an interrupted write of `path` left beside it: "<name>.tmpXXXXXX" and
// those of its backup, "<name>.bak.tmpXXXXXX". Nothing else, not even other files' temporaries.
void RemoveStaleTemporariesOf(const std::string& path) {
    const std::string folder = File::ParentPath(path);
    const std::string name = File::FileName(path);
    const std::string backupName = File::FileName(File::BackupPath(path));
    std::vector<std::string> stale;
    std::error_code ec;
    for (fs::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (IsTemporaryOf(entry, name) || IsTemporaryOf(entry, backupName))
            stale.push_back(it->path().string());
    }
    for (const std::string& candidate : stale) RemoveUnlessInFlight(candidate);
}

// A file this process made under a temporary name: counted in flight while it exists and removed
// at the end unless committed (renamed away).
class HeldName {
public:
    HeldName() = default;
    HeldName(const HeldName&) = delete;
    HeldName& operator=(const HeldName&) = delete;
    ~HeldName() {
        if (created_ && !committed_) ::unlink(path_.c_str());
        Release();
    }

    // Makes the file through `create` (which may fill in the name's Xs) and records it in flight,
    // as one step against sweeps.
    template <class Create>
    bool Make(std::string path, Create create) {
        path_ = std::move(path);
        InFlight& inFlight = InFlight::Instance();
        std::lock_guard guard(inFlight.lock);
        if (!create(path_)) return false;
        created_ = true;
        struct stat st;
        if (::lstat(path_.c_str(), &st) == 0) {
            key_ = {st.st_dev, st.st_ino};
            inFlight.Add(st);
            held_ = true;
        }
        return true;
    }
    const std::string& path() const { return path_; }
    void Commit() {
        committed_ = true;
        Release();
    }

private:
    void Release() {
        if (!held_) return;
        InFlight& inFlight = InFlight::Instance();
        std::lock_guard guard(inFlight.lock);
        inFlight.Drop(key_);
        held_ = false;
    }

    std::string path_;
    std::pair<dev_t, ino_t> key_{};
    bool created_ = false;
    bool held_ = false;
    bool committed_ = false;
};

// A new file "<base>.tmpXXXXXX" with its descriptor.
class TempFile {
public:
    explicit TempFile(const std::string& base) {
        name_.Make(base + std::string(kTempMark) + "XXXXXX", [this](std::string& path) {
            fd_ = ::mkstemp(path.data());
            return fd_ >= 0;
        });
    }
    ~TempFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    bool ok() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    const std::string& path() const { return name_.path(); }
    // The letters mkstemp chose.
    std::string_view suffix() const {
        return std::string_view(path()).substr(path().size() - kTempSuffixLength);
    }
    bool Close() {
        int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }
    void Commit() { name_.Commit(); }

private:
    HeldName name_;
    int fd_ = -1;
};

bool WriteFully(int fd, std::span<const uint8_t> data) {
    const uint8_t* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

void SyncFolder(const std::string& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Appends everything `from` still holds to `to`.
bool CopyContent(int from, int to) {
    uint8_t buffer[64 * 1024];
    for (;;) {
        ssize_t n = ::read(from, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        if (!WriteFully(to, std::span<const uint8_t>(buffer, static_cast<size_t>(n)))) return false;
    }
}

// Puts a copy of `path` in place as `backup`, whole or not at all.
bool CopyToBackup(const std::string& path, const std::string& backup, bool sync) {
    int from = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (from < 0) return false;
    TempFile copy(backup);
    bool copied = copy.ok() && CopyContent(from, copy.fd());
    ::close(from);
    if (!copied || (sync && ::fsync(copy.fd()) != 0) || !copy.Close()) return false;
    ::chmod(copy.path().c_str(), 0644);
    if (::rename(copy.path().c_str(), backup.c_str()) != 0) return false;
    copy.Commit();
    return true;
}

}  // namespace

bool File::Exists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

bool File::DirectoryExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

std::optional<uint64_t> File::Size(const std::string& path) {
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    if (ec) return std::nullopt;
    return size;
}

std::optional<Bytes> File::ReadAllBytes(const std::string& path, std::string* error) {
    return ReadAllBytes(path, UINT64_MAX, error);
}

std::optional<Bytes> File::ReadAllBytes(const std::string& path, uint64_t maxBytes, std::string* error) {
    if (path.empty()) return Fail(error, "empty path"), std::nullopt;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Fail(error, Errno("cannot open", path)), std::nullopt;
    Bytes out;
    off_t end = ::lseek(fd, 0, SEEK_END);
    if (end > 0) {
        if (static_cast<uint64_t>(end) > maxBytes) {
            ::close(fd);
            return Fail(error, path + " is larger than " + std::to_string(maxBytes) + " bytes"), std::nullopt;
        }
        out.reserve(static_cast<size_t>(end));
    }
    ::lseek(fd, 0, SEEK_SET);
    uint8_t buffer[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            std::string message = Errno("cannot read", path);
            ::close(fd);
            return Fail(error, message), std::nullopt;
        }
        if (n == 0) break;
        if (out.size() + static_cast<size_t>(n) > maxBytes) {
            ::close(fd);
            return Fail(error, path + " is larger than " + std::to_string(maxBytes) + " bytes"), std::nullopt;
        }
        out.insert(out.end(), buffer, buffer + n);
    }
    ::close(fd);
    return out;
}

std::optional<std::string> File::ReadAllText(const std::string& path, std::string* error) {
    auto bytes = ReadAllBytes(path, error);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool File::WriteAtomic(const std::string& path, std::span<const uint8_t> data, std::string* error,
                       WriteOptions options) {
    return WriteAtomic(
        path, [data](const ChunkWriter& write) { return write(data); }, error, options);
}

bool File::WriteAtomic(const std::string& path, std::string_view text, std::string* error,
                       WriteOptions options) {
    return WriteAtomic(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), error,
                       options);
}

bool File::WriteAtomic(const std::string& path, const std::function<bool(const ChunkWriter&)>& produce,
                       std::string* error, WriteOptions options) {
    if (path.empty()) return Fail(error, "empty path");
    if (DirectoryExists(path)) return Fail(error, path + " is a folder");
    std::string folder = ParentPath(path);
    if (!folder.empty() && !CreateDirectories(folder, error)) return false;

    RemoveStaleTemporariesOf(path);
    TempFile temp(path);
    if (!temp.ok()) return Fail(error, Errno("cannot create a temporary file for", path));
    int writeErrno = 0;
    ChunkWriter writer = [&](std::span<const uint8_t> chunk) {
        if (writeErrno != 0) return false;
        if (!WriteFully(temp.fd(), chunk)) {
            writeErrno = errno;
            return false;
        }
        return true;
    };
    bool produced = false;
    try {
        produced = produce(writer);
    } catch (const std::exception& e) {
        return Fail(error, "writing " + path + " failed: " + e.what());
    } catch (...) {
        return Fail(error, "writing " + path + " failed");
    }
    if (writeErrno != 0) {
        errno = writeErrno;
        return Fail(error, Errno("cannot write", path));
    }
    if (!produced) return Fail(error, "writing " + path + " was abandoned");
    if (options.sync && ::fsync(temp.fd()) != 0) return Fail(error, Errno("cannot flush", path));
    if (!temp.Close()) return Fail(error, Errno("cannot close", path));
    ::chmod(temp.path().c_str(), 0644);

    // Whatever instant a kill comes at, the name holds a whole file, and once the file has been
    // replaced before, the backup holds a whole earlier one that is not the file itself:
    //  - With a backup there, a second name for the current file is linked, the new file renamed
    //    into place and that name renamed over the backup; a kill in between leaves the backup one
    //    save older.
    //  - Without one (the first replacement), or where no link can be made, the current file is
    //    copied over the backup before the new file is renamed into place.
    // A kill leaves this write's temporaries, which the next write of the file or the start-up
    // sweep removes. A backup that cannot be refreshed does not stop the write.
    const bool backUp = options.keepBackup && Exists(path);
    const std::string backup = BackupPath(path);
    HeldName previous;
    bool linked = backUp && Exists(backup) &&
                  previous.Make(backup + std::string(kTempMark) + std::string(temp.suffix()),
                                [&](std::string& name) { return ::link(path.c_str(), name.c_str()) == 0; });
    if (backUp && !linked) CopyToBackup(path, backup, options.sync);
    if (::rename(temp.path().c_str(), path.c_str()) != 0) return Fail(error, Errno("cannot replace", path));
    temp.Commit();
    if (linked && ::rename(previous.path().c_str(), backup.c_str()) == 0) previous.Commit();
    if (options.sync) SyncFolder(folder);
    return true;
}

size_t File::RemoveStaleTemporaries(const std::string& folder) {
    if (folder.empty()) return 0;
    std::vector<std::string> stale;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        std::error_code typeError;
        if (name.size() > kTempMark.size() + kTempSuffixLength && HasTempSuffix(name) &&
            !it->is_directory(typeError))
            stale.push_back(it->path().string());
    }
    size_t removed = 0;
    for (const std::string& path : stale) removed += RemoveUnlessInFlight(path) ? 1 : 0;
    return removed;
}

bool File::CreateDirectories(const std::string& path, std::string* error) {
    if (path.empty()) return Fail(error, "empty folder path");
    std::error_code ec;
    fs::create_directories(path, ec);
    if (DirectoryExists(path)) return true;
    return Fail(error, "cannot create folder " + path + (ec ? ": " + ec.message() : std::string()));
}

bool File::RemoveDirectory(const std::string& path, std::string* error) {
    if (path.empty()) return Fail(error, "empty folder path");
    std::error_code ec;
    fs::remove_all(path, ec);
    if (ec) return Fail(error, "cannot remove folder " + path + ": " + ec.message());
    return true;
}

bool File::Remove(const std::string& path, std::string* error) {
    if (path.empty()) return Fail(error, "empty path");
    if (DirectoryExists(path)) return Fail(error, path + " is a folder");
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return Fail(error, Errno("cannot remove", path));
    return true;
}

bool File::Move(const std::string& from, const std::string& to, std::string* error) {
    if (from.empty() || to.empty()) return Fail(error, "empty path");
    if (!Exists(from)) return Fail(error, from + " does not exist");
    std::string folder = ParentPath(to);
    if (!folder.empty() && !CreateDirectories(folder, error)) return false;
    std::error_code ec;
    fs::rename(from, to, ec);
    if (!ec) return true;
    // Across file systems: copy, then remove the source.
    if (!Copy(from, to, error)) return false;
    return Remove(from, error);
}

bool File::Copy(const std::string& from, const std::string& to, std::string* error) {
    if (from.empty() || to.empty()) return Fail(error, "empty path");
    int fd = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Fail(error, Errno("cannot open", from));
    int readErrno = 0;
    bool ok = WriteAtomic(
        to,
        [&](const ChunkWriter& write) {
            uint8_t buffer[64 * 1024];
            for (;;) {
                ssize_t n = ::read(fd, buffer, sizeof buffer);
                if (n < 0 && errno == EINTR) continue;
                if (n < 0) {
                    readErrno = errno;
                    return false;
                }
                if (n == 0) return true;
                if (!write(std::span<const uint8_t>(buffer, static_cast<size_t>(n)))) return false;
            }
        },
        error, WriteOptions{.keepBackup = false, .sync = false});
    ::close(fd);
    if (readErrno != 0) {
        errno = readErrno;
        return Fail(error, Errno("cannot read", from));
    }
    return ok;
}

std::string File::ParentPath(const std::string& path) {
    return fs::path(path).parent_path().string();
}

std::string File::FileName(const std::string& path) {
    return fs::path(path).filename().string();
}

std::string File::Extension(const std::string& path) {
    return fs::path(path).extension().string();
}

std::string File::Join(std::string_view a, std::string_view b) {
    if (a.empty()) return std::string(b);
    if (b.empty()) return std::string(a);
    std::string out(a);
    if (out.back() != '/') out += '/';
    out.append(b.front() == '/' ? b.substr(1) : b);
    return out;
}

}  // namespace engine
