/*
 * Fills the table of localized texts for the chosen language, and serves look-ups, formatted
 * patterns and per-language fonts. A load runs in two stages, first the language list and then
 * that language's own file; both are fetched as text assets, parsed by a worker task and handed
 * back to the manager. One shared request travels through both stages with the caller's callback
 * and a generation number, which keeps a superseded load from writing to the table. Look-ups give
 * empty text between the clearing of the table and the end of the second stage, so callers that
 * need the new texts wait for the callback.
 */
#include "framework/localization/LocalizationManager.h"

#include <cctype>
#include <charconv>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetStore.h"
#include "engine/text/Font.h"
#include "framework/DateTime.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "persistence/TaskManager.h"

namespace tessavel {

namespace {
// The lambda reaches for the singleton because the seam is a member of the manager, settingsSeam_,
// and exists only once the manager has been constructed.
const SeamOwner kLocalizationManagerSeams([] { LocalizationManager::Instance(); });
}  // namespace

namespace {

// Counted in bytes, not characters; it bounds what a long key or pattern can add to a log line.
constexpr size_t kLoggedTextLength = 80;

std::string Clip(std::string_view s) {
    return std::string(s.substr(0, kLoggedTextLength));
}

}  // namespace

// ---- Parsing ----------------------------------------------------------------------------------------

namespace {

// Shared reader of both file kinds: `read` fills one entry from a JSON object and returns false to
// have it skipped. Bad entries do not stop the good ones, so a non-empty `error` can come with a
// usable result.
template <class Entry, class Read>
std::vector<Entry> ParseArray(std::string_view json, std::string& error, Read read) {
    std::vector<Entry> out;
    error.clear();
    // With exceptions switched off, broken JSON comes back as a discarded value, which the next
    // test turns into an error text.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_array()) {
        error = "not a JSON array";
        return out;
    }
    out.reserve(doc.size());
    size_t skipped = 0;
    for (const auto& item : doc) {
        // A fresh entry for each item, so fields filled before `read` gave up cannot leak into the
        // next one.
        Entry e;
        if (item.is_object() && read(item, e)) out.push_back(std::move(e));
        else ++skipped;
    }
    // Two good entries and one without its key give a list of two and "1 malformed entries
    // skipped".
    if (skipped > 0) error = std::to_string(skipped) + " malformed entries skipped";
    return out;
}

// Accepts JSON integers only: 198 passes, while 198.0 and "198" are refused. `out` is written only
// on success.
bool ReadInt32(const nlohmann::json& v, int& out) {
    if (!v.is_number_integer()) return false;
    int64_t n = v.get<int64_t>();
    // Checked before the cast, so 2147483648 is refused and not wrapped to a negative key.
    if (n < INT32_MIN || n > INT32_MAX) return false;
    out = static_cast<int>(n);
    return true;
}

}  // namespace

std::vector<LocalizationListData> ParseLocalizationList(std::string_view json, std::string& error) {
    return ParseArray<LocalizationListData>(json, error, [](const nlohmann::json& item, LocalizationListData& e) {
        auto file = item.find("FileName");
        auto type = item.find("LocalizationType");
        auto name = item.find("ShowName");
        // The end tests come first because an iterator at the end must not be dereferenced.
        if (file == item.end() || !file->is_string() || type == item.end() || !ReadInt32(*type, e.LocalizationType))
            return false;
        e.FileName = file->get<std::string>();
        // The display name is optional: without one the entry is still kept, with an empty
        // ShowName.
        if (name != item.end() && name->is_string()) e.ShowName = name->get<std::string>();
        return true;
    });
}

// Both fields are required here, unlike the list's ShowName. Duplicate keys are kept in file
// order, and OnDataParsed decides between them.
std::vector<LocalizationData> ParseLocalizationData(std::string_view json, std::string& error) {
    return ParseArray<LocalizationData>(json, error, [](const nlohmann::json& item, LocalizationData& e) {
        auto key = item.find("Key");
        auto content = item.find("Content");
        if (key == item.end() || !ReadInt32(*key, e.Key) || content == item.end() || !content->is_string())
            return false;
        e.Content = content->get<std::string>();
        return true;
    });
}

// ---- Worker tasks -----------------------------------------------------------------------------------

