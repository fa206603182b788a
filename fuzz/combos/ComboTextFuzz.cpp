// Feeds arbitrary text to the readers of a level's combo text, as the completion combo record holds
// it ("made/possible", written by LevelSaveDataMgr::UpdateLevelComboData): the finish panel's
// ParseComboRecord and the level list's LevelListCellView::IsPerfectCombo.
//
// Whatever the text, neither throws; a text with a slash splits at its first one into parts that
// give the text back; and on a text the writer makes (two decimal numbers, any possible above 0)
// both readers agree on whether every combo was made.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "level/finish/FinishPictureRules.h"
#include "progression/lists/LevelListCellView.h"
#include "support/FuzzSupport.h"

namespace {

// The numbers of a text the writer makes: each part the decimal text of a number below 2^31.
bool Canonical(std::string_view part, long long& out) {
    if (part.empty() || part.size() > 10 || (part.size() > 1 && part[0] == '0')) return false;
    out = 0;
    for (char c : part) {
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    return out <= 2147483647;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::SilenceLog();
    fuzz_support::WriteSeedsIfAsked({
        {"all.txt", "7/7"},
        {"some.txt", "3/12"},
        {"none.txt", "0/0"},
        {"padded.txt", "05/5"},
        {"signed.txt", "-1/-1"},
        {"two_slashes.txt", "1/2/3"},
        {"no_slash.txt", "12"},
        {"huge.txt", "99999999999/99999999999"},
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const tessavel::finishpicture::ComboRecord record = tessavel::finishpicture::ParseComboRecord(text);
    const bool perfect = tessavel::LevelListCellView::IsPerfectCombo(text);
    const std::size_t slash = text.find('/');
    if (slash == std::string::npos) {
        if (record.present || perfect) std::abort();
        return 0;
    }
    if (!record.present || record.made + "/" + record.possible != text) std::abort();
    if (record.allCombos != (!record.made.empty() && record.made == record.possible)) std::abort();
    long long made = 0, possible = 0;
    if (Canonical(record.made, made) && Canonical(record.possible, possible) && possible > 0) {
        if (perfect != (made == possible) || record.allCombos != perfect) std::abort();
    }
    return 0;
}
