#pragma once
// Language files in a temporary content folder, the task queue's worker running, and a way to step
// frames until a load has called back.
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/assets/AssetStore.h"
#include "engine/core/FrameStepper.h"
#include "engine/io/File.h"
#include "framework/localization/LocalizationManager.h"
#include "persistence/PersistenceFrameSteps.h"
#include "persistence/TaskManager.h"
#include "support/TempDir.h"

namespace l10ntest {

// A list of English (10), Simplified Chinese (40) and Arabic (1); Japanese (22) and Korean (23) share
// the English file, French (14) is listed without a file.
inline const char* kList = R"([
  {"FileName": "English", "LocalizationType": 10, "ShowName": "English"},
  {"FileName": "ChineseSimplified", "LocalizationType": 40, "ShowName": "简体中文"},
  {"FileName": "Arabic", "LocalizationType": 1, "ShowName": "العربية"},
  {"FileName": "", "LocalizationType": 14, "ShowName": "Français"},
  {"FileName": "English", "LocalizationType": 22, "ShowName": "日本語"},
  {"FileName": "English", "LocalizationType": 23, "ShowName": "한국어"}
])";
inline const char* kEnglish = R"([
  {"Key": 1, "Content": "Hello"},
  {"Key": 2, "Content": "two\\nlines"},
  {"Key": 3, "Content": "first"},
  {"Key": 3, "Content": "second"},
  {"Key": 126, "Content": "January {0}"},
  {"Key": 198, "Content": "{1}/{2}/{0}"},
  {"Key": 5, "Content": "Get [Coin] now"}
])";
inline const char* kChinese = R"([{"Key": 1, "Content": "你好"}, {"Key": 126, "Content": "1月{0}日"}])";
inline const char* kArabic = R"([{"Key": 1, "Content": "مرحبا"}, {"Key": 4, "Content": "<b>مرحبا</b>"}])";

class ContentFolder {
public:
    ContentFolder() {
        Write("LocalizationList.txt", kList);
        Write("English.txt", kEnglish);
        Write("ChineseSimplified.txt", kChinese);
        Write("Arabic.txt", kArabic);
        engine::AssetStore::Instance().AddRoot(dir.path());
    }
    void Write(const std::string& name, const std::string& text) {
        engine::File::CreateDirectories(dir / "Config/Localization");
        std::ofstream(dir / ("Config/Localization/" + name), std::ios::binary) << text;
        engine::AssetStore::Instance().Refresh();
    }
    void Remove(const std::string& name) {
        std::remove((dir / ("Config/Localization/" + name)).c_str());
        engine::AssetStore::Instance().Refresh();
    }
    engine::testing::TempDir dir;
};

// Steps frames (giving the worker real time) until `done` holds; false after about five seconds.
inline bool StepUntil(engine::testing::FrameStepper& frames, const std::function<bool()>& done) {
    for (int i = 0; i < 500; ++i) {
        if (done()) return true;
        frames.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

// Loads the table for `language` (through the in-memory setting) and waits for the callback.
inline bool LoadLanguage(engine::testing::FrameStepper& frames, int language) {
    auto& m = tessavel::LocalizationManager::Instance();
    // The choice is kept where a later SetLocalization can change it.
    auto stored = std::make_shared<int>(language);
    tessavel::LocalizationManager::LanguageSettings settings;
    settings.getLanguage = [stored] { return *stored; };
    settings.setLanguage = [stored](int code) { *stored = code; };
    settings.systemLanguage = [] { return tessavel::LanguageCode::English; };
    m.SetLanguageSettings(settings);
    bool called = false;
    m.LoadLocalizationFile([&called] { called = true; });
    return StepUntil(frames, [&called] { return called; });
}

inline void StartWorker() {
    tessavel::TaskManager::Instance().ResetForTests();
    tessavel::TaskManager::Instance().Init();
    tessavel::PersistenceFrameSteps::Add();
}

inline void StopWorker() {
    tessavel::PersistenceFrameSteps::Remove();
    tessavel::TaskManager::Instance().ResetForTests();
}

}  // namespace l10ntest
