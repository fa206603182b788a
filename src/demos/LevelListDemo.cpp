/*
 * Fills the save data with three sample levels, then shows the gallery in a recycling list. The
 * shared gallery demo supplies the canvas and the wait for the data; its callback runs Open, which
 * seeds the records, builds the scroll view and attaches the data source. From then on the list
 * asks that source for row counts, heights and cells. Seeding comes first because the cells read
 * the saved records.
 */
#include "demos/LevelListDemo.h"

#include <memory>
#include <string>
#include <vector>

#include "demos/GalleryDemo.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/RecyclingList.h"
#include "framework/ui/UIManager.h"
#include "gamedata/game/GameDataManager.h"
#include "progression/lists/LevelListBarView.h"

namespace tessavel {

namespace {

constexpr int kFinished = 1, kPerfect = 2, kInProgress = 3;

// The list's data: every gallery level of the shipped table, a row per ListPerRowCount levels.
class LevelListDemoRows final : public engine::Behaviour, public IRecyclingListDataSource {
public:
    // Level ids in display order; a row finds its own levels from its index and this whole vector.
    std::vector<int> ids;
    std::shared_ptr<engine::Template> rowTemplate;

    int GetNumberOfCells(RecyclingList&) override {
        const int per = perRow();
        // Rounds up so a partly filled last row still counts: 7 ids at 3 per row give (7 + 2) / 3
        // = 3 rows, and no ids give 0.
        return (int(ids.size()) + per - 1) / per;
    }
    float GetCellViewSize(RecyclingList&, int) override { return LevelListBarView::RowHeight(perRow()); }
    RecyclingListCell* GetCellView(RecyclingList& list, int dataIndex, int) override {
        auto* row = list.GetCellView<LevelListBarView>(rowTemplate);
        if (!row) return nullptr;
        row->gameObject()->SetName("Row" + std::to_string(dataIndex));
        // A reused row still holds the cells of its former index, so they are given back before
        // the row is filled for the new one.
        row->RecycleAll();
        row->SetGalleryData(dataIndex, ids, 1.0f);
        return row;
    }

protected:
    void OnDestroy() override {
        // The list holds a pointer to this component, so it is cleared before the component goes.
        // The list sits on the same object and may already be gone, hence the test.
        if (auto* list = gameObject()->GetComponent<RecyclingList>()) list->SetDataSource(nullptr);
    }

private:
    // Row count, row height and the cells' template all depend on this number, so the count and
    // the height both take it from here.
    static int perRow() {
        return LevelListBarView::PerRowCount(GameDataManager::Instance().KeepGameData.ListPerRowCount,
                                             LevelListBarView::kTemplateCellCount);
    }
};

void Seed() {
    GameDataManager& data = GameDataManager::Instance();
    // Writes the finished record and then its combo out of 36, the piece count of a 6 by 6 board:
    // 35 falls one short, 36 is perfect.
    auto finish = [&](int id, int combo) {
        auto record = data.CreateNewLevelSaveData(id, LevelDifficultyType::Six, false, LevelType::Others,
                                                  GameMode::Normal);
        data.UpdateCompleteLevelList(id, *record);
        data.UpdateLevelComboData(id, combo, 36);
    };
    finish(kFinished, 35);
    finish(kPerfect, 36);
    auto board = data.CreateNewLevelSaveData(kInProgress, LevelDifficultyType::Six, false, LevelType::Others,
                                             GameMode::Normal);
    // Enters all 36 squares, keyed with the column as x and the row as y, each with a default
    // piece; progressCount then sets 18 of 36 as done.
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c)
            (*board->PieceDataMap)[engine::Vector2(float(c), float(r))] = PieceGameData{};
    board->progressCount = 18;
    data.SaveLevelSaveData(kInProgress, board.get());
    data.UpdateUnlockChargeAndInProgressLevelList(kInProgress, int(LevelType::Others), GameMode::Normal,
                                                  board.get());
    // The board file is on disk before the cells ask for it.
    data.FlushPendingSaves();
}

void Open(engine::Transform* canvas) {
    Seed();
    // Created before the list, so as the earlier sibling it is drawn behind it.
    auto* page = StretchedRectNode("Page", canvas);
    page->gameObject()->AddComponent<engine::Image>()->SetColor({0.97f, 0.94f, 0.89f, 1});
    auto* view = StretchedRectNode("List", canvas);
    auto* content = engine::GameObject::CreateWith<engine::RectTransform>("Content", view);
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetContent(static_cast<engine::RectTransform*>(content->transform()));
    scroll->SetViewport(view);
    scroll->SetHorizontal(false);
    scroll->SetVertical(true);
    auto* list = view->gameObject()->AddComponent<RecyclingList>();
    list->direction = RecyclingList::Direction::Vertical;
    list->padding = {40, 40};
    auto* rows = view->gameObject()->AddComponent<LevelListDemoRows>();
    rows->rowTemplate = engine::AssetStore::Instance().Load<engine::Template>(LevelListBarView::kTemplateKey);
    const GameDataManager& data = GameDataManager::Instance();
    // Ids are taken from 1 up to the first one the table lacks, so the list relies on ids without
    // gaps.
    for (int id = 1; data.GetLevelInfoData(LevelType::Others, id); ++id) rows->ids.push_back(id);
    // The source is attached only after its ids and row template are set, since the reload starts
    // asking for rows.
    list->SetDataSource(rows);
    list->ReloadData();
}

}  // namespace

void BuildLevelListDemo(LevelListDemoOptions options) {
    // The page goes on the demo's canvas, the panels' root.
    BuildGalleryDemo({"LevelListDemoCanvas", 1, std::move(options.ready), [] {
                          // Without a root canvas nothing is seeded or opened.
                          if (engine::RectTransform* canvas = UIManager::Instance().rootCanvas())
                              Open(canvas);
                      }});
}

}  // namespace tessavel
