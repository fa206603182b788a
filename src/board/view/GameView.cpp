/*
 * Runs the board of a grid level, from a dropped piece joining its neighbours to the wave of light
 * round a finished frame. A drop reaches OnPieceCollisionDetection, which links the piece to the
 * neighbours it fits, merges their groups through AddNewJoinPiece, then starts ShowBlink, posts
 * the progress event and restarts the save timer. The coroutines can outlive the state they
 * started with, so they read _levelGameData again after waiting instead of keeping an earlier
 * pointer. _canShowBlink and _lastPlayBorderAnimTime carry state from one run to the next and hold
 * back a blink or wave that comes too soon.
 */
#include "board/view/GameView.h"

#include <algorithm>
#include <cmath>

#include "gamedata/services/VibrationController.h"
#include "board/core/BoardProgress.h"
#include "board/view/BoardViewFrame.h"
#include "board/view/BoardViewLayers.h"
#include "board/view/BoardViewLift.h"
#include "engine/render/BorrowTexture.h"
#include "board/core/BoardRules.h"
#include "board/core/LevelFlow.h"
#include "board/core/LevelGameData.h"
#include "gamedata/board/templates/Vector2Ex.h"
#include "board/view/BoardViewEffects.h"
#include "board/view/GameViewTools.h"
#include "board/view/TouchZoom.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Template.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/SiblingMoveBatch.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/ui/UIRoot.h"
#include "framework/ui/UiServices.h"
#include "framework/widgets/GameToolsUi.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"

