// The shaped-piece board builder on the composed game: new and continued boards with their border
// pieces placed home, the piece textures (the pixel rule at red 125 and 126, sides rounded up to
// multiples of 4, rows counted up), the mask folders, and each failure ending at home.
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "level/builders/BuilderFixture.h"
#include "framework/ui/UIManager.h"
#include "level/session/LevelSession.h"

namespace tessavel::testing {
namespace {

using engine::Color32;
using engine::Vector2;

using RoundBuilderTest = BuilderTest;

// Alpha counts as much as the colour here: a clear pixel that kept the picture's colour, (100,
// 150, 200, 0), must not pass for an added margin pixel, (0, 0, 0, 0).
bool RoundSameColor(Color32 a, Color32 b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

std::string RoundText(Color32 c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}

const LaunchLevel kShaped{.mode = GameMode::Round};

// The first template (in image-cell order) that is, or is not, on the border.
const PieceMaskDataForRound* FirstTemplate(const LevelGameData& level, bool border) {
    // Keeps the lowest y and, on equal y, the lowest x, so the choice doesn't depend on the map's
    // iteration order: of cells (300, 100) and (100, 200) the first wins. The result points into
    // the level's own map and is null when no template matches, so callers check it and copy what
    // they need later.
    const PieceMaskDataForRound* best = nullptr;
    for (auto& [key, t] : *level.LevelDifficultyMaskDataForRound) {
        if (t.IsBorder() != border) continue;
        if (!best || key.y < best->ImagePos.y || (key.y == best->ImagePos.y && key.x < best->ImagePos.x)) best = &t;
    }
    return best;
}

TEST_F(RoundBuilderTest, ANewBoardPlacesItsBorderPiecesHomeAndPutsTheOthersInTheTray) {
    // The picture is larger than 1252, so the width expected of GameTexture below can only come
    // from scaling.
    LevelGameData* level = MakeLevel(kShaped, Picture(1600, 1600));
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(RunBuilder(manager().EnterGameForRound(false)));
    const auto& templates = *level->LevelDifficultyMaskDataForRound;
    size_t borders = 0;
    for (auto& [key, t] : templates) {
        SCOPED_TRACE(t.Id);
        // The lookup has two levels: a null result means the table has no entry for the cell,
        // while a null inside the entry means no piece was made. A border cell must pass both
        // checks; any other cell must have no entry at all.
        const auto* piece = level->PieceTableForRound->find(key);
        if (t.IsBorder()) {
            ++borders;
            ASSERT_TRUE(piece && piece->get());
            EXPECT_EQ((*piece)->LevelData->PieceState, int(PieceStateID::Complete));
            EXPECT_EQ((*piece)->LevelData->Position.x, t.Pos.x);
            EXPECT_EQ((*piece)->LevelData->Position.y, t.Pos.y);
        } else {
            EXPECT_EQ(piece, nullptr);
        }
        const auto texture = level->PieceTextureMap->find(t.Id);
        ASSERT_NE(texture, level->PieceTextureMap->end());
        EXPECT_EQ(texture->second->name(), "GamePieceTexture_" + t.Id);
        EXPECT_EQ(texture->second->width() % 4, 0);
        EXPECT_EQ(texture->second->height() % 4, 0);
    }
    // Without at least one border template the branch above would never run and the test would
    // pass without checking any placed piece.
    ASSERT_GT(borders, 0u);
    // Every template ends in just one place. With 40 templates of which 10 are borders, the tray
    // holds 30 and a new board's MaxComboCount is also 30.
    EXPECT_EQ(level->AllInBoxPieceDataForRound->size(), templates.size() - borders);
    EXPECT_EQ(level->LevelGameSaveData->MaxComboCount, int(templates.size() - borders));
    EXPECT_EQ(level->GameTexture->width(), 1252) << "difficulty 0 is fitted to 1252";
    const std::vector<std::string> milestones = {
        "EnterGameForRound_LoadGameTextureOver", "EnterGameForRound_ScaleGameTextureOver",
        "EnterGameForRound_LoadMaskOver GeneratePiecesOver", "EnterGameForRound_ShowGame"};
    std::vector<std::string> sent;
    // rfind with start position 0 can match only at the beginning, so this is a prefix test.
    // Events of other names are dropped and the order of the rest is kept, so the comparison also
    // checks the sequence.
    for (const std::string& name : SentEvents())
        if (name.rfind("EnterGameForRound", 0) == 0) sent.push_back(name);
    EXPECT_EQ(sent, milestones);
    // The builder's share of the scale (8 on is the entry sequence's); shaped builds report no 6.
    std::vector<int> own;
    std::copy_if(progress.begin(), progress.end(), std::back_inserter(own), [](int p) { return p < 8; });
    EXPECT_EQ(own, (std::vector<int>{4, 5, 7}));
    EXPECT_TRUE(PanelOpens("GameForRoundUIPanel"));
    // The message is evaluated only when the expectation fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(RoundBuilderTest, AContinuedBoardPutsAMovedBorderPieceHomeAgainAndKeepsItsLoosePieces) {
    // The templates first, to name a border and an inner piece of the record.
    LevelGameData* probe = MakeLevel(kShaped, Picture(1252, 1252));
    ASSERT_NE(probe, nullptr);
    const PieceMaskDataForRound* border = FirstTemplate(*probe, true);
    const PieceMaskDataForRound* inner = FirstTemplate(*probe, false);
    ASSERT_TRUE(border && inner);
    // The piece tables are keyed by float vectors while ImagePos holds integers. The keys are
    // copied out here because border and inner point into the probe level, which is not read again
    // after the session is cleared.
    const Vector2 borderKey(float(border->ImagePos.x), float(border->ImagePos.y));
    const Vector2 innerKey(float(inner->ImagePos.x), float(inner->ImagePos.y));
    // This can be compared with the second build because both levels use the same settings and the
    // same picture size.
    const Vector2 borderHome = border->Pos;
    LevelSession::Instance().Clear();

    auto record = gdm().CreateNewLevelSaveData(900001, LevelDifficultyType::Six, false, LevelType::Others,
                                               GameMode::Round);
    ASSERT_TRUE(record && record->PieceDataMap);
    PieceGameData moved;
    moved.PieceState = int(PieceStateID::Normal);
    // Both the state and the position differ from a placed border piece, so the build has to
    // overwrite the two of them and not just mark the piece complete.
    moved.Position = {300, 300};
    (*record->PieceDataMap)[borderKey] = std::move(moved);
    PieceGameData loose;
    loose.PieceState = int(PieceStateID::Normal);
    loose.Position = {-40, 60};
    (*record->PieceDataMap)[innerKey] = std::move(loose);
    record->MaxComboCount = 3;
    // The record is handed over here; from now on the saved data is read through the level.
    LevelGameData* level = MakeLevel(kShaped, Picture(1252, 1252), std::move(record));
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(RunBuilder(manager().EnterGameForRound(false)));
    // at() throws for a missing key, where operator[] would quietly insert a default entry and
    // hide the loss.
    const PieceGameData& home = level->LevelGameSaveData->PieceDataMap->at(borderKey);
    EXPECT_EQ(home.PieceState, int(PieceStateID::Complete));
    EXPECT_EQ(home.Position.x, borderHome.x);
    EXPECT_EQ(home.Position.y, borderHome.y);
    const auto* piece = level->PieceTableForRound->find(innerKey);
    ASSERT_TRUE(piece && piece->get());
    EXPECT_EQ((*piece)->LevelData->PieceState, int(PieceStateID::Normal));
    EXPECT_EQ((*piece)->LevelData->Position.x, -40);
    // A new board counts its inner pieces here; a continued one must keep the recorded value.
    EXPECT_EQ(level->LevelGameSaveData->MaxComboCount, 3);
}

// An inner piece's mask of 97 x 130: the left half red 125 (clear, the picture's colour kept), the
// right half red 126 (the mask's alpha, the colour shifted by G - B); the texture is 100 x 132 with
// three clear columns on the right and two clear rows on top. A 100 x 132 mask fills its texture.
TEST_F(RoundBuilderTest, APieceTextureTakesRedAbove125AndRoundsItsSidesUpToMultiplesOf4) {
    LevelGameData* level = MakeLevel(kShaped, Picture(1252, 1252, {100, 150, 200, 255}));
    ASSERT_NE(level, nullptr);
    std::vector<const PieceMaskDataForRound*> inner;
    for (auto& [key, t] : *level->LevelDifficultyMaskDataForRound)
        if (!t.IsBorder()) inner.push_back(&t);
    ASSERT_GE(inner.size(), 2u);
    // The names are copied so that the lookups after the build don't depend on pointers into the
    // template map.
    const std::string oddId = inner[0]->Id, exactId = inner[1]->Id;
    FixtureMask odd(GameManager::MaskKeyForRound(oddId, 0));
    FixtureMask exact(GameManager::MaskKeyForRound(exactId, 0));
    ASSERT_TRUE(odd && exact);
    // Columns 0 to 47 are red 125 and columns 48 to 96 red 126, the two values on either side of
    // the threshold. Both halves have alpha 77, so a clear left half shows that red decides and
    // not the mask's alpha. The right half's shift is 30 - 0 = 30, which turns (100, 150, 200)
    // into (130, 180, 230).
    odd.Paint(97, 130, [](int x, int) { return x < 48 ? Color32(125, 0, 0, 77) : Color32(126, 30, 0, 77); });
    // Green equals blue, so the picture's colour is not shifted, and both sides are already
    // multiples of 4.
    exact.Paint(100, 132, [](int, int) { return Color32(255, 0, 0, 255); });
    ASSERT_TRUE(RunBuilder(manager().EnterGameForRound(false)));
    const engine::Texture2D& t = *level->PieceTextureMap->at(oddId);
    // 97 rounds up to 100 and 130 to 132, which leaves columns 97 to 99 and rows 130 and 131 as
    // margin.
    ASSERT_EQ(t.width(), 100);
    ASSERT_EQ(t.height(), 132);
    struct Case {
        const char* name;
        int x, y;
        Color32 expected;
    };
    // The points sit on both sides of each edge: column 96 is the last of the mask and 97 the
    // first added, row 129 the last of the mask and 130 the first added. Rows count up from the
    // bottom.
    const Case cases[] = {
        {"red 125: clear, the picture's colour", 10, 10, {100, 150, 200, 0}},
        {"red 126: the mask's alpha, shifted by G - B", 60, 10, {130, 180, 230, 77}},
        {"last mask column", 96, 129, {130, 180, 230, 77}},
        {"added columns on the right are clear", 97, 10, {0, 0, 0, 0}},
        {"added rows on top are clear", 60, 130, {0, 0, 0, 0}},
        {"the added corner is clear", 99, 131, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const Color32 got = PixelUp(t, c.x, c.y);
        EXPECT_TRUE(RoundSameColor(got, c.expected)) << c.name << ": " << RoundText(got);
    }
    const engine::Texture2D& full = *level->PieceTextureMap->at(exactId);
    EXPECT_EQ(full.width(), 100);
    EXPECT_EQ(full.height(), 132);
    // The same corner is clear in the padded texture above; here it belongs to the mask and must
    // be opaque.
    EXPECT_TRUE(RoundSameColor(PixelUp(full, 99, 131), {100, 150, 200, 255})) << "no clear margin";
}

// The window lies around the piece's image cell with rows counted up from the picture's bottom.
TEST_F(RoundBuilderTest, APieceCutsTheWindowAroundItsImageCellCountedFromTheBottom) {
    LevelGameData* level = MakeLevel(kShaped, CoordinatePicture(1252));
    ASSERT_NE(level, nullptr);
    const PieceMaskDataForRound* t = FirstTemplate(*level, false);
    ASSERT_NE(t, nullptr);
    const std::string id = t->Id;
    const engine::Vector2Int at = t->ImagePos;
    FixtureMask mask(GameManager::MaskKeyForRound(id, 0));
    ASSERT_TRUE(mask);
    const int w = mask.width(), h = mask.height();
    // The mask keeps its own size. Full red with equal green and blue copies each picture pixel
    // unchanged, so a texture pixel's colour tells which picture pixel it was cut from.
    mask.Paint([](int, int) { return Color32(255, 0, 0, 255); });
    ASSERT_TRUE(RunBuilder(manager().EnterGameForRound(false)));
    const engine::Texture2D& texture = *level->PieceTextureMap->at(id);
    // Integer division sets the window's start: a mask 97 wide begins 48 left of the cell and ends
    // 48 right of it, one 100 wide runs from 50 left to 49 right.
    const int x0 = at.x - w / 2, y0 = at.y - h / 2;
    // All four points lie inside the mask, so the margin added on the right and top for rounding
    // doesn't affect them.
    for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w / 2, h / 2}})
        EXPECT_TRUE(RoundSameColor(PixelUp(texture, x, y), Coordinate(x0 + x, y0 + y)))
            << "(" << x << ", " << y << "): " << RoundText(PixelUp(texture, x, y));
}

TEST_F(RoundBuilderTest, EachFailureOfAShapedBuildEndsAtHome) {
    struct Case {
        const char* name;
        // Runs between making the level and building it, so the builder meets the damage in its
        // input.
        std::function<void(LevelGameData&)> spoil;
        const char* logged;
    };
    // The cast only drops the const that FirstTemplate adds; the entry itself belongs to a mutable
    // level. It needs an inner template to exist, as the result is dereferenced unchecked.
    auto inner = [](LevelGameData& l) -> PieceMaskDataForRound& {
        return const_cast<PieceMaskDataForRound&>(*FirstTemplate(l, false));
    };
    // In the window case a cell of (2, 2) puts the start below zero: with a mask 97 wide, 2 - 48 =
    // -46.
    const std::vector<Case> cases = {
        {"a missing mask", [&](LevelGameData& l) { inner(l).Id = "ZS0_missing"; },
         "no mask MaskForRound/0/ZS0_missing"},
        {"a name the store refuses fails as a missing mask does", [&](LevelGameData& l) { inner(l).Id = "../A1x"; },
         "no mask MaskForRound/0/../A1x"},
        {"two pieces of one name",
         [&](LevelGameData& l) {
             // The border and inner templates are always different entries, so giving one the
             // other's name makes a real duplicate.
             const std::string id = FirstTemplate(l, true)->Id;
             inner(l).Id = id;
         },
         "two shaped pieces are named"},
        {"a window outside the picture", [&](LevelGameData& l) { inner(l).ImagePos = {2, 2}; },
         "lies outside the 1252 x 1252 picture"},
        {"no templates", [](LevelGameData& l) { l.LevelDifficultyMaskDataForRound->clear(); },
         "no shaped piece templates"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that a message left by the case before can't satisfy this
        // one's check.
        errors.clear();
        LevelGameData* level = MakeLevel(kShaped, Picture(1252, 1252));
        ASSERT_NE(level, nullptr);
        c.spoil(*level);
        // The run must still succeed as a routine when the build fails; the failure shows in the
        // log and in the level being left.
        ASSERT_TRUE(RunBuilder(manager().EnterGameForRound(false)));
        EXPECT_TRUE(LoggedError(c.logged)) << (errors.empty() ? "nothing logged" : errors.front());
        // Leaving for home goes on after the builder's routine has ended, so time is stepped
        // before the session and the panel are checked.
        StepSeconds(1.5f);
        EXPECT_EQ(CurrentLevelGameData(), nullptr) << "the level was left for home";
        EXPECT_EQ(UIManager::Instance().FindPanel("GameForRoundUIPanel"), nullptr);
    }
}

TEST(RoundMaskKeys, ThePieceNameAndTheDifficultyPickTheMaskFolder) {
    struct Case {
        const char* id;
        int difficulty;
        const char* key;
    };
    // In these rows names starting with A or D use Base at each difficulty listed, and B names use
    // 0 at difficulty 0 and Common1 at 1 and 2. The CS names use the difficulty's own number at 1
    // and 2; at 3 the folder is empty, which leaves two slashes in a row.
    const Case cases[] = {
        {"A2_07", 0, "MaskForRound/Base/A2_07"},   {"A2_07", 1, "MaskForRound/Base/A2_07"},
        {"A2_07", 2, "MaskForRound/Base/A2_07"},   {"D3x", 5, "MaskForRound/Base/D3x"},
        {"B4_01", 0, "MaskForRound/0/B4_01"},      {"B4_01", 1, "MaskForRound/Common1/B4_01"},
        {"B4_01", 2, "MaskForRound/Common1/B4_01"}, {"CS2_11", 2, "MaskForRound/2/CS2_11"},
        {"CS1_03", 1, "MaskForRound/1/CS1_03"},    {"CS1_03", 3, "MaskForRound//CS1_03"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameManager::MaskKeyForRound(c.id, c.difficulty), c.key) << c.id << " at " << c.difficulty;
}

}  // namespace
}  // namespace tessavel::testing