// Parses the language list on the worker; its callback hands the records to the main thread.
class LoadLocalizationListDataTask : public TaskBase {
public:
    using Done = std::function<void(std::vector<LocalizationListData>)>;
    LoadLocalizationListDataTask(std::string text, Done done) : text_(std::move(text)), done_(std::move(done)) {}
    void DoTask() override {
        list_ = ParseLocalizationList(text_, error_);
        // The records hold their own copies of the strings, so the source text can go as soon as
        // parsing ends.
        text_.clear();
        TaskIsOver = true;
    }
    void TaskCallback() override {
        // A failed task only changes what is logged: done_ runs in either case, because the load's
        // callback is reached through it.
        if (TaskError()) error_ = "parse failed";
        if (!error_.empty()) LogUtility::LogError("LocalizationList: " + error_);
        done_(std::move(list_));
    }

private:
    std::string text_;
    Done done_;
    std::vector<LocalizationListData> list_;
    std::string error_;
};

// The second stage's counterpart of the list task: parses one language's texts away from the main
// thread and passes them on in its callback. The name serves the log line alone.
class LoadLocalizationDataTask : public TaskBase {
public:
    using Done = std::function<void(std::vector<LocalizationData>)>;
    LoadLocalizationDataTask(std::string name, std::string text, Done done)
        : name_(std::move(name)), text_(std::move(text)), done_(std::move(done)) {}
    void DoTask() override {
        entries_ = ParseLocalizationData(text_, error_);
        text_.clear();
        TaskIsOver = true;
    }
    void TaskCallback() override {
        if (TaskError()) error_ = "parse failed";
        if (!error_.empty()) LogUtility::LogError("Localization file " + name_ + ": " + error_);
        done_(std::move(entries_));
    }

private:
    std::string name_;
    std::string text_;
    Done done_;
    std::vector<LocalizationData> entries_;
    std::string error_;
};

// ---- Languages --------------------------------------------------------------------------------------

int SystemLanguageFromLocale(std::string_view locale) {
    // Splits the name into lower-case language and upper-case region and ignores the rest:
    // "ar_EG.UTF-8" gives "ar" and "EG", and "C" gives "c", which matches no language.
    std::string lang;
    std::string region;
    size_t i = 0;
    while (i < locale.size() && std::isalpha(static_cast<unsigned char>(locale[i])))
        lang += static_cast<char>(std::tolower(static_cast<unsigned char>(locale[i++])));
    if (i < locale.size() && (locale[i] == '_' || locale[i] == '-')) {
        ++i;
        // Stops at the next separator, so "zh_Hant_TW" yields the region "HANT".
        while (i < locale.size() && std::isalpha(static_cast<unsigned char>(locale[i])))
            region += static_cast<char>(std::toupper(static_cast<unsigned char>(locale[i++])));
    }
    struct Entry {
        std::string_view lang;
        int code;
    };
    static constexpr Entry kLanguages[] = {
        {"ar", LanguageCode::Arabic},     {"en", LanguageCode::English},   {"fr", LanguageCode::French},
        {"de", LanguageCode::German},     {"it", LanguageCode::Italian},   {"ja", LanguageCode::Japanese},
        {"ko", LanguageCode::Korean},     {"pt", LanguageCode::Portuguese}, {"ru", LanguageCode::Russian},
        {"es", LanguageCode::Spanish},    {"tr", LanguageCode::Turkish},
    };
    if (lang == "zh") {
        // Only Chinese depends on the region or script: "zh-HK" and "zh-Hant" are traditional,
        // while "zh_CN" and a bare "zh" are simplified.
        bool traditional = region == "TW" || region == "HK" || region == "MO" || region == "HANT";
        return traditional ? LanguageCode::ChineseTraditional : LanguageCode::ChineseSimplified;
    }
    // The whole language part must match, so a three-letter form such as "eng" ends as Unknown.
    for (const auto& e : kLanguages)
        if (e.lang == lang) return e.code;
    return LanguageCode::Unknown;
}

namespace {

int EnvironmentLanguage() {
    // The first variable that is set and not empty decides, even when it maps to Unknown: with
    // LC_ALL "C" and LANG "fr_FR" the result is Unknown, not French.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        if (v && *v) return SystemLanguageFromLocale(v);
    }
    return LanguageCode::Unknown;
}

}  // namespace

