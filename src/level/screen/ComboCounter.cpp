/*
 * Shows combo counts one at a time and keeps the count clear of the pieces. A refresh event queues
 * a count, CheckShowBomb takes the next one, and ShowCount dresses the text, sound, centre effect
 * and bar, then starts a pop-in whose end asks for the next. _inBomboCountShow is the gate: while
 * it is set, new counts only wait, and a filled bar leaves it set. Reset and hide empty the queue
 * and open the gate again. Separate events move the count beside the board and switch the spacers
 * that make room for it.
 */
#include "level/screen/ComboCounter.h"

#include <algorithm>

#include "gamedata/services/AudioManager.h"
#include "board/core/AreaData.h"
#include "board/core/LevelGameData.h"
#include "board/core/GameBgTools.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/EventName.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/UIRoot.h"
#include "framework/widgets/CircleOutline.h"
#include "framework/widgets/GameToolsUi.h"
#include "level/screen/ComboBar.h"
#include "level/screen/ComboBarRules.h"
#include "level/screen/ComboCenterShow.h"
#include "level/screen/GameScreenRules.h"
#include "level/screen/GameTopBar.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"

namespace tessavel {

namespace {
// Compared with a squared distance, so it stands for a move of 0.00001 units.
constexpr float kPlaceTolerance = 1e-10f;

// Splits 0xRRGGBB into channels of 0 to 1: 0xFF8000 becomes 1, about 0.5, 0, with full alpha.
engine::Color Opaque(std::uint32_t rgb) {
    return engine::Color(float((rgb >> 16) & 0xff) / 255.0f, float((rgb >> 8) & 0xff) / 255.0f,
                         float(rgb & 0xff) / 255.0f, 1.0f);
}

// Null while there is no UIRoot.
const engine::Camera* UiCamera() {
    UIRoot* root = UIRoot::Instance();
    return root ? root->Camera.get() : nullptr;
}

// A world point in the local space of `rect`, through the UI camera.
engine::Vector2 LocalOf(engine::Vector3 world, const engine::RectTransform* rect) {
    // The detour through screen space needs the same camera in both directions. Without a rect the
    // screen point itself is returned.
    const engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(UiCamera(), world);
    engine::Vector2 local = screen;
    if (rect) engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screen, UiCamera(), local);
    return local;
}
}  // namespace

LevelGameData* ComboCounter::level() const { return CurrentLevelGameData(); }

// Null until Start has created the variant, and for good if its template or parent was not there,
// so callers test the result.
ComboCenterShow* ComboCounter::centerShow() const {
    if (_showNewCombo) return _newComboCenterShow.get();
    return _oldComboCenterShow.get();
}

// The feature has to be both showable and unlockable. This decides whether counts are displayed at
// all and whether a reset looks at the saved award.
bool ComboCounter::RankOpen() const {
    IFeatureUnlocks& unlocks = GameDataServices::Instance().featureUnlocks();
    return unlocks.CheckCanShow(FunctionType::Rank) && unlocks.CheckCanUnlock(FunctionType::Rank);
}

// ---- Life cycle ---------------------------------------------------------------------------------

void ComboCounter::Awake() {
    BaseMonoBehaviour::Awake();
    // Fixed before Start, which builds one variant by this flag. centerShow picks its reference by
    // the same flag, so a later change would make it answer null.
    _showNewCombo = GameDataManager::Instance().KeepGameData.ComboNewLight;
    // Starting values for placement and spacers; ShowCount replaces the half height on a long
    // screen.
    _comboFitTopHeight = GameScreenRules::kComboFitTopHeight;
    _comboFitBottomHeight = GameScreenRules::kComboFitBottomHeight;
    _comboFitHalfHeight = GameScreenRules::kComboFitHalfHeight;
    _newComboTopFitAdd = GameScreenRules::kNewComboTopFitAdd;
}

// Counts and resets arrive only while the component is enabled. Each registration here needs its
// counterpart in OnDisable.
void ComboCounter::OnEnable() {
    BaseMonoBehaviour::OnEnable();
    EventManager& e = EventManager::Instance();
    e.RegisterEvent(EventName::RefreshBomboCount, this, &ComboCounter::OnRefreshBomboCount);
    e.RegisterEvent(EventName::ResetBomboCount, this, &ComboCounter::OnResetBomboCount);
    e.RegisterEvent(EventName::ComboDebugValue, this, &ComboCounter::OnComboDebugValue);
    e.RegisterEvent(EventName::ShowDebugCombo, this, &ComboCounter::OnShowDebugCombo);
    e.RegisterEvent(EventName::UpdateComboShowPosition, this, &ComboCounter::OnUpdateComboShowPosition);
    e.RegisterEvent(EventName::CheckComboFitShow, this, &ComboCounter::OnCheckComboFitShow);
}

