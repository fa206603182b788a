// Feeds arbitrary text to the readers of the language list and of a language's text table, and
// each text the table gives to the steps that prepare it for display (the right-to-left step,
// tag balancing across lines, placeholders filled with arguments).
//
// A reader says what it skipped; what it keeps, written back as the same JSON form, reads again
// the same with nothing skipped. The right-to-left steps give UTF-8.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/text/Utf8.h"
#include "framework/localization/LocalizationManager.h"
#include "support/FuzzSupport.h"

namespace {

using tessavel::LocalizationData;
using tessavel::LocalizationListData;
using tessavel::LocalizationManager;

bool IsUtf8(const std::string& s) {
    return engine::utf8::FromUtf32(engine::utf8::ToUtf32(s)) == s;
}

// Entries taken plus entries skipped account for the whole array.
template <class Entry>
void CheckCount(std::string_view text, const std::vector<Entry>& entries, const std::string& error) {
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_array()) {
        if (!entries.empty() || error.empty()) std::abort();
        return;
    }
    if (entries.size() > doc.size() || (entries.size() == doc.size()) != error.empty()) std::abort();
}

void CheckList(std::string_view text) {
    std::string error;
    auto list = tessavel::ParseLocalizationList(text, error);
    CheckCount(text, list, error);
    nlohmann::json written = nlohmann::json::array();
    for (const auto& e : list)
        written.push_back(
            {{"FileName", e.FileName}, {"LocalizationType", e.LocalizationType}, {"ShowName", e.ShowName}});
    auto again = tessavel::ParseLocalizationList(written.dump(), error);
    if (!error.empty() || again.size() != list.size()) std::abort();
    for (size_t i = 0; i < list.size(); ++i)
        if (again[i].FileName != list[i].FileName || again[i].LocalizationType != list[i].LocalizationType ||
            again[i].ShowName != list[i].ShowName)
            std::abort();
}

void CheckText(const std::string& content) {
    if (!IsUtf8(LocalizationManager::FixPreservingMarkers(content))) std::abort();
    if (!IsUtf8(LocalizationManager::ShapeRtl(content))) std::abort();
    LocalizationManager::ContainsPreservedMarker(content);
    LocalizationManager::BalanceTagsAcrossLineBreaks(content);
    LocalizationManager::FormatLocalized(content, 2024, "03", 1.5);
}

void CheckTable(std::string_view text) {
    std::string error;
    auto entries = tessavel::ParseLocalizationData(text, error);
    CheckCount(text, entries, error);
    nlohmann::json written = nlohmann::json::array();
    for (const auto& e : entries) written.push_back({{"Key", e.Key}, {"Content", e.Content}});
    auto again = tessavel::ParseLocalizationData(written.dump(), error);
    if (!error.empty() || again.size() != entries.size()) std::abort();
    for (size_t i = 0; i < entries.size(); ++i)
        if (again[i].Key != entries[i].Key || again[i].Content != entries[i].Content) std::abort();
    for (const auto& e : entries) CheckText(e.Content);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::SilenceLog();
    fuzz_support::WriteSeedsIfAsked({
        {"list.json", R"([{"FileName": "English", "LocalizationType": 10, "ShowName": "English"},
            {"FileName": "Arabic", "LocalizationType": 1, "ShowName": "\u0627\u0644\u0639\u0631\u0628\u064a\u0629"},
            {"FileName": "ChineseSimplified", "LocalizationType": 40}, {"FileName": 3, "LocalizationType": 1},
            {"LocalizationType": 4294967296}])"},
        {"english.json",
         R"([{"Key": 198, "Content": "{0}-{1}-{2}"}, {"Key": 12, "Content": "Line one\\nline two"},
            {"Key": 13, "Content": "<color=#ff0>Gold</color> x{0} [coins] {{literal}} {5}"}, {"Key": "14"}])"},
        {"arabic.json",
         R"([{"Key": 1, "Content": "\u0645\u0631\u062d\u0628\u0627 <b>123</b> [name]\n\u0633\u0644\u0627\u0645 <size=40>abc</size>"},
            {"Key": 2, "Content": "\u0644\u0627 \u0627\u0644\u0644\u0647 {0} \u064b"}])"},
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckList(text);
    CheckTable(text);
    return 0;
}
