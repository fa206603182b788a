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
#include "board/view/BoardViewShadows.h"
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

PieceForRound* PieceOf(const EventObject& data) {
    const auto* ref = std::any_cast<engine::Ref<PieceForRound>>(&data);
    return ref ? ref->get() : nullptr;
}

Vector2 SizeOf(const engine::Transform* t) {
    const auto* rect = dynamic_cast<const engine::RectTransform*>(t);
    return rect ? rect->sizeDelta() : Vector2();
}

bool IsState(const PieceForRound* p, PieceStateID state) {
    return p && p->LevelData && p->LevelData->PieceState == int(state);
}

PieceForRound* TablePiece(const LevelGameData& level, Vector2 imagePos) {
    if (!level.PieceTableForRound) return nullptr;
    auto* found = level.PieceTableForRound->find(imagePos);
    return found ? found->get() : nullptr;
}

}  // namespace

int RoundDrawingPosition(bool border, std::size_t sortedIndex) {
    return border ? 0 : int(sortedIndex) + 4;
}

std::string AreaMaskKeyForRound(int difficultyId, int areaIndex) {
    return AreaMaskKey(difficultyId, areaIndex) + "_l";
}

AreaMaskPlacement GetAreaMaskPlacementForRound(int difficultyId, int areaIndex) {
    AreaMaskPlacement placement;
    if (difficultyId != 2) return placement;
    if (areaIndex == 1) placement = {{0.0f, 0.5f}, {28.0f, 0.0f}};
    if (areaIndex == 2) placement = {{1.0f, 0.5f}, {-28.0f, 0.0f}};
    return placement;
}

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
    view->_scrollGameView = f.scroll;
    view->_touchZoom = f.zoom;
    view->_rectTransform = f.rect;
    view->_rectLayerDown = f.down;
    view->_rectLayerShadow = f.shadow;
    view->_rectLayerUp = f.up;
    view->_rectOutline = f.outline;
    view->_rawPreviewBg = f.previewBg;
    view->_rawPreview = f.preview;
    view->_areaMaskImage = f.mask.image;
    view->_areaMaskGroup = f.mask.group;
    view->_front = f.finish.front;
    view->_frontMaterial = f.finish.frontMaterial;
    view->_frontAdd = f.finish.frontAdd;
    view->_frontAddAnimator = f.finish.frontAddAnimator;
    view->_caidai = f.finish.ribbon;
    view->_completeTransform = f.finish.complete;
    view->_levelGameData = level.Handle();
    view->_levelDifficultyData = level.LevelDifficultyData;
    view->_pieceShadowRecycles.reserve(kPoolCapacity);
    view->_pieceShadows.reserve(kShownShadowCapacity);
    PublishBoardViewFrame(f, level);
    f.preview->gameObject()->SetActive(false);
    f.rect->gameObject()->SetActive(true);
    return view;
}

void GameViewForRound::LoadGameView() {
    LevelGameData* level = _levelGameData.get();
    if (!level || !_rawPreview) return;
    _levelDifficultyData = level->LevelDifficultyData;
    // 1. The picture and cell sizes.
    level->SetPictureSize(static_cast<engine::RectTransform*>(_rawPreview->transform())->sizeDelta());
    _rawPreview->SetTexture(engine::BorrowTexture(level->GameTexture.get()));
    // 2-3. The zoom limits by the grid's rule; the level opens fully zoomed out.
    ApplyBoardZoomLimits(_touchZoom.get(), _rectTransform.get(), *level, _levelDifficultyData, false);
    EventManager::Instance().FireObjectEvent(EventName::ResetTouchArea, EventObject(false));
    if (TouchZoom* zoom = _touchZoom.get()) zoom->SetScale(zoom->MinScale);
    // 4. The outline right below the board layer.
    PlaceOutlineUnderBoard(_rectOutline.get(), _rectLayerDown.get());
    // 5. The finish overlay, off until the win.
    if (_front) {
        _front->SetTexture(engine::BorrowTexture(level->GameTexture.get()));
        _front->gameObject()->SetActive(false);
    }
    // 6. Blinks allowed. Shaped pieces join by template position, so no rotation offsets.
    _canShowBlink = true;
    // 7. No area mask yet.
    if (_areaMaskImage) _areaMaskImage->gameObject()->SetActive(false);
}