void ComboCounter::OnDisable() {
    EventManager& e = EventManager::Instance();
    e.UnRegisterEvent(EventName::RefreshBomboCount, this, &ComboCounter::OnRefreshBomboCount);
    e.UnRegisterEvent(EventName::ResetBomboCount, this, &ComboCounter::OnResetBomboCount);
    e.UnRegisterEvent(EventName::ComboDebugValue, this, &ComboCounter::OnComboDebugValue);
    e.UnRegisterEvent(EventName::ShowDebugCombo, this, &ComboCounter::OnShowDebugCombo);
    e.UnRegisterEvent(EventName::UpdateComboShowPosition, this, &ComboCounter::OnUpdateComboShowPosition);
    e.UnRegisterEvent(EventName::CheckComboFitShow, this, &ComboCounter::OnCheckComboFitShow);
    BaseMonoBehaviour::OnDisable();
}

// The centre show of the chosen variant, once, on the first frame.
void ComboCounter::Start() {
    BaseMonoBehaviour::Start();
    engine::AssetStore& store = engine::AssetStore::Instance();
    const char* key = _showNewCombo ? NewComboCenterShow::kTemplate : OldComboCenterShow::kTemplate;
    // The handle is kept as a member because OnDestroy has to release it, even when nothing was
    // instantiated from it.
    _comboAnimHandle = store.Load<engine::Template>(key);
    engine::RectTransform* parent = _showNewCombo ? _newBombRoot.get() : _oldBombRoot.get();
    if (!_comboAnimHandle || !parent) return;
    engine::GameObject* go = _comboAnimHandle->Instantiate(parent, false);
    if (!go) return;
    // Position and scale are reset so that the show sits exactly on its root, whatever the
    // template carried.
    go->transform()->SetLocalPosition({0, 0, 0});
    go->transform()->SetLocalScale({1, 1, 1});
    if (_showNewCombo)
        _newComboCenterShow = go->GetComponent<NewComboCenterShow>();
    else
        _oldComboCenterShow = go->GetComponent<OldComboCenterShow>();
}

void ComboCounter::OnDestroy() {
    // The pop-in goes first, so that its callback does not ask for another count during teardown.
    KillPopIn();
    if (_comboAnimHandle) engine::AssetStore::Instance().Release(_comboAnimHandle);
    _comboAnimHandle.reset();
    _bomboCountQueue.clear();
    BaseMonoBehaviour::OnDestroy();
}

// Picks up the saved level: the total opens the developer list, as 0 without a save, and a running
// combo is shown again. A saved run of 7 appears as a single 7, not as 1 to 7.
void ComboCounter::Enter() {
    LevelGameData* current = level();
    const LevelGameSaveData* save = current ? current->LevelGameSaveData.get() : nullptr;
    _comboDebugValueList.push_back(save ? save->TotalComoboCount : 0);
    const int running = save ? save->TempComboCount : 0;
    if (running >= 1) {
        // The saved run comes back as one count, before the sounds are on.
        engine::Ref<ComboCounter> self(this);
        DelayFrameToDo(ComboRules::kReplayFrames, [self, running] {
            if (!self) return;
            // The flag is set after this call because ShowCount plays a sound only once
            // _comboInitOver is true; the restored count thus stays silent.
            self->OnRefreshBomboCount(running);
            self->_comboInitOver = true;
        });
    } else {
        // Nothing to replay, so sounds are allowed from the first count on.
        UpdateDebugComboShow();
        _comboInitOver = true;
    }
}

// ---- Counts -------------------------------------------------------------------------------------

void ComboCounter::OnRefreshBomboCount(const int& count) {
    // Updated ahead of the checks below, so the read-out follows even counts that are not
    // displayed.
    _comboDebugTempValue = count;
    UpdateDebugComboShow();
    if (!RankOpen() || _isShowButterFlay) return;
    _bomboCountQueue.push_back(count);
    // With a count on show this one just waits; the end of the current pop-in fetches it.
    if (!_inBomboCountShow) CheckShowBomb();
}

// Stops the sequence and any other tween on the sprite. The sequence's callback normally opens the
// gate, so ShowCount, OnResetBomboCount and HideBombCount set _inBomboCountShow themselves after
// calling this.
void ComboCounter::KillPopIn() {
    _bomboCountSequence.Kill();
    _bomboCountSequence = {};
    if (_comboImage) engine::Tween::Kill(_comboImage->transform());
}

