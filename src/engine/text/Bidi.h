#pragma once
// Right-to-left support over FriBidi: embedding levels for layout, and the conversion of Arabic text
// from reading order into joined presentation forms in left-to-right display order, for code that
// hands display-ordered strings to texts that do not reorder.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Bidi {
    // Embedding levels of one paragraph (no line breaks inside), base direction from its first strong
    // character. Returns true when the paragraph is right-to-left.
    static bool ParagraphLevels(std::u32string_view paragraph, std::vector<uint8_t>& levels);

    struct DisplayOptions {
        bool keepVowelMarks = false;    // harakat are dropped by default: many UI fonts place them poorly
        bool keepWesternDigits = true;  // false turns 0-9 into Arabic-Indic digits
    };
    // Each line of `text` (split at "\n") shaped into presentation forms and put in display order with
    // a right-to-left base direction. Latin words and numbers inside keep their own order.
    static std::string ToDisplayOrder(std::string_view text, const DisplayOptions& options);
    static std::string ToDisplayOrder(std::string_view text) {
        return ToDisplayOrder(text, DisplayOptions{});
    }
};

}  // namespace engine
