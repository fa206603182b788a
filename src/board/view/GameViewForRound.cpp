/*
 * Joins, blinks and masks for a board of shaped pieces. A dropped piece reaches
 * OnPieceCollisionDetection, which merges it with linked neighbours standing where the templates
 * put them, then may start ShowBlink, posts progress and restarts the save timer. The handler and
 * ShowBlink share _canShowBlink, so one join blink runs at a time. ShowBlink and PlayBorderAnim
 * are coroutines that spread over linked pieces step by step. Both read the level handle again
 * after waits, because the level may go away in between.
 */
#include "board/view/GameViewForRound.h"

#include <algorithm>
#include <vector>

#include "board/core/AreaData.h"
#include "board/core/BoardProgress.h"
#include "board/core/BoardRules.h"
#include "board/core/LevelFlow.h"
#include "board/core/LevelGameData.h"
#include "board/core/MoveExecution.h"
#include "board/core/PutDecision.h"
#include "board/view/BoardViewEffects.h"
#include "board/view/BoardViewFrame.h"
#include "board/view/BoardViewLayers.h"
#include "board/view/BoardViewLift.h"
#include "board/view/GameView.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/BorrowTexture.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventName.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UiServices.h"
#include "framework/widgets/GameToolsUi.h"
#include "base/data/CollectionCaches.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

using engine::Vector2;
using engine::Vector3;

namespace {

bool IsState(const PieceForRound* p, PieceStateID state) {
    return p && p->LevelData && p->LevelData->PieceState == int(state);
}

// Null stands for a missing table, an unknown cell and an empty slot alike, so callers need one
// test.
PieceForRound* TablePiece(const LevelGameData& level, Vector2 imagePos) {
    if (!level.PieceTableForRound) return nullptr;
    auto* found = level.PieceTableForRound->find(imagePos);
    return found ? found->get() : nullptr;
}

}  // namespace

// The first sorted piece gets 4 and the third gets 6, which leaves 1 to 3 unused between the frame
// and the rest.
int RoundDrawingPosition(bool border, std::size_t sortedIndex) {
    return border ? 0 : int(sortedIndex) + 4;
}

std::string AreaMaskKeyForRound(int difficultyId, int areaIndex) {
    return AreaMaskKey(difficultyId, areaIndex) + "_l";
}

// Areas 1 and 2 mirror each other: x 0 with +28 and x 1 with -28. Any other index, including 0,
// keeps the default placement even on difficulty 2.
AreaMaskPlacement GetAreaMaskPlacementForRound(int difficultyId, int areaIndex) {
    AreaMaskPlacement placement;
    if (difficultyId != 2) return placement;
    if (areaIndex == 1) placement = {{0.0f, 0.5f}, {28.0f, 0.0f}};
    if (areaIndex == 2) placement = {{1.0f, 0.5f}, {-28.0f, 0.0f}};
    return placement;
}

// Five waves give 0.1 s each and ten give 0.05 s, so the total stays the same however long the
// frame is. The lower bound of 1 keeps an empty wave list from dividing by zero.
float BorderWaveStepForRound(std::size_t waves) {
    return GameViewForRound::kBorderWaveTime / float(std::max<std::size_t>(waves, 1));
}

// ---- Creation ----------------------------------------------------------------------------------

GameViewForRound* GameViewForRound::Create(engine::Transform* parent, LevelGameData& level,
                                           Vector2 pictureSize) {
    // The grid view's frame without the tile and ring parts.
    const BoardViewFrame f = BuildBoardViewFrame(parent, pictureSize, {"GameViewForRound", false});
    // Enabled once its fields are set, so its handlers find them.
    auto* view = f.rect->gameObject()->AddComponent<GameViewForRound>();
    view->AdoptFrame(f, level);
    PublishBoardViewFrame(f, level);
    f.preview->gameObject()->SetActive(false);
    f.rect->gameObject()->SetActive(true);
    return view;
}

// Shaped pieces join by template position, so there are no rotation offsets to set.
void GameViewForRound::LoadGameView() {
    LoadBoardView();
}

// ---- Events ------------------------------------------------------------------------------------

void GameViewForRound::OnEnable() {
    // Both registrations must be undone in OnDisable, or a disabled view would go on being reached
    // by board events and the save registry.
    BoardViewEvents(this, true);
    SaveRegistry::Instance().Add(this);
}

void GameViewForRound::OnDisable() {
    BoardViewEvents(this, false);
    SaveRegistry::Instance().Remove(this);
}

void GameViewForRound::OnDestroy() {
    ReleaseKindView();
    _levelGameData.reset();
}