void GameViewForRound::HideGameView() {
    std::vector<engine::GameObject*> doomed;
    for (engine::RectTransform* layer : {_rectLayerDown.get(), _rectLayerUp.get()}) {
        if (!layer) continue;
        for (int i = 0; i < layer->childCount(); ++i) {
            engine::Transform* child = layer->GetChild(i);
            if (child->gameObject()->GetComponent<PieceForRound>()) doomed.push_back(child->gameObject());
        }
    }
    for (engine::GameObject* go : doomed) engine::Destroy(go);
}

// ---- Events ------------------------------------------------------------------------------------

void GameViewForRound::OnEnable() {
    auto& events = EventManager::Instance();
    events.RegisterEvent(EventName::PlaceGameView, this, &GameViewForRound::OnPlaceGameView);
    events.RegisterEvent(EventName::PieceCollisionDetection, this,
                         &GameViewForRound::OnPieceCollisionDetection);
    events.RegisterEvent(EventName::SortPieceShadowLayer, this, &GameViewForRound::OnSortPieceShadowLayer);
    events.RegisterEvent(EventName::PlayBoderAnim, this, &GameViewForRound::OnPlayBoderAnim);
    events.RegisterEvent(GameTools::kLevelLeavingEvent, this, &GameViewForRound::OnLevelLeaving);
    events.RegisterEvent(EventName::ShowCompleteAnim, this, &GameViewForRound::OnShowCompleteAnim);
    events.RegisterEvent(EventName::ShowCompleteFade, this, &GameViewForRound::OnShowCompleteFade);
    events.RegisterEvent(EventName::ShowBorderCaidai, this, &GameViewForRound::OnShowBorderCaidai);
    events.RegisterEvent(EventName::SetAreaMaskShow, this, &GameViewForRound::OnSetAreaMaskShow);
    events.RegisterEvent(EventName::ChangePreviewState, this, &GameViewForRound::OnChangePreviewState);
    events.RegisterEvent(EventName::UpdateViewHeight, this, &GameViewForRound::OnUpdateViewHeight);
    events.RegisterEvent(EventName::CanDoScaleLogic, this, &GameViewForRound::OnCanDoScaleLogic);
    events.RegisterEvent(EventName::PickUpGameView, this, &GameViewForRound::OnPickUpGameView);
    events.RegisterEvent(EventName::PickUpGameViewSingle, this, &GameViewForRound::OnPickUpGameViewSingle);
    events.RegisterEvent(EventName::CheckPieceOnDrag, this, &GameViewForRound::OnCheckPieceOnDrag);
    events.RegisterEvent(EventName::ShowShadow, this, &GameViewForRound::OnShowShadow);
    events.RegisterEvent(EventName::ShowAllShadow, this, &GameViewForRound::OnShowAllShadow);
    events.RegisterEvent(EventName::ShadowDrag, this, &GameViewForRound::OnShadowDrag);
    events.RegisterEvent(EventName::HideShadow, this, &GameViewForRound::OnHideShadow);
    SaveRegistry::Instance().Add(this);
}

