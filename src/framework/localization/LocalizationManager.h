#pragma once
// The current language's texts by integer key, the font of each language, and the right-to-left
// step that turns Arabic into display order for texts that draw as given.
//
//   LocalizationManager::Instance().LoadLocalizationFile([] { /* table filled */ });
//   label->SetText(LocalizationManager::Instance().GetLocalizationString(198), true);
//
// The table comes from the language list "Config/Localization/LocalizationList" and one JSON file
// per language; both are parsed on the task queue's worker. A list or file that cannot be loaded
// or parsed is logged and treated as empty (the list then falls back to English), and the callback
// still runs, so start-up never waits for ever. Main thread only, but for the parse tasks.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/Seam.h"
#include "framework/Singleton.h"
#include "framework/StringFormat.h"

namespace engine {
class Font;
}

namespace tessavel {

struct LocalizationListData {
    std::string FileName;
    int LocalizationType = 0;
    std::string ShowName;
};

struct LocalizationData {
    int Key = 0;
    std::string Content;
};

// Lenient readers of the two file kinds: a text that is no JSON array gives an empty list, an
// entry with missing or mistyped fields is skipped; `error` says what was wrong (empty when all was fine).
std::vector<LocalizationListData> ParseLocalizationList(std::string_view json, std::string& error);
std::vector<LocalizationData> ParseLocalizationData(std::string_view json, std::string& error);

// Language codes as the platform numbers system languages.
struct LanguageCode {
    static constexpr int Arabic = 1;
    static constexpr int English = 10;
    static constexpr int French = 14;
    static constexpr int German = 15;
    static constexpr int Italian = 21;
    static constexpr int Japanese = 22;
    static constexpr int Korean = 23;
    static constexpr int Portuguese = 28;
    static constexpr int Russian = 30;
    static constexpr int Spanish = 34;
    static constexpr int Turkish = 37;
    static constexpr int ChineseSimplified = 40;
    static constexpr int ChineseTraditional = 41;
    static constexpr int Unknown = 42;
    // Stands for whatever language is current.
    static constexpr int Current = 43;
};

// The device language from a POSIX locale name ("ar_EG.UTF-8", "zh_TW", "C"); Unknown when it is
// none the game knows.
int SystemLanguageFromLocale(std::string_view locale);

class LocalizationManager : public Singleton<LocalizationManager> {
public:
    static constexpr std::string_view kLocalizationListKey = "Config/Localization/LocalizationList";
    static constexpr std::string_view kLocalizationFolderKey = "Config/Localization/";
    static constexpr std::string_view kFontKeyPrefix = "Assets/AssetBundles/CropFonts/";

    // Where the chosen language is kept: the settings record (its Language, −1 for the device's
    // language) and its save; the game installs them at start-up. While getLanguage is unset the
    // choice lives in memory only, and the device language is read from the locale environment.
    struct LanguageSettings {
        std::function<int()> getLanguage;
        std::function<void(int)> setLanguage;
        std::function<void()> saveSettings;
        std::function<int()> systemLanguage;
    };
    // Empty members keep the defaults.
    void SetLanguageSettings(LanguageSettings settings);

    // Makes the font of a "Assets/AssetBundles/CropFonts/<name>" key; null when it cannot.
    using FontLoader = std::function<std::shared_ptr<engine::Font>(const std::string& key)>;
    // An empty function restores the default, which maps the font names to installed families.
    void SetFontLoader(FontLoader loader);
    // The installed family and fallback language standing in for a font asset name.
    struct FontFamily {
        std::string family;
        std::string language;
    };
    static FontFamily FamilyForFontName(std::string_view fontName);

    // (Re)loads the table of the chosen language; `callback` runs once it is filled, or once the
    // load has failed and been logged.
    void LoadLocalizationFile(std::function<void()> callback);
    // Stores the chosen language, reloads the table, then posts "ChangeLanguage" and saves the settings.
    void SetLocalization(int code);

