/*
 * Lets the player pick media through an external chooser program and saves files into the pictures
 * folder. Pick starts the chooser with its standard output on a pipe, and a thread reads the
 * chosen paths, reaps the child, checks the files and calls the callback. The mutex guards the
 * child's pid and the busy flag, which the picking caller, that thread and the destructor share;
 * one chooser at most is open at a time. Both save calls go through Target, which checks the
 * names, makes the album folder and refuses a file that already exists.
 */
#include "platform/desktop/DesktopPhotoPicker.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/ScriptPhotos.h"

extern char** environ;

namespace platform {

namespace fs = std::filesystem;

namespace {

// Gives the first executable match in PATH order, or an empty string. Empty entries, which a shell
// would read as the current folder, are skipped.
std::string FindOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (!path) return {};
    std::istringstream dirs(path);
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (dir.empty()) continue;
        const std::string candidate = dir + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

// A plain file or folder name: no separators, not "." or "..", nothing hidden behind a dot.
bool PlainName(const std::string& name) {
    // An embedded NUL is refused because system calls would end the path there.
    return !name.empty() && name.find('/') == std::string::npos && name.find('\0') == std::string::npos &&
           name.front() != '.';
}

// user-dirs.dirs: XDG_PICTURES_DIR="$HOME/Pictures"
std::string FromUserDirs(const std::string& home) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string file =
        (config && *config ? std::string(config) : home + "/.config") + "/user-dirs.dirs";
    std::ifstream in(file);
    std::string line;
    const std::string label = "XDG_PICTURES_DIR=";
    while (std::getline(in, line)) {
        if (line.compare(0, label.size(), label) != 0) continue;
        std::string value = line.substr(label.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // $HOME is the one variable expanded: with home "/home/ann", "$HOME/Pictures" becomes
        // "/home/ann/Pictures". A value that still isn't absolute is passed over and the search
        // goes on.
        if (value.compare(0, 5, "$HOME") == 0) value = home + value.substr(5);
        if (!value.empty() && value.front() == '/') return value;
    }
    return {};
}

}  // namespace

DesktopPhotoPicker::~DesktopPhotoPicker() {
    {
        std::lock_guard lock(mutex_);
        // Ending the child closes its end of the pipe, which lets the reading thread leave its
        // loop. The join must come after the lock is released, because that thread takes the same
        // mutex before it finishes.
        if (child_ > 0) kill(child_, SIGTERM);
    }
    Join();
}

void DesktopPhotoPicker::Join() {
    if (chooser_.joinable()) chooser_.join();
}

std::vector<std::string> DesktopPhotoPicker::ReadableFiles(const std::vector<std::string>& paths,
                                                           std::string& rejected) {
    std::vector<std::string> kept;
    for (const std::string& p : paths) {
        struct stat st {};
        // stat follows symbolic links, so a link to a regular file is kept, while folders, pipes
        // and devices are not.
        if (!p.empty() && stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(p.c_str(), R_OK) == 0) {
            kept.push_back(p);
        } else {
            rejected += (rejected.empty() ? "" : ", ") + p;
        }
    }
    return kept;
}

void DesktopPhotoPicker::Pick(MediaKind kind, bool multiple, PickDone done) {
    // A script's queued answer stands for the player's choice, checked like one.
    if (testing::IScriptPhotos* script = kind == MediaKind::Image ? testing::ScriptPhotos() : nullptr) {
        // A queued answer is taken before the busy check, so it is delivered even while a real
        // chooser is open. A queued cancel leaves both the paths and the reason unset.
        if (std::optional<testing::ScriptPhoto> queued = script->TakeNext()) {
            PickAnswer answer;
            if (!queued->cancel) {
                std::string rejected;
                answer.paths = ReadableFiles({queued->path}, rejected);
                if (!rejected.empty()) answer.reason = "not a readable file: " + rejected;
            }
            done(std::move(answer));
            return;
        }
    }
    const std::string chooser = settings_.chooser.empty() ? FindOnPath("zenity") : settings_.chooser;
    if (chooser.empty() || access(chooser.c_str(), X_OK) != 0) {
        done({{}, "no file chooser: install zenity to pick files"});
        return;
    }
    std::unique_lock lock(mutex_);
    if (busy_) {
        lock.unlock();
        done({{}, "a file chooser is already open"});
        return;
    }
    // Claimed under the lock, before the slow work, so a second Pick is turned away while this one
    // is still starting its chooser.
    busy_ = true;
    lock.unlock();
    Join();  // the previous chooser has answered

    // Fixed arguments: nothing of the caller's reaches the command line.
    std::vector<std::string> args = {chooser, "--file-selection", "--separator=\n"};
    args.push_back(kind == MediaKind::Image ? "--file-filter=*.png *.jpg *.jpeg *.bmp *.gif *.webp"
                                            : "--file-filter=*.mp4 *.mkv *.webm *.mov *.avi");
    if (multiple) args.push_back("--multiple");

    int out[2];
    // Close-on-exec keeps both pipe ends out of the child; the copy that dup2 makes as its
    // standard output doesn't inherit the flag and stays open.
    if (pipe2(out, O_CLOEXEC) != 0) {
        std::lock_guard relock(mutex_);
        busy_ = false;
        done({{}, std::string("pipe: ") + std::strerror(errno)});
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    std::vector<char*> argv;
    // argv points into the strings of args, so args must be complete by now and stay alive until
    // the spawn returns.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    // Returns the error number itself and doesn't report through errno, which is why the message
    // below uses the result.
    const int spawned = posix_spawn(&pid, chooser.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write end, or the read loop would never see the end of the output.
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        std::lock_guard relock(mutex_);
        busy_ = false;
        done({{}, "cannot start " + chooser + ": " + std::strerror(spawned)});
        return;
    }
    lock.lock();
    child_ = pid;
    lock.unlock();
    // Assigning over a thread that is still joinable would terminate the program; the Join above
    // rules that out. The lambda uses this object, so the destructor has to wait for it.
    chooser_ = std::thread([this, pid, fd = out[0], done = std::move(done)] {
        std::string text;
        char buffer[4096];
        for (;;) {
            // The output is drained before waitpid, since a child blocked on a full pipe would
            // never exit. A read interrupted by a signal is retried.
            const ssize_t n = read(fd, buffer, sizeof buffer);
            if (n > 0) {
                text.append(buffer, static_cast<size_t>(n));
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            break;
        }
        close(fd);
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        {
            std::lock_guard relock(mutex_);
            // Cleared before the callback runs: the destructor no longer signals this pid, and
            // another thread may call Pick, which then waits in Join for the callback to return.
            child_ = -1;
            busy_ = false;
        }
        PickAnswer answer;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            done(answer);  // the player closed the chooser
            return;
        }
        std::vector<std::string> paths;
        std::istringstream lines(text);
        std::string line;
        // The newline separator given to the chooser puts one path on each line:
        // "/a/x.png\n/a/y.png\n" gives two paths.
        while (std::getline(lines, line))
            if (!line.empty()) paths.push_back(line);
        std::string rejected;
        answer.paths = ReadableFiles(paths, rejected);
        if (!rejected.empty()) {
            // One bad file voids the whole choice: of three paths with one unreadable, the caller
            // gets none, plus a reason naming that one.
            answer.paths.clear();
            answer.reason = "not a readable file: " + rejected;
        }
        done(std::move(answer));
    });
}

void DesktopPhotoPicker::TakePicture(PickDone done) {
    done({{}, "no camera on this desktop"});
}

void DesktopPhotoPicker::RecordVideo(PickDone done) {
    done({{}, "no camera on this desktop: video recording is not available"});
}

// Tries the setting, the environment, user-dirs.dirs and then ~/Pictures. Relative values of
// XDG_PICTURES_DIR and HOME are ignored, and without a usable HOME the result is empty, which
// Target reports as a failure.
std::string DesktopPhotoPicker::PicturesFolder() const {
    if (!settings_.picturesFolder.empty()) return settings_.picturesFolder;
    if (const char* env = std::getenv("XDG_PICTURES_DIR"); env && *env == '/') return env;
    const char* home = std::getenv("HOME");
    if (!home || *home != '/') return {};
    const std::string fromFile = FromUserDirs(home);
    return fromFile.empty() ? std::string(home) + "/Pictures" : fromFile;
}

SaveAnswer DesktopPhotoPicker::Target(const std::string& album, const std::string& fileName,
                                      std::string& path) const {
    if (!PlainName(album) || !PlainName(fileName))
        return {false, {}, "not a plain file name: " + album + "/" + fileName};
    const std::string root = PicturesFolder();
    if (root.empty()) return {false, {}, "no pictures folder"};
    std::error_code ec;
    // An existing folder is not an error here. The folder stays even if the save later fails.
    fs::create_directories(fs::path(root) / album, ec);
    if (ec) return {false, {}, "cannot make " + (fs::path(root) / album).string() + ": " + ec.message()};
    path = (fs::path(root) / album / fileName).string();
    if (fs::exists(path, ec)) return {false, {}, "already exists: " + path};
    return {true, path, {}};
}

SaveAnswer DesktopPhotoPicker::SaveFile(const std::string& source, const std::string& album,
                                        const std::string& fileName) {
    std::string rejected;
    // Checked before Target, so an unreadable source doesn't leave an empty album folder behind.
    if (ReadableFiles({source}, rejected).empty()) return {false, {}, "not a readable file: " + source};
    std::string path;
    SaveAnswer target = Target(album, fileName, path);
    if (!target.success) return target;
    std::error_code ec;
    // With no copy options an existing destination is an error, so a file that appeared after
    // Target's check is not overwritten.
    if (!fs::copy_file(source, path, fs::copy_options::none, ec))
        return {false, {}, "cannot copy to " + path + ": " + ec.message()};
    return {true, path, {}};
}

SaveAnswer DesktopPhotoPicker::SaveBytes(const std::vector<std::uint8_t>& bytes, const std::string& album,
                                         const std::string& fileName) {
    if (bytes.empty()) return {false, {}, "nothing to save"};
    std::string path;
    SaveAnswer target = Target(album, fileName, path);
    if (!target.success) return target;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a late failure such as a full disk shows in the stream state
    // tested next.
    out.close();
    if (!out) {
        std::error_code ec;
        // Removes the partial file; left in place, it would make a retry under the same name fail
        // as already existing.
        fs::remove(path, ec);
        return {false, {}, "cannot write " + path};
    }
    return {true, path, {}};
}

}  // namespace platform