// ---- Join test ---------------------------------------------------------------------------------

void GameViewForRound::OnPieceCollisionDetection(const PieceCollisionDataForRound& e) {
    PieceForRound* p = e.Piece.get();
    LevelGameData* level = _levelGameData.get();
    if (!p || !p->LevelData || !level || !level->PieceTableForRound) return;
    // Only an unturned piece can join. The neighbour test below asks for the same direction, so it
    // too must be at 0.
    if (p->LevelData->CurPieceDirection != 0) return;
    const float r = GameTools::GetAdsorptionSize(GameMode::Round).x;
    const PieceMaskDataForRound& t = p->TemplateData;
    const size_t links = t.linkIds ? t.linkIds->size() : 0;
    const Vector3 home(t.Pos.x, t.Pos.y, 0);
    bool joined = false;
    for (size_t k = 0; k < links; ++k) {
        // Link ids and link cells are parallel lists; the shorter one bounds the loop.
        if (!t.LinkImagePoses || k >= t.LinkImagePoses->size()) break;
        PieceForRound* n = TablePiece(*level, (*t.LinkImagePoses)[k]);
        if (!n || n == p || !n->LevelData || IsState(n, PieceStateID::InBox) ||
            n->LevelData->CurPieceDirection != p->LevelData->CurPieceDirection)
            continue;
        // Only relative positions count, so a group can form anywhere on the board. With templates
        // at (100, 50) and (180, 50) the offset is (80, 0); a piece dropped at (300, 200) expects
        // its neighbour at (380, 200). One standing at (385, 200) is 5 away and joins when r is at
        // least 5.
        const Vector2 offset = n->TemplateData.Pos - t.Pos;
        const Vector3 expected = p->transform()->localPosition() + Vector3(offset.x, offset.y, 0);
        if (Vector3::Distance(expected, n->transform()->localPosition()) > r) continue;
        // Pieces already linked are passed over, so moving a finished group does not count as a
        // new join. This also skips a neighbour that an earlier merge in this same loop brought
        // in.
        if (p->CorrelationPieceTable().contains(n->TemplateData.Id)) continue;
        // A frame neighbour holds only a piece dropped near its own home.
        if (n->TemplateData.IsBorder() &&
            Vector3::Distance(p->transform()->localPosition(), home) > level->PieceSize.x)
            continue;
        // The merge links every cross pair by id, each listed once.
        GameTools::AddNewJoinPiece(p, n);
        joined = true;
    }
    // Fetched after the loop, so that the group includes the pieces merged just now.
    auto group = GameTools::GetPieceForRoundJoinPieces(p);
    // A new join is enough by itself. Without one, the piece must be complete and its group must
    // pass the check, which IgnoreBorderOver waives.
    const bool over = joined || (p->CheckComplete() &&
                                 (e.IgnoreBorderOver || GameTools::CheckPiecesForRoundCanOver(*group)));
    // The list goes back to the cache here and must not be read afterwards.
    ListCache::RecycleList(std::move(group));
    if (over) {
        // A join made while a blink is running still posts progress but shows no second blink.
        // CurrPiecePos has to be set before the coroutine starts, since ShowBlink finds its centre
        // piece through it.
        if (!e.IgnoreBlink && _canShowBlink) {
            _canShowBlink = false;
            level->CurrPiecePos = p->TemplateData.ImagePos;
            StartCoroutine(ShowBlink(e.BlinkOver));
        }
        EventManager::Instance().PostNameEvent(EventName::UpdateGameProgress, true);
    }
    // Reached with or without a join, so a piece that was merely moved also gets saved.
    RestartSaveTimer();
}

// ---- Join blink --------------------------------------------------------------------------------