void GameViewForRound::OnDisable() {
    auto& events = EventManager::Instance();
    events.UnRegisterEvent(EventName::PlaceGameView, this, &GameViewForRound::OnPlaceGameView);
    events.UnRegisterEvent(EventName::PieceCollisionDetection, this,
                           &GameViewForRound::OnPieceCollisionDetection);
    events.UnRegisterEvent(EventName::SortPieceShadowLayer, this, &GameViewForRound::OnSortPieceShadowLayer);
    events.UnRegisterEvent(EventName::PlayBoderAnim, this, &GameViewForRound::OnPlayBoderAnim);
    events.UnRegisterEvent(GameTools::kLevelLeavingEvent, this, &GameViewForRound::OnLevelLeaving);
    events.UnRegisterEvent(EventName::ShowCompleteAnim, this, &GameViewForRound::OnShowCompleteAnim);
    events.UnRegisterEvent(EventName::ShowCompleteFade, this, &GameViewForRound::OnShowCompleteFade);
    events.UnRegisterEvent(EventName::ShowBorderCaidai, this, &GameViewForRound::OnShowBorderCaidai);
    events.UnRegisterEvent(EventName::SetAreaMaskShow, this, &GameViewForRound::OnSetAreaMaskShow);
    events.UnRegisterEvent(EventName::ChangePreviewState, this, &GameViewForRound::OnChangePreviewState);
    events.UnRegisterEvent(EventName::UpdateViewHeight, this, &GameViewForRound::OnUpdateViewHeight);
    events.UnRegisterEvent(EventName::CanDoScaleLogic, this, &GameViewForRound::OnCanDoScaleLogic);
    events.UnRegisterEvent(EventName::PickUpGameView, this, &GameViewForRound::OnPickUpGameView);
    events.UnRegisterEvent(EventName::PickUpGameViewSingle, this, &GameViewForRound::OnPickUpGameViewSingle);
    events.UnRegisterEvent(EventName::CheckPieceOnDrag, this, &GameViewForRound::OnCheckPieceOnDrag);
    events.UnRegisterEvent(EventName::ShowShadow, this, &GameViewForRound::OnShowShadow);
    events.UnRegisterEvent(EventName::ShowAllShadow, this, &GameViewForRound::OnShowAllShadow);
    events.UnRegisterEvent(EventName::ShadowDrag, this, &GameViewForRound::OnShadowDrag);
    events.UnRegisterEvent(EventName::HideShadow, this, &GameViewForRound::OnHideShadow);
    SaveRegistry::Instance().Remove(this);
}

void GameViewForRound::OnDestroy() {
    DestroyBoardViewFrameOutside(_rectLayerUp.get());
    saveTimer_.Cancel();
    DelayTaskManager::Instance().CancelAll(&fadeTasks_);
    _pieceShadows.clear();
    _pieceShadowRecycles.clear();
    auto& store = engine::AssetStore::Instance();
    if (_loaderAreaMask) store.Release(_loaderAreaMask);
    _loaderAreaMask.reset();
    if (_loaderShadow) store.Release(_loaderShadow);
    _loaderShadow.reset();
    _levelGameData.reset();
}

void GameViewForRound::Update() {
    if (_lockTime > 0) _lockTime -= engine::Time::deltaTime();
}

void GameViewForRound::OnApplicationPause(bool paused) {
    if (paused) FlushPendingSave();
}

void GameViewForRound::OnApplicationQuit() {
    FlushPendingSave();
}

void GameViewForRound::OnLevelLeaving(const EventObject&) {
    FlushPendingSave();
}

// ---- Placing -----------------------------------------------------------------------------------

// The group goes back onto the board layer; the drag layer keeps its own scale.
void GameViewForRound::OnPlaceGameView(const EventObject& data) {
    PieceForRound* piece = PieceOf(data);
    engine::RectTransform* down = _rectLayerDown.get();
    LevelGameData* level = _levelGameData.get();
    if (piece && down && level) {
        piece->RectParent = down;
        piece->SetSize(level->PieceSize, 1);
        for (PieceForRound* m : BoardGroupMembers(piece)) {
            if (m->transform()->parent() != down) m->transform()->SetParent(down, true);
            m->SetTopUI(false);
        }
        if (piece->transform()->parent() != down) piece->transform()->SetParent(down, true);
    }
    RecyclePieceShadows();
}

