#pragma once
// Rich-text markup: <b>, <i>, <size=N>, <color=#rrggbb[aa]> (or a colour name), their closing tags,
// and <quad …/> inline-picture placeholders. A tag that is unknown, has a bad value or has no matching
// partner is not markup and stays in the text as characters.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

// The placeholder a <quad> tag asks for, e.g. <quad material=1 size=40 width=1.5 />.
struct QuadTag {
    size_t sourceIndex = 0;   // byte index of the "<"
    size_t sourceLength = 0;  // bytes up to and including the ">"
    float size = 0.0f;        // height in font units; 0 = the font size in effect
    float width = 1.0f;       // width as a multiple of the height
    int material = 0;
};

struct CharFormat {
    bool bold = false;
    bool italic = false;
    bool hasColor = false;
    Color32 color;
    int size = 0;   // 0 = the text's font size
    int quad = -1;  // index into ParsedText::quads for a placeholder character
};

struct ParsedText {
    static constexpr char32_t kQuadChar = 0xFFFC;  // stands in for a placeholder in `chars`
    std::u32string chars;                          // what is laid out, tags removed
    std::vector<uint32_t> source;                  // byte index in the source of each char
    std::vector<uint16_t> sourceLength;            // bytes of the source each char stands for
    std::vector<CharFormat> format;
    std::vector<QuadTag> quads;
};

// With `richText` false every byte is text; otherwise well-formed tags are consumed.
ParsedText ParseRichText(std::string_view text, bool richText);

// Parses "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" or a colour name ("red", "white", …).
bool ParseHtmlColor(std::string_view value, Color32& out);

}  // namespace engine
