#pragma once
// A 3 x 3 grid board with some pieces loose and the others in the code-built tray under it, on
// the drag fixture's screen (1080 x 1920: phone cells of 250). The tray shows the tray pieces in
// cell order (row by row from the bottom left), named A, B, C ... in that order; analytics and
// toasts are recorded.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "gamedata/seams/AppServices.h"
#include "board/drag/DragFixture.h"
#include "board/tray/PieceBox.h"
#include "board/tray/PieceBoxContent.h"
#include "board/tray/PieceBoxTemplates.h"
#include "board/tray/PieceInBoxCell.h"
#include "gamedata/game/GameDataServices.h"

namespace tessavel::testing {

struct RecordedTips final : ITips {
    std::vector<int> shown;
    void ShowTip(int key, TipShowTime) override { shown.push_back(key); }
    void ShowNetworkTip(float, float) override {}
};

class TrayFixture : public DragFixture {
protected:
    void SetUp() override {
        DragFixture::SetUp();
        RegisterPieceBoxTemplates(engine::AssetStore::Instance());
        AppServices::Instance().SetAnalytics(&analytics);
        GameDataServices::Instance().SetTips(&tips);
    }
    void TearDown() override {
        AppServices::Instance().ResetForTests();
        GameDataServices::Instance().SetTips(nullptr);
        DragFixture::TearDown();
    }

    // `loose` cells lie on the board at those positions; every other cell is in the tray.
    PieceBox* BuildTray(const std::vector<std::pair<engine::Vector2, PieceSpec>>& loose = {},
                        LevelDifficultyType difficulty = kThree) {
        LevelGameData* level = BuildBoard(difficulty, loose);
        if (!level) return nullptr;
        auto& all = *level->AllInBoxPieceData;
        std::sort(all.begin(), all.end(), [](const PieceMaskData& a, const PieceMaskData& b) {
            return a.Pos.y != b.Pos.y ? a.Pos.y < b.Pos.y : a.Pos.x < b.Pos.x;
        });
        auto* host = engine::GameObject::CreateWith<engine::RectTransform>("TrayHost", canvas);
        auto* rect = static_cast<engine::RectTransform*>(host->transform());
        rect->SetAnchorMin({0.5f, 0});
        rect->SetAnchorMax({0.5f, 0});
        rect->SetPivot({0.5f, 0});
        rect->SetSizeDelta({1024, 400});
        box = BuildPieceBox(host->transform());
        level->SetPieceAreaType(PieceAreaType::All, true, false, false);
        frames_.Step();
        names.clear();
        for (size_t i = 0; i < level->CurrInBoxPieceData->size(); ++i)
            names[Key((*level->CurrInBoxPieceData)[i].Pos)] = char('A' + i);
        return box;
    }

    LevelGameData* level() const { return CurrentLevelGameData(); }

    static PieceSpec Loose(engine::Vector2 position, bool right = false, bool left = false) {
        PieceSpec spec;
        spec.position = position;
        spec.right = right;
        spec.left = left;
        return spec;
    }
    static PieceSpec InState(PieceStateID state, engine::Vector2 position = {}) {
        PieceSpec spec;
        spec.state = int(state);
        spec.position = position;
        return spec;
    }

    // The tray list as letters ('?' for a cell that was not in the tray at the start).
    std::string Order() const {
        std::string out;
        for (const PieceMaskData& t : *level()->CurrInBoxPieceData) {
            auto it = names.find(Key(t.Pos));
            out += it == names.end() ? '?' : it->second;
        }
        return out;
    }
    std::string AllOrder() const {
        std::string out;
        for (const PieceMaskData& t : *level()->AllInBoxPieceData) {
            auto it = names.find(Key(t.Pos));
            out += it == names.end() ? '?' : it->second;
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    char NameOf(engine::Vector2 cell) const {
        auto it = names.find(Key(cell));
        return it == names.end() ? '?' : it->second;
    }
    // What each of the first `count` data indices shows: '-' no cell on screen, 'h' a hidden
    // piece, 'L' / 'R' a picture sliding in from the right / left, 'o' at rest.
    std::string Cells(int count) const {
        std::string out;
        for (int i = 0; i < count; ++i) {
            PieceInBoxCell* c = box->VisibleCell(i);
            if (!c) {
                out += '-';
                continue;
            }
            const float x = c->mIconRoot->anchoredPosition().x;
            if (!c->pieceShown())
                out += 'h';
            else if (x > 1)
                out += 'L';
            else if (x < -1)
                out += 'R';
            else
                out += 'o';
        }
        return out;
    }
    // Data index i's cell centre in the tray content's space.
    float SlotX(float slots) const { return box->pieceSize * slots; }

    PieceBox* box = nullptr;
    std::map<int, char> names;
    static int Key(engine::Vector2 cell) { return int(cell.y) * 100 + int(cell.x); }
    KeptAnalytics analytics;
    RecordedTips tips;
};

}  // namespace tessavel::testing
