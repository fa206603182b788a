/*
 * Lets the file tests put exact bytes on disk, read them back and see what the tested code logged.
 * The writer makes missing parent folders first, so a test can name a path deep inside a fresh
 * temporary folder. The log capture takes over the process-wide sink and logging switch while it
 * lives and restores both at its end, so nested captures must end in reverse order. Messages may
 * come from several threads, so one mutex guards both lists and readers get copies.
 */
#pragma once
// A temporary folder removed at the end of the test, and a log capture with verbose logging on.
#include <unistd.h>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "base/const/AppConst.h"
#include "engine/core/Debug.h"
#include "support/TempDir.h"

namespace tessavel::testing {

// A temporary folder of the file tests, removed at the end (support/TempDir.h).
class TempFolder : public engine::testing::TempDir {
public:
    TempFolder() : TempDir("tessavel-files") {}
};

// A file that cannot be opened gives an empty vector, just as an empty file does.
inline std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class LogCapture {
public:
    LogCapture() {
        previousLogOpen_ = AppConst::LogOpen;
        AppConst::LogOpen = true;
        // Whatever is not an Error is filed as a warning, plain messages included.
        previous_ = engine::Debug::SetSink([this](engine::LogType type, std::string_view message) {
            std::lock_guard guard(lock_);
            (type == engine::LogType::Error ? errors_ : warnings_).emplace_back(message);
        });
    }
    ~LogCapture() {
        engine::Debug::SetSink(previous_);
        AppConst::LogOpen = previousLogOpen_;
    }
    // The sink holds this object's address, so a copy would not receive messages.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> errors() {
        std::lock_guard guard(lock_);
        return errors_;
    }
    std::vector<std::string> warnings() {
        std::lock_guard guard(lock_);
        return warnings_;
    }
    bool HasError(std::string_view part) { return Contains(errors(), part); }
    bool HasWarning(std::string_view part) { return Contains(warnings(), part); }
    void Clear() {
        std::lock_guard guard(lock_);
        errors_.clear();
        warnings_.clear();
    }

private:
    static bool Contains(const std::vector<std::string>& list, std::string_view part) {
        for (const auto& m : list)
            if (m.find(part) != std::string::npos) return true;
        return false;
    }

    std::mutex lock_;
    std::vector<std::string> errors_, warnings_;
    engine::Debug::Sink previous_;
    bool previousLogOpen_ = false;
};

}  // namespace tessavel::testing