// Lifted into the drag layer without the block slot's scale: the layer keeps its own.
void GameViewForRound::PickUp(PieceForRound* piece, bool keepWorld) {
    engine::RectTransform* up = _rectLayerUp.get();
    LevelGameData* level = _levelGameData.get();
    if (!piece || !up || !level) return;
    SyncDragLayer(up);
    AlignLayerWith(up, piece->transform(),
                   SizeOf(piece->RectTrans ? piece->RectTrans.get() : piece->transform()));
    piece->RectParent = up;
    piece->SetSize(level->PieceSize, 1);
    for (PieceForRound* m : BoardGroupMembers(piece))
        if (m->transform()->parent() != up) m->transform()->SetParent(up, keepWorld);
}

void GameViewForRound::OnPickUpGameView(const EventObject& data) {
    PickUp(PieceOf(data), true);
}

void GameViewForRound::OnPickUpGameViewSingle(const EventObject& data) {
    PickUp(PieceOf(data), false);
}

void GameViewForRound::OnCheckPieceOnDrag(const EventObject&) {
    engine::RectTransform* up = _rectLayerUp.get();
    engine::RectTransform* down = _rectLayerDown.get();
    if (!up || !down) return;
    std::vector<engine::Ref<PieceForRound>> lifted;
    for (int i = 0; i < up->childCount(); ++i)
        if (auto* p = up->GetChild(i)->gameObject()->GetComponent<PieceForRound>()) lifted.emplace_back(p);
    for (auto& ref : lifted) {
        PieceForRound* p = ref.get();
        if (!p) continue;
        p->transform()->SetParent(down, true);
        p->RectParent = down;
        p->SetTopUI(false);
        if (IsState(p, PieceStateID::Drag) && p->StateMachine)
            p->StateMachine->SwitchState(PieceStateID::Normal, -1);
    }
    RecyclePieceShadows();
}

// ---- Shadows -----------------------------------------------------------------------------------

PieceShadowForRound* GameViewForRound::GetOnePieceShadow() {
    return TakeBoardShadow(_pieceShadowRecycles, _pieceShadows, _loaderShadow, _rectLayerShadow.get(),
                           kShadowTemplate, shadowsMade_);
}

void GameViewForRound::RecyclePieceShadows() {
    RecycleBoardShadows(_pieceShadows, _pieceShadowRecycles);
}

// One shadow for the piece, or for each member of its group on the board; never scaled in.
void GameViewForRound::ShowShadows(PieceForRound* piece, bool wholeGroup) {
    engine::RectTransform* layer = _rectLayerShadow.get();
    LevelGameData* level = _levelGameData.get();
    if (!piece || !layer || !level) return;
    AlignLayerWith(layer, piece->transform(),
                   SizeOf(piece->RectTrans ? piece->RectTrans.get() : piece->transform()));
    RecyclePieceShadows();
    engine::Tween::Kill(layer);
    layer->SetLocalScale({1, 1, 1});
    if (!wholeGroup) {
        if (PieceShadowForRound* s = GetOnePieceShadow()) s->BindPiece(piece);
        return;
    }
    for (PieceForRound* p : BoardGroupMembers(piece))
        if (level->PieceTableForRound && level->PieceTableForRound->contains(p->TemplateData.ImagePos))
            if (PieceShadowForRound* s = GetOnePieceShadow()) s->BindPiece(p);
}

void GameViewForRound::OnShowShadow(const EventObject& data) {
    ShowShadows(PieceOf(data), false);
}

void GameViewForRound::OnShowAllShadow(const EventObject& data) {
    ShowShadows(PieceOf(data), true);
}

void GameViewForRound::OnShadowDrag(const Vector2& position) {
    if (engine::RectTransform* layer = _rectLayerShadow.get())
        layer->SetLocalPosition({position.x, position.y, 0});
    LevelGameData* level = _levelGameData.get();
    if (level && level->DragPieceForRound)
        EventManager::Instance().FireObjectEvent(EventName::UpdateDragPieceShadowPositionAndScale,
                                                 EventObject(level->DragPieceForRound));
}