    // The text with each backslash-n pair turned into a line break; empty when the key is not a
    // 32-bit decimal integer or not in the table.
    std::string GetLocalizationString(std::string_view key) const;
    std::string GetLocalizationString(int key) const;
    int GetCurrLanguage() const { return _currentLocalization == -1 ? LanguageCode::English : _currentLocalization; }
    // The device's language (a LanguageCode), whatever the player chose.
    int SystemLanguage() const { return settings_.systemLanguage ? settings_.systemLanguage() : LanguageCode::English; }
    const std::string& GetCurrentLocalizationShowName() const { return _showName; }
    // Blocking read of the language list (the language panel's).
    std::vector<LocalizationListData> GetLocalizationList();

    static int GetMonthKey(int month) { return month + 10; }
    static int GetSimpleMonthKey(int month) { return month + 274; }
    std::string GetMonthDayStr(int month, int day) const;
    // The date of a local timestamp (now when 0) in the format of key 198: {0} year, {1} month and
    // {2} day, both two digits.
    std::string GetDateFormat(int64_t time) const;

    // A localized pattern filled with arguments. Placeholders without an argument are left out and
    // arguments the pattern never uses are dropped, each logged: translations drift from the code.
    template <class... A>
    static std::string FormatLocalized(std::string_view pattern, const A&... args) {
        if constexpr (sizeof...(A) == 0) {
            return FormatLocalizedList(pattern, nullptr, 0);
        } else {
            const FormatArg list[] = {FormatArg(args)...};
            return FormatLocalizedList(pattern, list, sizeof...(A));
        }
    }
    static std::string FormatLocalizedList(std::string_view pattern, const FormatArg* args, size_t count);

    // The font of a language (Current for the current one), loaded on first use; a language
    // without a font of its own gets the English one. Null when the load failed.
    std::shared_ptr<engine::Font> GetFontAsset(int language);
    void RemoveFontAsset(int language);
    bool HasFontAsset(int language) const;

    // The text in display order when the current language is Arabic; unchanged otherwise.
    std::string HandleRTL(std::string_view text) const;

    // --- the right-to-left step, pure functions on UTF-8 strings. Indices count characters
    // (code points), so the 64- and 32-character windows do not depend on the script.
    static bool ContainsPreservedMarker(std::string_view text);
    static std::string FixPreservingMarkers(std::string_view text);
    static std::string FixSingleLinePreservingMarkers(std::string_view line);
    // The index of the ">" closing the tag opened at `open`, or −1.
    static int FindRichTextTagEnd(std::u32string_view s, int open);
    // The index of the "]" closing the placeholder opened at `open`, or −1.
    static int FindPlaceholderEnd(std::u32string_view s, int open);
    static std::string BalanceTagsAcrossLineBreaks(std::string_view text);
    static std::string GetCloseTagFor(std::string_view openTag);
    // Arabic in reading order to joined forms in display order: vowel marks dropped, Western digits kept.
    static std::string ShapeRtl(std::string_view run);

    // Test support: empties the table and the fonts, restores the settings and the font loader.
    void ResetForTests();
    size_t tableSize() const { return _textTable.size(); }

private:
    friend class Singleton<LocalizationManager>;
    LocalizationManager();

    struct LoadRequest;
    void OnListParsed(const std::shared_ptr<LoadRequest>& request, std::vector<LocalizationListData> list);
    void OnDataParsed(const std::shared_ptr<LoadRequest>& request, std::vector<LocalizationData> entries);
    int ChosenLanguage() const;
    int MapLanguage(int language) const;

    std::unordered_map<int32_t, std::string> _textTable;
    std::unordered_map<int, std::string> _fontFilePath;
    std::unordered_map<int, std::shared_ptr<engine::Font>> _fontTypeAsset;
    int _currentLocalization = -1;
    std::string _showName;
    LanguageSettings settings_;
    bool settingsInstalled_ = false;
    SeamName settingsSeam_{"LocalizationManager.languageSettings", [this] { return settingsInstalled_; }};
    int storedLanguage_ = -1;
    FontLoader fontLoader_;
    // Counts loads, so that only the latest one fills the table.
    uint64_t loadGeneration_ = 0;
};

}  // namespace tessavel
