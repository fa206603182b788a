// What the tray does alike on both piece kinds, run for the grid tray and the shaped one: a piece
// pulled out of a cell keeps its slot, gives it up above the band, gets one again over the tray and
// is taken back into it; a piece taken back without a slot is listed once; the slot is given up or
// forgotten once. Each step is checked on both tray lists, the cells and the reservation. The
// finger's pull-out is held by the drag gesture on the tray's own kind until the finger lifts. The
// drop test widens the band by half the kind's height; the hint takes the first tray entry home,
// or with an empty tray a loose board piece, never the one under the finger. A pulled-out piece
// shows at the kind's fit of its cell and flies back from its own scale; the long press's click
// particle; the magnet's two rightmost entries taken home; the cells at the kind's width; the
// forced put where the kind puts it; the clear of an empty tray, a frame piece first; the cell a
// press finds after the padding, and its cancel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/const/AppConst.h"
#include "board/core/DragGesture.h"
#include "board/tray/PieceBoxForRound.h"
#include "board/tray/PieceBoxShared.h"
#include "board/tray/PieceInBoxCell.h"
#include "board/tray/PieceInBoxCellForRound.h"
#include "board/tray/TrayFixture.h"
#include "board/tray/TrayKindSteps.h"
#include "board/tray/TrayTouch.h"
#include "engine/assets/Texture2D.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/EventName.h"

namespace tessavel {
namespace {

using engine::Vector2;

struct GridTrayKind {
    using Kind = GridTray;
    using Other = PieceForRound;
    using Box = PieceBox;
    using Mask = PieceMaskData;
    using Cell = PieceInBoxCell;
    static constexpr bool kShaped = false;
    // Each cell's width in the shown list, and the width asked past its last entry.
    static constexpr float kCellWidth = 250, kWidthPastTheEnd = 250;
    // A finger let go on the tray cancels a long press whether one began or not.
    static constexpr bool kCancelsWithoutAPress = true;
    static std::vector<Mask>& Curr(LevelGameData& lv) { return *lv.CurrInBoxPieceData; }
    static std::vector<Mask>& All(LevelGameData& lv) { return *lv.AllInBoxPieceData; }
    // The hinted piece of this kind and of the other.
    static bool PutOther(const LevelGameData& lv) { return bool(lv.PutPieceForRound); }
    static const Piece* Put(const LevelGameData& lv) { return lv.PutPiece.get(); }
    // A piece drawn as large as a cell's picture: the tray's one scale for every piece.
    static float Fit(const Box& box, const LevelGameData&, const Piece&, const Cell&) { return box.TrayScale(); }
};

struct ShapedTrayKind {
    using Kind = ShapedTray;
    using Other = Piece;
    using Box = PieceBoxForRound;
    using Mask = PieceMaskDataForRound;
    using Cell = PieceInBoxCellForRound;
    static constexpr bool kShaped = true;
    static constexpr float kCellWidth = 230, kWidthPastTheEnd = 0;
    static constexpr bool kCancelsWithoutAPress = false;
    static std::vector<Mask>& Curr(LevelGameData& lv) { return *lv.CurrInBoxPieceDataForRound; }
    static std::vector<Mask>& All(LevelGameData& lv) { return *lv.AllInBoxPieceDataForRound; }
    static bool PutOther(const LevelGameData& lv) { return bool(lv.PutPiece); }
    static const PieceForRound* Put(const LevelGameData& lv) { return lv.PutPieceForRound.get(); }
    // The piece's own template fitted to the cell's picture height, over its own rectangle.
    static float Fit(const Box&, const LevelGameData& lv, const PieceForRound& p, const Cell& cell) {
        const Vector2 T = p.GetTemplateSize(), R = p.GetRectTransSize();
        const float boardScale = lv.ScaleTarget ? lv.ScaleTarget->localScale().x : 1.0f;
        return T.x * (cell.GetRectSize().y / T.y) / R.x / boardScale;
    }
};

template <class K>
class TrayBoxKindsTest : public testing::TrayFixture {
protected:
    using Box = typename K::Box;
    using Mask = typename K::Mask;

    bool CountsGridJoinTests() const override { return !K::kShaped; }

    void SetUp() override {
        TrayFixture::SetUp();
        engine::Texture2D::RegisterAssetLoader(engine::AssetStore::Instance());
    }
    void TearDown() override {
        gdm().QualityType = QualityType::Low;
        AppConst::CueBorderFirst = false;
        TrayFixture::TearDown();
    }

    // The grid's 3 x 3 board with every piece in the tray, or the shipped 28-piece shaped board with
    // its frame placed and the rest in the tray. With `allLoose` every piece lies loose on the board
    // instead, the tray empty.
    Box* Build(bool allLoose = false) {
        if constexpr (!K::kShaped) {
            std::vector<std::pair<Vector2, testing::PieceSpec>> loose;
            if (allLoose)
                for (int y = 0; y < 3; ++y)
                    for (int x = 0; x < 3; ++x) loose.push_back({{float(x), float(y)}, Loose({200, -200})});
            if (onBoard_) loose.push_back({{2, 2}, Loose({200, -200})});
            box_ = BuildTray(loose);
        } else {
            if (host_) engine::DestroyImmediate(host_.get());
            auto record = NewRecord(GameMode::Round);
            if (allLoose) {
                const auto table = RoundTemplates(0);
                for (auto& [cell, t] : *table)
                    (*record->PieceDataMap)[cell] = testing::PieceSpec{.position = t.Pos + Vector2(7, 0)}.Make();
            }
            LevelGameData* level = Build(LevelDifficultyType::Six, std::move(record), 7,
                                         std::make_unique<engine::Texture2D>(1024, 1024));
            if (!level) return nullptr;
            auto* host = engine::GameObject::CreateWith<engine::RectTransform>("TrayHost", canvas);
            host_ = host;
            auto* rect = static_cast<engine::RectTransform*>(host->transform());
            rect->SetAnchorMin({0.5f, 0});
            rect->SetAnchorMax({0.5f, 0});
            rect->SetPivot({0.5f, 0});
            rect->SetSizeDelta({1024, 400});
            box_ = BuildPieceBoxForRound(host->transform());
            level->SetPieceAreaType(PieceAreaType::All, true, false, false);
            frames_.Step();
        }
        return box_;
    }
    using TrayFixture::Build;