void ComboCounter::CheckShowBomb() {
    if (_bomboCountQueue.empty()) {
        // The win animation waits for the queue to run dry, so the last counts are still seen.
        if (_waitDoWinAnim && onWinAnim) onWinAnim();
        return;
    }
    const int n = _bomboCountQueue.front();
    // Removed before it is shown, because ShowCount can come straight back here when there is no
    // sprite to animate.
    _bomboCountQueue.pop_front();
    ShowCount(n);
}

void ComboCounter::ShowCount(int n) {
    // An alpha below 1 marks the first count after a reset or a fade. The long-screen scale is
    // applied at this point, and the half height with it, since the placement event below reads
    // that value.
    if (_comboRootCanvasGroup && _comboRootCanvasGroup->alpha() < 1.0f) {
        _comboRootCanvasGroup->SetAlpha(1.0f);
        if (UIRoot::IsLongScreen() && _comboRoot) {
            _comboRoot->SetLocalScale({ComboRules::kLongScreenScale, ComboRules::kLongScreenScale, 1});
            _comboFitHalfHeight = ComboRules::kLongScreenHalfHeight;
        }
    }
    // Answered by OnUpdateComboShowPosition, so the count is placed anew each time, as the pieces
    // may have moved.
    EventManager::Instance().FireNameEvent(EventName::UpdateComboShowPosition);
    const ComboRules::Look look = ComboRules::LookOf(n);
    if (_comboImage)
        _comboImage->SetSprite(SpriteAtlasDataManager::Instance().GetSprite(GameTools::kGameAtlas, look.sprite));
    // The shadows are gathered once, inactive children included, and recoloured for each count
    // further down.
    if (!shadowsLooked_ && _comboText) {
        shadowsLooked_ = true;
        for (engine::Shadow* s : _comboText->gameObject()->GetComponentsInChildren<engine::Shadow>(true))
            _comboShadows.emplace_back(s);
    }
    if (ComboCenterShow* show = centerShow()) {
        show->SetShow(true);
        show->PlayAnim(n);
    }
    // These particles are played at high quality only. One text effect is lit and the others are
    // switched off, so bursts of successive counts do not mix.
    if (GameDataManager::Instance().QualityType == QualityType::High) {
        if (_comboParticle) GameTools::PlayParticleAnim(_comboParticle.get());
        const int lit = ComboRules::TextParticleOf(n, int(_comboTextParticles.size()));
        for (int i = 0; i < int(_comboTextParticles.size()); ++i)
            if (engine::UIParticleSystem* p = _comboTextParticles[i].get()) {
                p->gameObject()->SetActive(i == lit);
                if (i == lit) GameTools::PlayParticleAnim(p->transform());
            }
    }
    const engine::Color shadow = Opaque(look.shadowRgb);
    for (auto& s : _comboShadows)
        if (s) s->SetEffectColor(shadow);
    if (_comboText) {
        LocalizationManager& texts = LocalizationManager::Instance();
        const int key = ComboRules::TextKeyOf(n);
        const std::string pattern = texts.GetLocalizationString(key);
        // The text for a count of 1 is used as it stands; only the larger counts have their number
        // put into the pattern.
        _comboText->SetText(n == 1 ? pattern : LocalizationManager::FormatLocalized(pattern, n));
    }
    KillPopIn();
    // Closes the gate before the bar step and the pop-in, so a count arriving from now on is
    // queued.
    _inBomboCountShow = true;
    shownCount_ = n;

    // 0 means there is no usable bar, which the steps below treat as nothing to wait for.
    const int segments = _comboBar ? _comboBar->segments() : 0;
    // Without a bar a count stands past its end.
    int p = segments > 0 ? ComboBarRules::Position(n, segments) : n;
    // The sound follows the position before the bar step may change it. On a bar of 10, count 13
    // stands at 3 and sounds like the third segment.
    if (_comboInitOver) {
        const std::string sound = ComboRules::SoundOf(p, segments);
        soundsPlayed_.push_back(sound);
        AudioManager::Instance().PlaySound(sound, false);
    }
    // The bar step decides whether the pop-in lets the next count go (a full bar waits for the
    // award's end); with no bar the pop-in always does.
    if (_comboBar && segments > 0) p = _comboBar->Step(n, p);
    if (_comboImage) {
        engine::Transform* sprite = _comboImage->transform();
        // Starts from nothing and grows to full size, overshooting a little on the way.
        sprite->SetLocalScale({0, 0, 0});
        engine::Ref<ComboCounter> self(this);
        _bomboCountSequence = engine::Tween::Sequence();
        _bomboCountSequence.Append(engine::Tween::DOScale(sprite, 1.0f, ComboRules::kPopInSeconds)
                                       .SetEase(engine::Ease::OutBack, ComboRules::kPopInOvershoot));
        _bomboCountSequence.AppendCallback([self, p, segments] {
            // Uses the position the bar step returned. With 10 segments, 3 opens the gate and
            // takes the next count, while 10 leaves it closed and the queue waits.
            if (!self || (segments > 0 && p >= segments)) return;
            self->_inBomboCountShow = false;
            self->CheckShowBomb();
        });
    } else if (segments == 0 || p < segments) {
        // Without a sprite there is no pop-in to wait for, so the same decision is made at once
        // and the queue moves on directly.
        _inBomboCountShow = false;
        CheckShowBomb();
    }
}

