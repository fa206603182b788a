#pragma once
// A few player preferences by key, kept in one small JSON file in the save folder
// (Application::persistentDataPath() + "/PlayerPrefs.json").
//
// Values live in memory and reach the disk on Save(), which also runs when the application pauses
// or quits. The file is written atomically and the previous one kept as a backup, which is read
// when the main file is damaged; with neither readable every key starts unset.
//
// A key holds one value of one type: setting it with another type replaces it, and reading it as
// another type gives the default. Safe from any thread.
#include <string>

namespace engine {

class PlayerPrefs {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the file when anything changed since the last save; false when the write failed.
    static bool Save();

    static std::string FilePath();

    // Test support: forgets the values in memory, as a restart does; the file stays.
    static void ResetForTests();
};

}  // namespace engine
