#pragma once
// The process-wide font registry: the FreeType library, fontconfig look-ups, every opened face and the
// fallback chains per language. Internal to the text layer; used on the main thread only.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/text/FontFace.h"

namespace engine {

class FontLibrary {
public:
    static FontLibrary& Instance();

    // The face fontconfig picks for a family in a weight and slant. `exact` rejects the substitute
    // fontconfig offers when it has no such family installed.
    std::shared_ptr<FontFace> MatchFamily(std::string_view family, bool bold, bool italic, bool exact);
    // Some installed face that covers `cp`, preferring the language's fonts; null when none does.
    std::shared_ptr<FontFace> MatchCodepoint(char32_t cp, std::string_view language, bool bold, bool italic);
    std::shared_ptr<FontFace> OpenFile(const std::string& path, int index = 0);
    // fontconfig's choice for "sans-serif": the face of last resort.
    std::shared_ptr<FontFace> DefaultFace(bool bold, bool italic);

    // Families tried, in order, for characters the primary face lacks.
    static const std::vector<std::string>& FallbackChain(std::string_view language);

private:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    FreeTypeLibrary ft_;
    std::unordered_map<std::string, std::shared_ptr<FontFace>> files_;       // path#index
    std::unordered_map<std::string, std::shared_ptr<FontFace>> families_;    // family|b|i|exact, may be null
    std::unordered_map<std::string, std::shared_ptr<FontFace>> codepoints_;  // cp|style|language
};

}  // namespace engine
