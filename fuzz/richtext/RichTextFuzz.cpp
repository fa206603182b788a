// Feeds arbitrary text to the rich-text parser, with and without markup. Every laid-out character
// must point into the source in order without overlap, placeholders must point at whole "<…>"
// tags, and plain parsing must keep every byte.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/text/RichText.h"
#include "support/FuzzSupport.h"

namespace {

using engine::ParsedText;

// Checks one parse result against the text it came from. The chars, source, sourceLength and
// format arrays run in parallel, one entry per character, so their sizes are compared before the
// loop uses one index for all four.
void Check(std::string_view text, const ParsedText& p) {
    const size_t n = p.chars.size();
    if (p.source.size() != n || p.sourceLength.size() != n || p.format.size() != n) std::abort();
    size_t end = 0;
    for (size_t i = 0; i < n; ++i) {
        // Gaps between characters are allowed, overlap is not: after a character at 3 with length
        // 1, end is 4, so the next may start at 4 or 9 but not at 3. A zero length is refused, so
        // end grows with each character.
        if (p.source[i] < end || p.sourceLength[i] == 0 || p.source[i] + p.sourceLength[i] > text.size())
            std::abort();
        end = p.source[i] + p.sourceLength[i];
        const auto& f = p.format[i];
        // Only this direction is tested: a kQuadChar without a quad index passes.
        if (f.quad >= 0 && p.chars[i] != ParsedText::kQuadChar) std::abort();
        if (f.quad >= 0) {
            if (size_t(f.quad) >= p.quads.size()) std::abort();
            const auto& q = p.quads[size_t(f.quad)];
            if (q.sourceIndex != p.source[i] || q.sourceLength != p.sourceLength[i]) std::abort();
            // Both reads stay inside text, because the quad's range was just found equal to the
            // character's, which is non-empty and ends within text.
            if (text[q.sourceIndex] != '<' || text[q.sourceIndex + q.sourceLength - 1] != '>') std::abort();
        }
        if (f.size < 0) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::SilenceLog();
    fuzz_support::WriteSeedsIfAsked({
        {"tags", "<b>Level</b> <i>3</i> <size=40>big</size> <color=#ff8800cc>gold</color>"},
        {"names", "<color=red>r<color=#0f0>g</color></color> <b><i>both</i></b>"},
        {"quad", "coins <quad material=1 size=40 width=1.5 /> x3 <quad/>"},
        {"broken", "<b>open <size=abc>x</size> </i> <color=#12>y</color> a < b > c"},
        {"utf8", "\xe4\xbd\xa0\xe5\xa5\xbd <b>\xf0\x9f\x98\x80</b> \xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7"},
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    ParsedText rich = engine::ParseRichText(text, true);
    Check(text, rich);
    ParsedText plain = engine::ParseRichText(text, false);
    Check(text, plain);
    if (!plain.quads.empty()) std::abort();
    // Check allows gaps, so the lengths are also summed here. Ordered, non-overlapping pieces that
    // add up to size leave no byte out: for 4 bytes, lengths 3 and 1 pass, while a lone 3 aborts.
    size_t covered = 0;
    for (auto length : plain.sourceLength) covered += length;
    if (covered != size) std::abort();
    // Neither the return value nor the colour is looked at; this call only has to come back
    // without crashing on arbitrary text.
    engine::Color32 colour;
    engine::ParseHtmlColor(text, colour);
    return 0;
}
