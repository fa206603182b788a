/*
 * Builds, filters, saves and tears down the state of one puzzle level. Create moves the loaded
 * setup into a fresh model and checks it against the difficulty row; PreEnterGame loads the
 * picture, and SetPictureSize derives the cell size from it. Tray data flows from the AllInBox
 * lists through a filter into the CurrInBox lists, which are then sorted and announced by an event
 * one frame later. Grid and shaped levels keep separate tables, and IsRound picks between them
 * from the board record, so that record has to outlive the tables during exit. The shared cell
 * self_ connects the model to its handles and is nulled last.
 */
#include "board/core/LevelGameData.h"

#include <algorithm>
#include <type_traits>
#include <utility>

#include "base/const/AppConst.h"
#include "board/core/BoardCoreServices.h"
#include "board/core/BoardRules.h"
#include "board/core/DragGesture.h"
#include "board/core/PieceStateTouch.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/assets/ObjectPoolManager.h"
#include "framework/assets/TextureLoadManager.h"
#include "gamedata/records/LevelBoardSave.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

namespace {
// Listed at every seam check, even before anything has asked for the board core.
const SeamOwner kBoardCoreSeams([] { BoardCoreServices::Instance(); });

template <class V>
OrderedMapCache::Map<engine::Vector2, V> CellMapOf(int capacity) {
    return OrderedMapCache::GetFreeMap<engine::Vector2, V>(capacity);
}

// Two cells are one when they lie closer than this (squared).
bool SameCell(engine::Vector2 a, engine::Vector2 b) {
    // The limit amounts to a distance of 0.00001. Neighbouring whole-number cells have a squared
    // distance of 1 and stay apart, while two floats that differ by 0.000005 give 2.5e-11 and
    // count as one cell.
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy < 1e-10f;
}

bool InCells(engine::Vector2 cell, const std::vector<engine::Vector2>& cells) {
    return std::any_of(cells.begin(), cells.end(), [cell](engine::Vector2 c) { return SameCell(cell, c); });
}

template <class T>
void Recycle(ListCache::List<T>& list) {
    ListCache::RecycleList(std::move(list));
}

// The inner lists came from the pool as well, so they go back before the outer list that holds
// them. Recycling only the outer list would not hand them back one by one.
template <class T>
void RecycleNested(ListCache::List<ListCache::List<T>>& outer) {
    if (outer)
        for (auto& inner : *outer) ListCache::RecycleList(std::move(inner));
    ListCache::RecycleList(std::move(outer));
}

template <class K, class V>
void Recycle(OrderedMapCache::Map<K, V>& map) {
    OrderedMapCache::RecycleMap(std::move(map));
}

// A piece parked in the pool takes no flight of its level with it: a hint or a put still moving
// it would land it, and write its record, after the level and its records are gone.
template <class P>
void ReturnPiece(P* p) {
    // Tweens are killed by target, and a piece can be moved through itself or through its
    // RectTrans, so both are stopped before the object enters the pool.
    engine::Tween::Kill(p);
    if (p->RectTrans) engine::Tween::Kill(p->RectTrans.get());
    ObjectPoolManager::Instance().RecycleObj(p->gameObject(), LevelGameData::PiecePoolName);
}

// The tray filter over either template kind; cellOf gives the cell the area test compares.
template <class T, class CellOf>
void FilterTray(const std::vector<T>* all, std::vector<T>& out, PieceAreaType areaType,
                PieceBorderType borderType, const AreaData* areaData, CellOf cellOf) {
    // The output is cleared before the source is read, so out must not be the list that all points
    // to. A null source or an unlisted enum value therefore leaves an empty result, not the
    // previous one.
    out.clear();
    if (!all) return;
    if (areaType != PieceAreaType::All && areaType != PieceAreaType::Single) return;
    if (borderType != PieceBorderType::Border && borderType != PieceBorderType::UnBorder &&
        borderType != PieceBorderType::All)
        return;
    // Without area data a Single filter compares against this empty list and keeps nothing,
    // whereas All ignores the area altogether. The list is static so that the reference bound to
    // it below stays valid.
    static const std::vector<engine::Vector2> noCells;
    const std::vector<engine::Vector2>& area = areaData ? areaData->CurrentAreaPoses() : noCells;
    for (const T& entry : *all) {
        // Example: with Border and Single, an edge piece inside the current area is kept, an edge
        // piece outside it fails the area test, and an inner piece is dropped here whatever its
        // cell.
        if (borderType == PieceBorderType::Border && !entry.IsBorder()) continue;
        if (borderType == PieceBorderType::UnBorder && entry.IsBorder()) continue;
        if (areaType == PieceAreaType::Single && !InCells(cellOf(entry), area)) continue;
        // Each template once, even if the tray list holds it twice.
        if (std::find(out.begin(), out.end(), entry) != out.end()) continue;
        out.push_back(entry);
    }
}

}  // namespace

