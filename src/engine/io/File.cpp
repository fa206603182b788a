#include "engine/io/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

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

// Owns a descriptor and removes the temporary file unless released.
class TempFile {
public:
    explicit TempFile(std::string target) : path_(std::move(target) + ".tmpXXXXXX") {
        fd_ = ::mkstemp(path_.data());
        created_ = fd_ >= 0;
    }
    ~TempFile() {
        if (fd_ >= 0) ::close(fd_);
        if (created_ && !committed_) ::unlink(path_.c_str());
    }
    bool ok() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    const std::string& path() const { return path_; }
    bool Close() {
        int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }
    void Commit() { committed_ = true; }

private:
    std::string path_;
    int fd_ = -1;
    bool created_ = false;
    bool committed_ = false;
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

    if (options.keepBackup && Exists(path)) {
        // A hard link keeps the old content under the backup name while the target itself never
        // disappears; a copy serves where links are not supported.
        std::string backup = BackupPath(path);
        ::unlink(backup.c_str());
        if (::link(path.c_str(), backup.c_str()) != 0) {
            std::error_code ec;
            fs::copy_file(path, backup, fs::copy_options::overwrite_existing, ec);
        }
    }
    if (::rename(temp.path().c_str(), path.c_str()) != 0) return Fail(error, Errno("cannot replace", path));
    temp.Commit();
    if (options.sync) SyncFolder(folder);
    return true;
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
