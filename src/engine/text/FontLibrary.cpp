/*
 * Finds font faces by file, family or character and keeps the results in maps owned by one
 * registry. The family and character searches ask fontconfig for a file and index, then go through
 * OpenFile, so searches that land on the same file and index share one FontFace. Failed searches
 * are cached as null too, whereas OpenFile tries a file that failed to open again on its next
 * call. FallbackChain only returns family names and opens nothing.
 */
#include "engine/text/FontLibrary.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Debug.h"

namespace engine {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Normalises "zh_CN", "zh-Hans", "ZH-cn" and the like to the keys of the chain table.
std::string LanguageKey(std::string_view language) {
    std::string l = Lower(language);
    std::replace(l.begin(), l.end(), '_', '-');
    if (l.rfind("zh", 0) == 0) {
        // Chinese is split by script instead of being cut to its prefix: "zh_Hant_HK" gives
        // "zh-tw", while plain "zh" gives "zh-cn".
        if (l.find("tw") != std::string::npos || l.find("hk") != std::string::npos ||
            l.find("hant") != std::string::npos || l.find("mo") != std::string::npos)
            return "zh-tw";
        return "zh-cn";
    }
    // Other languages lose their region, so "pt_BR" becomes "pt".
    auto dash = l.find('-');
    return dash == std::string::npos ? l : l.substr(0, dash);
}

}  // namespace

