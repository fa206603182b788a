/*
 * Holds no state: the random draws and the frame length come in as arguments, so the rules can be
 * run without a scene. Utf16Length counts the pieces Utf16Pieces makes, so a title's letter count
 * and its length always agree.
 */
#include "level/finish/ContinueRules.h"

#include <algorithm>
#include <cmath>

#include "engine/text/Utf8.h"
#include "framework/StringFormat.h"
#include "framework/TimeUtility.h"

namespace tessavel::continue_rules {

int NextSlot(int drawn, int last, int count) {
    if (count <= 0) return 0;
    int k = drawn;
    // With a single slot a repeat can't be avoided: drawn 0 after 0 moves to 1 and wraps back to
    // 0.
    if (k == last) ++k;
    if (k >= count || k < 0) k = 0;
    return k;
}

int TipBasePercent(int made, int possible) {
    if (possible <= 0) return 100;
    const float share = static_cast<float>(made) * 100.0f / static_cast<float>(possible);
    // Round half to even, whatever rounding mode the process was left in.
    const float floor = std::floor(share);
    const float diff = share - floor;
    // 169 of 200 is 84.5: the floor 84 is even and stays, giving 80. 171 of 200 is 85.5: 85 is
    // odd, so it goes up to 86, giving 85.
    float rounded = diff > 0.5f ? floor + 1 : (diff < 0.5f ? floor : (std::fmod(floor, 2.0f) == 0 ? floor : floor + 1));
    int q = std::max(static_cast<int>(rounded), 80);
    const int units = q % 10;
    return q - units + (units >= 6 ? 5 : 0);
}

std::string TipFigure(int basePercent, float random01) {
    const float r = std::clamp(random01, 0.0f, 1.0f);
    return Format("{0:F2}", static_cast<float>(basePercent) + r * 5.0f);
}

float TitleLandTime(float frameSeconds, int titleUnits) {
    return frameSeconds + kLetterSeconds * static_cast<float>(std::max(titleUnits, 0)) + kTitleSettle;
}

std::vector<std::string> Utf16Pieces(std::string_view utf8) {
    std::vector<std::string> pieces;
    for (char32_t c : engine::utf8::ToUtf32(utf8)) {
        std::string one;
        engine::utf8::Append(one, c);
        pieces.push_back(std::move(one));
        if (c >= 0x10000) pieces.emplace_back();
    }
    return pieces;
}

int Utf16Length(std::string_view utf8) { return static_cast<int>(Utf16Pieces(utf8).size()); }

std::string PlayedTime(std::int64_t seconds) { return TimeUtility::FormatTime1(seconds); }

}  // namespace tessavel::continue_rules
