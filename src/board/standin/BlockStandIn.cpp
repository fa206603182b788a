/*
 * Builds the playable parts of a block level: a preset save record, blocks of joined pieces, the
 * buttons and the win banner. PresetRecord turns the preset JSON into a record. Add creates the
 * block box, has BuildBlocks move loose pieces out of PieceTable into BlockPieceTable and
 * BlockBoxList, and then adds the controls. Those three containers are the shared state: the check
 * run on EventName::CheckWin passes only when both block containers are empty and the pieces in
 * PieceTable are complete.
 */
#include "board/standin/BlockStandIn.h"

#include <algorithm>

#include "board/core/LevelGameData.h"
#include "board/core/Piece.h"
#include "board/core/PutDecision.h"
#include "board/modes/BlockBox.h"
#include "board/modes/BlockBoxTemplates.h"
#include "board/modes/BlockRules.h"
#include "board/standin/TrayStandIn.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/ui/RectNodes.h"
#include "persistence/base/CollectionCaches.h"
#include "persistence/game/GameDataManager.h"

namespace tessavel::BlockStandIn {

using engine::Vector2;

namespace {

// From the magnet's press to "MagnetHint", and from there to the buttons' release.
constexpr float kMagnetDelay = 1.0f;
constexpr float kMagnetRelease = 1.0f;

// Pieces in blocks are absent from PieceTable, so that table alone could look finished: with 9
// pieces complete and a block of 3 still waiting, only the block containers show that the level
// goes on. A null or empty PieceTable counts as not won; null block containers count as empty.
bool AllHome(const LevelGameData& level) {
    if ((level.BlockBoxList && !level.BlockBoxList->empty()) ||
        (level.BlockPieceTable && !level.BlockPieceTable->empty()) || !level.PieceTable ||
        level.PieceTable->empty())
        return false;
    for (const auto& [cell, ref] : *level.PieceTable) {
        const Piece* p = ref.get();
        if (!p || !p->LevelData || p->LevelData->PieceState != int(PieceStateID::Complete)) return false;
    }
    return true;
}

// The screen's share that lives with the strip: the win check and its banner.
class BlockScreenHost : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> wonBanner;
    void OnCheckWin(const EventObject&) {
        LevelGameData* level = CurrentLevelGameData();
        // GameEnd is set by the first win, so later CheckWin events for that level stop here.
        if (!level || level->GameEnd || !AllHome(*level)) return;
        level->GameEnd = true;
        if (auto* banner = wonBanner.get()) banner->SetActive(true);
    }

protected:
    void OnEnable() override {
        EventManager::Instance().RegisterEvent(EventName::CheckWin, this, &BlockScreenHost::OnCheckWin);
    }
    void OnDisable() override {
        EventManager::Instance().UnRegisterEvent(EventName::CheckWin, this, &BlockScreenHost::OnCheckWin);
    }
};

void AddButtons(engine::Transform* parent) {
    TrayStandIn::AddButton(parent, "HintButton", "Hint", -130, TrayStandIn::RequestHint);
    TrayStandIn::AddButton(parent, "GuideButton", "Guide", 130, [] {
        EventManager::Instance().FireObjectEvent(EventName::ShowBlockClickGuide, EventObject{});
    });
    // The combo bar's magnet: the in-level buttons (and slot drags) lock while its animation
    // plays; the block box hears "MagnetHint" 1 s after the press and the lock lifts 1 s later.
    TrayStandIn::AddButton(parent, "MagnetButton", "Magnet", 390, [] {
        KeepGameData& keep = GameDataManager::Instance().KeepGameData;
        // A press while the lock is held is dropped. Otherwise a second press at 0.5 s would start
        // its own chain, and the first chain's release at 2 s would unlock the buttons before the
        // second's at 2.5 s.
        if (keep.LockButtonClick) return;
        keep.LockButtonClick = true;
        DelayTaskManager::Instance().DelayToDo(kMagnetDelay, [] {
            EventManager::Instance().PostNameEvent(EventName::MagnetHint);
            DelayTaskManager::Instance().DelayToDo(
                kMagnetRelease, [] { GameDataManager::Instance().KeepGameData.LockButtonClick = false; });
        });
    });
}

}  // namespace

// Returns the number of blocks made, 0 when a container is null. Only pieces that are Normal and
// not flagged BlockInTable are taken; the others stay in PieceTable.
int BuildBlocks(LevelGameData& level, engine::Transform* poolRoot) {
    if (!level.PieceTable || !level.BlockBoxList || !level.BlockPieceTable) return 0;
    // Gathered first because the second loop erases from PieceTable, which must not happen during
    // a walk over it.
    std::vector<engine::Ref<Piece>> loose;
    for (const auto& [cell, ref] : *level.PieceTable) {
        const Piece* p = ref.get();
        if (p && p->LevelData && p->LevelData->PieceState == int(PieceStateID::Normal) && !p->LevelData->BlockInTable)
            loose.push_back(ref);
    }
    int made = 0;
    for (const auto& ref : loose) {
        Piece* first = ref.get();
        // An earlier piece's block may have taken this one along. With A, B and C joined, A's turn
        // moves all three and adds one block; B and C are then found in BlockPieceTable and
        // skipped, so `made` rises by 1.
        if (!first || level.BlockPieceTable->contains(first->TemplateData.Pos)) continue;
        GameTools::PieceList block = GameTools::GetPieceJoinPieces(first);
        for (const auto& member : *block) {
            Piece* p = member.get();
            if (!p) continue;
            p->transform()->SetParent(poolRoot, false);
            p->transform()->SetLocalPosition({0, 0, 0});
            p->gameObject()->SetActive(false);
            // The piece changes tables under the same key, its template position.
            level.PieceTable->erase(p->TemplateData.Pos);
            (*level.BlockPieceTable)[p->TemplateData.Pos] = member;
        }
        level.BlockBoxList->push_back(std::move(block));
        ++made;
    }
    return made;
}