// Exact look-up by asset name, without the folder prefix. An unknown name gives an empty family,
// which the default font loader takes as failure.
LocalizationManager::FontFamily LocalizationManager::FamilyForFontName(std::string_view fontName) {
    struct Entry {
        std::string_view name;
        std::string_view family;
        std::string_view language;
    };
    // These names have to match the values of _fontFilePath set in ResetForTests; a name found
    // only there makes the default loader log an error and return null.
    static constexpr Entry kFonts[] = {
        {"SourceHanSansCN-Bold-Arabic", "Noto Sans Arabic", "ar"},
        {"SourceHanSansCN-Bold-English", "Noto Sans", "en"},
        {"SourceHanSansCN-Bold-French", "Noto Sans", "fr"},
        {"SourceHanSansCN-Bold-German", "Noto Sans", "de"},
        {"SourceHanSansCN-Bold-Italian", "Noto Sans", "it"},
        {"SourceHanSansJP-Bold-Japanese", "Noto Sans CJK JP", "ja"},
        {"SourceHanSansKR-Bold-Korean", "Noto Sans CJK KR", "ko"},
        {"SourceHanSansCN-Bold-Portuguese", "Noto Sans", "pt"},
        {"SourceHanSansCN-Bold-Russian", "Noto Sans", "ru"},
        {"SourceHanSansCN-Bold-Spanish", "Noto Sans", "es"},
        {"Noto Sans-Turkish", "Noto Sans", "tr"},
        {"SourceHanSansCN-Bold-ChineseSimplified", "Noto Sans CJK SC", "zh-CN"},
        {"SourceHanSansCN-Bold-ChineseTraditional", "Noto Sans CJK TC", "zh-TW"},
    };
    for (const auto& e : kFonts)
        if (e.name == fontName) return {std::string(e.family), std::string(e.language)};
    return {};
}

LocalizationManager::LocalizationManager() {
    ResetForTests();
}

// Also does the constructor's work, so a reset manager and a new one start from the same state.
void LocalizationManager::ResetForTests() {
    _textTable.clear();
    _fontTypeAsset.clear();
    _currentLocalization = -1;
    _showName.clear();
    storedLanguage_ = -1;
    settings_ = {};
    SetLanguageSettings({});
    SetFontLoader({});
    // Makes loads still under way stale: their results no longer reach the emptied table, though
    // their callbacks still run.
    ++loadGeneration_;
    _fontFilePath = {
        {LanguageCode::Arabic, "SourceHanSansCN-Bold-Arabic"},
        {LanguageCode::English, "SourceHanSansCN-Bold-English"},
        {LanguageCode::French, "SourceHanSansCN-Bold-French"},
        {LanguageCode::German, "SourceHanSansCN-Bold-German"},
        {LanguageCode::Italian, "SourceHanSansCN-Bold-Italian"},
        {LanguageCode::Japanese, "SourceHanSansJP-Bold-Japanese"},
        {LanguageCode::Korean, "SourceHanSansKR-Bold-Korean"},
        {LanguageCode::Portuguese, "SourceHanSansCN-Bold-Portuguese"},
        {LanguageCode::Russian, "SourceHanSansCN-Bold-Russian"},
        {LanguageCode::Spanish, "SourceHanSansCN-Bold-Spanish"},
        {LanguageCode::Turkish, "Noto Sans-Turkish"},
        {LanguageCode::ChineseSimplified, "SourceHanSansCN-Bold-ChineseSimplified"},
        {LanguageCode::ChineseTraditional, "SourceHanSansCN-Bold-ChineseTraditional"},
    };
}

// Fills empty members with defaults so that the rest of the class can call them without testing.
// The default getter and setter share storedLanguage_, where -1 means no choice yet.
void LocalizationManager::SetLanguageSettings(LanguageSettings settings) {
    // Has to be read before the defaults go in, since afterwards getLanguage is set in every case.
    settingsInstalled_ = static_cast<bool>(settings.getLanguage);
    if (!settings.getLanguage) settings.getLanguage = [this] { return storedLanguage_; };
    if (!settings.setLanguage) settings.setLanguage = [this](int code) { storedLanguage_ = code; };
    if (!settings.saveSettings) settings.saveSettings = [] {};
    if (!settings.systemLanguage) settings.systemLanguage = EnvironmentLanguage;
    settings_ = std::move(settings);
}

void LocalizationManager::SetFontLoader(FontLoader loader) {
    if (!loader) {
        loader = [](const std::string& key) -> std::shared_ptr<engine::Font> {
            std::string_view name(key);
            // The prefix is optional, so a bare font name resolves as well as a full asset key.
            if (name.starts_with(kFontKeyPrefix)) name.remove_prefix(kFontKeyPrefix.size());
            FontFamily f = FamilyForFontName(name);
            if (f.family.empty()) {
                LogUtility::LogError("No font for " + Clip(key));
                return nullptr;
            }
            return engine::Font::CreateFromName(f.family, f.language);
        };
    }
    fontLoader_ = std::move(loader);
}

