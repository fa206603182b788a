/*
 * Answers the hint, magnet and click-guide events for the block level in play, and passes drags
 * that begin on a slot to the first piece of the block shown there. Both boosters start from
 * SlotPiece, lift the block through TakeSlotBlock, which also aims it by setting the level's
 * CurrPiecePos, and then give its list to PlaceBlock; when no slot yields a piece they fall back
 * on a loose board piece. The level is kept as a handle and looked up again at every entry, after
 * every wait and inside delayed callbacks, because it may be gone by then.
 */
#include "board/modes/BlockBox.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "base/const/AppConst.h"
#include "gamedata/seams/GameToolsEvents.h"
#include "board/core/LevelFlow.h"
#include "board/core/LevelGameData.h"
#include "board/core/Piece.h"
#include "board/core/PieceStateMachine.h"
#include "board/core/PutDecision.h"
#include "board/modes/BlockRules.h"
#include "board/modes/TukuaiBox.h"
#include "board/tray/PieceBoxShared.h"
#include "board/core/GameBgTools.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventName.h"
#include "framework/NetClock.h"
#include "framework/widgets/GameToolsUi.h"
#include "base/data/ConstData.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

using engine::Vector2;
using engine::Vector3;

namespace {

int HintPrice() {
    // A price missing from the map falls back to 350, so a hint bought with gold still has a cost.
    auto it = ConstData::ItemBuyCostMap.find(ItemType::Hint);
    return it != ConstData::ItemBuyCostMap.end() ? it->second : 350;
}

bool HoldsBlock(const LevelGameData& level, int slot) {
    // False for a missing map, a missing entry and an entry whose list is empty-handed alike.
    // Callers rely on a true answer to dereference the find result twice without testing it again.
    if (!level.BlockShowMap) return false;
    const auto* shown = level.BlockShowMap->find(slot);
    return shown && *shown;
}

bool HoldsBorder(const BlockPieces& block) {
    return std::any_of(block.begin(), block.end(), [](const engine::Ref<Piece>& r) {
        return r.get() && r->TemplateData.IsBorder();
    });
}

// One more combo once `delay` has passed, queued with the level.
void ComboAfter(LevelGameData& level, float delay) {
    // The task carries the handle instead of the level reference, because the level may be gone
    // once the delay has passed; the combo is then dropped.
    DelayTaskManager::Instance().DelayToDo(
        delay,
        [h = level.Handle()] {
            if (LevelGameData* l = h.get()) l->AddCombo();
        },
        level.taskOwner());
}

std::string NetworkDate() {
    const DateTime now = NetClock::Instance().Now();
    char text[16];
    // Zero-padded year, month and day without separators: 7 March 2024 gives "20240307", eight
    // characters and the terminator in the 16-byte buffer.
    std::snprintf(text, sizeof text, "%04d%02d%02d", now.Year(), now.Month(), now.Day());
    return text;
}

void ReportHint(const LevelGameData& level, bool gold) {
    if (gold) GameTools::LogNameEvent("get_hint", false);
    const LevelGameSaveData* save = level.LevelGameSaveData.get();
    const int activity = save ? save->ActivityLevelType : 0;
    const int maxCombo = save ? save->MaxComboCount : 0;
    const int abTest = GameDataManager::Instance().KeepGameData.ABTestValue;
    const std::string way = gold ? "1" : "0";
    GameTools::PreSendEvent([&](EventParameters& params, StringBuilder&) {
        // An activity level sends its own event and returns, so the puzzle parameters below never
        // mix with it. The index counts from zero and is reported from one: index 4 is sent as
        // "5".
        if (activity != 0) {
            params["level_num"] = std::to_string(level.ActivityLevelIndex + 1);
            params["max_combo"] = std::to_string(maxCombo);
            params["way"] = way;
            if (abTest == 0 || abTest == 1) params["test"] = std::to_string(abTest);
            GameTools::LogNameValueEvent("level_use_hint", params, false);
            return;
        }
        params["pieces_num"] = std::to_string(GameTools::GetPieceShowCount(&level));
        const int levelType = level.LevelInfoBaseData ? level.LevelInfoBaseData->LevelType : -1;
        if (levelType == int(LevelType::MyPhoto)) params["type"] = "photo";
        if (levelType == int(LevelType::Collections)) params["type"] = "collection";
        if (levelType == int(LevelType::Daily)) {
            params["type"] = "calendar";
            params["date"] = NetworkDate();
        }
        params["way"] = way;
        GameTools::LogNameValueEvent("puzzle_use_hint", params, false);
    });
}

// The hint's payment and its report; a repeated free hint is neither.
void PayHint(const LevelGameData& level, const HintData& hint) {
    // UseItem is tested first, so gold is not touched when both flags are set. A free hint is
    // spent before an ordinary one. With neither flag set, nothing is charged and nothing is
    // reported.
    UserData* user = GameDataManager::Instance().UserData.get();
    if (hint.UseItem) {
        const ItemType item =
            user && user->GetItemCount(ItemType::HintFree) >= 1 ? ItemType::HintFree : ItemType::Hint;
        if (user) user->UpdateItemCount(item, -1, true, true);
        ReportHint(level, false);
    } else if (hint.UseGold) {
        const int price = HintPrice();
        if (user) user->UpdateItemCount(ItemType::Gold, -price, false, true);
        // The gold is taken at once, but the refresh event waits for the next frame; the price is
        // captured by value because this call has returned by then.
        DelayTaskManager::Instance().DoNextFrame(
            [price] { EventManager::Instance().FireValueEvent(EventName::CostRefreshGold, -price); });
        ReportHint(level, true);
    }
}

// A slot piece lifted as a drag would lift it, with its block and the cell the block is aimed at.
std::shared_ptr<GameTools::PieceList> TakeSlotBlock(LevelGameData& level, Piece* piece) {
    // The block is lifted first, then its members are gathered and its target cell is computed.
    // PlaceBlock is called after this, so CurrPiecePos already holds the aim.
    if (piece->StateMachine) piece->StateMachine->SwitchState(PieceStateID::Drag, -1);
    // Shared ownership lets a hint's callback keep the list alive until the animation hands it on,
    // long after the caller has returned.
    auto block = std::make_shared<GameTools::PieceList>(GameTools::GetPieceJoinPieces(piece));
    if (*block) level.CurrPiecePos = GameTools::GetBlockTargetPos(level, **block);
    return block;
}

Piece* LoosePiece(const LevelGameData& level) {
    return level.PieceTable ? traytools::PickBoardPieceForHint<Piece>(*level.PieceTable, AppConst::CueBorderFirst)
                            : nullptr;
}

}  // namespace

