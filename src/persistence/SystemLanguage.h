/*
 * Gives each device language a fixed number and declares the lookup that turns one into its name.
 */
#pragma once
// The device languages the engine reports, numbered as the engine numbers them.
#include <string_view>

namespace tessavel {

enum class SystemLanguage {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    // Script-specific Chinese stands apart from plain Chinese (6), so a test for any Chinese must
    // check all three values.
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
};

// Returns a non-owning view; copy it into a std::string where a null-terminated string is needed.
std::string_view SystemLanguageName(SystemLanguage language);

}  // namespace tessavel
