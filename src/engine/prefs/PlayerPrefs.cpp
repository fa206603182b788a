/*
 * Keeps the preferences in one map behind a mutex and moves them between that map and a JSON file.
 * The first access by key loads the file or its backup and hooks the application's pause and quit
 * events; later reads and writes touch memory only. A change marks the store dirty, and Save()
 * writes the whole map out only when that mark is set.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <mutex>
#include <variant>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/io/File.h"
#include "engine/io/Json.h"

namespace engine {
namespace {

using Value = std::variant<int, float, std::string>;

constexpr int kFormatVersion = 1;

// The one store behind the static API.
struct Store {
    // Not recursive: Read and Write lock it themselves, while EnsureLoaded and ToJson expect the
    // caller to hold it.
    std::mutex mutex;
    bool loaded = false;
    bool dirty = false;
    // Separate from loaded, so a reload after ResetForTests() does not register the listeners
    // twice.
    bool listening = false;
    std::string path;
    std::map<std::string, Value> values;

    static Store& Get() {
        static Store store;
        return store;
    }

    // The sections fill one map in the order int, float, string, so a key found in several keeps
    // the last usable value. A missing section counts as empty; a wrong version or a document that
    // is no object refuses the whole file.
    bool Parse(const nlohmann::json& doc, std::map<std::string, Value>& out) {
        if (!doc.is_object() || Json::Get(doc, "version", 0) != kFormatVersion) return false;
        auto section = [&](const char* name, auto convert) {
            auto it = doc.find(name);
            if (it == doc.end() || !it->is_object()) return;
            for (auto& [key, v] : it->items()) convert(key, v);
        };
        // Values an int or a finite float cannot hold are dropped rather than wrapped or made
        // infinite (which the next save would write as null).
        section("int", [&](const std::string& k, const nlohmann::json& v) {
            // Tested first because is_number_integer() is true for unsigned values too, and a huge
            // one read as int64_t would wrap: 18446744073709551615 would become -1 and pass the
            // range check. Here 3000000000 exceeds 2147483647 and is dropped.
            if (v.is_number_unsigned()) {
                if (v.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max())) out[k] = v.get<int>();
            } else if (v.is_number_integer()) {
                int64_t i = v.get<int64_t>();
                if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max())
                    out[k] = static_cast<int>(i);
            }
        });
        section("float", [&](const std::string& k, const nlohmann::json& v) {
            // Whole numbers count too, so 2 loads as 2.0f. 1e39 is finite as a double but past the
            // float limit of about 3.4e38, so it is dropped.
            if (!v.is_number()) return;
            double d = v.get<double>();
            if (std::isfinite(d) && std::fabs(d) <= double(std::numeric_limits<float>::max()))
                out[k] = static_cast<float>(d);
        });
        section("string", [&](const std::string& k, const nlohmann::json& v) {
            if (v.is_string()) out[k] = v.get<std::string>();
        });
        return true;
    }

    void EnsureLoaded() {
        if (!loaded) {
            // Set before reading, so a missing or damaged file is not tried again at every access.
            loaded = true;
            dirty = false;
            values.clear();
            path = PlayerPrefs::FilePath();
            // The backup also serves when the main file is absent. Loading it leaves dirty false,
            // so the main file is written again only after a change.
            for (const std::string& candidate : {path, File::BackupPath(path)}) {
                if (!File::Exists(candidate)) continue;
                std::string error;
                auto doc = Json::ReadFile(candidate, &error);
                std::map<std::string, Value> parsed;
                if (doc && Parse(*doc, parsed)) {
                    values = std::move(parsed);
                    break;
                }
                Debug::LogWarning("PlayerPrefs: " + candidate + " is damaged" +
                                  (error.empty() ? "" : ": " + error));
            }
        }
        if (!listening) {
            // Preferences written during play must survive the app being sent away or closed.
            listening = true;
            Application::Instance().AddPauseListener([](bool paused) {
                if (paused) PlayerPrefs::Save();
            });
            Application::Instance().AddQuitListener([] { PlayerPrefs::Save(); });
        }
    }

    nlohmann::json ToJson() const {
        nlohmann::json doc = {{"version", kFormatVersion},
                              {"int", nlohmann::json::object()},
                              {"float", nlohmann::json::object()},
                              {"string", nlohmann::json::object()}};
        for (const auto& [key, value] : values) {
            if (auto* i = std::get_if<int>(&value)) doc["int"][key] = *i;
            if (auto* f = std::get_if<float>(&value)) doc["float"][key] = *f;
            if (auto* s = std::get_if<std::string>(&value)) doc["string"][key] = *s;
        }
        return doc;
    }

    // T follows the fallback's type, which is how each getter picks its alternative. Nothing is
    // converted: a key holding int 3 read as a float gives the fallback.
    template <class T>
    T Read(const std::string& key, T fallback) {
        std::lock_guard lock(mutex);
        EnsureLoaded();
        auto it = values.find(key);
        if (it == values.end()) return fallback;
        if (auto* v = std::get_if<T>(&it->second)) return *v;
        return fallback;
    }

    void Write(const std::string& key, Value value) {
        std::lock_guard lock(mutex);
        EnsureLoaded();
        auto it = values.find(key);
        // Variants are equal only when type and value both match, so int 1 over float 1.0f is a
        // change, while storing the same value again causes no file write.
        if (it != values.end() && it->second == value) return;
        values[key] = std::move(value);
        dirty = true;
    }
};

}  // namespace

std::string PlayerPrefs::FilePath() {
    return File::Join(Application::Instance().persistentDataPath(), "PlayerPrefs.json");
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    return Store::Get().Read(key, defaultValue);
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    Store::Get().Write(key, value);
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return Store::Get().Read(key, defaultValue);
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    if (!std::isfinite(value)) {
        // JSON has no place for them; keeping the old value beats storing a null.
        Debug::LogWarning("PlayerPrefs: \"" + key + "\" is not set to a non-finite float");
        return;
    }
    Store::Get().Write(key, value);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Store::Get().Read(key, defaultValue);
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Store::Get().Write(key, value);
}

bool PlayerPrefs::HasKey(const std::string& key) {
    Store& s = Store::Get();
    std::lock_guard lock(s.mutex);
    s.EnsureLoaded();
    return s.values.count(key) != 0;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    Store& s = Store::Get();
    std::lock_guard lock(s.mutex);
    s.EnsureLoaded();
    if (s.values.erase(key) != 0) s.dirty = true;
}

void PlayerPrefs::DeleteAll() {
    Store& s = Store::Get();
    std::lock_guard lock(s.mutex);
    s.EnsureLoaded();
    if (!s.values.empty()) s.dirty = true;
    s.values.clear();
}

bool PlayerPrefs::Save() {
    Store& s = Store::Get();
    std::lock_guard lock(s.mutex);
    if (!s.loaded || !s.dirty) return true;
    std::string error;
    // The lock is held throughout, so no value can change between the snapshot and clearing dirty.
    // A failed write leaves dirty set, and the next Save() tries again.
    if (!Json::WriteFile(s.path, s.ToJson(), &error)) {
        Debug::LogError("PlayerPrefs: saving failed: " + error);
        return false;
    }
    s.dirty = false;
    return true;
}

void PlayerPrefs::ResetForTests() {
    Store& s = Store::Get();
    std::lock_guard lock(s.mutex);
    s.loaded = false;
    s.dirty = false;
    s.values.clear();
}

}  // namespace engine