// The collections are borrowed from the pools and handed back by ReturnTables and
// ReleasePieceResources. Every LevelHandle shares the one cell made here for self_, so a single
// write of null reaches all of them, however many copies exist.
LevelGameData::LevelGameData()
    : PieceTable(CellMapOf<engine::Ref<Piece>>(GridCapacity)),
      PieceTableForRound(CellMapOf<engine::Ref<PieceForRound>>(ShapedCapacity)),
      TukuaiPieceTable(CellMapOf<engine::Ref<TukuaiPiece>>(TileCapacity)),
      RingPieceTable(CellMapOf<engine::Ref<RingPiece>>(RingCapacity)),
      AllInBoxPieceData(ListCache::GetFreeList<PieceMaskData>(GridCapacity)),
      AllInBoxPieceDataForRound(ListCache::GetFreeList<PieceMaskDataForRound>(ShapedCapacity)),
      CurrInBoxPieceData(ListCache::GetFreeList<PieceMaskData>(GridCapacity)),
      CurrInBoxPieceDataForRound(ListCache::GetFreeList<PieceMaskDataForRound>(ShapedCapacity)),
      PieceTextureMap(
          DictionaryCache::GetFreeDictionary<std::string, std::unique_ptr<engine::Texture2D>>(GridCapacity)),
      RecordUnCompletePieceList(ListCache::GetFreeList<List<engine::Vector2>>(GridCapacity)),
      BlockBoxList(ListCache::GetFreeList<List<engine::Ref<Piece>>>(BlockBoxCapacity)),
      BlockShowItemRootlist(ListCache::GetFreeList<engine::Ref<engine::RectTransform>>(TileCapacity)),
      BlockShowItemRootParentlist(ListCache::GetFreeList<engine::Ref<engine::RectTransform>>(TileCapacity)),
      BlockPreCompelteList(ListCache::GetFreeList<engine::Ref<Piece>>(GridCapacity)),
      BlockShowMap(OrderedMapCache::GetFreeMap<int, List<engine::Ref<Piece>>>(GridCapacity)),
      BlockPieceTable(CellMapOf<engine::Ref<Piece>>(GridCapacity)),
      TukuaiBgMap(OrderedMapCache::GetFreeMap<int, engine::Ref<TukuaiBgItem>>(TileCapacity)),
      self_(std::make_shared<LevelGameData*>(this)) {
    // A new level starts with no finger on its board.
    DragGesture::Current().Reset();
}

// The task queue may already be gone when the facade drops a model at exit, so the destructor
// leaves it alone: the model's tasks hold its handle, which reads null from here on.
LevelGameData::~LevelGameData() {
    *self_ = nullptr;
}

// Takes ownership of everything in setup, including when it fails. On failure the caller gets null
// and a filled error, and must not expect its templates or record to be usable again.
std::unique_ptr<LevelGameData> LevelGameData::Create(LevelSetup setup, std::string& error) {
    // An empty string means success from here on. Both the missing row and the board check report
    // through it, so text left over from an earlier call would make a good level fail.
    error.clear();
    auto level = std::make_unique<LevelGameData>();
    level->ID = setup.ID;
    level->LevelInfoBaseData = std::move(setup.Info);
    level->ActivityLevelType = setup.Type;
    level->LevelDifficultyMaskData = std::move(setup.Templates);
    level->LevelDifficultyMaskDataForRound = std::move(setup.TemplatesForRound);
    level->LevelGameSaveData = std::move(setup.Record);
    // Ring levels of the stage mode play on the Six row.
    const LevelDifficultyType difficulty = setup.Type == tessavel::ActivityLevelType::CompAllLevelGamePlayRing
                                               ? LevelDifficultyType::Six
                                               : setup.Difficulty;
    // The check receives the whole model, so the templates, the record and the difficulty row all
    // have to be stored before it runs.
    if (auto row = GameDataManager::Instance().FindLevelDifficultyData(difficulty)) {
        level->LevelDifficultyData = std::move(*row);
        error = GameTools::CheckBoardCanBuild(*level);
    } else {
        error = "level " + std::to_string(setup.ID) + ": the difficulty table has no row " +
                std::to_string(static_cast<int>(difficulty));
    }
    if (!error.empty()) {
        LogUtility::LogError("Cannot build " + error);
        // Destroying the model would only free its collections. ExitGame gives the handed-over
        // templates, the record's map and the constructor's tables back to their pools first.
        level->ExitGame();
        return nullptr;
    }
    level->MakeAreaData();
    return level;
}