engine::Routine GameViewForRound::ShowBlink(bool blinkOver) {
    // Blinks the centre piece, then the pieces linked to it in rings. Each way out sets
    // _canShowBlink again; an exit that forgot it would stop all later join blinks.
    LevelGameData* level = _levelGameData.get();
    PieceForRound* c = level ? TablePiece(*level, level->CurrPiecePos) : nullptr;
    if (!c) {
        _canShowBlink = true;
        co_return;
    }
    // Held by Ref across the frame wait, so a piece destroyed meanwhile reads as null below
    // instead of dangling.
    engine::Ref<PieceForRound> centre = c;
    co_await engine::Wait::NextFrame();
    level = _levelGameData.get();
    if (!centre || !level) {
        _canShowBlink = true;
        co_return;
    }
    centre->Blink(Vector3(), !blinkOver);
    // Keyed by picture cell, so that the templates found for a ring can be matched back to live
    // pieces of this group.
    PieceForRoundCells group;
    for (auto& [key, member] : centre->JointPieces())
        if (member) group[key] = member;
    TemplateRefs previous{&centre->TemplateData}, record{&centre->TemplateData};
    previous.reserve(kPoolCapacity);
    record.reserve(kPoolCapacity);
    const Vector3 centreWorld = centre->transform()->position();
    // At most two rings blink, however large the group is, and an empty ring ends the spread
    // early. There is no wait inside the loop, so the template pointers are used in the same frame
    // they were gathered.
    for (int ring = 0; ring < 2; ++ring) {
        TemplateRefs members;
        GameTools::GetStepPositionForRound(members, previous, record, group, *level);
        if (members.empty()) break;
        for (const PieceMaskDataForRound* m : members)
            if (auto* found = group.find(m->ImagePos); found && found->get()) {
                PieceForRound* piece = found->get();
                // The centre's world position is converted into each piece's own space, so every
                // piece gets the same point as its origin.
                piece->Blink(piece->transform()->InverseTransformPoint(centreWorld), false);
            }
        previous = std::move(members);
    }
    // Holds back the next join blink for 0.2 s after the last ring has started.
    co_await engine::Wait::Seconds(0.2f);
    _canShowBlink = true;
}

// ---- Frame wave --------------------------------------------------------------------------------

engine::Routine GameViewForRound::PlayBorderAnim(BorderAnimData d) {
    co_await engine::Wait::Seconds(0.5f);
    // Tested after the wait, so it judges the board as it stands then and not as it was when the
    // animation was asked for.
    if (!GameTools::CheckAllBorderOrUnBorderOverForRound(true, false)) co_return;
    co_await engine::Wait::NextFrame();
    PieceForRound* start = StartBorderWave(d);
    if (!start) co_return;
    LevelGameData* level = _levelGameData.get();
    ++borderWaves_;
    start->ShowBorderBlink(0);
    std::vector<TemplateRefs> waves;
    TemplateRefs previous{&start->TemplateData}, all{&start->TemplateData};
    all.reserve(kPoolCapacity);
    // All waves are worked out before any is played, because the step time depends on how many
    // there are. The search ends when it finds no further pieces.
    for (;;) {
        TemplateRefs wave;
        if (!GameTools::GetNextPositionForRound(previous, wave, all, *level, *level->PieceTableForRound) ||
            wave.empty())
            break;
        // Added to, not replaced as in ShowBlink: each search starts from all the pieces reached
        // so far.
        previous.insert(previous.end(), wave.begin(), wave.end());
        waves.push_back(std::move(wave));
    }
    lastWaves_.clear();
    for (const TemplateRefs& wave : waves) {
        // Cells are kept instead of template pointers, because playback waits between waves. Each
        // cell is looked up afresh when its turn comes, and a piece that is gone by then is
        // skipped.
        std::vector<Vector2> cells;
        for (const PieceMaskDataForRound* m : wave) cells.push_back(m->ImagePos);
        lastWaves_.push_back(std::move(cells));
    }
    co_await engine::Wait::Seconds(0.03f);
    const float step = BorderWaveStepForRound(waves.size());
    for (size_t i = 0; i < lastWaves_.size(); ++i) {
        // Read again for every wave, since the level can end during the wait before it.
        level = _levelGameData.get();
        if (!level) co_return;
        for (const Vector2& cell : lastWaves_[i])
            if (PieceForRound* p = TablePiece(*level, cell)) p->ShowBorderBlink(0);
        co_await engine::Wait::Seconds(step);
    }
    _borderAnim = {};
}

// ---- Area mask ---------------------------------------------------------------------------------

// The shaped masks are drawn at the board's own size: no scale step.
void GameViewForRound::ShowAreaMask() {
    LevelGameData* level = _levelGameData.get();
    if (!level || !_areaMaskImage) return;
    // Without area data this falls back to area 0 at the origin, which also gets the default
    // placement.
    const int areaIndex = level->AreaData ? level->AreaData->GetLockAreaIndex() : 0;
    const Vector3 position = level->AreaData ? level->AreaData->GetLockMaskLocalPosition() : Vector3();
    ShowAreaMaskAt(_areaMaskImage.get(), _areaMaskGroup.get(), _loaderAreaMask,
                   AreaMaskKeyForRound(_levelDifficultyData.ID, areaIndex), position,
                   GetAreaMaskPlacementForRound(_levelDifficultyData.ID, areaIndex), std::nullopt);
}

}  // namespace tessavel