// -1 means the player has not chosen, so the device's language applies. The result may be a code
// the list lacks, which OnListParsed replaces with English.
int LocalizationManager::ChosenLanguage() const {
    int language = settings_.getLanguage();
    return language == -1 ? settings_.systemLanguage() : language;
}

// Turns the Current code into a real one so that font cache keys name an actual language; before
// the first load that is English.
int LocalizationManager::MapLanguage(int language) const {
    if (language != LanguageCode::Current) return language;
    return _currentLocalization == -1 ? LanguageCode::English : _currentLocalization;
}

// ---- Loading ----------------------------------------------------------------------------------------

struct LocalizationManager::LoadRequest {
    // May be empty, which Finish allows for.
    std::function<void()> callback;
    // The value of loadGeneration_ when this load began; the load is the latest one as long as the
    // two are equal.
    uint64_t generation = 0;
    // The list entry whose file is being loaded. It is replaced by the English one on fallback, so
    // the parse task then logs the right file name.
    LocalizationListData record;
    LocalizationListData english;  // the fallback when the chosen language's file fails
    // Ends the load for the caller, whether the table was filled, left empty or taken over by a
    // later load.
    void Finish() const {
        if (callback) callback();
    }
};

namespace {

// Loads a text asset and hands its text (or nothing, logged) to `done` on a later frame; the
// handle is released either way.
void LoadText(const std::string& key, std::function<void(bool, std::string)> done) {
    auto handle = engine::AssetStore::Instance().LoadAsync<engine::TextAsset>(key);
    handle.Completed([key, done = std::move(done)](engine::AssetHandle<engine::TextAsset> h) {
        // Both tests are needed: the text is read through the result, which must not be null.
        bool ok = h.Succeeded() && h.Result();
        // Copied out while the handle is still held, because the handle is released before `done`
        // runs.
        std::string text = ok ? h.Result()->text() : std::string();
        if (!ok) LogUtility::LogError("Localization: cannot load " + Clip(key) + ": " + h.Error());
        h.Release();
        done(ok, std::move(text));
    });
}

}  // namespace

// Starts a load and returns at once. Calling it again before the first has finished is allowed:
// both callbacks run, but only the later load writes to the table.
void LocalizationManager::LoadLocalizationFile(std::function<void()> callback) {
    auto request = std::make_shared<LoadRequest>();
    request->callback = std::move(callback);
    request->generation = ++loadGeneration_;
    LoadText(std::string(kLocalizationListKey), [request](bool ok, std::string text) {
        auto& self = Instance();
        if (!ok) {
            // A missing list goes on as an empty one, so the error path and the callback are
            // handled in one place.
            self.OnListParsed(request, {});
            return;
        }
        TaskManager::Instance().AddThreadTask(std::make_shared<LoadLocalizationListDataTask>(
            std::move(text),
            [request](std::vector<LocalizationListData> list) { Instance().OnListParsed(request, std::move(list)); }));
    });
}