// ---- BlockBox -----------------------------------------------------------------------------------

Piece* BlockBox::SlotPiece(const LevelGameData& level, int slot) {
    // The range is checked before the index is cast to size_t, where a negative slot would turn
    // into a huge one. The block map and the container list are separate, so a slot may be filled
    // in one and lack a container in the other.
    if (!HoldsBlock(level, slot) || !level.BlockShowItemRootParentlist || slot < 0 ||
        size_t(slot) >= level.BlockShowItemRootParentlist->size())
        return nullptr;
    engine::RectTransform* c = (*level.BlockShowItemRootParentlist)[size_t(slot)].get();
    if (!c || c->childCount() == 0) return nullptr;
    return c->GetChild(0)->gameObject()->GetComponent<Piece>();
}

void BlockBox::Awake() {
    LevelGameData* current = CurrentLevelGameData();
    // The box binds to the level current at this moment and announces itself there; a later change
    // of level does not rebind it.
    _levelGameData = current ? current->Handle() : LevelHandle();
    if (current) current->blockBox = this;
}

void BlockBox::OnDestroy() {
    // The level's pointer is cleared only while it still names this box, so a newer box that has
    // already replaced it keeps its place.
    if (LevelGameData* lv = _levelGameData.get())
        if (lv->blockBox.get() == this) lv->blockBox = nullptr;
    _levelGameData = LevelHandle();
}

void BlockBox::OnEnable() {
    EventManager& e = EventManager::Instance();
    // These three registrations are mirrored one for one in OnDisable, so a disabled box answers
    // none of the events; one added here needs its counterpart there.
    e.RegisterEvent(EventName::HintPiece, this, &BlockBox::OnHintPiece);
    e.RegisterEvent(EventName::ShowBlockClickGuide, this, &BlockBox::OnShowBlockClickGuide);
    e.RegisterEvent(EventName::MagnetHint, this, &BlockBox::OnMagnetHint);
}

void BlockBox::OnDisable() {
    EventManager& e = EventManager::Instance();
    e.UnRegisterEvent(EventName::HintPiece, this, &BlockBox::OnHintPiece);
    e.UnRegisterEvent(EventName::ShowBlockClickGuide, this, &BlockBox::OnShowBlockClickGuide);
    e.UnRegisterEvent(EventName::MagnetHint, this, &BlockBox::OnMagnetHint);
}