void GameViewForRound::OnHideShadow(const EventObject&) {
    RecyclePieceShadows();
}

// ---- Preview and size reset --------------------------------------------------------------------

void GameViewForRound::OnChangePreviewState(const EventObject& data) {
    if (const auto* on = std::any_cast<bool>(&data)) FadePreview(_rawPreview.get(), _rawPreviewBg.get(), *on);
}

void GameViewForRound::OnUpdateViewHeight(const EventObject&) {
    StartCoroutine(ResetGameViewSize());
}

void GameViewForRound::OnCanDoScaleLogic(const EventObject&) {
    _canDoScaleLogic = true;
}

engine::Routine GameViewForRound::ResetGameViewSize() {
    co_await engine::Wait::Seconds(0.1f);
    LevelGameData* level = _levelGameData.get();
    if (!level) co_return;
    ApplyBoardZoomLimits(_touchZoom.get(), _rectTransform.get(), *level, _levelDifficultyData, true);
    TouchZoom* zoom = _touchZoom.get();
    if (!_canDoScaleLogic || !zoom) co_return;
    // A locked area keeps its own zoom; else the board goes back to its lower limit.
    AreaData* areas = level->AreaData.get();
    zoom->SetScale(areas && areas->LockArea() ? areas->LockScale() : zoom->MinScale);
}

// ---- Join test ---------------------------------------------------------------------------------

void GameViewForRound::OnPieceCollisionDetection(const PieceCollisionDataForRound& e) {
    PieceForRound* p = e.Piece.get();
    LevelGameData* level = _levelGameData.get();
    if (!p || !p->LevelData || !level || !level->PieceTableForRound) return;
    if (p->LevelData->CurPieceDirection != 0) return;
    const float r = GameTools::GetAdsorptionSize(GameMode::Round).x;
    const PieceMaskDataForRound& t = p->TemplateData;
    const size_t links = t.linkIds ? t.linkIds->size() : 0;
    const Vector3 home(t.Pos.x, t.Pos.y, 0);
    bool joined = false;
    for (size_t k = 0; k < links; ++k) {
        if (!t.LinkImagePoses || k >= t.LinkImagePoses->size()) break;
        PieceForRound* n = TablePiece(*level, (*t.LinkImagePoses)[k]);
        if (!n || n == p || !n->LevelData || IsState(n, PieceStateID::InBox) ||
            n->LevelData->CurPieceDirection != p->LevelData->CurPieceDirection)
            continue;
        const Vector2 offset = n->TemplateData.Pos - t.Pos;
        const Vector3 expected = p->transform()->localPosition() + Vector3(offset.x, offset.y, 0);
        if (Vector3::Distance(expected, n->transform()->localPosition()) > r) continue;
        if (p->CorrelationPieceTable().contains(n->TemplateData.Id)) continue;
        // A frame neighbour holds only a piece dropped near its own home.
        if (n->TemplateData.IsBorder() &&
            Vector3::Distance(p->transform()->localPosition(), home) > level->PieceSize.x)
            continue;
        // The merge links every cross pair by id, each listed once.
        GameTools::AddNewJoinPiece(p, n);
        joined = true;
    }
    auto group = GameTools::GetPieceForRoundJoinPieces(p);
    const bool over = joined || (p->CheckComplete() &&
                                 (e.IgnoreBorderOver || GameTools::CheckPiecesForRoundCanOver(*group)));
    ListCache::RecycleList(std::move(group));
    if (over) {
        if (!e.IgnoreBlink && _canShowBlink) {
            _canShowBlink = false;
            level->CurrPiecePos = p->TemplateData.ImagePos;
            StartCoroutine(ShowBlink(e.BlinkOver));
        }
        EventManager::Instance().PostNameEvent(EventName::UpdateGameProgress, true);
    }
    RestartSaveTimer();
}

