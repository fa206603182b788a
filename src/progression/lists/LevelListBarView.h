#pragma once
// One row of a picture list: a few level cells side by side, as many as the screen's shape allows
// (KeepGameData.ListPerRowCount, cut to the template's cells). The lists that own the rows call one
// fill operation per row; each says which levels the row's cells show and which cells stay empty.
//
// The row is a cell of the recycling list; when the list recycles it, the owner calls RecycleAll so
// the cells give back their pictures, spinners and shine repeats. Main thread only.
#include <memory>
#include <utility>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/Object.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "framework/ui/RecyclingList.h"
#include "gamedata/game/LevelInfoData.h"
#include "gamedata/records/LevelRecords.h"
#include "progression/lists/LevelListCellView.h"

namespace tessavel {

class LevelListBarView : public RecyclingListCell {
public:
    static constexpr const char* kTemplateKey = "Widgets/LevelListBarView";
    // The cells the template carries.
    static constexpr int kTemplateCellCount = 4;
    // The row's design width; the cells share it after the padding and spacing.
    static constexpr float kRowWidth = 1080.0f;
    static constexpr float kRowVerticalPadding = 12.0f;
    // The row height that keeps `perRow` cells square across the design width.
    static float RowHeight(int perRow);

    // The template's wiring: the cells in order and the row's layout. Sets the row up at once: the
    // cells per row, the cells beyond them destroyed, the layout's padding and spacing.
    void Assign(std::vector<LevelListCellView*> cells, engine::HorizontalLayoutGroup* layout);

    // Main-path tab: cell i shows main-path level totalCount − 1 − rowIndex × per-row − i (newest
    // first), available while that number is 0 or more.
    void SetData(int rowIndex, int totalCount, float scale);
    // Collection sub-list: data[startIndex × per-row + i].
    void SetData(int startIndex, const std::vector<LevelInfoCollectionsData>& data, float scale);
    // Photo tab, with the delete-mode flag: the descriptor of data[startIndex × per-row + i].
    void SetMyPhotoData(int startIndex, const std::vector<LevelInfoBaseData>& data, bool isInEditDeleteLevel,
                        float scale);
    // Gallery tab: the gallery descriptor of data[startIndex × per-row + i].
    void SetGalleryData(int startIndex, const std::vector<int>& data, float scale);
    // Daily levels: data[startIndex + i] (a level index, not a row), scale 1.
    void SetData(int startIndex, const std::vector<LevelInfoDailyData>& data);
    // Level records: the descriptor of data[startIndex × per-row + i]; with an empty list the first
    // cell is available and shows no level.
    void SetData(int startIndex, const std::vector<LevelGameSimpleData>& data, float scale);
    // (level id, level type) pairs, with the delete-mode flag.
    void SetData(int startIndex, const std::vector<std::pair<int, int>>& data, bool isInEditDeleteLevel,
                 float scale);

    void RecycleAll();

    // The data index of cell i for a row-based fill.
    int DataIndex(int startIndex, int i) const { return startIndex * _perRowCount + i; }
    // The main-path level number of cell i on the main-path tab.
    int MainPathNumber(int rowIndex, int totalCount, int i) const {
        return totalCount - 1 - rowIndex * _perRowCount - i;
    }
    // Cells per row for the screen's shape, cut to `templateCells` and at least 1.
    static int PerRowCount(int listPerRowCount, int templateCells);

    int perRowCount() const { return _perRowCount; }
    // The cell entries; destroyed ones read as null.
    const std::vector<engine::Ref<LevelListCellView>>& cells() const { return _listItemCellView; }

protected:
    void OnDestroy() override;

private:
    // One pass over the cells: `level(i, inside)` names the level of cell i and says whether its
    // data index lies inside the list.
    template <class LevelAt>
    void Fill(LevelAt level, bool isInEditDeleteLevel, float scale);
    // A row-based fill over a list of `size`: `levelOf(index)` names the level at a data index.
    template <class LevelOf>
    void FillRow(int startIndex, size_t size, bool isInEditDeleteLevel, float scale, LevelOf levelOf);

    std::vector<engine::Ref<LevelListCellView>> _listItemCellView;
    int _perRowCount = 1;
};

// Registers the code-built row (four cells with their badges) under LevelListBarView::kTemplateKey.
void RegisterLevelListTemplates(engine::AssetStore& store);

}  // namespace tessavel