void BlockBox::OnHintPiece(const HintData& hint) {
    LevelGameData* lv = _levelGameData.get();
    EventManager& events = EventManager::Instance();
    // A box left over from a level gone is not the one that answers.
    if (!lv) return;
    const UserData* user = GameDataManager::Instance().UserData.get();
    // -1 means no preference. With a free hint in hand, a border block in slot 0 and an inner
    // block in slot 1, this becomes 1 and the search below skips slot 0. When every filled slot
    // holds a border piece it stays -1 and the first usable slot wins.
    int preferred = -1;
    if (hint.UseItem && user && user->GetItemCount(ItemType::HintFree) >= 1)
        for (int slot = 0; slot < kBlockSlotCount && preferred < 0; ++slot)
            if (HoldsBlock(*lv, slot) && !HoldsBorder(**lv->BlockShowMap->find(slot))) preferred = slot;
    Piece* hinted = nullptr;
    for (int slot = 0; slot < kBlockSlotCount && !hinted; ++slot)
        if (preferred < 0 || slot == preferred) hinted = SlotPiece(*lv, slot);

    float t = 0;
    if (hinted) {
        // Aiming must come before Hint, whose callback places the block. The callback looks the
        // level up again and moves the list out, so it can serve for one placement only.
        std::shared_ptr<GameTools::PieceList> block = TakeSlotBlock(*lv, hinted);
        lv->PutPiece = hinted;
        lv->PutBackBorderPiece = hinted;
        LevelHandle handle = lv->Handle();
        t = hinted->Hint([handle, block] {
            if (LevelGameData* l = handle.get()) GameTools::PlaceBlock(*l, std::move(*block));
        });
    } else {
        Piece* loose = LoosePiece(*lv);
        if (!loose) {
            // Nothing is left to hint at. Returning here, ahead of PayHint, means that a hint that
            // showed nothing costs nothing.
            events.FireValueEvent(EventName::HintOver, false);
            return;
        }
        // A loose piece has no slot block to place, so it is aimed at its own template cell and
        // Hint gets no callback.
        lv->CurrPiecePos = loose->TemplateData.Pos;
        lv->PutPiece = loose;
        lv->PutBackBorderPiece = loose;
        t = loose->Hint(nullptr);
    }
    // A negative duration counts as zero. With 0.8 s the input stays locked for 1.3 s and the
    // combo comes after 0.8 s; with zero the lock is still 0.5 s.
    const float time = std::max(t, 0.0f);
    PlayInputLock(time + kHintLockExtra);
    ComboAfter(*lv, time);
    // The payment reads the free-hint count only now, so the choice of slot above saw the count
    // before this hint was deducted.
    PayHint(*lv, hint);
    events.FireValueEvent(EventName::HintOver, true);
}

void BlockBox::OnMagnetHint(const EventObject&) {
    StartCoroutine(DoMagnetHint());
}

engine::Routine BlockBox::DoMagnetHint() {
    // Counts slot blocks and loose pieces together, so the two passes share one limit of
    // kMagnetBlocks. It lives in the coroutine's frame, which keeps the lambda's reference valid
    // across the waits.
    int placed = 0;
    auto placedOne = [&placed](LevelGameData& level) {
        ++placed;
        // The lock lasts 1.0 s, longer than the 0.5 s step, so it is still running when the next
        // piece is due.
        PlayInputLock(kMagnetStep + 0.5f);
        ComboAfter(level, kMagnetStep);
    };
    if (LevelGameData* lv = _levelGameData.get()) {
        // Slot blocks are placed in a single pass without waiting between them, and directly, not
        // through an animation callback as the hint does.
        for (int slot = 0; slot < kBlockSlotCount && placed < kMagnetBlocks; ++slot) {
            Piece* piece = SlotPiece(*lv, slot);
            if (!piece) continue;
            std::shared_ptr<GameTools::PieceList> block = TakeSlotBlock(*lv, piece);
            piece->MagnetHint();
            GameTools::PlaceBlock(*lv, std::move(*block));
            placedOne(*lv);
        }
    }
    // The rest from the board's loose pieces, one a step after what came before; with none left
    // it keeps looking, a step at a time, until the box goes.
    for (bool first = true; placed < kMagnetBlocks; first = false) {
        // Only a first look with nothing placed skips the wait. After one slot block, the loose
        // piece follows 0.5 s later; with no slot block, the first loose piece goes at once and
        // the second after 0.5 s.
        if (placed > 0 || !first) co_await engine::Wait::Seconds(kMagnetStep);
        // The level found before the wait may be gone after it, so it is fetched anew on each
        // round, and the routine ends when there is none.
        LevelGameData* lv = _levelGameData.get();
        if (!lv) co_return;
        if (Piece* loose = LoosePiece(*lv)) {
            lv->CurrPiecePos = loose->TemplateData.Pos;
            loose->MagnetHint();
            placedOne(*lv);
        }
    }
}