namespace tessavel {

using engine::Vector2;
using engine::Vector3;

namespace {

// Only the first reservation for the two cell lists of the frame wave, not a limit: a longer frame
// makes the vectors grow.
constexpr int kPoolCapacity = 512;

// A null piece, or one without level data, counts as being in no state, so callers may pass either
// without a check of their own.
bool IsState(const Piece* p, PieceStateID state) {
    return p && p->LevelData && p->LevelData->PieceState == int(state);
}

// Whether a member of the piece's group (the piece itself when it has none listed) is locked.
bool AnyLockedMember(Piece* piece) {
    // Tells an empty table, or one holding only dead references, from a group with no locked
    // member. Only in the first case is the piece's own state asked; otherwise the listed members
    // decide alone.
    bool listed = false;
    for (auto& [key, member] : piece->JointPieces())
        if (Piece* m = member.get()) {
            listed = true;
            if (IsState(m, PieceStateID::Complete)) return true;
        }
    return !listed && IsState(piece, PieceStateID::Complete);
}

// Only ever sets a flag, never clears one, and a key other than the four sides changes nothing.
void SetJointFlag(PieceGameData* data, int key) {
    if (!data) return;
    if (key == kJointUp) data->IsUpJoint = true;
    if (key == kJointDown) data->IsDownJoint = true;
    if (key == kJointLeft) data->IsLeftJoint = true;
    if (key == kJointRight) data->IsRightJoint = true;
}

}  // namespace

// ---- Overlay material --------------------------------------------------------------------------

float FadeRateMaterial::GetFloat(const std::string& property) const {
    // Without a graphic on the object the result is 0, the same as a fade that has not begun.
    const auto* graphic = gameObject()->GetComponent<engine::Graphic>();
    return graphic ? graphic->material().GetFloat(property) : 0.0f;
}

void FadeRateMaterial::SetFloat(const std::string& property, float value) {
    auto* graphic = gameObject()->GetComponent<engine::Graphic>();
    if (!graphic) return;
    // The material is edited as a copy and handed back with SetMaterial, so the graphic gets the
    // named float, the effect and the amount together.
    engine::Material m = graphic->material();
    m.effect = engine::MaterialEffect::Fade;
    m.SetFloat(property, value);
    // The named float keeps the raw value while the alpha is its share of kFullRate: 2.5 gives
    // 0.5, and anything from 5 up stays at 1. Other properties leave the amount alone.
    if (property == "_FadeRate") m.amount = std::clamp(value / kFullRate, 0.0f, 1.0f);
    graphic->SetMaterial(m);
}

// ---- Area mask placement -----------------------------------------------------------------------

AreaMaskPlacement GetAreaMaskPlacement(int id, int area, bool pad, bool longScreen) {
    // The pad value wins over the long-screen one when both flags are set. For id 4, area 2 this
    // gives an x offset of 21 on a pad, 15 on a long screen and 21 elsewhere.
    auto pick = [&](float padValue, float longValue, float other) {
        return pad ? padValue : longScreen ? longValue : other;
    };
    struct Row {
        int id, area;
        Vector2 pivot, offset;
    };
    // Rows with pivot x 0 shift the mask 28 to the right and those with pivot x 1 shift it 28 to
    // the left, except id 3, area 2, whose shift depends on the screen. The table is built on each
    // call because some cells use the flags passed in.
    const Row rows[] = {
        {2, 1, {0, 0.5f}, {28, 0}},
        {2, 2, {1, 0.5f}, {-28, 0}},
        {3, 1, {0, 1}, {28, -28}},
        {3, 2, {1, 1}, {pick(28, -28, -6), -28}},
        {3, 3, {0, 0}, {28, pick(28, -28, 28)}},
        {3, 4, {1, 0}, {-28, 28}},
        {4, 1, {0, 1}, {28, -28.5f}},
        {4, 2, {0.5f, 1}, {pick(21, 15, 21), -28.5f}},
        {4, 3, {1, 1}, {-28, -28}},
        {4, 4, {0, 0}, {28, 28}},
        {4, 5, {0.5f, 0}, {pick(13, 19, 13), 28}},
        {4, 6, {1, 0}, {-28, 28}},
        {5, 1, {0, 1}, {28, -28}},
        {5, 2, {0.5f, 1}, {8.5f, -28}},
        {5, 3, {1, 1}, {-28, -28}},
        {5, 4, {0, 0.5f}, {28, -17}},
        {5, 5, {0.5f, 0.5f}, {8.5f, -17.5f}},
        {5, 6, {1, 0.5f}, {-28, -17}},
        {5, 7, {0, 0}, {28, 28}},
        {5, 8, {0.5f, 0}, {9, 28}},
        {5, 9, {1, 0}, {-28, 28}},
        {6, 1, {0, 1}, {28, -28}},
        {6, 2, {1, 1}, {-28, -28}},
        {6, 3, {0, 0}, {28, 28}},
        {6, 4, {1, 0}, {-28, 28}},
    };
    for (const Row& r : rows)
        if (r.id == id && r.area == area) return {r.pivot, r.offset};
    // An unknown pair, such as area 0 from a level without area data, gets the struct's defaults.
    return {};
}

float AreaMaskScale(int rowCount) {
    if (rowCount <= 0) return 1.0f;
    // The inner division is on integers and drops the remainder, matching whole-pixel cells: 10
    // rows give 204 pixels each, a mask of 2040, and a scale of 1024 / 2040, about 0.502 rather
    // than 0.5.
    return 1024.0f / float(rowCount * (2048 / rowCount));
}

std::string AreaMaskKey(int difficultyId, int areaIndex) {
    // Difficulty 3 with area 2 gives "Area/3_2"; the asset names have to follow this pattern
    // exactly.
    return "Area/" + std::to_string(difficultyId) + "_" + std::to_string(areaIndex);
}

// ---- Creation ----------------------------------------------------------------------------------

GameView* GameView::Create(engine::Transform* parent, LevelGameData& level, Vector2 pictureSize) {
    const BoardViewFrame f = BuildBoardViewFrame(parent, pictureSize, {"GameView", true});
    // Its handlers depend on the fields: enabled once they are set.
    auto* view = f.rect->gameObject()->AddComponent<GameView>();
    // The fields and the published layers have to be in place before the activation below, since
    // OnEnable puts the view on the event bus and an event may arrive from then on.
    view->AdoptFrame(f, level);
    view->_rectTukuaiBg = f.tukuaiBg;
    view->_tukuaiSelectBox = f.selectBox;
    PublishBoardViewFrame(f, level);
    f.preview->gameObject()->SetActive(false);
    f.rect->gameObject()->SetActive(true);
    return view;
}

void GameView::OnDestroy() {
    ReleaseKindView();
    _collisionOffsetTable.clear();
    auto& store = engine::AssetStore::Instance();
    // The store is given the handle while it is still held; it is dropped only afterwards.
    if (_tukuaiBgItemHandle) store.Release(_tukuaiBgItemHandle);
    _tukuaiBgItemHandle.reset();
    _levelGameData.reset();
}

void GameView::OnEnable() {
    BoardViewEvents(this, true);
    // Each registration here needs its counterpart in OnDisable, with the same event and method,
    // because the bus and the save registry are handed this object's address.
    auto& events = EventManager::Instance();
    events.RegisterEvent(EventName::PlaceTukuaiGameView, this, &GameView::OnPlaceTukuaiGameView);
    events.RegisterEvent(EventName::PlaceRingGameView, this, &GameView::OnPlaceRingGameView);
    events.RegisterEvent(EventName::HintPiece, this, &GameView::OnHintPiece);
    events.RegisterEvent(EventName::ShowRingClickGuide, this, &GameView::OnShowRingClickGuide);
    events.RegisterEvent(EventName::ShowRingComplateParticle, this, &GameView::OnShowRingComplateParticle);
    SaveRegistry::Instance().Add(this);
}

void GameView::OnDisable() {
    BoardViewEvents(this, false);
    auto& events = EventManager::Instance();
    events.UnRegisterEvent(EventName::PlaceTukuaiGameView, this, &GameView::OnPlaceTukuaiGameView);
    events.UnRegisterEvent(EventName::PlaceRingGameView, this, &GameView::OnPlaceRingGameView);
    events.UnRegisterEvent(EventName::HintPiece, this, &GameView::OnHintPiece);
    events.UnRegisterEvent(EventName::ShowRingClickGuide, this, &GameView::OnShowRingClickGuide);
    events.UnRegisterEvent(EventName::ShowRingComplateParticle, this, &GameView::OnShowRingComplateParticle);
    SaveRegistry::Instance().Remove(this);
}

// ---- Loading -----------------------------------------------------------------------------------

void GameView::LoadGameView() {
    // Null means there is no level to show, and then neither the offsets nor the background is
    // touched.
    LevelGameData* level = LoadBoardView();
    if (!level) return;
    // The rotation offsets of the join test.
    _collisionOffsetTable = {
        {0, {-0.5f, 0.5f}}, {90, {-1.5f, -0.5f}}, {180, {-0.5f, -1.5f}}, {270, {0.5f, -0.5f}}};
    // Tile and ring levels show the whole picture under their slots.
    const ActivityLevelType type = level->ActivityLevelType;
    if (_rectTukuaiBg && (type == ActivityLevelType::Tukuai || type == ActivityLevelType::Ring ||
                          type == ActivityLevelType::CompAllLevelGamePlayRing)) {
        _rectTukuaiBg->gameObject()->SetActive(true);
        if (auto* raw = _rectTukuaiBg->gameObject()->GetComponent<engine::RawImage>())
            raw->SetTexture(engine::BorrowTexture(level->GameTexture.get()));
    }
}

// ---- Join test ---------------------------------------------------------------------------------

void GameView::AddNewJoinPiece(Piece* first, Piece* second) {
    if (!first || !second) return;
    // Two pieces of one group (a second link between them) list the same members in the same
    // order: the group is listed once and stands for both.
    const bool sameGroup = first->group() && first->group() == second->group();
    // Joined already, with no locked member: nothing to pair and no lock to spread, and a big
    // group is not listed for it.
    if (sameGroup && !AnyLockedMember(first)) return;
    // Both lists are taken before any pairing, because the joins change the groups themselves.
    // They also keep the two old memberships apart for the lock step after the merge.
    const std::vector<Piece*> a = BoardGroupMembers(first);
    const std::vector<Piece*> bOwn = sameGroup ? std::vector<Piece*>{} : BoardGroupMembers(second);
    const std::vector<Piece*>& b = sameGroup ? a : bOwn;
    // Every pair is offered the join; once the two groups share one table a piece's join adds
    // nothing more, so the walk ends there instead of going through every remaining pair.
    auto joined = [&] { return first->group() && first->group() == second->group(); };
    // When both pieces already share a group, joined() holds at once and no pair is offered. The
    // call then only spreads the lock, which is why it got past the early return.
    for (Piece* x : a) {
        if (joined()) break;
        for (Piece* y : b) {
            // The join is offered in both directions, as each piece keeps its own side of it.
            x->AddNewJoinPiece(y);
            y->AddNewJoinPiece(x);
            if (joined()) break;
        }
    }
    auto anyComplete = [](const std::vector<Piece*>& group) {
        return std::any_of(group.begin(), group.end(),
                           [](Piece* p) { return IsState(p, PieceStateID::Complete); });
    };
    // Two groups that are both loose stay loose; a single finished piece on either side is enough
    // to finish everyone.
    if (!anyComplete(a) && !anyComplete(b)) return;
    const engine::SiblingMoveBatch siblings;
    for (const auto* group : {&a, &b})
        for (Piece* p : *group)
            if (p->LevelData && !IsState(p, PieceStateID::Complete)) {
                // A piece without a state machine still gets its stored state, so the record
                // agrees with the rest of the group.
                if (p->StateMachine)
                    p->StateMachine->SwitchState(PieceStateID::Complete, -1);
                else
                    p->LevelData->PieceState = int(PieceStateID::Complete);
            }
}

void GameView::OnPieceCollisionDetection(const PieceCollisionData& e) {
    Piece* p = e.Piece.get();
    LevelGameData* level = _levelGameData.get();
    if (!p || !p->LevelData || !level || !level->PieceTable) return;
    // 1. A turned piece is not tested and does not restart the save timer.
    if (p->LevelData->CurPieceDirection != 0) return;
    // The snap radius, compared squared below so that no root is needed. Its x component serves
    // for both axes.
    const float r = GameTools::GetAdsorptionSize(GameMode::Normal).x;
    bool joined = false;
    struct Side {
        int key;
        Vector2 cell, offset;
    };
    const Vector2 size = level->PieceSize;
    // Each entry pairs the neighbour's cell in the finished picture with the step from this piece
    // to where that neighbour should lie, y pointing up.
    const Side sides[] = {{kJointUp, p->TemplateData.UpPos, {0, size.y}},
                          {kJointDown, p->TemplateData.DownPos, {0, -size.y}},
                          {kJointLeft, p->TemplateData.LeftPos, {-size.x, 0}},
                          {kJointRight, p->TemplateData.RightPos, {size.x, 0}}};
    for (const Side& side : sides) {
        if (Vector2Ex::IsNull(side.cell)) continue;
        // A side linked earlier is passed over, so a second drop neither links it again nor counts
        // as a new join.
        if (auto* linked = p->CorrelationPieceTable().find(side.key); linked && linked->get()) continue;
        auto* found = level->PieceTable->find(side.cell);
        Piece* n = found ? found->get() : nullptr;
        // Neighbours still in the box are not on the board yet. The dropped piece has direction 0
        // at this point, so the direction test lets only unturned neighbours through.
        if (!n || !n->LevelData || IsState(n, PieceStateID::InBox) ||
            n->LevelData->CurPieceDirection != p->LevelData->CurPieceDirection)
            continue;
        const Vector3 pp = p->transform()->localPosition(), np = n->transform()->localPosition();
        // The gap between where the neighbour should be and where it is. With pieces 100 high, a
        // piece at (200, 300) and its upper neighbour at (205, 396) give (-5, 4), squared length
        // 41, which joins at a radius of 10. Local positions are compared, so both pieces must
        // share one parent space.
        const float dx = pp.x + side.offset.x - np.x, dy = pp.y + side.offset.y - np.y;
        if (dx * dx + dy * dy > r * r) continue;
        // The link and its flag are written on both pieces, under opposite keys, before the groups
        // merge. The loop then goes on, since one drop can close several sides.
        p->CorrelationPieceTable()[side.key] = n;
        n->CorrelationPieceTable()[OppositeJoint(side.key)] = p;
        SetJointFlag(p->LevelData, side.key);
        SetJointFlag(n->LevelData, OppositeJoint(side.key));
        AddNewJoinPiece(p, n);
        joined = true;
    }
    // 4. Nothing joined and the piece not finished (or refused by the border rule): only the timer.
    if (!joined) {
        bool refused = !p->CheckComplete();
        // IgnoreBorderOver skips the border rule only; CheckComplete must still have passed. The
        // rule is put to the whole group, not just to the dropped piece.
        if (!refused && !e.IgnoreBorderOver) {
            std::vector<engine::Ref<Piece>> group;
            for (Piece* m : BoardGroupMembers(p)) group.emplace_back(m);
            refused = !GameTools::CheckPiecesCanOver(group);
        }
        if (refused) {
            RestartSaveTimer();
            return;
        }
    }
    // 5. One blink at a time; the progress bar once per frame.
    if (!e.IgnoreBlink && _canShowBlink) {
        // Closed before the coroutine starts, so a second drop cannot start another blink. Every
        // exit of ShowBlink must open it again, or no later join would blink.
        _canShowBlink = false;
        StartCoroutine(ShowBlink(e.BlinkOver));
    }
    EventManager::Instance().PostNameEvent(EventName::UpdateGameProgress, true);
    RestartSaveTimer();
}

engine::Routine GameView::ShowBlink(bool blinkOver) {
    LevelGameData* level = _levelGameData.get();
    // The centre is the piece at the level's current position, looked up before the first wait, so
    // a later change of CurrPiecePos does not move the blink.
    Piece* c = level ? GameTools::GetTablePiece(level->CurrPiecePos, *level) : nullptr;
    if (!c) {
        _canShowBlink = true;
        co_return;
    }
    engine::Ref<Piece> centre = c;
    co_await engine::Wait::NextFrame();
    // The piece, the level or its table may have gone during the frame waited, so all three are
    // checked again.
    level = _levelGameData.get();
    if (!centre || !level || !level->PieceTable) {
        _canShowBlink = true;
        co_return;
    }
    centre->Blink(Vector3(), !blinkOver);
    // The group's cells the ring spread can reach, two steps from the centre at most: a big group
    // is not copied whole for the dozen cells the blink looks at.
    constexpr int kRings = 2;
    PieceCells group;
    const auto& members = centre->JointPieces();
    const Vector2 origin = centre->Key();
    // Walks a diamond: at dy = -1, dx runs from -1 to 1, and the five rows hold 1, 3, 5, 3 and 1
    // cells, 13 with the centre. Cells outside the group are left out, so the blink cannot cross
    // onto loose neighbours.
    for (int dy = -kRings; dy <= kRings; ++dy)
        for (int dx = std::abs(dy) - kRings; dx <= kRings - std::abs(dy); ++dx) {
            const Vector2 cell = origin + Vector2(float(dx), float(dy));
            if (const auto* member = members.find(cell); member && *member) group[cell] = *member;
        }
    const int rows = _levelDifficultyData.RowCount, columns = _levelDifficultyData.ColumnCount;
    std::vector<Vector2> previous{centre->Key()}, record{centre->Key()};
    const Vector3 centreWorld = centre->transform()->position();
    for (int ring = 0; ring < kRings; ++ring) {
        std::vector<Vector2> cells;
        // Each ring grows from the one before it, and an empty result ends the spread early, as in
        // a group of two or three pieces.
        GameTools::GetStepPosition(cells, previous, record, group, rows, columns);
        if (cells.empty()) break;
        for (const Vector2& cell : cells)
            if (auto* found = group.find(cell); found && found->get()) {
                Piece* piece = found->get();
                // The centre is turned into the piece's own coordinates, so each piece is told
                // where the blink comes from relative to itself.
                piece->Blink(piece->transform()->InverseTransformPoint(centreWorld), false);
            }
        previous = std::move(cells);
    }
    // The next blink is held off for 0.2 s after the rings were started.
    co_await engine::Wait::Seconds(0.2f);
    _canShowBlink = true;
}

// ---- Border wave and finish sound --------------------------------------------------------------

engine::Routine GameView::PlayBorderAnim(BorderAnimData d) {
    co_await engine::Wait::Seconds(0.5f);
    // Checked after the delay, so the wave depends on the frame as it stands now, not as it was
    // when the event came.
    if (!GameTools::CheckAllBorderOrUnBorderOver(true, false)) co_return;
    co_await engine::Wait::NextFrame();
    Piece* start = StartBorderWave(d);
    if (!start) co_return;
    LevelGameData* level = _levelGameData.get();
    // The lock runs on the engine's monotonic clock: a wall clock set back must not hold the
    // next wave off.
    const double now = engine::Time::realtimeSinceStartupAsDouble();
    // A refused wave leaves the time alone and so does not extend the lock: after a wave at 100 s,
    // one at 104 s is dropped and one at 105 s plays. The far-back start value lets the first
    // through.
    if (now - _lastPlayBorderAnimTime < kBorderWaveLock) co_return;
    _lastPlayBorderAnimTime = now;
    ++borderWaves_;
    start->ShowBorderBlink(0);
    const int columns = _levelDifficultyData.ColumnCount, rows = _levelDifficultyData.RowCount;
    std::vector<Vector2> first, second, all{d.Pos};
    first.reserve(kPoolCapacity);
    second.reserve(kPoolCapacity);
    Vector2 a = d.Pos, b = d.Pos;
    CheckDirection da = CheckDirection::Left, db = CheckDirection::Right;
    bool aOn = true, bOn = true;
    // The two walks leave the same cell in opposite directions and take turns, one step each,
    // sharing the list `all`. A result other than None must come with a cell appended to the
    // walk's own list, because back() becomes the next position.
    while (aOn || bOn) {
        if (aOn) {
            const CheckDirection next = GameTools::GetNextPosition(a, first, all, columns, rows, da);
            if (next == CheckDirection::None)
                aOn = false;
            else
                a = first.back(), da = next;
        }
        if (bOn) {
            const CheckDirection next = GameTools::GetNextPosition(b, second, all, columns, rows, db);
            if (next == CheckDirection::None)
                bOn = false;
            else
                b = second.back(), db = next;
        }
    }
    co_await engine::Wait::Seconds(0.03f);
    const size_t longest = std::max(first.size(), second.size());
    // Runs beside the wave, not before it: 15 pulses over 0.5 s, one about every 0.033 s.
    if (GameDataManager::Instance().QualityType == QualityType::High)
        StartCoroutine(PlayBorderAnimVibration(0.5f, 15));
    // Guards the division that follows when neither walk found a cell.
    if (longest == 0) co_return;
    // Spreads the wave over about half a second whatever the frame's size: 25 cells on the longer
    // side give 0.02 s a step.
    const float step = 0.5f / float(longest);
    // Has no bound of its own: it ends at the first step where neither list yields a piece, so the
    // shorter side may run out while the longer goes on.
    for (size_t i = 0;; ++i) {
        level = _levelGameData.get();
        if (!level) co_return;
        bool any = false;
        if (i < first.size())
            if (Piece* p = GameTools::GetTablePiece(first[i], *level)) p->ShowBorderBlink(0), any = true;
        if (i < second.size())
            if (Piece* p = GameTools::GetTablePiece(second[i], *level)) p->ShowBorderBlink(0), any = true;
        co_await engine::Wait::Seconds(step);
        if (!any) break;
    }
}

engine::Routine GameView::PlayBorderAnimVibration(float duration, int count) {
    // A count of 0 does nothing and never reaches the division.
    for (int i = 0; i < count; ++i) {
        VibrationController::Instance().PlayLittleVibration();
        co_await engine::Wait::Seconds(duration / float(count));
    }
}

// ---- Area mask ---------------------------------------------------------------------------------

void GameView::ShowAreaMask() {
    LevelGameData* level = _levelGameData.get();
    if (!level || !_areaMaskImage) return;
    // Without area data the index is 0 and the position zero, which leads to the centred
    // placement.
    const int areaIndex = level->AreaData ? level->AreaData->GetLockAreaIndex() : 0;
    const Vector3 position = level->AreaData ? level->AreaData->GetLockMaskLocalPosition() : Vector3();
    ShowAreaMaskAt(_areaMaskImage.get(), _areaMaskGroup.get(), _loaderAreaMask,
                   AreaMaskKey(_levelDifficultyData.ID, areaIndex), position,
                   GetAreaMaskPlacement(_levelDifficultyData.ID, areaIndex, UIRoot::IsLogicPad(),
                                        UIRoot::IsLongScreen()),
                   AreaMaskScale(_levelDifficultyData.RowCount));
}

}  // namespace tessavel
