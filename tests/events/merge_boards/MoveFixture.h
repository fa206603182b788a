/*
 * Supplies a board panel whose overridden hooks write text into a list, and a function that
 * registers a builder for such a board with the asset store. When the builder runs, it makes the
 * root node, adds the panel to it, then lays out tiles, cells, buttons and overlays. A test opens
 * the board by its "Main/" name, acts on it, and reads `calls` for what was asked and in which
 * order.
 */
#pragma once
// A farm or egg board built like the shipped ones whose later layers' steps (generation, rewards,
// the cow, the egg's flights, tips and guides) only record that they were asked, so the taps and
// merges that call them can be checked; opened by name over the test's own record.
#include <functional>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "events/merge_boards/MergeBoardContent.h"
#include "events/merge_boards/egg/EasterMergeView.h"
#include "events/merge_boards/farm/NewMergeView.h"
#include "gamedata/records/ItemUtil.h"

namespace tessavel::testing {

// The strategy is what sets a farm board apart from an egg board; the recording is the same for
// both.
template <class Strategy>
class RecordingBoard final : public MergeBoardPanel {
public:
    RecordingBoard() : MergeBoardPanel(std::make_unique<Strategy>()) {}
    std::vector<std::string> calls;
    // Completion callbacks in the order the rewards were asked for. They are kept here and not
    // run, so a test calls one itself to play the end of the animation.
    std::vector<std::function<void()>> rewardDone;

    void BoxGenerateItem(MergeItemView*, int id) override { Log("BoxGenerateItem", id); }
    void ItemGenerateItem(MergeItemView*, int id) override { Log("ItemGenerateItem", id); }
    void UseSeed(engine::Vector3) override { Log("UseSeed"); }
    void FeedCow(engine::Vector3) override { Log("FeedCow"); }
    // Both ids end up in one entry: from 3 to 7 is logged as "ItemFlyTo 3 7".
    void ItemFlyTo(int from, int to) override { Log("ItemFlyTo " + std::to_string(from), to); }
    void ShowEggTip(bool showEgg, engine::Vector3) override { Log("ShowEggTip", showEgg ? 1 : 0); }
    void FlyReward(engine::RectTransform*, const ItemData& item, bool) override {
        Log("FlyReward", item.itemId);
    }
    void CreateAniReward(MergeItemView*, int newId, bool haveNewId, std::function<void()> done) override {
        Log(haveNewId ? "CreateAniReward new" : "CreateAniReward", newId);
        rewardDone.push_back(std::move(done));
    }
    // Reads the id from the item, so it must not be null, unlike in the generate hooks above,
    // which ignore their view.
    void AutoGetBigGold(MergeItemView* item) override { Log("AutoGetBigGold", item->GetId()); }
    void ShowGetTip(MergeItemView* item) override { Log("ShowGetTip", item->GetId()); }
    void CheckQipaoGuide() override { Log("CheckQipaoGuide"); }

private:
    void Log(const std::string& what, int value) { calls.push_back(what + " " + std::to_string(value)); }
    void Log(const std::string& what) { calls.push_back(what); }
};

using RecordingFarm = RecordingBoard<FarmBoardStrategy>;
using RecordingEgg = RecordingBoard<EggBoardStrategy>;

// "Main/<name>": the board of `grid`, cells of `Item`, row 0 at the bottom.
template <class Board, class Item>
void RegisterRecordingBoard(const std::string& name, mergeboard::Grid grid) {
    // `name` and `grid` are captured by value because the builder can run after this call has
    // returned.
    engine::AssetStore::Instance().RegisterTemplate("Main/" + name, [name, grid](engine::Transform* parent) {
        constexpr float side = 140.0f;
        engine::RectTransform* root = StretchedRectNode(name.c_str(), parent);
        auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
        auto* panel = root->gameObject()->AddComponent<Board>();
        auto at = [grid](int k) {
            const int column = k % grid.columns, row = k / grid.columns;
            // Offsets are taken from the board's centre. Dividing by 2.0f keeps the half cell that
            // even counts need: 4 columns give -210, -70, 70, 210, and 3 give -140, 0, 140.
            return engine::Vector2{(column - (grid.columns - 1) / 2.0f) * side,
                                   (row - (grid.rows - 1) / 2.0f) * side};
        };
        engine::RectTransform* board = RectNode("Board", root, {grid.columns * side, grid.rows * side});
        boardparts::Tiles(panel, board, grid.cells(), side, at);
        engine::RectTransform* cells = StretchedRectNode("Cells", board);
        panel->_cellsRoot = cells;
        for (int k = 0; k < grid.cells(); ++k) {
            // Uses the same `at` that the tiles were given, so cell k lies over tile k.
            engine::RectTransform* cell = boardparts::CellRect(cells, k, at(k), side);
            auto* view = cell->gameObject()->template AddComponent<Item>();
            boardparts::DressCell(cell, keeper, view, side);
        }
        boardparts::Buttons(panel, root, keeper, 32);
        boardparts::Overlays(panel, root, board, keeper, side);
        return root->gameObject();
    });
}

}  // namespace tessavel::testing