FontLibrary& FontLibrary::Instance() {
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() {
    FT_Library library = nullptr;
    // If FreeType fails, ft_ stays empty and OpenFile returns null for every request, so the
    // searches find nothing either.
    if (FT_Init_FreeType(&library) == 0)
        ft_ = FreeTypeLibrary(library, [](FT_Library l) { FT_Done_FreeType(l); });
    else
        Debug::LogError("text: FreeType failed to start; no text will be drawn");
    FcInit();
}

// The maps let go of their faces before ft_ is reset. A face still held elsewhere keeps its own
// reference to the library, so FT_Done_FreeType waits for the last one.
FontLibrary::~FontLibrary() {
    files_.clear();
    families_.clear();
    codepoints_.clear();
    ft_.reset();
    FcFini();
}

std::shared_ptr<FontFace> FontLibrary::OpenFile(const std::string& path, int index) {
    if (!ft_) return nullptr;
    std::string key = path + "#" + std::to_string(index);
    auto it = files_.find(key);
    if (it != files_.end()) return it->second;
    auto face = FontFace::Open(ft_, path, index);
    if (face) files_.emplace(key, face);
    return face;
}

std::shared_ptr<FontFace> FontLibrary::MatchFamily(std::string_view family, bool bold, bool italic,
                                                   bool exact) {
    // The flags belong in the key because they change the answer: a bold, upright, exact search
    // for "Noto Sans" is stored under "noto sans|bne".
    std::string key = Lower(family) + (bold ? "|b" : "|r") + (italic ? "i" : "n") + (exact ? "e" : "s");
    auto cached = families_.find(key);
    if (cached != families_.end()) return cached->second;

    std::shared_ptr<FontFace> face;
    FcPattern* pattern = FcPatternCreate();
    std::string familyName(family);
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(familyName.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Both substitutions must run before FcFontMatch: they apply the configured rules and fill in
    // properties left unset.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    if (match) {
        FcChar8* file = nullptr;
        int index = 0;
        // FcFontMatch returns the nearest font even when the family is missing. A font may carry
        // several family names, so an exact search accepts any of them, ignoring case. Weight and
        // slant aren't checked, so a bold request can still yield a regular face.
        bool familyMatches = !exact;
        for (int n = 0; exact && !familyMatches; ++n) {
            FcChar8* name = nullptr;
            if (FcPatternGetString(match, FC_FAMILY, n, &name) != FcResultMatch) break;
            familyMatches = Lower(reinterpret_cast<const char*>(name)) == Lower(family);
        }
        if (familyMatches && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            // The file string belongs to match, so the face is opened before match is destroyed.
            face = OpenFile(reinterpret_cast<const char*>(file), index);
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    families_.emplace(key, face);
    return face;
}

std::shared_ptr<FontFace> FontLibrary::DefaultFace(bool bold, bool italic) {
    auto face = MatchFamily("sans-serif", bold, italic, false);
    // A styled search that fails falls back to the plain face. Both outcomes are cached, so later
    // calls cost two map look-ups.
    if (!face && (bold || italic)) face = MatchFamily("sans-serif", false, false, false);
    return face;
}

std::shared_ptr<FontFace> FontLibrary::MatchCodepoint(char32_t cp, std::string_view language, bool bold,
                                                      bool italic) {
    std::string lang = LanguageKey(language);
    // U+4E2D in regular upright for "zh_CN" gives the key "20013|rn|zh-cn".
    std::string key =
        std::to_string(static_cast<uint32_t>(cp)) + (bold ? "|b" : "|r") + (italic ? "i|" : "n|") + lang;
    auto cached = codepoints_.find(key);
    if (cached != codepoints_.end()) return cached->second;

    std::shared_ptr<FontFace> face;
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* charset = FcCharSetCreate();
    FcCharSetAddChar(charset, cp);
    FcPatternAddCharSet(pattern, FC_CHARSET, charset);
    if (!lang.empty()) FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(lang.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // FcFalse keeps the full sorted list instead of trimming fonts whose characters earlier ones
    // already cover, so the loop can move on when a file fails to open.
    FcFontSet* set = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    if (set) {
        for (int i = 0; i < set->nfont && !face; ++i) {
            FcCharSet* fontChars = nullptr;
            if (FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &fontChars) != FcResultMatch ||
                !FcCharSetHasChar(fontChars, cp))
                continue;
            FcChar8* file = nullptr;
            int index = 0;
            if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
            FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
            auto candidate = OpenFile(reinterpret_cast<const char*>(file), index);
            // HarfBuzz has the final say: the face must map cp to a nonzero glyph. The first that
            // does ends the loop, which keeps fontconfig's order of preference.
            if (candidate && candidate->HasGlyph(cp)) face = candidate;
        }
        FcFontSetDestroy(set);
    }
    FcCharSetDestroy(charset);
    FcPatternDestroy(pattern);
    codepoints_.emplace(key, face);
    return face;
}

const std::vector<std::string>& FontLibrary::FallbackChain(std::string_view language) {
    // Each language's own fonts first, then every other script the game ships texts in, so a stray
    // character of another script still finds a face before the per-character search.
    static const std::vector<std::string> common = {
        "Noto Sans",         "DejaVu Sans",      "Noto Sans Arabic",     "Noto Sans CJK SC",
        "Noto Sans Thai",    "Noto Sans Hebrew", "Noto Sans Devanagari", "Noto Sans Symbols",
        "Noto Sans Symbols2"};
    static const std::unordered_map<std::string, std::vector<std::string>> chains = [] {
        std::unordered_map<std::string, std::vector<std::string>> table;
        // Appends the common families that head doesn't already list, keeping both orders. For
        // "th" that is two Thai families plus eight of the nine common ones, ten in all.
        auto with = [&](std::vector<std::string> head) {
            for (const auto& f : common)
                if (std::find(head.begin(), head.end(), f) == head.end()) head.push_back(f);
            return head;
        };
        table[""] = with({});
        for (const char* l : {"en", "fr", "de", "it", "pt", "es", "tr", "ru", "uk", "vi", "id", "pl", "nl"})
            table[l] = with({"Noto Sans", "DejaVu Sans"});
        table["ar"] = with({"Noto Sans Arabic", "Noto Naskh Arabic", "Noto Kufi Arabic"});
        table["fa"] = table["ar"];
        table["ur"] = with({"Noto Nastaliq Urdu", "Noto Sans Arabic"});
        table["he"] = with({"Noto Sans Hebrew"});
        table["th"] = with({"Noto Sans Thai", "Noto Looped Thai"});
        table["ja"] = with({"Noto Sans CJK JP"});
        table["ko"] = with({"Noto Sans CJK KR"});
        table["zh-cn"] = with({"Noto Sans CJK SC"});
        table["zh-tw"] = with({"Noto Sans CJK TC"});
        table["hi"] = with({"Noto Sans Devanagari"});
        return table;
    }();
    // The table is static, so the returned reference stays valid after the call. A language
    // without its own entry, such as "sv", gets the common list.
    auto it = chains.find(LanguageKey(language));
    return it != chains.end() ? it->second : chains.at("");
}

}  // namespace engine