// ---- Reset and fade -----------------------------------------------------------------------------

void ComboCounter::OnResetBomboCount(const EventObject&) {
    // Ends the run without a fade. The gate has to be opened here: the killed pop-in will not do
    // it, and later counts would only pile up in the queue. Alpha 0 also makes the next ShowCount
    // treat its count as a first one.
    KillPopIn();
    _bomboCountQueue.clear();
    _inBomboCountShow = false;
    if (_comboRootCanvasGroup) _comboRootCanvasGroup->SetAlpha(0.0f);
    if (ComboCenterShow* show = centerShow()) show->SetShow(false);
    if (!RankOpen()) return;
    LevelGameData* current = level();
    if (!current || !current->LevelGameSaveData) return;
    const int award = GameTools::GetComboProgressAwardType(*current);
    // If the board now calls for another award than the saved one, the choice is dropped and saved
    // as undecided. A saved 10 (magnet) with 1 (coins) called for becomes 0; a matching award
    // stays and nothing is written.
    if (award != current->LevelGameSaveData->ComboProgressAwardType) {
        current->LevelGameSaveData->ComboProgressAwardType = ComboBarRules::kAwardUndecided;
        GameDataManager::Instance().SaveLevelData(false);
    }
}

// Fades the count out and then runs the callback, which may be empty. If the count is already
// invisible, or has no group to fade, the callback runs at once so the caller is not left waiting.
void ComboCounter::HideBombCount(std::function<void()> callback) {
    KillPopIn();
    _bomboCountQueue.clear();
    _inBomboCountShow = false;
    if (!_comboRootCanvasGroup || _comboRootCanvasGroup->alpha() <= 0.0f) {
        if (callback) callback();
        return;
    }
    engine::Tween::DOFade(_comboRootCanvasGroup.get(), 0.0f, ComboRules::kFadeSeconds)
        .SetTarget(_comboRootCanvasGroup.get())
        .OnComplete([callback = std::move(callback)] {
            if (callback) callback();
        });
    if (_comboOutline) GameTools::PlayCircleOutlineFadeAnim(_comboOutline.get(), 0.0f, ComboRules::kOutlineFadeSeconds);
    // Runs alongside the fade on its own timing; the callback does not wait for it.
    if (ComboCenterShow* show = centerShow()) show->HideSpineAndParticles();
}

// ---- Developer read-out -------------------------------------------------------------------------

void ComboCounter::OnComboDebugValue(const int& value) {
    // A positive value is added to the list as a finished run, while 0 or less only clears the
    // running number.
    if (value > 0) _comboDebugValueList.push_back(value);
    _comboDebugTempValue = 0;
    UpdateDebugComboShow();
}

void ComboCounter::OnShowDebugCombo(const EventObject&) {
    // Works in one direction: it turns the read-out on, and does nothing when it is already
    // visible.
    if (!_comboDebugText || _comboDebugText->gameObject()->activeSelf()) return;
    // The text is refreshed after activation, as it may hold old values from the time it was
    // hidden.
    _comboDebugText->gameObject()->SetActive(true);
    UpdateDebugComboShow();
}

void ComboCounter::UpdateDebugComboShow() {
    // Both the developer setting and the text node are needed; otherwise the values are still
    // collected but not drawn.
    if (!GameDataManager::Instance().KeepGameData.ShowDebugCombo || !_comboDebugText) return;
    _comboDebugText->SetText(ComboRules::DebugText(_comboDebugValueList, _comboDebugTempValue));
}