// ---- Join blink --------------------------------------------------------------------------------

engine::Routine GameViewForRound::ShowBlink(bool blinkOver) {
    LevelGameData* level = _levelGameData.get();
    PieceForRound* c = level ? TablePiece(*level, level->CurrPiecePos) : nullptr;
    if (!c) {
        _canShowBlink = true;
        co_return;
    }
    engine::Ref<PieceForRound> centre = c;
    co_await engine::Wait::NextFrame();
    level = _levelGameData.get();
    if (!centre || !level) {
        _canShowBlink = true;
        co_return;
    }
    centre->Blink(Vector3(), !blinkOver);
    PieceForRoundCells group;
    for (auto& [key, member] : centre->JointPieces())
        if (member) group[key] = member;
    TemplateRefs previous{&centre->TemplateData}, record{&centre->TemplateData};
    previous.reserve(kPoolCapacity);
    record.reserve(kPoolCapacity);
    const Vector3 centreWorld = centre->transform()->position();
    for (int ring = 0; ring < 2; ++ring) {
        TemplateRefs members;
        GameTools::GetStepPositionForRound(members, previous, record, group, *level);
        if (members.empty()) break;
        for (const PieceMaskDataForRound* m : members)
            if (auto* found = group.find(m->ImagePos); found && found->get()) {
                PieceForRound* piece = found->get();
                piece->Blink(piece->transform()->InverseTransformPoint(centreWorld), false);
            }
        previous = std::move(members);
    }
    co_await engine::Wait::Seconds(0.2f);
    _canShowBlink = true;
}

// ---- Save --------------------------------------------------------------------------------------

void GameViewForRound::RestartSaveTimer() {
    saveTimer_.Restart([this] { WaitSaveData(); });
}

void GameViewForRound::WaitSaveData() {
    // A won level's record is final.
    if (IsWin || !_levelGameData || _levelGameData->CurrLevelGameOver) return;
    GameDataManager::Instance().SaveLevelData(true);
    ++savesMade_;
}

void GameViewForRound::FlushPendingSave() {
    saveTimer_.Flush();
}

// ---- Layer sort --------------------------------------------------------------------------------

void GameViewForRound::OnSortPieceShadowLayer(const EventObject&) {
    if (GameDataManager::Instance().QualityType == QualityType::Low) return;
    if (_sortPieceShadowLayer) StopCoroutine(_sortPieceShadowLayer);
    _sortPieceShadowLayer = StartCoroutine(SortPieceShadowLayer());
}

engine::Routine GameViewForRound::SortPieceShadowLayer() {
    co_await engine::Wait::NextFrame();
    LevelGameData* level = _levelGameData.get();
    if (!level || !level->PieceTableForRound) co_return;
    SortLockedGroupLayers<PieceForRound>(
        *level->PieceTableForRound, float(_levelDifficultyData.ColumnCount), [](PieceForRound* p, size_t rank) {
            p->transform()->SetSiblingIndex(RoundDrawingPosition(p->TemplateData.IsBorder(), rank));
        });
}

// ---- Frame wave --------------------------------------------------------------------------------

void GameViewForRound::OnPlayBoderAnim(const BorderAnimData& data) {
    if (_borderAnim) StopCoroutine(_borderAnim);
    _borderAnim = StartCoroutine(PlayBorderAnim(data));
}