void LocalizationManager::OnListParsed(const std::shared_ptr<LoadRequest>& request,
                                       std::vector<LocalizationListData> list) {
    if (request->generation != loadGeneration_) {
        // A later load has taken over the table; this one only reports back.
        request->Finish();
        return;
    }
    // The old texts go here, before the new file has been requested; look-ups return empty text
    // until OnDataParsed.
    _textTable.clear();
    _currentLocalization = ChosenLanguage();
    const LocalizationListData* match = nullptr;
    const LocalizationListData* english = nullptr;
    // The first entry of a language wins when the list repeats one. The pointers refer into
    // `list`, so they hold only until it is cleared below.
    for (const auto& r : list) {
        if (!match && r.LocalizationType == _currentLocalization) match = &r;
        if (!english && r.LocalizationType == LanguageCode::English) english = &r;
    }
    // Covers a language the list lacks as well as one without a file. With a choice of 42 and no
    // such entry, the current language becomes 10, English.
    if (!match || match->FileName.empty()) {
        _currentLocalization = LanguageCode::English;
        match = english;
    }
    // Copied now, because the fallback runs in a later callback, when the list is gone.
    if (english) request->english = *english;
    if (!match || match->FileName.empty()) {
        LogUtility::LogError("LocalizationList has no usable English entry; the text table stays empty");
        _showName.clear();
        request->Finish();
        return;
    }
    _showName = match->ShowName;
    request->record = *match;
    // Safe only after the record and the English entry have been copied; `match` and `english`
    // dangle from here on.
    list.clear();

    std::string name = request->record.FileName;
    LoadText(std::string(kLocalizationFolderKey) + name, [request, name](bool ok, std::string text) {
        auto& self = Instance();
        if (!ok) {
            const auto& en = request->english;
            // Falls back only if English was not the file that just failed, the list names an
            // English file, and no later load has started, since the branch overwrites the
            // manager's current language and name.
            bool canFallBack = request->record.LocalizationType != LanguageCode::English && !en.FileName.empty() &&
                               request->generation == self.loadGeneration_;
            if (canFallBack) {
                LogUtility::LogError("Localization: falling back to English");
                self._currentLocalization = LanguageCode::English;
                self._showName = en.ShowName;
                request->record = en;
                LoadText(std::string(kLocalizationFolderKey) + en.FileName, [request](bool ok2, std::string text2) {
                    if (!ok2) {
                        // The second failure ends the chain: the table stays empty and the
                        // caller's callback still runs.
                        Instance().OnDataParsed(request, {});
                        return;
                    }
                    TaskManager::Instance().AddThreadTask(std::make_shared<LoadLocalizationDataTask>(
                        request->record.FileName, std::move(text2),
                        [request](std::vector<LocalizationData> e) { Instance().OnDataParsed(request, std::move(e)); }));
                });
                return;
            }
            self.OnDataParsed(request, {});
            return;
        }
        TaskManager::Instance().AddThreadTask(std::make_shared<LoadLocalizationDataTask>(
            name, std::move(text),
            [request](std::vector<LocalizationData> e) { Instance().OnDataParsed(request, std::move(e)); }));
    });
}

// Last step of a load. An empty `entries` stands for a failed file and leaves the table as
// OnListParsed cleared it.
void LocalizationManager::OnDataParsed(const std::shared_ptr<LoadRequest>& request,
                                       std::vector<LocalizationData> entries) {
    if (request->generation == loadGeneration_) {
        // The last of duplicate keys wins, the opposite of the language list.
        for (auto& e : entries) _textTable[e.Key] = std::move(e.Content);
    }
    request->Finish();
}

// The choice must be stored before the load starts, because OnListParsed reads it back through
// getLanguage. The event waits for the end of the load, so listeners that fetch texts again do not
// do so before the file has been handled.
void LocalizationManager::SetLocalization(int code) {
    settings_.setLanguage(code);
    LoadLocalizationFile([] {
        EventManager::Instance().PostNameEvent(EventName::ChangeLanguage);
        Instance().settings_.saveSettings();
    });
}

// Reads the list afresh and leaves the table and current language untouched. Gives an empty list
// when the asset cannot be loaded.
std::vector<LocalizationListData> LocalizationManager::GetLocalizationList() {
    auto& store = engine::AssetStore::Instance();
    auto asset = store.Load<engine::TextAsset>(kLocalizationListKey);
    if (!asset) {
        LogUtility::LogError("Localization: cannot load " + std::string(kLocalizationListKey));
        return {};
    }
    std::string error;
    auto list = ParseLocalizationList(asset->text(), error);
    // The records own their strings, so they outlive the asset.
    store.Release(asset);
    if (!error.empty()) LogUtility::LogError("LocalizationList: " + error);
    return list;
}

// ---- Look-ups ---------------------------------------------------------------------------------------