void BlockBox::OnShowBlockClickGuide(const EventObject&) {
    LevelGameData* lv = _levelGameData.get();
    if (!lv || !lv->BlockShowItemRootParentlist) return;
    int slot = -1;
    // The loop stays inside the container list, so the slot it finds can index that list below
    // without another check.
    for (size_t i = 0; i < lv->BlockShowItemRootParentlist->size() && slot < 0; ++i)
        if (HoldsBlock(*lv, int(i))) slot = int(i);
    if (slot < 0) return;
    const GameTools::BlockBounds b = GameTools::GetBlockBounds(*lv, **lv->BlockShowMap->find(slot));
    // The hand's goal is the middle of the block's bounds, in board-local coordinates; the
    // callback turns it into a world position through the scale root.
    const Vector2 local = GameTools::Pos2LocalPosition(*lv, {(b.minX + b.maxX) / 2, (b.minY + b.maxY) / 2});
    // The slot and the root are captured as references that can be tested, since either may have
    // been destroyed when the callback runs. Without the slot no positions are sent; without the
    // root the local point is used unchanged.
    engine::Ref<engine::RectTransform> from = (*lv->BlockShowItemRootParentlist)[size_t(slot)];
    engine::Ref<engine::RectTransform> root = lv->ScaleRoot;
    TukuaiModeServices::Instance().handGuide().Open([from, root, local] {
        if (!from) return;
        const Vector3 end = root ? root->TransformPoint({local.x, local.y, 0}) : Vector3(local.x, local.y, 0);
        EventManager::Instance().FireValueEvent(EventName::FirstLevelHandGuidePosition,
                                                FirstLevelGuidePositions{from->position(), end});
    }, nullptr);
}

// ---- BlockBoxDrag -------------------------------------------------------------------------------

Piece* BlockBoxDrag::firstPiece() const {
    return _firstPiece.get();
}

void BlockBoxDrag::Awake() {
    LevelGameData* current = CurrentLevelGameData();
    _levelGameData = current ? current->Handle() : LevelHandle();
}

void BlockBoxDrag::Start() {
    const UserData* user = GameDataManager::Instance().UserData.get();
    // Start applies the saved background once, as the event reports later changes only; without
    // user data index 1 is used.
    OnChangeBgCard(user ? user->GameBgIndex : 1);
}

void BlockBoxDrag::OnEnable() {
    EventManager::Instance().RegisterEvent(EventName::ChangeBgCard, this, &BlockBoxDrag::OnChangeBgCard);
}

void BlockBoxDrag::OnDisable() {
    EventManager::Instance().UnRegisterEvent(EventName::ChangeBgCard, this, &BlockBoxDrag::OnChangeBgCard);
}

void BlockBoxDrag::OnChangeBgCard(int index) {
    if (engine::Image* bottom = _bottomBg.get()) bottom->SetColor(GameTools::GetGameBgColor(index));
}

void BlockBoxDrag::OnBeginDrag(engine::PointerEventData& e) {
    LevelGameData* lv = _levelGameData.get();
    // A refused drag leaves before _firstPiece is set, so this gesture picks up no piece.
    if (!lv || !GameTools::IsSingleTouch() || lv->IsPlayAnim ||
        GameDataManager::Instance().KeepGameData.LockButtonClick)
        return;
    Piece* piece = BlockBox::SlotPiece(*lv, _index);
    if (!piece) return;
    _firstPiece = piece;
    engine::GameObject* target = piece->gameObject();
    if (engine::EventSystem* system = engine::EventSystem::current()) system->SetSelectedGameObject(target);
    // The rest of the gesture goes to the piece: its moves and its end no longer come here.
    if (e.pointerDrag.get() == gameObject()) engine::EventSystem::HandOverDrag(e, target);
    // The begin event was already delivered to this area, so handing the drag over does not repeat
    // it for the piece; it has to be sent by hand.
    engine::ExecuteEvents::Execute(target, e, &engine::IBeginDragHandler::OnBeginDrag);
}

void BlockBoxDrag::OnDrag(engine::PointerEventData& e) {
    LevelGameData* lv = _levelGameData.get();
    Piece* piece = _firstPiece.get();
    if (!piece || !lv || lv->IsPlayAnim) return;
    engine::ExecuteEvents::Execute(piece->gameObject(), e, &engine::IDragHandler::OnDrag);
}

void BlockBoxDrag::OnEndDrag(engine::PointerEventData& e) {
    // Unlike OnDrag, the end is passed on even while an animation plays, so a piece that was
    // picked up is not left without its end.
    if (Piece* piece = _firstPiece.get())
        engine::ExecuteEvents::Execute(piece->gameObject(), e, &engine::IEndDragHandler::OnEndDrag);
    _firstPiece = nullptr;
}

}  // namespace tessavel
