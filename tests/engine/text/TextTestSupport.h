/*
 * Shared helpers for text generator tests: one cached font, settings built on it, and ways to read
 * line breaks and widths back from a generator.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/Font.h"
#include "engine/text/TextGenerator.h"

namespace engine::test {

inline std::shared_ptr<Font> LatinFont() {
    static auto font = Font::CreateFromName("Noto Sans", "en");
    return font;
}

inline TextGenerationSettings Settings(float width, float height, int size = 20) {
    TextGenerationSettings s;
    s.font = LatinFont();
    s.fontSize = size;
    s.generationExtents = {width, height};
    s.pivot = {0, 1};  // origin at the top-left corner
    return s;
}

// The source text of each line the generator produced.
inline std::vector<std::string> LinesOf(const TextGenerator& gen, std::string_view text) {
    std::vector<std::string> out;
    const auto& lines = gen.lines();
    for (size_t i = 0; i < lines.size(); ++i) {
        size_t begin = static_cast<size_t>(lines[i].startCharIdx);
        // A line ends where the next begins, and the last at the text's end, so `text` must be the
        // string the generator was given: starts 0 and 6 cut "hello world" into "hello " and
        // "world".
        size_t end = i + 1 < lines.size() ? static_cast<size_t>(lines[i + 1].startCharIdx) : text.size();
        out.emplace_back(text.substr(begin, end - begin));
    }
    return out;
}

inline float WidthOf(std::string_view text, int size = 20) {
    TextGenerator gen;
    return gen.GetPreferredWidth(text, Settings(1000, 1000, size));
}

}  // namespace engine::test
