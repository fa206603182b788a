#include "board/standin/BoardViewStandIn.h"

#include <vector>

#include "board/core/BoardRules.h"
#include "board/core/LevelFlow.h"
#include "board/core/LevelGameData.h"
#include "board/core/MoveExecution.h"
#include "board/standin/BoardPickUpStandIn.h"
#include "board/templates/Vector2Ex.h"
#include "board/view/GameView.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventName.h"
#include "persistence/game/GameDataManager.h"

namespace tessavel {

using engine::Vector2;
using engine::Vector3;

namespace {
engine::RectTransform* Layer(const char* name, engine::Transform* parent, Vector2 size) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    auto* rt = static_cast<engine::RectTransform*>(go->transform());
    rt->SetAnchorMin({0.5f, 0.5f});
    rt->SetAnchorMax({0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(size);
    return rt;
}

template <class P>
std::vector<P*> MembersOf(P* piece) {
    std::vector<P*> out;
    for (auto& [key, member] : piece->JointPieces())
        if (P* m = member.get()) out.push_back(m);
    return out;
}

template <class P>
std::vector<engine::Ref<P>> RefsOf(const std::vector<P*>& pieces) {
    return std::vector<engine::Ref<P>>(pieces.begin(), pieces.end());
}

}  // namespace

BoardViewStandIn* BoardViewStandIn::Create(engine::Transform* parent, LevelGameData& level,
                                           Vector2 pictureSize) {
    if (!level.IsRound()) {
        GameView* grid = GameView::Create(parent, level, pictureSize);
        engine::GameObject* go = grid->gameObject();
        go->SetActive(false);
        auto* view = go->AddComponent<BoardViewStandIn>();
        view->gridView_ = grid;
        view->handedOver_ = true;
        view->_rectTransform = static_cast<engine::RectTransform*>(go->transform());
        view->_rectLayerDown = grid->boardLayer();
        view->_rectLayerUp = grid->upperLayer();
        view->_pieceMinY = level.PieceMinY;
        view->_pieceMaxY = level.PieceMaxY;
        view->_rawPreview = grid->preview();
        view->_levelGameData = level.Handle();
        go->SetActive(true);
        return view;
    }
    auto* rect = Layer("GameView", parent, pictureSize);
    auto* preview = Layer("Preview", rect, pictureSize);
    auto* raw = preview->gameObject()->AddComponent<engine::RawImage>();
    raw->SetRaycastTarget(false);
    auto* down = Layer("LayerDown", rect, pictureSize);
    auto* up = Layer("LayerUp", rect, pictureSize);
    auto* minY = Layer("PieceMinY", rect, {0, 0});
    minY->SetLocalPosition({0, -pictureSize.y / 2, 0});
    auto* maxY = Layer("PieceMaxY", rect, {0, 0});
    maxY->SetLocalPosition({0, pictureSize.y / 2, 0});
    // The level first, so the view's creation step finds it.
    level.GameViewTransform = rect;
    level.ScaleRoot = down;
    level.LayerUp = up;
    level.PieceMinY = minY;
    level.PieceMaxY = maxY;
    // Enabled only once its fields are set: its handlers depend on the board kind.
    rect->gameObject()->SetActive(false);
    auto* view = rect->gameObject()->AddComponent<BoardViewStandIn>();
    view->_rectTransform = rect;
    view->_rectLayerDown = down;
    view->_rectLayerUp = up;
    view->_pieceMinY = minY;
    view->_pieceMaxY = maxY;
    view->_rawPreview = raw;
    view->_levelGameData = level.Handle();
    BoardPickUpStandIn::Create(rect, down, up, level);
    rect->gameObject()->SetActive(true);
    return view;
}

GameView* BoardViewStandIn::gridView() const {
    return gridView_.get();
}

int BoardViewStandIn::savesMade() const {
    return gridView_ ? gridView_->savesMade() : savesMade_;
}

bool BoardViewStandIn::HasPendingSave() const {
    return gridView_ ? gridView_->HasPendingSave() : savePending_;
}

void BoardViewStandIn::LoadGameView() {
    if (gridView_) {
        gridView_->LoadGameView();
        return;
    }
    LevelGameData* level = _levelGameData.get();
    if (!level || !_rawPreview) return;
    const Vector2 size = static_cast<engine::RectTransform*>(_rawPreview->transform())->sizeDelta();
    level->SetPictureSize(size);
    // A faint plate under the pieces marks the board.
    _rawPreview->SetColor(engine::Color(1, 1, 1, 0.2f));
}

// A grid board is the board view's: the stand-in joins only shaped pieces.
void BoardViewStandIn::OnEnable() {
    if (handedOver_) return;
    auto& events = EventManager::Instance();
    events.RegisterEvent(EventName::PlaceGameView, this, &BoardViewStandIn::OnPlaceGameView);
    events.RegisterEvent(GameTools::kLevelLeavingEvent, this, &BoardViewStandIn::OnLevelLeaving);
    SaveRegistry::Instance().Add(this);
    events.RegisterEvent(EventName::PieceCollisionDetection, this,
                         &BoardViewStandIn::OnPieceCollisionDetectionForRound);
}

void BoardViewStandIn::OnDisable() {
    if (handedOver_) return;
    auto& events = EventManager::Instance();
    events.UnRegisterEvent(EventName::PlaceGameView, this, &BoardViewStandIn::OnPlaceGameView);
    events.UnRegisterEvent(GameTools::kLevelLeavingEvent, this, &BoardViewStandIn::OnLevelLeaving);
    SaveRegistry::Instance().Remove(this);
    events.UnRegisterEvent(EventName::PieceCollisionDetection, this,
                           &BoardViewStandIn::OnPieceCollisionDetectionForRound);
}

void BoardViewStandIn::OnDestroy() {
    DelayTaskManager::Instance().CancelAll(&saveTimer_);
    savePending_ = false;
    _levelGameData.reset();
}

void BoardViewStandIn::FlushPendingSave() {
    if (gridView_) {
        gridView_->FlushPendingSave();
        return;
    }
    if (!savePending_) return;
    DelayTaskManager::Instance().CancelAll(&saveTimer_);
    WaitSaveData();
}

void BoardViewStandIn::OnLevelLeaving(const EventObject&) {
    FlushPendingSave();
}

// Behaviours hear these before the save queue's own pause and quit step, which then writes.
void BoardViewStandIn::OnApplicationPause(bool paused) {
    if (paused) FlushPendingSave();
}

void BoardViewStandIn::OnApplicationQuit() {
    FlushPendingSave();
}

template <class P>
void BoardViewStandIn::Place(P* piece) {
    engine::RectTransform* down = _rectLayerDown.get();
    LevelGameData* level = _levelGameData.get();
    if (!piece || !down || !level) return;
    piece->RectParent = down;
    piece->SetSize(level->PieceSize, 1);
    for (P* m : MembersOf(piece)) {
        if (m->transform()->parent() != down) m->transform()->SetParent(down, true);
        m->SetTopUI(false);
    }
    if (piece->transform()->parent() != down) piece->transform()->SetParent(down, true);
}

void BoardViewStandIn::OnPlaceGameView(const EventObject& data) {
    if (const auto* grid = std::any_cast<engine::Ref<Piece>>(&data))
        Place(grid->get());
    else if (const auto* shaped = std::any_cast<engine::Ref<PieceForRound>>(&data))
        Place(shaped->get());
}

void BoardViewStandIn::AddNewJoinPiece(PieceForRound* first, PieceForRound* second) {
    GameTools::AddNewJoinPiece(first, second);
}

void BoardViewStandIn::OnPieceCollisionDetectionForRound(const PieceCollisionDataForRound& e) {
    PieceForRound* p = e.Piece.get();
    LevelGameData* level = _levelGameData.get();
    if (!p || !p->LevelData || !level || !level->PieceTableForRound) return;
    if (p->LevelData->CurPieceDirection != 0) return;
    const float r = GameTools::GetAdsorptionSize(GameMode::Round).x;
    bool joined = false;
    const size_t links = p->TemplateData.linkIds ? p->TemplateData.linkIds->size() : 0;
    for (size_t k = 0; k < links; ++k) {
        if (!p->TemplateData.LinkImagePoses || k >= p->TemplateData.LinkImagePoses->size()) break;
        auto* found = level->PieceTableForRound->find((*p->TemplateData.LinkImagePoses)[k]);
        PieceForRound* n = found ? found->get() : nullptr;
        if (!n || !n->LevelData || n->LevelData->PieceState == int(PieceStateID::InBox) ||
            n->LevelData->CurPieceDirection != p->LevelData->CurPieceDirection)
            continue;
        const Vector2 offset = n->TemplateData.Pos - p->TemplateData.Pos;
        const Vector3 expected = p->transform()->localPosition() + Vector3(offset.x, offset.y, 0);
        if (Vector3::Distance(expected, n->transform()->localPosition()) > r) continue;
        if (p->CorrelationPieceTable().contains(n->TemplateData.Id)) continue;
        if (n->TemplateData.IsBorder() &&
            Vector3::Distance(p->transform()->localPosition(), p->GetCompletePosition()) > level->PieceSize.x)
            continue;
        GameTools::AddNewJoinPiece(p, n);
        joined = true;
    }
    if (joined || (p->CheckComplete() &&
                   (e.IgnoreBorderOver || GameTools::CheckPiecesForRoundCanOver(RefsOf(MembersOf(p))))))
        EventManager::Instance().PostNameEvent(EventName::UpdateGameProgress, true);
    RestartSaveTimer();
}

void BoardViewStandIn::RestartSaveTimer() {
    auto& tasks = DelayTaskManager::Instance();
    tasks.CancelAll(&saveTimer_);
    tasks.DelayToDo(kSaveDelay, this, &BoardViewStandIn::WaitSaveData, &saveTimer_);
    savePending_ = true;
}

void BoardViewStandIn::WaitSaveData() {
    savePending_ = false;
    // After the level's end is recorded the record is final (a won level's file is gone).
    if (IsWin || !_levelGameData || _levelGameData->CurrLevelGameOver) return;
    GameDataManager::Instance().SaveLevelData(true);
    ++savesMade_;
}

}  // namespace tessavel
