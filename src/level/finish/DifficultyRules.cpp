/*
 * Pure functions that turn a game mode, difficulty row, distance or theme into what the dialog
 * shows and pays. They keep no state, so they may be called in any order. Offered and FirstChoice
 * have to agree: a first choice outside the offered list would match no card.
 */
#include "level/finish/DifficultyRules.h"

#include "base/const/AppConst.h"

namespace tessavel::difficulty {

using D = LevelDifficultyType;

std::vector<LevelDifficultyType> Offered(GameMode mode) {
    std::vector<D> offered;
    for (D d : {D::Six, D::Eight, D::Ten, D::Twelve, D::Fifteen, D::Twenty}) {
        if (mode == GameMode::Round && (d == D::Twelve || d == D::Fifteen || d == D::Twenty || d == D::Four))
            continue;
        offered.push_back(d);
    }
    return offered;
}

LevelDifficultyType FirstChoice(int lastSelect, GameMode mode, LevelDifficultyType floor) {
    int choice = lastSelect;
    if (mode == GameMode::Normal) {
        // The unknown value is replaced before the floor is applied, so a floor above Six still
        // raises it.
        if (choice == int(D::UnKnow)) choice = int(D::Six);
        if (choice < int(floor)) choice = int(floor);
    } else {
        if (choice < int(floor)) choice = int(floor);
        // The cap follows the floor, so a floor of Twelve still gives Ten here, the largest card a
        // shaped board offers.
        if (choice > int(D::Ten)) choice = int(D::Ten);
        if (choice < int(D::Six)) choice = int(D::Six);
    }
    return D(choice);
}

float CardAlpha(float distance) {
    if (distance < 0) distance = -distance;
    if (distance <= 226.0f) return 1.0f;
    // The fade runs over 452 units past the flat zone: at distance 452 it is (452 - 226) / 452 =
    // 0.5.
    const float alpha = (452.0f - (distance - 226.0f)) / 452.0f;
    return alpha > 0 ? alpha : 0.0f;
}

std::string BorderKey(LevelDifficultyType type, GameMode mode) {
    return "BorderLine/" + std::to_string(int(type)) + (mode == GameMode::Round ? "-l" : "");
}

Rewards RewardsFor(const LevelDifficultyData& row, bool rotate) {
    const int m = rotate ? 2 : 1;
    const int type = row.ID;
    Rewards r;
    r.coins = rotate ? row.RotateAward : row.NormalAward;
    r.mergeBoxes = AppConst::AwardForNormalLevel(AppConst::MergeBoxCountPerDifficulty, type) * m;
    r.magicWands = AppConst::AwardForNormalLevel(AppConst::WaBaoMagicWandAwardForNormalLevel, type) * m;
    r.newMergeBoxes = AppConst::AwardForNormalLevel(AppConst::NewMergeBoxAwardForNormalLevel, type) * m;
    r.dice = AppConst::AwardForNormalLevel(AppConst::ChristmasDiceAwardForNormalLevel, type) * m;
    return r;
}

namespace {
// Takes red from the top byte, then green, then blue: 0x0d9a7e is 13, 154 and 126, or about 0.05,
// 0.60 and 0.49, with full alpha.
engine::Color Hex(unsigned rgb) {
    return {float((rgb >> 16) & 0xff) / 255.0f, float((rgb >> 8) & 0xff) / 255.0f, float(rgb & 0xff) / 255.0f,
            1};
}
}  // namespace

// The prefix goes into three sprite keys, so a new theme needs a background, a top and a border
// sprite under it.
std::optional<Skin> SkinFor(ThemeType theme) {
    switch (theme) {
        case ThemeType::Summer2026:
            return Skin{"summer", Hex(0xfff0ba), Hex(0x0d9a7e)};
        case ThemeType::Father:
            return Skin{"father", Hex(0xe1fffe), Hex(0x11b4cc)};
        case ThemeType::WorldCup:
            return Skin{"cup", Hex(0xfff8ba), Hex(0x047d40)};
        default:
            return std::nullopt;
    }
}

std::string SkinBackgroundKey(const Skin& skin) {
    return "Assets/Textures/Texture/" + skin.prefix + "_bg_01";
}
std::string SkinTopKey(const Skin& skin) {
    return "Assets/Textures/Texture/" + skin.prefix + "_dec_03";
}
std::string SkinBorderKey(const Skin& skin) {
    return "Assets/Textures/Texture/SelectDifficulty/" + skin.prefix + "_SelectDifficultyBorder";
}

std::optional<float> WandIconScale(int eventThemeId) {
    switch (eventThemeId) {
        case 10003:
            return 0.45f;
        case 10002:
            return 0.38f;
        case 10001:
            return 0.35f;
        default:
            return std::nullopt;
    }
}

}  // namespace tessavel::difficulty