    std::vector<Mask>& curr() const { return K::Curr(*level()); }
    std::vector<Mask>& all() const { return K::All(*level()); }
    int IndexOf(const Mask& t) const {
        auto it = std::find(curr().begin(), curr().end(), t);
        return it == curr().end() ? -1 : int(it - curr().begin());
    }
    int AllCount(const Mask& t) const { return int(std::count(all().begin(), all().end(), t)); }
    // x in the tray content's space half a cell into slot `slot`.
    float SlotX(int slot) const { return (float(slot) + 0.5f) * box_->CellWidth(0); }

    // A piece on the board, not in the tray: a placed shaped frame piece; on the grid, with
    // `onBoard_` set before Build, cell (2, 2) lying loose.
    typename K::Kind::PieceType* BoardPiece() const {
        for (auto& [key, ref] : *TraySteps<typename K::Kind>::Table(*level()))
            if (auto* p = ref.get(); p && (!K::kShaped || p->TemplateData.IsBorder())) return p;
        return nullptr;
    }

    Box* box_ = nullptr;
    engine::Ref<engine::GameObject> host_;
    bool onBoard_ = false;
};

using TrayKinds = ::testing::Types<GridTrayKind, ShapedTrayKind>;
TYPED_TEST_SUITE(TrayBoxKindsTest, TrayKinds);

// One pulled-out piece through a drag: each step and what the tray then holds.
TYPED_TEST(TrayBoxKindsTest, APulledOutPieceKeepsGivesUpRegainsAndFillsItsSlot) {
    auto* box = this->Build();
    ASSERT_TRUE(box);
    const int n = int(this->curr().size());
    ASSERT_GE(n, 3);
    const auto t = traytools::CopyTemplate(this->curr()[1]);

    auto* piece = PullOutOfTray<typename TypeParam::Kind>(1);
    ASSERT_TRUE(piece);
    DragGesture::Current().PreDragX = 0;
    DragGesture::Current().PreDragIndex = 0;
    this->fired.clear();
    struct Step {
        const char* name;
        std::function<void()> act;
        bool reserved;
        int index;  // of the template in the shown list, −1 when not listed
        int allCount;
        bool cellHidden;  // the cell of that index shows no piece
    };
    const std::vector<Step> steps = {
        {"pulled out: its cell stays, empty", [] {}, true, 1, 1, true},
        {"above the band: the slot goes", [&] { box->CloseGap(); }, false, -1, 0, false},
        {"over the tray at the left end: a slot there",
         [&] {
             box->OpenGap(typename TypeParam::Kind::DragIn{this->SlotX(0), traytools::CopyTemplate(t)});
         },
         true, 0, 1, true},
        {"over the tray again in the same slot: nothing moves",
         [&] {
             box->OpenGap(typename TypeParam::Kind::DragIn{this->SlotX(0), traytools::CopyTemplate(t)});
         },
         true, 0, 1, true},
        {"dropped on the tray: back in its slot", [&] { box->TakeBack(*piece); }, false, 0, 1, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        EXPECT_EQ(box->hasReservation(), s.reserved);
        EXPECT_EQ(this->IndexOf(t), s.index);
        EXPECT_EQ(this->AllCount(t), s.allCount);
        EXPECT_EQ(int(this->curr().size()), s.index >= 0 ? n : n - 1);
        if (s.index >= 0) {
            auto* cell = box->VisibleCell(s.index);
            ASSERT_TRUE(cell) << "the slot's cell is on screen";
            EXPECT_EQ(cell->pieceShown(), !s.cellHidden);
        }
    }
    EXPECT_EQ(this->Fired(EventName::HideShadow), 1) << "the shadow goes once the piece is back";
    EXPECT_EQ(box->dragInIndex(), -1);
}

// The drag's other answers: the slot given up when the piece stays on the board over the tray,
// an entry forgotten when the piece was put while listed, and a piece dropped on the tray without
// a slot listed once where it was dropped.
TYPED_TEST(TrayBoxKindsTest, ASlotIsGivenUpOrForgottenOnceAndAForcedPutIsListedOnce) {
    struct Case {
        const char* name;
        const char* call;
        int index;              // of the template afterwards, −1 when not listed
        bool keepsReservation;  // the drag's slot stays reserved (the repair after release frees it)
    } cases[] = {
        {"stays on the board over the tray", "GiveUpSlot", -1, false},
        {"put on the board while listed", "ForgetEntry", -1, true},
        {"dropped on the tray after its slot went", "TakeBack", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* box = this->Build();
        ASSERT_TRUE(box);
        const int n = int(this->curr().size());
        const auto t = traytools::CopyTemplate(this->curr()[1]);
        auto* piece = PullOutOfTray<typename TypeParam::Kind>(1);
        ASSERT_TRUE(piece);
        const std::string call = c.call;
        if (call == "GiveUpSlot") {
            box->GiveUpSlot(*piece);
            box->GiveUpSlot(*piece);
        } else if (call == "ForgetEntry") {
            box->ForgetEntry(*piece);
            box->ForgetEntry(*piece);
        } else {
            box->CloseGap();
            // Dropped at the tray's left edge, inside its first cell.
            piece->transform()->SetPosition(
                box->scroller->scrollRect()->content()->TransformPoint({this->SlotX(0), 0, 0}));
            box->TakeBack(*piece);
        }
        EXPECT_EQ(box->hasReservation(), c.keepsReservation);
        EXPECT_EQ(box->dragInIndex(), -1);
        EXPECT_EQ(this->IndexOf(t), c.index);
        EXPECT_EQ(this->AllCount(t), c.index >= 0 ? 1 : 0);
        EXPECT_EQ(int(this->curr().size()), c.index >= 0 ? n : n - 1);
        this->Leave();
        this->frames_.Step();
    }
}

// A piece is pulled out of a cell shown on screen only, and only while no other is out.
TYPED_TEST(TrayBoxKindsTest, APullOutNeedsACellOnScreenAndNoOtherPieceOut) {
    using Kind = typename TypeParam::Kind;
    auto* box = this->Build();
    ASSERT_TRUE(box);
    const int n = int(this->curr().size());
    int offScreen = -1;
    for (int i = 0; i < n && offScreen < 0; ++i)
        if (!box->VisibleCell(i)) offScreen = i;
    ASSERT_GE(offScreen, 1) << "the tray lists more than it shows";
    EXPECT_EQ(PullOutOfTray<Kind>(-1), nullptr);
    EXPECT_EQ(PullOutOfTray<Kind>(n), nullptr) << "past the list";
    EXPECT_EQ(PullOutOfTray<Kind>(offScreen), nullptr) << "index " << offScreen << " is off screen";
    EXPECT_NE(PullOutOfTray<Kind>(0), nullptr);
    EXPECT_EQ(PullOutOfTray<Kind>(offScreen - 1), nullptr) << "one piece out at a time";
}

// The finger on a cell: the pulled piece and its cell are held by the gesture on the tray's own
// kind (never the other's) while the finger is down, kept to its cell's x inside the band, and let
// go with the finger.
TYPED_TEST(TrayBoxKindsTest, TheGestureHoldsThePulledPieceOnItsKindUntilTheFingerLifts) {
    using PieceType = typename TypeParam::Kind::PieceType;
    auto* box = this->Build();
    ASSERT_TRUE(box);
    const size_t inTray = this->curr().size();
    const DragGesture& gesture = DragGesture::Current();
    const KindGesture<PieceType>& held = gesture.Of<PieceType>();
    const KindGesture<typename TypeParam::Other>& other = gesture.Of<typename TypeParam::Other>();
    const Vector2 at = this->ScreenOf(box->VisibleCell(1)->transform());
    this->Finger(at, true);
    this->Finger(at + Vector2(0, 60), true);
    this->frames_.StepSeconds(0.25f);
    ASSERT_TRUE(held.Dragged) << "60 units up pulls the piece out";
    EXPECT_EQ(held.DraggedIndex, 1);
    EXPECT_TRUE(held.LockX) << "still inside the band";
    EXPECT_TRUE(held.AllIn);
    EXPECT_TRUE(gesture.CheckCenter) << "a drag from the tray tests the band at the piece's centre";
    EXPECT_FALSE(other.Dragged || other.LockX || other.AllIn) << "the other kind holds nothing";
    this->Finger(at + Vector2(0, 60), false);
    this->frames_.StepSeconds(1.0f);
    EXPECT_FALSE(held.Dragged);
    EXPECT_EQ(held.DraggedIndex, -1);
    EXPECT_FALSE(held.LockX);
    EXPECT_FALSE(held.AllIn);
    EXPECT_EQ(this->curr().size(), inTray) << "let go over its cell: back in the tray";
}

// Whether a dragged piece is over the tray is told by the point it is held by, the tray band's
// top widened by half the kind's height: a grid cell's, a shaped piece's own rectangle. Asking
// changes nothing.
TYPED_TEST(TrayBoxKindsTest, TheDropTestAddsHalfTheKindsHeight) {
    auto* box = this->Build();
    ASSERT_TRUE(box);
    auto* p = PullOutOfTray<typename TypeParam::Kind>(0);
    ASSERT_TRUE(p && p->RectParent);
    LevelGameData* lv = this->level();
    ASSERT_NE(p->RectParent.get(), lv->ScaleRoot.get()) << "lifted into the drag layer";
    const float boardScale = lv->ScaleTarget ? lv->ScaleTarget->localScale().x : 1.0f;
    const float cellHalf = lv->PieceSize.y * 0.5f * boardScale;
    float half = cellHalf;
    if constexpr (TypeParam::kShaped) {
        half = p->GetRectTransSize().y * 0.5f * boardScale;
        ASSERT_GT(std::abs(half - cellHalf), 4.0f) << "the fixture tells the two apart";
    }
    const float limit = box->rectBox->rect().height * 0.5f + half;
    struct Case {
        float y;
        bool inBox;
    } cases[] = {{limit - 2, true}, {limit + 2, false}};
    DragGesture::Current().CheckCenter = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        p->LevelData->PieceState = int(PieceStateID::Drag);
        p->RectParent->SetPosition(box->rectBox->TransformPoint({0, c.y, 0}));
        EXPECT_EQ(box->IsOverTray(*p), c.inBox);
        EXPECT_EQ(p->LevelData->PieceState, int(PieceStateID::Drag)) << "the question changes nothing";
    }
}

// A free hint takes the first tray entry off both lists and sends its piece home, keyed by the
// kind's key; only the kind's own hinted piece is set.
TYPED_TEST(TrayBoxKindsTest, TheHintTakesTheFirstTrayEntryAndSetsOnlyItsKindsHintedPiece) {
    ASSERT_TRUE(this->Build());
    LevelGameData* lv = this->level();
    const auto t = traytools::CopyTemplate(this->curr().front());
    const Vector2 key = TraySteps<typename TypeParam::Kind>::KeyOf(t);
    const size_t before = this->curr().size();
    EventManager::Instance().FireValueEvent(EventName::HintPiece, HintData{});
    EXPECT_EQ(this->IndexOf(t), -1);
    EXPECT_EQ(this->curr().size(), before - 1);
    EXPECT_EQ(this->AllCount(t), 0);
    auto* found = TraySteps<typename TypeParam::Kind>::Table(*lv)->find(key);
    ASSERT_TRUE(found && found->get());
    EXPECT_EQ(TypeParam::Put(*lv), found->get());
    EXPECT_EQ(lv->CurrPiecePos, key);
    EXPECT_FALSE(TypeParam::PutOther(*lv));
    // The grid's hinted piece is also the put-back border piece; the shaped hint puts none back.
    if constexpr (TypeParam::kShaped) {
        EXPECT_FALSE(lv->PutBackBorderPiece);
    } else {
        EXPECT_EQ(lv->PutBackBorderPiece.get(), found->get());
    }
    this->frames_.StepSeconds(3.0f);
    EXPECT_EQ(found->get()->LevelData->PieceState, int(PieceStateID::Complete)) << "it flew home";
}


// The board piece an empty-tray hint takes, on a board of either kind with every piece on it: the
// first loose one in table order, a frame piece first when the board asks for it, never one under
// the finger nor one home; none when nothing is loose. Each case is checked on the pick itself and
// on the hint it makes. (Mended: an empty-tray hint once could take the piece under the player's
// finger.)
TYPED_TEST(TrayBoxKindsTest, AnEmptyTrayHintNeverTakesThePieceUnderTheFinger) {
    using PieceType = typename TypeParam::Kind::PieceType;
    using Pieces = std::vector<PieceType*>;
    const int kDrag = int(PieceStateID::Drag), kComplete = int(PieceStateID::Complete);
    auto isFrame = [](const PieceType* p) { return p->TemplateData.IsBorder(); };
    struct Case {
        const char* name;
        bool borderFirst;
        // Sets the states of the pieces, every one loose before; returns the piece expected (null
        // for none).
        std::function<PieceType*(const Pieces&)> arrange;
    } cases[] = {
        {"the first piece under the finger", false,
         [](const Pieces& all) {
             all[0]->LevelData->PieceState = kDrag;
             return all[1];
         }},
        {"the first piece home", false,
         [](const Pieces& all) {
             all[0]->LevelData->PieceState = kComplete;
             return all[1];
         }},
        {"frame first, the one loose frame piece under the finger", true,
         [&](const Pieces& all) {
             PieceType* expected = nullptr;
             bool dragged = false;
             for (PieceType* p : all) {
                 if (isFrame(p))
                     p->LevelData->PieceState = dragged ? kComplete : kDrag, dragged = true;
                 else if (!expected)
                     expected = p;
             }
             return expected;
         }},
        {"nothing loose", false,
         [](const Pieces& all) {
             for (PieceType* p : all) p->LevelData->PieceState = p == all[0] ? kDrag : kComplete;
             return static_cast<PieceType*>(nullptr);
         }},
        // The first candidate under the finger, the next loose, the rest home; the shaped frame
        // is no candidate, home as the board starts.
        {"the first candidate under the finger, the rest home", false,
         [&](const Pieces& all) {
             Pieces inner;
             for (PieceType* p : all)
                 if ((!TypeParam::kShaped || !isFrame(p)) && inner.size() < 2)
                     inner.push_back(p);
                 else
                     p->LevelData->PieceState = kComplete;
             if (inner.size() < 2) return static_cast<PieceType*>(nullptr);
             inner[0]->LevelData->PieceState = kDrag;
             return inner[1];
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(this->Build(/*allLoose=*/true));
        ASSERT_TRUE(this->curr().empty());
        LevelGameData* lv = this->level();
        const auto& table = *TraySteps<typename TypeParam::Kind>::Table(*lv);
        Pieces all;
        for (auto& [key, ref] : table)
            if (PieceType* p = ref.get()) all.push_back(p);
        ASSERT_GE(all.size(), 2u);
        // The builder lays the shaped frame home; here every piece starts loose.
        for (PieceType* p : all) p->LevelData->PieceState = int(PieceStateID::Normal);
        PieceType* expected = c.arrange(all);
        Pieces dragged;
        for (PieceType* p : all)
            if (p->LevelData->PieceState == kDrag) dragged.push_back(p);
        EXPECT_EQ(traytools::PickBoardPieceForHint<PieceType>(table, c.borderFirst), expected);

        AppConst::CueBorderFirst = c.borderFirst;
        lv->CurrPiecePos = {-1, -1};
        EventManager::Instance().FireValueEvent(EventName::HintPiece, HintData{});
        AppConst::CueBorderFirst = false;
        EXPECT_EQ(TypeParam::Put(*lv), expected);
        EXPECT_EQ(lv->CurrPiecePos, expected ? expected->Key() : Vector2(-1, -1));
        EXPECT_FALSE(TypeParam::PutOther(*lv));
        for (PieceType* p : dragged) EXPECT_EQ(p->LevelData->PieceState, kDrag) << "left to the finger";
        this->Leave();
        this->frames_.Step();
    }
}

// A piece pulled out of a cell is held by the gesture and keyed on the board by the kind's key,
// its slot held empty, shown at the kind's fit of the cell's picture × 1.2; a second pull-out
// gives nothing. Dropped back, it flies into its slot from its own scale relative to that fit and
// goes back to the pool.
TYPED_TEST(TrayBoxKindsTest, APulledOutPieceShowsAtItsCellsFitAndFliesBackFromItsOwnScale) {
    using Kind = typename TypeParam::Kind;
    auto* box = this->Build();
    ASSERT_TRUE(box);
    LevelGameData* lv = this->level();
    auto* cell = box->VisibleCell(1);
    ASSERT_TRUE(cell);
    const auto t = traytools::CopyTemplate(this->curr()[1]);
    auto* p = PullOutOfTray<Kind>(1);
    ASSERT_TRUE(p);
    EXPECT_EQ(DragGesture::Current().Of<typename Kind::PieceType>().Dragged.get(), p);
    auto* table = TraySteps<Kind>::Table(*lv);
    auto* found = table->find(TraySteps<Kind>::KeyOf(t));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->get(), p) << "keyed by the kind's key";
    EXPECT_FALSE(cell->pieceShown()) << "its slot is held empty";
    const float fit = TypeParam::Fit(*box, *lv, *p, *cell);
    ASSERT_GT(fit, 0);
    EXPECT_NEAR(p->transform()->localScale().x, fit * 1.2f, 1e-3f);
    EXPECT_EQ(PullOutOfTray<Kind>(0), nullptr) << "one piece out at a time";

    const float own = fit * 1.5f;
    p->transform()->SetLocalScale({own, own, 1});
    const float pre = cell->mIconRoot->localScale().x;
    EXPECT_FLOAT_EQ(pre, cell->preRootScale());
    table->erase(p->Key());
    this->fired.clear();
    box->TakeBack(*p);
    EXPECT_EQ(this->IndexOf(t), 1);
    EXPECT_FALSE(box->hasReservation());
    ASSERT_TRUE(cell->pieceShown());
    EXPECT_NEAR(cell->mIconRoot->localScale().x, pre * own / fit, 1e-3f);
    EXPECT_FALSE(p->gameObject()->activeSelf()) << "back in the pool";
    EXPECT_EQ(this->Fired(EventName::HideShadow), 1);
    EXPECT_TRUE(lv->IsPlayAnim) << "the input lock of the drop";
    this->frames_.StepSeconds(0.3f);
    EXPECT_NEAR(cell->mIconRoot->localScale().x, pre, 1e-3f);
    EXPECT_NEAR(cell->mIconRoot->anchoredPosition().y, 0, 1e-2f);
}

// The long press's click particle in the tray: on High only, under the cell's picture and clipped
// by its mask, until the press is cancelled, the piece pulled out takes it over, 2 s pass or the
// cell is given another entry.
TYPED_TEST(TrayBoxKindsTest, ALongPressPlaysTheClickParticleOnHighUntilItEndsOrThePieceTakesIt) {
    using Kind = typename TypeParam::Kind;
    enum class End { Cancel, PullOut, Timeout, Reuse };
    struct Case {
        const char* name;
        QualityType tier;
        End end;
    } cases[] = {
        {"low, pulled out", QualityType::Low, End::PullOut},
        {"high, cancelled", QualityType::High, End::Cancel},
        {"high, pulled out", QualityType::High, End::PullOut},
        {"high, left alone", QualityType::High, End::Timeout},
        {"high, the cell reused", QualityType::High, End::Reuse},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        this->gdm().QualityType = c.tier;
        auto* box = this->Build();
        ASSERT_TRUE(box);
        auto* cell = box->VisibleCell(0);
        ASSERT_TRUE(cell);
        const bool high = c.tier == QualityType::High;
        EventManager::Instance().FireValueEvent(EventName::LongPressPiece, 0);
        ASSERT_EQ(cell->CheckCanPlayDiffuseAnim(), high);
        EXPECT_EQ(cell->_iconMask->enabled(), high);
        engine::Ref<engine::Transform> particle = cell->GetCurrentDiffuseAnim();
        if (high) {
            ASSERT_TRUE(particle);
            EXPECT_EQ(particle->parent(), cell->rectIcon.get());
        }
        switch (c.end) {
            case End::Cancel:
                EventManager::Instance().FireValueEvent(EventName::CancelLongPressPiece, 0);
                break;
            case End::PullOut: {
                auto* p = PullOutOfTray<Kind>(0);
                ASSERT_TRUE(p);
                EXPECT_EQ(p->_clickParticleTransform.get(), high ? particle.get() : nullptr)
                    << "handed over, or never there";
                break;
            }
            case End::Timeout:
                this->frames_.StepSeconds(1.9f);
                EXPECT_TRUE(cell->CheckCanPlayDiffuseAnim()) << "still playing before 2 s";
                this->frames_.StepSeconds(0.2f);
                break;
            case End::Reuse:
                TraySteps<Kind>::SetData(*cell, this->curr()[1], box->CellWidth(1), box->pieceSize);
                break;
        }
        EXPECT_FALSE(cell->CheckCanPlayDiffuseAnim());
        EXPECT_FALSE(cell->_iconMask->enabled());
        if (high && c.end != End::PullOut) {
            // Back in its pool: no longer under the cell.
            EXPECT_TRUE(!particle || particle->parent() != cell->rectIcon.get());
        }
        this->Leave();
        this->frames_.Step();
    }
}

// The magnet takes the two rightmost tray entries home, keyed by the kind's key; the others keep
// their places; the tray reloads once at the end, the last piece taken is the current one, the
// combo counts each and the buttons are freed. (The grid's tray holds five, the rest of its board
// loose far away; the two homes join and the first one's ripple crosses to the second.)
TYPED_TEST(TrayBoxKindsTest, TheMagnetPutsTheTwoRightmostPiecesHomeTheOthersKeepTheirPlaces) {
    using Kind = typename TypeParam::Kind;
    using PieceType = typename Kind::PieceType;
    using Mask = typename TypeParam::Mask;
    if constexpr (TypeParam::kShaped) {
        ASSERT_TRUE(this->Build());
    } else {
        std::vector<std::pair<Vector2, testing::PieceSpec>> loose;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x)
                if (y < 1 || (y == 1 && x == 0))
                    loose.push_back({{float(x), float(y)},
                                     this->Loose({-900.0f + 400.0f * float(x), -900.0f - 400.0f * float(y)})});
        this->box_ = this->BuildTray(loose);
        ASSERT_TRUE(this->box_);
        ASSERT_EQ(this->Order(), "ABCDE");
    }
    LevelGameData* lv = this->level();
    const size_t n = this->curr().size();
    ASSERT_GE(n, 3u);
    auto keys = [&] {
        std::vector<Vector2> out;
        for (const Mask& t : this->curr()) out.push_back(TraySteps<Kind>::KeyOf(t));
        return out;
    };
    std::vector<Vector2> kept = keys();
    kept.resize(n - 2);
    const Mask last = traytools::CopyTemplate(this->curr()[n - 1]);
    const Mask beforeLast = traytools::CopyTemplate(this->curr()[n - 2]);
    KeepGameData& keep = GameDataManager::Instance().KeepGameData;
    keep.LockButtonClick = true;
    const int combo = lv->LevelGameSaveData->TempComboCount;
    EventManager::Instance().FireNameEvent(EventName::MagnetHint);
    for (int i = 0; i < 300 && keep.LockButtonClick; ++i) this->frames_.Step(0.1f);
    ASSERT_FALSE(keep.LockButtonClick) << "the run ended";
    EXPECT_EQ(keys(), kept);
    EXPECT_EQ(this->all().size(), kept.size());
    for (const Mask& t : this->curr()) EXPECT_EQ(this->AllCount(t), 1) << "the others stay in both lists";
    EXPECT_EQ(this->AllCount(last), 0);
    EXPECT_EQ(this->AllCount(beforeLast), 0);
    EXPECT_EQ(this->box_->Data.size(), n - 2) << "reloaded at the end";
    std::vector<PieceType*> home;
    for (const Mask* t : {&beforeLast, &last}) {
        SCOPED_TRACE(::testing::Message() << TraySteps<Kind>::KeyOf(*t));
        auto* found = TraySteps<Kind>::Table(*lv)->find(TraySteps<Kind>::KeyOf(*t));
        ASSERT_TRUE(found && found->get());
        PieceType* p = found->get();
        home.push_back(p);
        EXPECT_EQ(p->LevelData->PieceState, int(PieceStateID::Complete));
        ASSERT_TRUE(p->RectParent);
        EXPECT_EQ(p->transform()->parent(), p->RectParent.get()) << "laid on the board layer";
        EXPECT_NEAR(p->transform()->localPosition().x, p->GetCompletePosition().x, 1e-3f);
        EXPECT_NEAR(p->transform()->localPosition().y, p->GetCompletePosition().y, 1e-3f);
    }
    EXPECT_EQ(lv->CurrPiecePos, TraySteps<Kind>::KeyOf(beforeLast)) << "the last piece the magnet took";
    EXPECT_EQ(lv->LevelGameSaveData->TempComboCount, combo + 2);
    if constexpr (!TypeParam::kShaped) {
        // E, taken first, rippled over D; D did not ripple again (its blink still starts at E,
        // not at its own origin).
        Piece* d = home[0];
        Piece* e = home[1];
        auto shown = [](Piece* p) { return p && p->_imgBlink && p->_imgBlink->gameObject()->activeSelf(); };
        ASSERT_EQ(e->JointPieces().size(), 2u);
        EXPECT_TRUE(shown(d) && shown(e));
        EXPECT_NEAR(e->_imgBlink->localPosition().x, 0.0f, 1e-3f);
        const engine::Vector3 fromE = d->transform()->InverseTransformPoint(e->transform()->position());
        EXPECT_GT(fromE.x, 1.0f);
        EXPECT_NEAR(d->_imgBlink->localPosition().x, fromE.x, 1e-2f);
    }
}

// The tray's cells stand one after another, each the kind's width (a grid cell the piece size, a
// shaped one the piece size less its inset), each showing its tray entry's picture: a grid cell's
// drawn at the tray's cell scale, a shaped piece's own texture fitted into 210 x 230 after its
// turn. Past the last entry a grid cell is still the piece size wide, a shaped one none.
TYPED_TEST(TrayBoxKindsTest, CellsStandOneAfterAnotherAtTheKindsWidthEachShowingItsEntry) {
    using Kind = typename TypeParam::Kind;
    auto* box = this->Build();
    ASSERT_TRUE(box);
    ASSERT_GE(this->curr().size(), 3u);
    if constexpr (TypeParam::kShaped) {
        for (const auto& t : this->curr()) EXPECT_FALSE(t.IsBorder()) << t.Id << ": frame pieces start placed";
    }
    EXPECT_EQ(box->pieceSize, 250.0f);
    auto* first = box->VisibleCell(0);
    ASSERT_TRUE(first);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto* cell = box->VisibleCell(i);
        ASSERT_TRUE(cell);
        EXPECT_EQ(TraySteps<Kind>::KeyOf(cell->data), TraySteps<Kind>::KeyOf(this->curr()[size_t(i)]));
        EXPECT_FLOAT_EQ(box->CellWidth(i), TypeParam::kCellWidth);
        EXPECT_NEAR(cell->transform()->localPosition().x - first->transform()->localPosition().x,
                    TypeParam::kCellWidth * float(i), 0.5f);
        EXPECT_TRUE(cell->pieceShown());
        if constexpr (TypeParam::kShaped) {
            // Fitted into 210 x 230 after its turn: one side touches, neither passes.
            const Vector2 shown = cell->GetRectSize();
            EXPECT_LE(shown.x, 210.01f);
            EXPECT_LE(shown.y, 230.01f);
            EXPECT_TRUE(std::abs(shown.x - 210) < 0.01f || std::abs(shown.y - 230) < 0.01f) << shown;
        } else {
            EXPECT_NEAR(cell->offsetRoot->localScale().x, box->pieceSize / PieceInBoxCell::kDesignSize, 1e-5f);
        }
    }
    EXPECT_FLOAT_EQ(box->CellWidth(int(this->curr().size())), TypeParam::kWidthPastTheEnd);
}

// A piece dropped on the tray with no slot kept for it (a forced put) is listed once, where the
// kind puts it: inside a cell, in that cell; outside every cell, appended on the grid, at the left
// end on the shaped tray. Its board object goes back to the pool and the repair is reported.
TYPED_TEST(TrayBoxKindsTest, AForcedPutLandsInItsCellElseWhereTheKindPutsIt) {
    constexpr int kAppended = -2;
    struct Case {
        const char* name;
        float cells;  // x in cells from the content's left, or from the tray's right end
        bool fromEnd;
        int grid, shaped;  // the index it lands at
    } cases[] = {
        {"inside the third cell", 2.5f, false, 2, 2},
        {"beyond the last cell", 0.5f, true, kAppended, 0},
        {"left of the first cell", -0.5f, false, kAppended, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        this->onBoard_ = true;
        auto* box = this->Build();
        ASSERT_TRUE(box);
        auto* p = this->BoardPiece();
        ASSERT_TRUE(p);
        const auto t = traytools::CopyTemplate(p->TemplateData);
        ASSERT_FALSE(box->hasReservation());
        ASSERT_EQ(this->IndexOf(t), -1);
        const int n = int(this->curr().size());
        const float w = TypeParam::kCellWidth;
        const float x = (c.fromEnd ? float(n) * w : 0) + c.cells * w;
        p->transform()->SetPosition(box->scrollPieceBox->content()->TransformPoint({x, 0, 0}));
        TraySteps<typename TypeParam::Kind>::Table(*this->level())->erase(p->Key());
        this->analytics.Clear();
        box->TakeBack(*p);
        const int want = TypeParam::kShaped ? c.shaped : c.grid;
        EXPECT_EQ(this->IndexOf(t), want == kAppended ? n : want);
        EXPECT_EQ(this->AllCount(t), 1);
        EXPECT_EQ(int(this->curr().size()), n + 1);
        EXPECT_FALSE(p->gameObject()->activeSelf()) << "back in the pool";
        const std::vector<std::string> sent = this->analytics.SentNames();
        EXPECT_EQ(std::count(sent.begin(), sent.end(), "PieceBoxRepairPiece"), 1);
        this->Leave();
        this->frames_.Step();
    }
}

// The clear on an empty tray: every loose single piece goes back, a frame piece ahead of the
// others (after the tray's frame run, empty here), the rest in table order; each leaves the board
// by the kind's key, its saved state InBox, and lands in the pool; the tray shows them after the
// reload. With nothing left to clear the toast shows and nothing changes.
TYPED_TEST(TrayBoxKindsTest, TheClearSendsEveryLooseSinglePieceBackAFramePieceAheadOfTheOthers) {
    using Kind = typename TypeParam::Kind;
    using PieceType = typename Kind::PieceType;
    auto* box = this->Build(/*allLoose=*/true);
    ASSERT_TRUE(box);
    ASSERT_TRUE(this->curr().empty());
    LevelGameData* lv = this->level();
    // The inner pieces loose; of the frame only the first one after an inner piece in table
    // order, the rest home.
    std::vector<Vector2> inner;
    PieceType* border = nullptr;
    for (auto& [key, ref] : *TraySteps<Kind>::Table(*lv)) {
        PieceType* p = ref.get();
        if (!p) continue;
        if (!p->TemplateData.IsBorder()) {
            p->LevelData->PieceState = int(PieceStateID::Normal);
            inner.push_back(p->Key());
        } else if (!border && !inner.empty()) {
            border = p;
            p->LevelData->PieceState = int(PieceStateID::Normal);
        } else {
            p->LevelData->PieceState = int(PieceStateID::Complete);
        }
    }
    ASSERT_TRUE(border && !inner.empty());
    const Vector2 borderKey = border->Key();
    EventManager::Instance().FireObjectEvent(EventName::ClearPiece, EventObject{});
    ASSERT_EQ(this->curr().size(), inner.size() + 1);
    EXPECT_EQ(TraySteps<Kind>::KeyOf(this->curr().front()), borderKey) << "the frame piece leads the tray";
    for (size_t i = 0; i < inner.size(); ++i) EXPECT_EQ(TraySteps<Kind>::KeyOf(this->curr()[i + 1]), inner[i]);
    EXPECT_EQ(this->all().size(), inner.size() + 1);
    EXPECT_FALSE(TraySteps<Kind>::Table(*lv)->contains(borderKey)) << "off the board by its key";
    EXPECT_EQ(lv->LevelGameSaveData->PieceDataMap->at(borderKey).PieceState, int(PieceStateID::InBox));
    EXPECT_TRUE(this->tips.shown.empty());
    this->frames_.StepSeconds(1.0f);
    EXPECT_FALSE(border->gameObject()->activeSelf()) << "landed and back in the pool";
    ASSERT_TRUE(box->VisibleCell(0));
    EXPECT_EQ(TraySteps<Kind>::KeyOf(box->VisibleCell(0)->data), borderKey) << "the tray shows it after the reload";
    EventManager::Instance().FireObjectEvent(EventName::ClearPiece, EventObject{});
    EXPECT_EQ(this->curr().size(), inner.size() + 1);
    EXPECT_EQ(this->tips.shown, std::vector<int>{TypeParam::Box::kNothingToClearToast});
}

// Mended: a hint still flying home when the level is left once landed afterwards and wrote the
// record of a level already gone. The pieces parked in the pool stop where they were.
TYPED_TEST(TrayBoxKindsTest, AHintFlightStopsWhenItsLevelIsLeft) {
    ASSERT_TRUE(this->Build());
    LevelGameData* lv = this->level();
    EventManager::Instance().FireValueEvent(EventName::HintPiece, HintData{});
    auto* p = const_cast<typename TypeParam::Kind::PieceType*>(TypeParam::Put(*lv));
    ASSERT_TRUE(p);
    this->frames_.Step();
    ASSERT_GT((p->transform()->localPosition() - p->GetCompletePosition()).magnitude(), 1.0f)
        << "still on its way home";
    this->Leave();
    const engine::Vector3 left = p->transform()->localPosition();
    this->frames_.StepSeconds(3.0f);
    EXPECT_EQ(p->transform()->localPosition(), left) << "its flight stopped with the level";
    EXPECT_FALSE(p->gameObject()->activeSelf()) << "parked in the pool";
}

// A press on the tray reports the cell under it as a long press and its release cancels it.
// The cell is found after the list's left padding: on the grid by whole piece-size cells counted
// toward zero (a press up to a cell left of the first one still takes it), on the shaped tray by
// the running sum of the widths (none inside the padding). A grid release always cancels, -1
// without a press; a shaped one cancels a press only.
TYPED_TEST(TrayBoxKindsTest, APressReportsTheCellUnderItAfterThePaddingAndItsReleaseCancelsIt) {
    constexpr float kPadding = 40;
    auto* box = this->Build();
    ASSERT_TRUE(box);
    box->scroller->padding.before = kPadding;
    box->ReloadData(false, 0, false);
    this->frames_.Step();
    std::vector<int> pressed, cancelled;
    auto onPress = EventManager::ValueHandler<int>::From([&](const int& i) { pressed.push_back(i); });
    auto onCancel = EventManager::ValueHandler<int>::From([&](const int& i) { cancelled.push_back(i); });
    EventManager::Instance().RegisterEvent(EventName::LongPressPiece, onPress);
    EventManager::Instance().RegisterEvent(EventName::CancelLongPressPiece, onCancel);
    // The tray's touch surface, told of the pointer as the event system tells it.
    auto* surface = box->gameObject()->template GetComponentInChildren<TrayTouch<typename TypeParam::Kind>>();
    ASSERT_TRUE(surface);
    engine::RectTransform* content = box->scrollPieceBox->content();
    const engine::Vector3 first = content->InverseTransformPoint(box->VisibleCell(0)->transform()->position());
    ASSERT_NEAR(first.x, kPadding + TypeParam::kCellWidth / 2, 0.5f)
        << "cells start after the padding at the content's left";
    const float n = float(this->curr().size());
    struct Case {
        const char* name;
        float x;  // content x; past the list when `fromEnd`, counted from its end
        bool fromEnd;
        int grid, shaped;  // the cell pressed, −1: none
    } cases[] = {
        {"a cell's width left of the padding's end", kPadding - 260, false, -1, -1},
        {"inside the left padding", kPadding - 10, false, 0, -1},
        {"in the first cell", kPadding + 10, false, 0, 0},
        {"at the end of a shaped first cell", kPadding + 230, false, 0, 0},
        {"past a shaped first cell, in a grid one", kPadding + 240, false, 0, 1},
        {"half way into the third cell", kPadding + 2.5f * TypeParam::kCellWidth, false, 2, 2},
        {"past the last entry", kPadding + 0.5f * TypeParam::kCellWidth, true, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pressed.clear();
        cancelled.clear();
        const float x = c.x + (c.fromEnd ? n * TypeParam::kCellWidth : 0);
        const Vector2 screen =
            engine::RectTransformUtility::WorldToScreenPoint(nullptr, content->TransformPoint({x, first.y, 0}));
        engine::Input::Device::SetMousePosition(screen);
        this->frames_.Step();
        engine::PointerEventData e;
        surface->OnPointerDown(e);
        surface->OnPointerUp(e);
        const int want = TypeParam::kShaped ? c.shaped : c.grid;
        EXPECT_EQ(pressed, want >= 0 ? std::vector<int>{want} : std::vector<int>{});
        if (want >= 0 || TypeParam::kCancelsWithoutAPress) {
            EXPECT_EQ(cancelled, std::vector<int>{want});
        } else {
            EXPECT_TRUE(cancelled.empty()) << "no cancel without a press";
        }
    }
    EventManager::Instance().UnRegisterEvent(EventName::LongPressPiece, onPress);
    EventManager::Instance().UnRegisterEvent(EventName::CancelLongPressPiece, onCancel);
}

}  // namespace
}  // namespace tessavel
