/*
 * Turns a stretch of list data into one row of level cells. Assign has to run first, because it
 * fixes the cells per row on which the index arithmetic of the fills rests. The SetData variants
 * differ in how they get from a cell to a data index and from there to a level descriptor, and
 * they all end in Fill. Fill goes over the whole row each time, so a row reused for shorter data
 * does not keep its former levels.
 */
#include "progression/lists/LevelListBarView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "framework/widgets/GameToolsUi.h"
#include "gamedata/game/GameDataManager.h"
#include "progression/ActivityManager.h"

namespace tessavel {

int LevelListBarView::PerRowCount(int listPerRowCount, int templateCells) {
    // Three per row with four template cells gives 3; a count of 0 on either side still gives 1,
    // so a row index always moves through the data.
    return std::max(1, std::min(listPerRowCount, templateCells));
}

float LevelListBarView::RowHeight(int perRow) {
    const int n = std::max(1, perRow);
    const float spacing = float(GameTools::GetScrollViewSpacing());
    // There are n + 1 gaps, one on each outer side and one between neighbours. Two cells with a
    // spacing of 20 share 1080 - 60, which makes 510 each, and the row is 510 + 24 = 534 high.
    return (kRowWidth - spacing * float(n + 1)) / float(n) + 2 * kRowVerticalPadding;
}

void LevelListBarView::Assign(std::vector<LevelListCellView*> cells, engine::HorizontalLayoutGroup* layout) {
    _listItemCellView.clear();
    for (LevelListCellView* cell : cells) _listItemCellView.emplace_back(cell);
    _perRowCount =
        PerRowCount(GameDataManager::Instance().KeepGameData.ListPerRowCount, int(_listItemCellView.size()));
    // The entries of the destroyed cells stay in the vector as null, so the remaining cells keep
    // their index and the loops skip the gaps.
    for (size_t i = size_t(_perRowCount); i < _listItemCellView.size(); ++i) {
        if (LevelListCellView* cell = _listItemCellView[i].get())
            engine::DestroyImmediate(cell->gameObject());
        _listItemCellView[i] = nullptr;
    }
    if (layout) {
        const int spacing = GameTools::GetScrollViewSpacing();
        engine::RectOffset padding = layout->padding();
        // The outer padding equals the gap between cells, which is what RowHeight counts on.
        padding.left = spacing;
        padding.right = spacing;
        layout->SetPadding(padding);
        layout->SetSpacing(float(spacing));
    }
}

// `level` is asked only for cells within the row's count. It may report a cell as inside and still
// return null: the cell is then available but shows no level.
template <class LevelAt>
void LevelListBarView::Fill(LevelAt level, bool isInEditDeleteLevel, float scale) {
    for (int i = 0; i < int(_listItemCellView.size()); ++i) {
        LevelListCellView* cell = _listItemCellView[size_t(i)].get();
        if (!cell) continue;
        const bool used = i < _perRowCount;
        // Activation comes before the data, because the cell registers its event handlers in
        // OnEnable and has to be listening when SetLevelData asks for the picture and the
        // progress.
        cell->gameObject()->SetActive(used);
        bool inside = false;
        const LevelInfoBaseData* info = used ? level(i, inside) : nullptr;
        if (used && inside) {
            cell->SetAvailable(true);
            cell->SetLevelData(info, false, false, false, isInEditDeleteLevel, scale);
        } else {
            // The cell stays active and merely turns transparent, so it keeps its place in the
            // row.
            cell->SetAvailable(false);
        }
    }
}

void LevelListBarView::SetData(int rowIndex, int totalCount, float scale) {
    const ActivityManager& path = ActivityManager::Instance();
    Fill(
        [&](int i, bool& inside) -> const LevelInfoBaseData* {
            // With 10 levels and 3 per row, row 0 shows 9, 8 and 7, and row 3 shows 0 and then two
            // empty cells for -1 and -2.
            const int number = MainPathNumber(rowIndex, totalCount, i);
            inside = number >= 0;
            return inside ? path.GetLevelInfo(number) : nullptr;
        },
        false, scale);
}

namespace {

// Whether `index` reads inside a list of `size`.
bool Inside(int index, size_t size) {
    return index >= 0 && size_t(index) < size;
}

}  // namespace

template <class LevelOf>
void LevelListBarView::FillRow(int startIndex, size_t size, bool isInEditDeleteLevel, float scale,
                               LevelOf levelOf) {
    Fill(
        [&](int i, bool& inside) -> const LevelInfoBaseData* {
            const int index = DataIndex(startIndex, i);
            inside = Inside(index, size);
            // levelOf runs only for an index inside the list, so the callers' lambdas read the
            // data without a check of their own.
            return inside ? levelOf(size_t(index)) : nullptr;
        },
        isInEditDeleteLevel, scale);
}

void LevelListBarView::SetData(int startIndex, const std::vector<LevelInfoCollectionsData>& data,
                               float scale) {
    // The pointer into `data` has to hold only during the fill, since the cell copies what it
    // needs.
    FillRow(startIndex, data.size(), false, scale, [&](size_t index) { return &data[index]; });
}

void LevelListBarView::SetMyPhotoData(int startIndex, const std::vector<LevelInfoBaseData>& data,
                                      bool isInEditDeleteLevel, float scale) {
    const GameDataManager& game = GameDataManager::Instance();
    FillRow(startIndex, data.size(), isInEditDeleteLevel, scale, [&](size_t index) {
        return game.GetLevelInfoData(LevelType(data[index].LevelType), data[index].ID);
    });
}

void LevelListBarView::SetGalleryData(int startIndex, const std::vector<int>& data, float scale) {
    const GameDataManager& game = GameDataManager::Instance();
    FillRow(startIndex, data.size(), false, scale,
            [&](size_t index) { return game.GetLevelInfoData(LevelType::Others, data[index]); });
}

void LevelListBarView::SetData(int startIndex, const std::vector<LevelInfoDailyData>& data) {
    Fill(
        [&](int i, bool& inside) -> const LevelInfoBaseData* {
            // The start is already an item index here: with three per row the third row is asked
            // for with 6, not with 2, so DataIndex would multiply once too often.
            const int index = startIndex + i;
            inside = Inside(index, data.size());
            return inside ? &data[size_t(index)] : nullptr;
        },
        false, 1.0f);
}

void LevelListBarView::SetData(int startIndex, const std::vector<LevelGameSimpleData>& data, float scale) {
    const GameDataManager& game = GameDataManager::Instance();
    Fill(
        [&](int i, bool& inside) -> const LevelInfoBaseData* {
            const int index = DataIndex(startIndex, i);
            if (data.empty()) {
                // This holds whatever startIndex is, so an empty list needs just one row to show
                // its single cell without a level.
                inside = i == 0;
                return nullptr;
            }
            inside = Inside(index, data.size());
            if (!inside) return nullptr;
            const LevelGameSimpleData& row = data[size_t(index)];
            return game.GetLevelInfoData(LevelType(row.LevelType), row.LevelId);
        },
        false, scale);
}

void LevelListBarView::SetData(int startIndex, const std::vector<std::pair<int, int>>& data,
                               bool isInEditDeleteLevel, float scale) {
    const GameDataManager& game = GameDataManager::Instance();
    // A row before the list's start has nothing to read either.
    FillRow(startIndex, data.size(), isInEditDeleteLevel, scale, [&](size_t index) {
        // The pair holds the id first and the type second, while the lookup takes the type first.
        return game.GetLevelInfoData(LevelType(data[index].second), data[index].first);
    });
}

void LevelListBarView::RecycleAll() {
    for (const auto& ref : _listItemCellView) {
        LevelListCellView* cell = ref.get();
        if (!cell) continue;
        cell->DestroyTexture();
        cell->RecycleAnim();
        // Without this a perfect level's shine would go on repeating in a row that is out of use.
        cell->StopSchedule();
    }
}

void LevelListBarView::OnDestroy() {
    // This only drops the references; each cell gives back its picture in its own OnDestroy.
    _listItemCellView.clear();
    RecyclingListCell::OnDestroy();
}

}  // namespace tessavel