engine::Routine GameViewForRound::PlayBorderAnim(BorderAnimData d) {
    co_await engine::Wait::Seconds(0.5f);
    if (!GameTools::CheckAllBorderOrUnBorderOverForRound(true, false)) co_return;
    co_await engine::Wait::NextFrame();
    LevelGameData* level = _levelGameData.get();
    if (!level) co_return;
    if (d.PlaySound) {
        const auto* save = level->LevelGameSaveData.get();
        const int type = save ? save->ActivityLevelType : int(level->ActivityLevelType);
        if (type == int(ActivityLevelType::Normal) || level->ActivityLevelIndex > 0)
            CheckPlayBorderCompleteSound();
    }
    PieceForRound* start = TablePiece(*level, d.Pos);
    if (!start) co_return;
    ++borderWaves_;
    start->ShowBorderBlink(0);
    std::vector<TemplateRefs> waves;
    TemplateRefs previous{&start->TemplateData}, all{&start->TemplateData};
    all.reserve(kPoolCapacity);
    for (;;) {
        TemplateRefs wave;
        if (!GameTools::GetNextPositionForRound(previous, wave, all, *level, *level->PieceTableForRound) ||
            wave.empty())
            break;
        previous.insert(previous.end(), wave.begin(), wave.end());
        waves.push_back(std::move(wave));
    }
    lastWaves_.clear();
    for (const TemplateRefs& wave : waves) {
        std::vector<Vector2> cells;
        for (const PieceMaskDataForRound* m : wave) cells.push_back(m->ImagePos);
        lastWaves_.push_back(std::move(cells));
    }
    co_await engine::Wait::Seconds(0.03f);
    const float step = BorderWaveStepForRound(waves.size());
    for (size_t i = 0; i < lastWaves_.size(); ++i) {
        level = _levelGameData.get();
        if (!level) co_return;
        for (const Vector2& cell : lastWaves_[i])
            if (PieceForRound* p = TablePiece(*level, cell)) p->ShowBorderBlink(0);
        co_await engine::Wait::Seconds(step);
    }
    _borderAnim = {};
}

// ---- Win effects -------------------------------------------------------------------------------

void GameViewForRound::CheckPlayBorderCompleteSound() {
    if (_lockTime > 0) return;
    _lockTime = GameView::kFinishSoundLock;
    ++finishSounds_;
    UiServices::Instance().PlaySound(GameView::kFinishSound);
}

void GameViewForRound::OnShowCompleteAnim(const EventObject&) {
    CheckPlayBorderCompleteSound();
    if (GameDataManager::Instance().QualityType == QualityType::High && _completeTransform)
        GameTools::PlayParticleAnim(_completeTransform.get());
}

void GameViewForRound::OnShowCompleteFade(const EventObject&) {
    if (_levelDifficultyData.ID == 0 && _showNewAnim) return;
    ShowCenterFade(nullptr);
}

void GameViewForRound::ShowCenterFade(std::function<void()> callback) {
    PlayCenterFade(_front.get(), _frontMaterial.get(), _frontAdd.get(), _frontAddAnimator.get(),
                   kCameraSoundDelay, &fadeTasks_, std::move(callback));
}

void GameViewForRound::OnShowBorderCaidai(const EventObject&) {
    ShowBorderRibbon(_caidai.get());
}

// ---- Area mask ---------------------------------------------------------------------------------

void GameViewForRound::OnSetAreaMaskShow(const EventObject& data) {
    const auto* show = std::any_cast<bool>(&data);
    if (!_areaMaskImage) return;
    if (show && *show)
        ShowAreaMask();
    else
        _areaMaskImage->gameObject()->SetActive(false);
}

// The shaped masks are drawn at the board's own size: no scale step.
void GameViewForRound::ShowAreaMask() {
    LevelGameData* level = _levelGameData.get();
    if (!level || !_areaMaskImage) return;
    const int areaIndex = level->AreaData ? level->AreaData->GetLockAreaIndex() : 0;
    const Vector3 position = level->AreaData ? level->AreaData->GetLockMaskLocalPosition() : Vector3();
    ShowAreaMaskAt(_areaMaskImage.get(), _areaMaskGroup.get(), _loaderAreaMask,
                   AreaMaskKeyForRound(_levelDifficultyData.ID, areaIndex), position,
                   GetAreaMaskPlacementForRound(_levelDifficultyData.ID, areaIndex), std::nullopt);
}

}  // namespace tessavel