// The area data receives a handle, not a raw pointer, so its view of the model also turns null at
// exit. A second call replaces the earlier area data.
void LevelGameData::MakeAreaData() {
    AreaData = std::make_unique<tessavel::AreaData>(Handle());
}

// Any GameMode other than Normal counts as shaped, and a model without a record counts as a grid
// level. Callers that choose a table by this need the record to be present.
bool LevelGameData::IsRound() const {
    return LevelGameSaveData && LevelGameSaveData->GameMode != static_cast<std::int32_t>(GameMode::Normal);
}

// ---- Tray ----------------------------------------------------------------------------------------

void LevelGameData::ReCalculateCurrInBoxPieceData(std::vector<PieceMaskData>& dataList,
                                                  PieceAreaType areaType, PieceBorderType borderType) const {
    FilterTray(AllInBoxPieceData.get(), dataList, areaType, borderType, AreaData.get(),
               [](const PieceMaskData& t) { return t.Pos; });
}

// Applies the same area, border and duplicate rules as FilterTray, but compares the image cell,
// since that is the cell shaped templates are keyed by.
void LevelGameData::ReCalculateCurrInBoxPieceForRoundData(std::vector<PieceMaskDataForRound>& dataList,
                                                          PieceAreaType areaType,
                                                          PieceBorderType borderType) const {
    dataList.clear();
    if (!AllInBoxPieceDataForRound) return;
    // Filter on indices, then copy: shaped templates own their lists.
    std::vector<size_t> kept;
    const auto& all = *AllInBoxPieceDataForRound;
    if (areaType != PieceAreaType::All && areaType != PieceAreaType::Single) return;
    if (borderType != PieceBorderType::Border && borderType != PieceBorderType::UnBorder &&
        borderType != PieceBorderType::All)
        return;
    static const std::vector<engine::Vector2> noCells;
    const std::vector<engine::Vector2>& area = AreaData ? AreaData->CurrentAreaPoses() : noCells;
    for (size_t i = 0; i < all.size(); ++i) {
        const PieceMaskDataForRound& entry = all[i];
        if (borderType == PieceBorderType::Border && !entry.IsBorder()) continue;
        if (borderType == PieceBorderType::UnBorder && entry.IsBorder()) continue;
        const engine::Vector2 cell(static_cast<float>(entry.ImagePos.x),
                                   static_cast<float>(entry.ImagePos.y));
        if (areaType == PieceAreaType::Single && !InCells(cell, area)) continue;
        // Compares the entry only with those already kept, so the first of several equal templates
        // wins and the tray order is preserved. If entries 0 and 2 are equal, kept becomes 0, 1,
        // 3.
        if (std::any_of(kept.begin(), kept.end(), [&](size_t k) { return all[k] == entry; })) continue;
        kept.push_back(i);
    }
    // The indices stay valid because the source list is not changed between the two loops. Copy
    // gives dataList its own templates, and the tray list keeps its originals.
    for (size_t k : kept) dataList.push_back(all[k].Copy());
}

void LevelGameData::SetPieceAreaType(PieceAreaType pieceAreaType, bool reCalculate, bool guide,
                                     bool withAnim) {
    // The type is stored even when nothing is recalculated. The shown list then still reflects the
    // earlier filter until a later call passes reCalculate.
    pieceAreaType_ = pieceAreaType;
    if (!reCalculate) return;
    ITraySorts& sorts = BoardCoreServices::Instance().traySorts();
    // Refiltering rebuilds the list in AllInBox order, which discards any earlier sorting, so the
    // sort has to follow it each time. If the list is gone, as after teardown, the method returns
    // without queuing the reload event.
    if (IsRound()) {
        if (!CurrInBoxPieceDataForRound) return;
        ReCalculateCurrInBoxPieceForRoundData(*CurrInBoxPieceDataForRound, pieceAreaType,
                                              PieceBorderType::All);
        if (guide)
            sorts.SortGuidePieceTemplateDataListForRound(*CurrInBoxPieceDataForRound);
        else
            sorts.SortPieceTemplateDataListForRound(*CurrInBoxPieceDataForRound);
    } else {
        if (!CurrInBoxPieceData) return;
        ReCalculateCurrInBoxPieceData(*CurrInBoxPieceData, pieceAreaType, PieceBorderType::All);
        if (guide)
            sorts.SortGuidePieceTemplateDataList(*CurrInBoxPieceData);
        else
            sorts.SortPieceTemplateDataList(*CurrInBoxPieceData);
    }
    // Owned by the model: a level left before the next frame tells no tray.
    DelayTaskManager::Instance().DoNextFrame(
        [self = Handle(), withAnim] {
            if (self) EventManager::Instance().FireValueEvent<bool>(EventName::ReloadPieceBox, withAnim);
        },
        taskOwner());
}

