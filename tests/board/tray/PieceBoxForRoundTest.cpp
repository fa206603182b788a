// The shaped tray's own, on the shipped 28-piece board, its frame pieces placed and the rest in
// the tray: the drag-over slot that keeps the drag's direction (the grid's slot follows x alone).
// What both kinds do alike (the cells' widths, the forced put, the clear, the press found by
// position, the drop test, the hint, the fly-back, the click particle, the magnet) runs in
// TrayBoxKindsTest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "board/core/DragGesture.h"
#include "board/drag/DragFixture.h"
#include "board/tray/PieceBoxForRound.h"
#include "board/tray/PieceBoxShared.h"
#include "board/tray/PieceBoxTemplates.h"
#include "board/tray/PieceInBoxCellForRound.h"
#include "board/tray/TrayMathForRound.h"
#include "board/tray/TrayTouch.h"
#include "engine/assets/Texture2D.h"
#include "framework/EventName.h"

namespace tessavel {
namespace {

using engine::Vector2;

class PieceBoxForRoundTest : public testing::DragFixture {
protected:
    bool CountsGridJoinTests() const override { return false; }
    void SetUp() override {
        DragFixture::SetUp();
        engine::Texture2D::RegisterAssetLoader(engine::AssetStore::Instance());
        RegisterPieceBoxTemplates(engine::AssetStore::Instance());
    }

    // A fresh record: the builder places the frame pieces and puts every other piece in the tray.
    PieceBoxForRound* BuildTray() {
        auto record = NewRecord(GameMode::Round);
        LevelGameData* level = Build(LevelDifficultyType::Six, std::move(record), 7,
                                     std::make_unique<engine::Texture2D>(1024, 1024));
        if (!level) return nullptr;
        if (host_) engine::DestroyImmediate(host_.get());
        auto* host = engine::GameObject::CreateWith<engine::RectTransform>("TrayHost", canvas);
        host_ = host;
        auto* rect = static_cast<engine::RectTransform*>(host->transform());
        rect->SetAnchorMin({0.5f, 0});
        rect->SetAnchorMax({0.5f, 0});
        rect->SetPivot({0.5f, 0});
        rect->SetSizeDelta({1024, 400});
        box = BuildPieceBoxForRound(host->transform());
        level->SetPieceAreaType(PieceAreaType::All, true, false, false);
        frames_.Step();
        return box;
    }
    LevelGameData* level() const { return CurrentLevelGameData(); }
    std::vector<PieceMaskDataForRound>& tray() const { return *level()->CurrInBoxPieceDataForRound; }
    int IndexOf(const std::string& id) const {
        for (int i = 0; i < int(tray().size()); ++i)
            if (tray()[size_t(i)].Id == id) return i;
        return -1;
    }
    int AllCount(const std::string& id) const {
        const auto& all = *level()->AllInBoxPieceDataForRound;
        return int(std::count_if(all.begin(), all.end(), [&](const auto& t) { return t.Id == id; }));
    }
    // A placed frame piece, not in the tray.
    PieceForRound* PlacedPiece(int skip = 0) const {
        for (auto& [key, ref] : *level()->PieceTableForRound)
            if (PieceForRound* p = ref.get(); p && p->TemplateData.IsBorder() && skip-- == 0) return p;
        return nullptr;
    }
    void DragIn(float x, const PieceMaskDataForRound& t) {
        box->OpenGap(PieceDragInDataForRound{x, traytools::CopyTemplate(t)});
    }

    PieceBoxForRound* box = nullptr;
    engine::Ref<engine::GameObject> host_;
};

// The slot of a drag over the tray, by x sequences in units of a cell (w) and of the tray's
// right end (E = n × w): the reserved template's index after each x (−1: not in the tray).
TEST_F(PieceBoxForRoundTest, TheDragOverSlotKeepsTheDragsDirection) {
    constexpr float w = 230;
    struct Step {
        float cells;  // x = cells × w, or E + cells × w when `fromEnd`
        bool fromEnd;
        int index;  // -2: the last index of the tray as it was before the drag
    };
    struct Case {
        const char* name;
        int pulledFrom;  // −1: a placed piece dragged over the tray
        std::vector<Step> steps;
    } cases[] = {
        {"right, wobbling back within a cell, then past the end",
         1,
         {{1.5f, false, 1}, {2.5f, false, 2}, {2.4f, false, 2}, {3.5f, false, 3}, {0.2f, true, 3}}},
        {"left, and right again within a cell",
         3,
         {{3.5f, false, 3}, {2.5f, false, 2}, {2.6f, false, 2}, {1.5f, false, 1}}},
        {"with a slot, left beyond the end goes to the left end until moving right",
         1,
         {{1.5f, false, 1}, {0.3f, true, 1}, {0.2f, true, 0}, {-0.5f, true, 0}, {-0.4f, true, -2}}},
        {"without a slot, beyond the end gives none until moving right",
         -1,
         {{0.3f, true, -1}, {0.2f, true, -1}, {-0.5f, true, -1}, {-0.4f, true, -2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Leave();
        ASSERT_TRUE(BuildTray());
        std::string id;
        PieceMaskDataForRound t;
        if (c.pulledFrom >= 0) {
            id = tray()[size_t(c.pulledFrom)].Id;
            ASSERT_TRUE(GameTools::CheckCreateDragPieceForRound(c.pulledFrom));
            ASSERT_TRUE(box->hasReservation());
            t = traytools::CopyTemplate(tray()[size_t(c.pulledFrom)]);
        } else {
            PieceForRound* placed = PlacedPiece();
            ASSERT_TRUE(placed);
            t = traytools::CopyTemplate(placed->TemplateData);
            id = t.Id;
        }
        // A drag from the tray starts the memory afresh, as the touch surface does.
        DragGesture::Current().PreDragX = 0;
        DragGesture::Current().PreDragIndex = 0;
        const float E = float(tray().size()) * w;
        for (const Step& s : c.steps) {
            const float x = s.fromEnd ? E + s.cells * w : s.cells * w;
            DragIn(x, t);
            const int want = s.index == -2 ? int(std::lround(E / w)) - 1 : s.index;
            EXPECT_EQ(IndexOf(id), want) << "x " << x;
            EXPECT_FLOAT_EQ(DragGesture::Current().PreDragX, x);
        }
        EXPECT_LE(AllCount(id), 1) << "listed once at most";
    }
}

}  // namespace
}  // namespace tessavel
