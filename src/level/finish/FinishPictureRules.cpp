/*
 * Stateless decisions on plain values; the allCombos that ParseComboRecord finds is the kind of
 * flag BadgesFor takes.
 */
#include "level/finish/FinishPictureRules.h"

#include "gamedata/game/GameDataServices.h"

namespace tessavel::finishpicture {

ComboRecord ParseComboRecord(std::string_view record) {
    ComboRecord out;
    const size_t slash = record.find('/');
    if (record.empty() || slash == std::string_view::npos) return out;
    out.present = true;
    out.made = std::string(record.substr(0, slash));
    out.possible = std::string(record.substr(slash + 1));
    // "12/12" gives true; "9/12" and "/" give false, and so does "07/7", since text is compared.
    out.allCombos = !out.made.empty() && !out.possible.empty() && out.made == out.possible;
    return out;
}

std::optional<int> MainPathNumber(int levelId, const IMainLevelPath& path) {
    for (int index = 0;; ++index) {
        const LevelInfoBaseData* info = path.GetLevelInfo(index);
        // For an unknown id this null is the loop's only end.
        if (!info) return std::nullopt;
        if (info->ID == levelId) return index + 1;
    }
}

Badges BadgesFor(bool mainPath, bool allCombos, int pieceCount) {
    Badges b;
    b.shine = allCombos;
    b.comboBg = allCombos;
    // Without all combos, a main-path level leaves here with no badge and pieceCount unset.
    if (mainPath) return b;
    b.normalBg = !allCombos;
    b.comboCount = allCombos;
    b.pieceCount = pieceCount;
    return b;
}

}  // namespace tessavel::finishpicture