// Returns null, with the level's containers untouched, when the box cannot be built.
BlockBox* Add(engine::Transform* parent, LevelGameData& level) {
    engine::AssetStore& store = engine::AssetStore::Instance();
    RegisterBlockBoxTemplate(store);
    BlockBox* box = BuildBlockBox(parent);
    if (!box) return nullptr;
    engine::RectTransform* pool = RectNode("BlockBoxPoolRoot", parent, {0, 0});
    pool->gameObject()->SetActive(false);
    level.BlockBoxPoolRoot = pool;
    BuildBlocks(level, pool);
    GameTools::UpdateBlockSuggestList();
    DelayTaskManager::Instance().DoNextFrame([] { GameTools::UpdateBlockShow(); }, level.taskOwner());

    AddButtons(parent);
    engine::RectTransform* won = RectNode("BlockWon", parent, {720, 140}, {0, 560});
    auto* wonImage = won->gameObject()->AddComponent<engine::Image>();
    wonImage->SetColor(engine::Color(0.3f, 0.75f, 0.35f, 1));
    wonImage->SetRaycastTarget(false);
    won->gameObject()->SetActive(false);
    box->gameObject()->AddComponent<BlockScreenHost>()->wonBanner = won->gameObject();
    return box;
}

// Starts each of `cells` as a Normal piece, overlays the preset's entries, then prunes the joints.
// The caller owns the record; null means the preset could not be used.
std::unique_ptr<LevelGameSaveData> PresetRecord(int difficulty, const std::vector<Vector2>& cells) {
    auto preset = engine::AssetStore::Instance().Load<engine::JsonAsset>(kPresetKey);
    if (!preset || !preset->data().contains("pieces") || !preset->data()["pieces"].is_array()) {
        LogUtility::LogError(std::string("Block demo: the preset board ") + kPresetKey + " is missing or unreadable");
        return nullptr;
    }
    auto record = std::make_unique<LevelGameSaveData>();
    record->GameMode = int(GameMode::Normal);
    record->LevelDifficultyType = difficulty;
    record->PieceDataMap = DictionaryCache::GetFreeDictionary<Vector2, PieceGameData>(int(cells.size()));
    for (Vector2 cell : cells) {
        PieceGameData d;
        d.PieceState = int(PieceStateID::Normal);
        d.SuggestIndex = 10;
        (*record->PieceDataMap)[cell] = std::move(d);
    }
    for (const auto& p : preset->data()["pieces"]) {
        // The null default makes a missing x or y fail the integer test, so such an entry is
        // skipped, as is one with 2.5.
        if (!p.is_object() || !p.value("x", nlohmann::json()).is_number_integer() ||
            !p.value("y", nlohmann::json()).is_number_integer())
            continue;
        const Vector2 cell(float(p["x"].get<int>()), float(p["y"].get<int>()));
        auto it = record->PieceDataMap->find(cell);
        // Entries outside `cells` are dropped; the preset cannot add cells to the board.
        if (it == record->PieceDataMap->end()) continue;
        PieceGameData& d = it->second;
        d.IsUpJoint = p.value("up", false);
        d.IsDownJoint = p.value("down", false);
        d.IsLeftJoint = p.value("left", false);
        d.IsRightJoint = p.value("right", false);
        d.SuggestIndex = p.value("suggest", 10);
        if (p.value("placed", false)) d.PieceState = int(PieceStateID::Complete);
    }
    // A joint is kept only when the neighbour listed it back and shares the state.
    for (auto& [cell, d] : *record->PieceDataMap) {
        auto other = [&](Vector2 at) -> const PieceGameData* {
            auto it = record->PieceDataMap->find(at);
            return it == record->PieceDataMap->end() ? nullptr : &it->second;
        };
        // If (2, 3) says up but (2, 4) does not say down, the flag at (2, 3) is cleared. Editing
        // in place does not depend on the order of cells: a flag falls only where the pair
        // disagrees, and then the partner's flag falls on its own turn too.
        auto keep = [&](bool& flag, Vector2 at, bool PieceGameData::*back) {
            const PieceGameData* o = other(at);
            flag = flag && o && o->*back && o->PieceState == d.PieceState;
        };
        keep(d.IsUpJoint, {cell.x, cell.y + 1}, &PieceGameData::IsDownJoint);
        keep(d.IsDownJoint, {cell.x, cell.y - 1}, &PieceGameData::IsUpJoint);
        keep(d.IsLeftJoint, {cell.x - 1, cell.y}, &PieceGameData::IsRightJoint);
        keep(d.IsRightJoint, {cell.x + 1, cell.y}, &PieceGameData::IsLeftJoint);
    }
    return record;
}

}  // namespace tessavel::BlockStandIn