// ---- Entry and teardown --------------------------------------------------------------------------

bool LevelGameData::PreEnterGame() {
    // A picture already held ends the call at once, so calling this repeatedly until it returns
    // true does not load twice. A failed load leaves GameTexture unset, and the next call tries
    // again.
    if (GameTexture) return true;
    GameDataManager& data = GameDataManager::Instance();
    const int testId = data.KeepGameData.TestLevelId;
    // Zero is a valid test id: a TestLevelId of 0 loads picture 0, while -1 falls back to this
    // level's own ID.
    const int id = testId >= 0 ? testId : ID;
    engine::Ref<engine::Texture2D> texture = TextureLoadManager::Instance().LoadCommonTexture(id, false);
    if (!texture) return false;
    texture->SetName("GameTexture");
    GameTexture = texture;
    return true;
}

// Only walks the tables and leaves the entries in them, so it has to run before ReturnTables. Tile
// and ring levels return early because their pieces go back through the variant service, not
// through the shared piece pool.
void LevelGameData::ReturnBoardObjects() {
    switch (ActivityLevelType) {
        case tessavel::ActivityLevelType::Tukuai:
            if (TukuaiPieceTable)
                for (auto& [cell, tile] : *TukuaiPieceTable)
                    BoardCoreServices::Instance().variantPieces().ReturnToPool(tile);
            return;
        case tessavel::ActivityLevelType::Ring:
        case tessavel::ActivityLevelType::CompAllLevelGamePlayRing:
            if (RingPieceTable)
                for (auto& [cell, ring] : *RingPieceTable)
                    BoardCoreServices::Instance().variantPieces().ReturnToPool(ring);
            return;
        default:
            break;
    }
    if (!IsRound()) {
        // Grid pieces can sit in either the board table or the block table, so both are walked. An
        // entry whose piece no longer exists reads null and is skipped.
        for (auto* table : {PieceTable.get(), BlockPieceTable.get()})
            if (table)
                for (auto& [cell, piece] : *table)
                    if (Piece* p = piece.get()) ReturnPiece(p);
    } else if (PieceTableForRound) {
        for (auto& [cell, piece] : *PieceTableForRound)
            if (PieceForRound* p = piece.get()) ReturnPiece(p);
    }
}

// Gives back the containers alone; the scene objects they refer to must have been returned
// already. Containers that hold pooled lists return the inner lists first.
void LevelGameData::ReturnTables() {
    Recycle(TukuaiPieceTable);
    Recycle(RingPieceTable);
    Recycle(PieceTable);
    Recycle(BlockPieceTable);
    Recycle(PieceTableForRound);
    Recycle(TukuaiBgMap);
    Recycle(AllInBoxPieceData);
    Recycle(AllInBoxPieceDataForRound);
    Recycle(CurrInBoxPieceData);
    Recycle(CurrInBoxPieceDataForRound);
    RecycleNested(RecordUnCompletePieceList);
    RecycleNested(BlockBoxList);
    Recycle(BlockShowItemRootlist);
    Recycle(BlockShowItemRootParentlist);
    Recycle(BlockPreCompelteList);
    if (BlockShowMap)
        for (auto& [slot, pieces] : *BlockShowMap) ListCache::RecycleList(std::move(pieces));
    Recycle(BlockShowMap);
}