std::string LocalizationManager::GetLocalizationString(std::string_view key) const {
    int value = 0;
    const char* end = key.data() + key.size();
    auto [ptr, ec] = std::from_chars(key.data(), end, value);
    // The whole key must be a number: "198" is looked up, while "198a", "+198", " 198" and values
    // beyond 32 bits give empty text. An empty result therefore does not tell a bad key from a
    // missing one.
    if (key.empty() || ec != std::errc() || ptr != end) return {};
    auto it = _textTable.find(value);
    if (it == _textTable.end()) return {};
    const std::string& s = it->second;
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        // Only a backslash followed by n is replaced. Other backslashes stay as they are, and the
        // bounds test keeps a trailing one from reading past the end.
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Goes through the text overload so that both treat line breaks alike.
std::string LocalizationManager::GetLocalizationString(int key) const {
    return GetLocalizationString(std::to_string(key));
}

// Month 1 uses key 126 and month 12 key 137; the day fills {0} of that month's pattern.
std::string LocalizationManager::GetMonthDayStr(int month, int day) const {
    return FormatLocalized(GetLocalizationString(month + 125), day);
}

std::string LocalizationManager::GetDateFormat(int64_t time) const {
    DateTime date = time == 0 ? DateTime::Now() : DateTime::FromMilliseconds(time);
    // Month and day are padded before they are passed on, so a plain {1} in the translation shows
    // July as "07".
    return FormatLocalized(GetLocalizationString(198), std::to_string(date.Year()), Format("{0:00}", date.Month()),
                           Format("{0:00}", date.Day()));
}

// First rewrites the pattern so that it refers only to arguments that exist, then lets
// AppendFormat fill it. With one argument, "{0}/{1}" is reduced to "{0}/" and a warning is logged.
std::string LocalizationManager::FormatLocalizedList(std::string_view pattern, const FormatArg* args, size_t count) {
    std::string kept;
    kept.reserve(pattern.size());
    std::vector<bool> used(count, false);
    bool missing = false;
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        // Escaped braces stay doubled, because AppendFormat reads `kept` as a pattern again.
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            kept.append(2, c);
            ++i;
            continue;
        }
        if (c != '{') {
            kept += c;
            continue;
        }
        // The nearest brace of either kind: if it is an opening one, as in "{0 {1}", the first
        // brace is stray and the second still works.
        size_t close = pattern.find_first_of("{}", i + 1);
        size_t j = i + 1;
        size_t index = 0;
        bool digits = false;
        // Reads at most nine digits, so the index cannot overflow. A tenth digit then fails the
        // item test below.
        while (j < pattern.size() && j - i < 10 && pattern[j] >= '0' && pattern[j] <= '9') {
            index = index * 10 + static_cast<size_t>(pattern[j] - '0');
            digits = true;
            ++j;
        }
        // The index must be followed by the closing brace, a comma, a colon or a blank: "{0}" and
        // "{1:00}" are placeholders, "{name}" and "{0x}" are shown as text.
        bool item = digits && close != std::string_view::npos && pattern[close] == '}' &&
                    (j == close || pattern[j] == ',' || pattern[j] == ':' || pattern[j] == ' ');
        if (!item) {
            // A stray brace is shown as a brace.
            kept += "{{";
            missing = true;
            continue;
        }
        if (index < count) {
            used[index] = true;
            // Copied with its alignment and format part, so "{1:00}" keeps its two digits.
            kept.append(pattern.substr(i, close - i + 1));
        } else {
            missing = true;
        }
        // The loop's own increment then steps past the closing brace.
        i = close;
    }
    bool unused = false;
    for (bool u : used) unused |= !u;
    // One warning covers stray braces, indices without an argument and arguments never used; the
    // text is still produced.
    if (missing || unused)
        LogUtility::LogWarning("Localized pattern does not match its " + std::to_string(count) +
                               " arguments: " + Clip(pattern));
    std::string out;
    AppendFormat(out, kept, args, count);
    return out;
}

// ---- Fonts ------------------------------------------------------------------------------------------

std::shared_ptr<engine::Font> LocalizationManager::GetFontAsset(int language) {
    language = MapLanguage(language);
    auto it = _fontTypeAsset.find(language);
    // May be a stored null: a failed load is remembered too, so the loader is not asked again
    // until RemoveFontAsset drops the entry.
    if (it != _fontTypeAsset.end()) return it->second;
    auto name = _fontFilePath.find(language);
    if (name == _fontFilePath.end()) {
        // Ends the recursion when English itself has no font name. Other languages go round once
        // and share the font cached under English.
        if (language == LanguageCode::English) return nullptr;
        return GetFontAsset(LanguageCode::English);
    }
    auto font = fontLoader_(std::string(kFontKeyPrefix) + name->second);
    _fontTypeAsset[language] = font;
    return font;
}

// Drops only the cache's reference; holders of the shared pointer keep the font alive. The next
// GetFontAsset loads it anew.
void LocalizationManager::RemoveFontAsset(int language) {
    _fontTypeAsset.erase(MapLanguage(language));
}

// Looks at the cache alone and starts no load. A language served by the English font has no entry
// of its own and gives false.
bool LocalizationManager::HasFontAsset(int language) const {
    return _fontTypeAsset.count(MapLanguage(language)) != 0;
}

}  // namespace tessavel