// ---- Placement and room -------------------------------------------------------------------------

void ComboCounter::OnUpdateComboShowPosition(const EventObject&) {
    LevelGameData* current = level();
    engine::RectTransform* root = _comboRoot.get();
    if (!current || !root) return;
    // Everything is converted to the parent's local space, because the result is set as the root's
    // local position.
    auto* parent = dynamic_cast<engine::RectTransform*>(root->parent());
    engine::RectTransform* maxY = current->PieceMaxY.get();
    engine::RectTransform* minY = current->PieceMinY.get();
    engine::RectTransform* board = current->ScaleRoot.get();
    if (!parent || !maxY || !minY || !board) return;

    ComboRules::PlaceInput in;
    // The two markers give the upper and lower reach of the pieces, against which the count is
    // fitted together with the chosen board edge.
    in.top = LocalOf(maxY->position(), parent);
    in.bottom = LocalOf(minY->position(), parent);
    in.halfHeight = _comboFitHalfHeight;
    in.fitAdd = _showNewCombo ? _newComboTopFitAdd : 0.0f;
    const float c = LocalOf(board->position(), parent).y;
    const float r = board->rect().height;
    // Without a scale target the board counts as unscaled.
    const float s = current->ScaleTarget ? current->ScaleTarget->localScale().x : 1.0f;
    const AreaData* areas = current->AreaData.get();
    const bool locked = areas && areas->LockArea();
    const int lock = areas ? areas->GetLockAreaIndex() : 0;
    switch (ComboRules::ChooseEdge(_roundPanel, locked, current->LevelDifficultyData.ID, lock)) {
        case ComboRules::Edge::BoardTop:
            in.edge = ComboRules::BoardTop(c, r, s);
            break;
        case ComboRules::Edge::AreaTop: {
            int m = 0;
            // Finds the highest row index among the area's cells: rows 2, 3 and 5 give 5.
            // AreaRowTop turns it into a height using the piece size.
            for (const engine::Vector2& cell : areas->GetTargetAreaPoses(lock)) m = std::max(m, int(cell.y));
            in.edge = ComboRules::AreaRowTop(c, r, s, m, current->PieceSize.y);
            break;
        }
        case ComboRules::Edge::BoardBottom:
            // This is the one case that puts the count below its edge instead of above it.
            in.above = false;
            in.edge = ComboRules::BoardBottom(c, r, s);
            break;
    }
    const engine::Vector2 at = ComboRules::Place(in);
    const engine::Vector3 now = root->localPosition();
    // The target depth is 0, so the current z is the whole difference there, and a shifted z alone
    // is enough to cause a move. Differences under the tolerance leave the transform untouched.
    const float dx = now.x - at.x, dy = now.y - at.y, dz = now.z;
    if (dx * dx + dy * dy + dz * dz >= kPlaceTolerance) root->SetLocalPosition({at.x, at.y, 0});
}

// Makes room for the count either above or below the board, never both: one spacer is switched on
// and the other off.
void ComboCounter::OnCheckComboFitShow(const EventObject&) {
    LevelGameData* current = level();
    if (!current) return;
    // Without area data the index counts as 0.
    const int lock = current->AreaData ? current->AreaData->GetLockAreaIndex() : 0;
    const int difficulty = current->LevelDifficultyData.ID;
    engine::LayoutElement* top = _comboFitTopLayoutElement.get();
    engine::LayoutElement* bottom = _comboFitBottomLayoutElement.get();
    if (ComboRules::TopFit(difficulty, lock)) {
        if (top) top->gameObject()->SetActive(true);
        // Twenty's areas 1 to 3 leave the bottom spacer at the top spacer's height; a later focus on
        // areas 4 to 6 shows it at that height.
        if (bottom && difficulty == int(LevelDifficultyType::Twenty)) bottom->SetMinHeight(_comboFitTopHeight);
        if (bottom) bottom->gameObject()->SetActive(false);
        // The top bar is given the height the upper spacer takes up, or 0 when that spacer is
        // absent. The other branch always passes 0, since its room is at the bottom.
        if (_gameTopBar) _gameTopBar->ResetHegiht(top ? top->minHeight() : 0.0f);
    } else {
        if (top) top->gameObject()->SetActive(false);
        if (bottom) bottom->gameObject()->SetActive(true);
        if (_gameTopBar) _gameTopBar->ResetHegiht(0.0f);
    }
    // Called last, so a listener finds both spacers and the top bar already in their new state.
    if (onSpacersChanged) onSpacersChanged();
}

}  // namespace tessavel