// The order matters: tasks are cancelled before the data they may use goes away, and board objects
// are returned while the tables still list them. The board record is left in place, because
// ReturnBoardObjects asks IsRound which tables to walk.
void LevelGameData::PreClearExitGame() {
    DelayTaskManager::Instance().CancelAll(taskOwner());
    if (LevelDifficultyMaskData) DictionaryCache::RecycleDictionary(std::move(LevelDifficultyMaskData));
    if (LevelDifficultyMaskDataForRound) {
        // Each shaped template owns three pooled lists, which have to be taken out before the
        // dictionary that holds the templates is recycled.
        for (auto& [cell, t] : *LevelDifficultyMaskDataForRound) {
            ListCache::RecycleList(std::move(t.linkIds));
            ListCache::RecycleList(std::move(t.LinkPoses));
            ListCache::RecycleList(std::move(t.LinkImagePoses));
        }
        DictionaryCache::RecycleDictionary(std::move(LevelDifficultyMaskDataForRound));
    }
    ReturnBoardObjects();
    ReturnTables();
    if (AreaData) {
        AreaData->Clear();
        AreaData.reset();
    }
    ReleasePieceResources();
}

void LevelGameData::ReleasePieceResources() {
    // The handle is released only while valid and then replaced by an empty one, so a second run,
    // such as ExitGame after PreClearExitGame, does not release it twice.
    if (unitArrayHandle_.IsValid()) unitArrayHandle_.Release();
    unitArrayHandle_ = {};
    PieceMat.reset();
    if (PieceTextureMap) DictionaryCache::RecycleDictionary(std::move(PieceTextureMap));
    PieceTexture.reset();
}

void LevelGameData::ExitGame() {
    LevelInfoBaseData.reset();
    // Has to come before the record is reset below. Without the record IsRound would answer false,
    // and the pieces of a shaped level would not go back to the pool.
    PreClearExitGame();
    // Each piece record carries a pooled list of link ids, which is returned before the map around
    // it. A record without a map needs no such step.
    if (LevelGameSaveData && LevelGameSaveData->PieceDataMap) {
        for (auto& [cell, record] : *LevelGameSaveData->PieceDataMap)
            ListCache::RecycleStringList(std::move(record.LinkIdList));
        DictionaryCache::RecycleDictionary(std::move(LevelGameSaveData->PieceDataMap));
    }
    LevelGameSaveData.reset();
    // GameTexture may name the fitted copy owned by FittedGameTexture, so the unload call comes
    // first, while that copy still exists.
    if (GameTexture) TextureLoadManager::Instance().UnloadTexture(GameTexture, true);
    GameTexture.reset();
    FittedGameTexture.reset();
    for (auto* ref : {&PutPiece, &PutBackBorderPiece}) ref->reset();
    PutPieceForRound.reset();
    // No gesture outlives its level.
    DragGesture::Current().Reset();
    for (auto* ref : {&GameCenter, &GameViewTransform, &PieceMinY, &PieceMaxY, &ScaleRoot, &ScaleTarget,
                      &BlockBoxPoolRoot, &LayerUp})
        ref->reset();
    TouchZoom.reset();
    PieceBox.reset();
    PieceBoxForRound.reset();
    blockBox.reset();
    WaitShowGameProgressAwardData.reset();
    // Board objects that still hold the model now read null.
    *self_ = nullptr;
}

// ---- Queries -------------------------------------------------------------------------------------

bool LevelGameData::HaveAlreadySorPieces() const {
    if (!LevelGameSaveData || !LevelGameSaveData->PieceDataMap) return false;
    const auto& map = *LevelGameSaveData->PieceDataMap;
    return std::any_of(map.begin(), map.end(),
                       [](const auto& entry) { return entry.second.SuggestIndex > 0; });
}

// ---- Combo ---------------------------------------------------------------------------------------

void LevelGameData::AddCombo() {
    // Counts in the saved record, so the running streak is part of the level's saved data. The
    // event carries the value after the increment: the first placement reports 1.
    if (!LevelGameSaveData) return;
    const int count = ++LevelGameSaveData->TempComboCount;
    if (AppConst::LogOpen) LogUtility::Log("Combo 数量为: {0}", count);
    EventManager::Instance().FireValueEvent<int>(EventName::RefreshBomboCount, count);
}

// Moves the running streak into the total and then clears it. Example: a streak of 3 on a total of
// 5 fires 3, makes the total 8 and leaves the streak at 0.
void LevelGameData::ResetCombo(bool onlyResetData) {
    if (!LevelGameSaveData) return;
    tessavel::LevelGameSaveData& record = *LevelGameSaveData;
    const int streak = record.TempComboCount;
    if (streak > 1) {
        EventManager::Instance().FireValueEvent<int>(EventName::ComboDebugValue, streak);
        record.TotalComoboCount += streak;
        if (AppConst::LogOpen)
            LogUtility::Log("TotalCombo 数量为: {0}/{1}", record.TotalComoboCount, record.MaxComboCount);
    } else {
        // A streak of 1 is not a combo and is normally dropped, but with onlyResetData it still
        // joins the total. With a total of 5 the result is 5 in play and 6 with the flag set.
        if (onlyResetData) record.TotalComoboCount += streak;
        EventManager::Instance().FireValueEvent<int>(EventName::ComboDebugValue, 0);
    }
    record.TempComboCount = 0;
    if (AppConst::LogOpen) LogUtility::Log("Combo 状态重置");
    if (!onlyResetData) EventManager::Instance().FireNameEvent(EventName::ResetBomboCount);
}

// ---- Board geometry and saving -------------------------------------------------------------------

bool LevelGameData::SetPictureSize(engine::Vector2 pictureSize) {
    const int columns = LevelDifficultyData.ColumnCount, rows = LevelDifficultyData.RowCount;
    // Checked before anything is stored, both to avoid dividing by zero and to keep PictureSize
    // and PieceSize a matching pair.
    if (columns <= 0 || rows <= 0) {
        LogUtility::LogError("Level " + std::to_string(ID) + ": difficulty " +
                             std::to_string(LevelDifficultyData.ID) +
                             " has no grid; the board keeps its size");
        return false;
    }
    PictureSize = pictureSize;
    // Example: a picture of 1200 by 800 on 6 columns and 4 rows gives cells of 200 by 200. Cells
    // need not be square, so x and y are kept apart.
    PieceSize = {pictureSize.x / static_cast<float>(columns), pictureSize.y / static_cast<float>(rows)};
    return true;
}

namespace {

// A group's resting layout: a group held (its owner in Drag) hangs at the pick-up spacing, and one
// turning (Rotate) stands part-way round its arc; each member is written where it will lie, at its
// template offset from the owner turned by the owner's final direction.
template <class P>
void WriteRestingLayout(const OrderedMap<engine::Vector2, engine::Ref<P>>& table, const LevelGameData& level) {
    for (auto& [cell, ref] : table) {
        P* owner = ref.get();
        if (!owner || !owner->LevelData) continue;
        const int state = owner->LevelData->PieceState;
        // Groups in any other state keep the positions their pieces saved themselves. The piece
        // found in Drag or Rotate is taken as the owner, and its own Position is the anchor that
        // stays unchanged.
        if (state != int(PieceStateID::Drag) && state != int(PieceStateID::Rotate)) continue;
        const int direction = LevelBoardSave::RestingDirection(owner->LevelData->CurPieceDirection);
        const engine::Vector2 at = owner->LevelData->Position;
        for (auto& [memberCell, memberRef] : owner->JointPieces()) {
            P* member = memberRef.get();
            if (!member || member == owner || !member->LevelData) continue;
            // The offset is turned while still in template units and scaled afterwards. With cells
            // of 200 by 100, an offset of one column that is turned onto the y axis must span 100,
            // not 200. Shaped templates are not scaled by PieceSize, so their offset is used as it
            // is.
            engine::Vector2 d = piecetouch::Turned(member->TemplateData.Pos - owner->TemplateData.Pos, direction);
            if constexpr (std::is_same_v<P, Piece>) d = {d.x * level.PieceSize.x, d.y * level.PieceSize.y};
            member->LevelData->Position = at + d;
        }
    }
}

}  // namespace

// Every piece saves itself first, and only then are the members of moving groups overwritten. In
// the reverse order a member's own save could replace its resting place with a position taken in
// mid-movement. Only records are written here; no piece is moved on the board.
void LevelGameData::SavePiecePositions() {
    if (!LevelGameSaveData) return;
    if (IsRound()) {
        if (!PieceTableForRound) return;
        for (auto& [cell, piece] : *PieceTableForRound)
            if (PieceForRound* p = piece.get()) p->SavePieceData();
        WriteRestingLayout(*PieceTableForRound, *this);
    } else if (PieceTable) {
        for (auto& [cell, piece] : *PieceTable)
            if (Piece* p = piece.get()) p->SavePieceData();
        WriteRestingLayout(*PieceTable, *this);
    }
}

// The cast gives null both when no level is in play and when the current one is another kind of
// ILevelInPlay, so callers have to check the result.
LevelGameData* CurrentLevelGameData() {
    return dynamic_cast<LevelGameData*>(GameDataManager::Instance().CurrLevelGameData);
}

}  // namespace tessavel
