/*
 * Drives the stage pages, their level cells and the award cells, skipping references the prefab
 * leaves unset. A page hands each cell its index and level id; the cell asks GameDataManager
 * whether the level is started or won, sets its covers, and asks its picture slot for the picture.
 * It asks again when a texture event names that picture. Shake and idle form one chain of delayed
 * calls under a single name, so starting either from outside first cancels the pending link. Fades
 * and slides carry a target, by which a later Kill can find them.
 */
#include "progression/CompBoardCells.h"

#include <cmath>

#include "board/core/LevelFlow.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tween.h"
#include "framework/EventName.h"
#include "framework/assets/SkeletonFromStore.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "framework/ui/UiServices.h"
#include "framework/ui/widgets/TextWidgets.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"
#include "progression/CompAllLevelGamePlayManager.h"
#include "level/session/LevelSession.h"

namespace tessavel {

namespace {

constexpr const char* kCommonAtlas = "SpriteAtlas/Common";

// One engine serves all cells, created on first use from a random seed. Seeding it through one
// cell's class method therefore fixes the idle choices of the whole board.
std::mt19937& IdleChoice() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

void SetShown(engine::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

// The screen's pixel width times the root's horizontal scale factor; with no UIRoot the scale
// stays 1 and the plain pixel width is returned.
float CanvasScreenWidth() {
    float scale = 1.0f;
    if (UIRoot* root = UIRoot::Instance()) scale = root->ScaleFactor().x;
    return scale * float(engine::Screen::width());
}

}  // namespace

// ---- Level cell ---------------------------------------------------------------------------------

void CompSubItem::VisitFields(engine::FieldVisitor& v) {
    BaseMonoBehaviour::VisitFields(v);
    v.Field("_spineAnim", _spineAnim);
    v.Field("_spineKey", _spineKey);
    v.Field("_icon", _icon);
    v.Field("_shinyEffectForUgui", _shinyEffectForUgui);
    v.Field("_bgDarkCanvasGroup", _bgDarkCanvasGroup);
    v.Field("_loadingState", _loadingState);
    v.Field("_inProgressCover", _inProgressCover);
    v.Field("_notStartCover", _notStartCover);
    v.Field("_button", _button);
    v.Field("_polaroid", _polaroid);
}

void CompSubItem::SeedIdleChoice(unsigned seed) {
    IdleChoice().seed(seed);
}

void CompSubItem::Awake() {
    if (!_spineKey.empty() && _spineAnim) SetSkeletonFromStore(_spineAnim.get(), _spineKey);
}

void CompSubItem::Start() {
    if (engine::Button* b = _button.get()) AddButtonClick(b, [this] { OnClick(); });
}

// Listens only while enabled. OnDisable must name the same event, object and method to undo
// exactly this registration.
void CompSubItem::OnEnable() {
    EventManager::Instance().RegisterEvent(EventName::TextureLoadSuccess, this, &CompSubItem::OnTextureLoadSuccess);
}

void CompSubItem::OnDisable() {
    EventManager::Instance().UnRegisterEvent(EventName::TextureLoadSuccess, this,
                                             &CompSubItem::OnTextureLoadSuccess);
}

// The delayed calls and the polaroid sequence hold a pointer to this cell, so both are stopped
// before the picture is released and the base class tears down.
void CompSubItem::OnDestroy() {
    CancelInvoke();
    if (engine::CanvasGroup* polaroid = _polaroid.get()) engine::Tween::Kill(polaroid);
    DestroyTexture();
    BaseMonoBehaviour::OnDestroy();
}

// The flag records the request even when the prefab has no shine, so shineMaterial() tells what
// was asked for, not what is visible.
void CompSubItem::SetShineMaterial(bool on) {
    _shineMaterial = on;
    if (engine::ShineSweep* shine = _shinyEffectForUgui.get()) shine->gameObject()->SetActive(on);
}

// Puts the cell on a level and resets the shine from the level before. Only a started or won level
// asks for its picture, without a fade; an unstarted one just has its dark veil made transparent,
// as its cover does the hiding.
void CompSubItem::SetLevelId(int curIndex, int levelId) {
    _curIndex = curIndex;
    _levelId = levelId;
    SetShineMaterial(false);
    if (engine::ShineSweep* shine = _shinyEffectForUgui.get()) shine->SetLocation(1);
    if (UpdateState()) {
        UpdateImage(false);
    } else if (engine::CanvasGroup* veil = _bgDarkCanvasGroup.get()) {
        veil->SetAlpha(0);
    }
}

bool CompSubItem::CheckComplete() const {
    return GameDataManager::Instance().CheckLevelIsComplete(_levelId);
}

bool CompSubItem::CheckInProgress() const {
    return GameDataManager::Instance().CheckLevelInProgress(_levelId);
}

bool CompSubItem::UpdateState() {
    // In progress is tested before won, so a level that reports both shows the in-progress cover.
    // A won level shows neither cover.
    if (CheckInProgress()) {
        SetShown(_inProgressCover.get(), true);
        SetShown(_notStartCover.get(), false);
        return true;
    }
    if (CheckComplete()) {
        SetShown(_inProgressCover.get(), false);
        SetShown(_notStartCover.get(), false);
        return true;
    }
    SetShown(_notStartCover.get(), true);
    SetShown(_inProgressCover.get(), false);
    return false;
}

void CompSubItem::UpdateImage(bool withFade) {
    if (_levelId <= 0) return;
    _picture.Update(_levelId, withFade, PictureViews());
}

void CompSubItem::OnTextureLoadSuccess(const EventObject& data) {
    // The pointer form of any_cast gives null for a payload of another type instead of throwing.
    // The event reaches every enabled cell, so the path is matched against this cell's own little
    // picture.
    const auto* path = std::any_cast<std::string>(&data);
    if (!path || _levelId <= 0 || !LevelPictureSlot::IsLittlePicture(_levelId, *path)) return;
    // A picture that arrives again finds the icon filled: no second fade.
    if (UpdateState()) UpdateImage(!_picture.shown());
}

void CompSubItem::DestroyTexture() {
    // The icon only borrows the texture: it must not draw it once the manager may free it.
    if (engine::RawImage* icon = _icon.get()) icon->SetTexture(nullptr);
    _picture.Release(PictureViews());
}

void CompSubItem::RecycleAnim() {
    // The picture slot hands its spinner back together with its texture; the picture is asked
    // again at the next UpdateImage.
    DestroyTexture();
}

// Decides in a fixed order: a forbidden or unset cell ignores the tap, a won level opens its
// notice, an unfinished earlier level gives a tip, and otherwise the level is entered. Testing for
// won first lets finished levels be reopened without the order check.
void CompSubItem::OnClick() {
    if (_touchForbidden || _levelId <= 0) return;
    CompAllLevelGamePlayManager& mode = CompAllLevelGamePlayManager::Instance();
    if (CheckComplete()) {
        // Captured by value, because the panel opens asynchronously and the callback must not
        // depend on this cell still being there. The event is fired from that callback rather than
        // straight after the request.
        const CompShowCompleteLevelData data{_levelId, transform()->position()};
        UIManager::Instance().ShowPanelAsync(kCompleteNoticePanel, {}, true, {}, {}, [data](UIPanel*) {
            EventManager::Instance().FireValueEvent(kCompleteNoticeEvent, data);
        });
        return;
    }
    const auto& stages = mode.GetAllLevels();
    if (!stages.empty()) {
        const std::vector<int>& stage = stages.back();
        GameDataManager& levels = GameDataManager::Instance();
        // Checks the cells before this one in the last stage list: index 4 needs entries 0 to 3
        // won, and index 0 needs nothing. With no stages at all the check is skipped.
        for (int i = 0; i < _curIndex && i < int(stage.size()); ++i) {
            if (!levels.CheckLevelIsComplete(stage[i])) {
                GameDataServices::Instance().tips().ShowTip(kEarlierLevelOpenTip, TipShowTime::Middle);
                return;
            }
        }
    }
    const LevelInfoBaseData* info = mode.GetLevelInfo(_levelId);
    const CompLoopLevelConfig row = mode.GetLevelConfig(_levelId);
    LevelSession::Instance().WaitEnterGame(_levelId, info ? LevelType(info->LevelType) : LevelType::UnKnow,
                             LevelDifficultyType(row.LevelDifficulty), false, GameMode(row.GameMode), false,
                             ActivityLevelType(row.ActivityLevelType));
}

// Flashes the polaroid, then runs the callback and one shine. The callback comes 0.1 + 0.1 + 1.5 =
// 1.7 seconds after the start, and the shine is switched off 1 second later, when its sweep is
// over. Without a polaroid the same ending runs at once, so a caller waiting on the callback is
// not left hanging.
void CompSubItem::ShowPolariodAnim(std::function<void()> callback) {
    UiServices::Instance().PlaySound(kCameraSound);
    engine::CanvasGroup* polaroid = _polaroid.get();
    auto finish = [this, callback = std::move(callback)] {
        if (callback) callback();
        SetShineMaterial(true);
        if (engine::ShineSweep* shine = _shinyEffectForUgui.get()) shine->Play(kShineSeconds);
        DelayTimeToDo(kPolaroidShine, [this] { SetShineMaterial(false); });
    };
    if (!polaroid) {
        finish();
        return;
    }
    polaroid->transform()->SetAsLastSibling();
    // Ends a flash still running on this polaroid, so two sequences do not drive the same alpha.
    engine::Tween::Kill(polaroid);
    polaroid->SetAlpha(0);
    engine::Tween::Sequence()
        .AppendInterval(kPolaroidDelay)
        .Append(engine::Tween::DOFade(polaroid, 1.0f, kPolaroidIn))
        .Append(engine::Tween::DOFade(polaroid, 0.0f, kPolaroidOut).SetEase(engine::Ease::Linear))
        .AppendCallback(std::move(finish))
        .SetTarget(polaroid);
}

// Call this after SetLevelId, which switches the shine object off again.
void CompSubItem::PlayLoopSaoGuang() {
    SetShineMaterial(true);
    LoopSaoGuang();
}

// Sweeps for 1 second and books itself again 5 seconds after each start, leaving about 4 seconds
// of rest. The loop has no end of its own; cancelling the delayed call stops it.
void CompSubItem::LoopSaoGuang() {
    if (engine::ShineSweep* shine = _shinyEffectForUgui.get()) shine->Play(kShineSeconds);
    Invoke(kShineInvoke, &CompSubItem::LoopSaoGuang, kShineRepeatSeconds);
}

// Sets both the flag and the button: the flag also stops an OnClick called directly, not through
// the button.
void CompSubItem::ForbidTouch() {
    _touchForbidden = true;
    if (engine::Button* b = _button.get()) b->SetInteractable(false);
}

// Plays the animation once on track 0, not looped; the callers' delayed calls decide what follows.
// A skeleton without data is left alone, but the callers still book their next step.
void CompSubItem::PlayTrack(const char* name, float timeScale) {
    engine::SkeletonGraphic* spine = _spineAnim.get();
    if (!spine || !spine->skeletonData()) return;
    spine->SetTimeScale(timeScale);
    spine->AnimationState().SetAnimation(0, name, false);
}

// Shakes, then falls into the idle chain. The delay is divided by the speed to match the stretched
// animation: at 0.8 it is 3.333 / 0.8, about 4.17 seconds. The speed must not be zero. Clearing
// the flag makes plain "idle" the first one after the shake.
void CompSubItem::PlayInAnim(bool left, float timeScale) {
    CancelInvoke(kIdleInvoke);
    PlayTrack(left ? "Shake2" : "Shake1", timeScale);
    _useRandomTimeScale = false;
    Invoke(kIdleInvoke, static_cast<void (CompSubItem::*)()>(&CompSubItem::PlayIdleAnim), kShakeSeconds / timeScale);
}

// Starts the idle chain at a given speed; setting the flag makes "idle2" follow. At speed 0.6 the
// first idle lasts 2.667 / 0.6, about 4.45 seconds, and later ones run at normal speed.
void CompSubItem::PlayIdleAnim(float timeScale) {
    CancelInvoke(kIdleInvoke);
    PlayTrack("idle", timeScale);
    _useRandomTimeScale = true;
    Invoke(kIdleInvoke, static_cast<void (CompSubItem::*)()>(&CompSubItem::PlayIdleAnim), kIdleSeconds / timeScale);
}

void CompSubItem::PlayIdleAnim() {
    // Read once, so that the animation and its delay belong to the same choice; the flag is
    // redrawn below for the next round only.
    const bool second = _useRandomTimeScale;
    PlayTrack(second ? "idle2" : "idle", 1.0f);
    Invoke(kIdleInvoke, static_cast<void (CompSubItem::*)()>(&CompSubItem::PlayIdleAnim),
           second ? kIdle2Seconds : kIdleSeconds);
    _useRandomTimeScale = std::bernoulli_distribution(0.5)(IdleChoice());
}

// ---- Page ---------------------------------------------------------------------------------------

void CompItem::VisitFields(engine::FieldVisitor& v) {
    BaseMonoBehaviour::VisitFields(v);
    for (int i = 0; i < 3; ++i) v.Field("_lineItem_" + std::to_string(i), _lineItem[i]);
    for (int i = 0; i < kCells; ++i) v.Field("compSubItems_" + std::to_string(i), compSubItems[i]);
}

engine::Vector3 CompItem::GetPosition() {
    return transform()->position();
}

// On a long screen the top line and cells 0 to 2 move by +80 in y, the bottom line and cells 6 to
// 8 by -80, and the middle row stays. The shift is relative to the current position, so running it
// twice would add up.
void CompItem::Start() {
    if (!UIRoot::IsLongScreen()) return;
    auto shift = [](engine::Transform* t, float dy) {
        if (auto* rect = dynamic_cast<engine::RectTransform*>(t)) {
            engine::Vector2 p = rect->anchoredPosition();
            rect->SetAnchoredPosition({p.x, p.y + dy});
        }
    };
    if (_lineItem[0]) shift(_lineItem[0].get(), kLongScreenShift);
    if (_lineItem[2]) shift(_lineItem[2].get(), -kLongScreenShift);
    for (int i = 0; i < kColumns; ++i) {
        if (CompSubItem* top = cell(i)) shift(top->transform(), kLongScreenShift);
        if (CompSubItem* bottom = cell(6 + i)) shift(bottom->transform(), -kLongScreenShift);
    }
}

// Ids beyond nine are ignored, and with fewer than nine the remaining cells keep the level they
// had.
void CompItem::SetLevelIds(const std::vector<int>& ids) {
    for (int i = 0; i < kCells && i < int(ids.size()); ++i)
        if (CompSubItem* c = cell(i)) c->SetLevelId(i, ids[i]);
}

void CompItem::PlayIdleAnim() {
    for (int i = 0; i < kCells; ++i)
        if (CompSubItem* c = cell(i)) c->PlayIdleAnim(kIdleSpeeds[i]);
}

void CompItem::PlayInAnim(bool left) {
    for (int i = 0; i < kCells; ++i)
        if (CompSubItem* c = cell(i)) c->PlayInAnim(left, kShakeSpeeds[i]);
}

float CompItem::ScreenWidth() const {
    return CanvasScreenWidth();
}

void CompItem::PlayInAnim() {
    const float width = ScreenWidth();
    // Starting the routine before moving the cells works because it waits before reading the first
    // position. All cells, including those of later rows, are off to the right by then.
    StartCoroutine(PlayInAnimContinue());
    for (int i = 0; i < kCells; ++i) {
        if (CompSubItem* c = cell(i)) {
            engine::Vector3 p = c->transform()->localPosition();
            c->transform()->SetLocalPosition({p.x + width, p.y, p.z});
        }
    }
}

engine::Routine CompItem::PlayInAnimContinue() {
    const float width = ScreenWidth();
    for (int i = 0; i < kCells; ++i) {
        const int column = i % kColumns;
        // The wait falls before each row, so rows start at about 0.08, 0.16 and 0.24 seconds. Cell
        // 8 adds a 0.2 second column delay and a 0.5 second slide, ending near 0.94 seconds.
        if (column == 0) co_await engine::Wait::Seconds(kRowDelay);
        CompSubItem* c = cell(i);
        if (!c) continue;
        engine::Transform* t = c->transform();
        // The cell sits a screen width to the right by now (moved in the same frame we started).
        const float target = t->localPosition().x - width;
        engine::Tween::DOLocalMoveX(t, target, kSlideSeconds).SetDelay(float(column) * kColumnDelay).SetTarget(t);
        c->PlayInAnim(false, kSlideSpeeds[column]);
    }
}

// The callback runs even when no cell shows the level. It is moved into the first match, so the
// search must stop there.
void CompItem::ShowPolariodAnim(int levelId, std::function<void()> callback) {
    for (int i = 0; i < kCells; ++i) {
        CompSubItem* c = cell(i);
        if (c && c->CheckIsId(levelId)) {
            c->ShowPolariodAnim(std::move(callback));
            return;
        }
    }
    if (callback) callback();
}

// Two passes, so a started level in the last cell still wins over an unstarted one in the first. A
// page with all levels won gives the zero vector.
engine::Vector3 CompItem::GetSuggestItemPosition() const {
    for (int i = 0; i < kCells; ++i)
        if (CompSubItem* c = cell(i); c && c->CheckInProgress()) return c->transform()->position();
    for (int i = 0; i < kCells; ++i)
        if (CompSubItem* c = cell(i); c && !c->CheckInProgress() && !c->CheckComplete())
            return c->transform()->position();
    return {};
}

engine::Vector3 CompItem::GetFirstItemPosition() const {
    CompSubItem* first = cell(0);
    return first ? first->transform()->position() : engine::Vector3{};
}

// ---- Award cell ---------------------------------------------------------------------------------

void CompAwardItem::VisitFields(engine::FieldVisitor& v) {
    BaseMonoBehaviour::VisitFields(v);
    v.Field("_iconImage", _iconImage);
    v.Field("_countText", _countText);
    v.Field("_getCanvasGroup", _getCanvasGroup);
}

std::string CompAwardItem::IconSpriteName(int itemId) {
    if (itemId == kCoin) return "Coin";
    // The running themes' own pictures are the event subsystems'; until they name one, the common
    // atlas' item picture stands for the box and the wand.
    return "IconProp_" + std::to_string(itemId);
}

float CompAwardItem::IconScale(int itemId) {
    return itemId == kCoin || itemId == kMagicWand || itemId == kMergeBox ? kEventIconScale : 1.0f;
}

// Fills the cell as an award not yet taken: the count, such as "+3", is shown and the mark is
// transparent. SetGeted must therefore come after it.
void CompAwardItem::SetItemData(const ItemData& itemData) {
    _itemId = itemData.itemId;
    if (engine::Image* icon = _iconImage.get()) {
        SpriteAtlasDataManager& atlases = SpriteAtlasDataManager::Instance();
        atlases.LoadSpriteAtlas(kCommonAtlas);
        icon->SetSprite(atlases.GetSprite(kCommonAtlas, IconSpriteName(_itemId)));
        const float s = IconScale(_itemId);
        icon->transform()->SetLocalScale({s, s, 1});
    }
    if (LocalizationText* count = _countText.get()) {
        count->SetText("+" + std::to_string(itemData.itemNum), false);
        count->gameObject()->SetActive(true);
    }
    if (engine::CanvasGroup* mark = _getCanvasGroup.get()) mark->SetAlpha(0);
}

void CompAwardItem::SetGeted(bool visible, bool withAnim) {
    engine::CanvasGroup* mark = _getCanvasGroup.get();
    if (LocalizationText* count = _countText.get()) count->gameObject()->SetActive(!visible);
    if (!mark) return;
    engine::Transform* t = mark->transform();
    // The sequence below is targeted at the transform, so it must be killed by the transform and
    // not by the canvas group.
    engine::Tween::Kill(t);
    if (!visible) {
        mark->SetAlpha(0);
        return;
    }
    mark->SetAlpha(1);
    t->SetLocalScale({0, 0, 1});
    if (!withAnim) {
        t->SetLocalScale({kMarkScale, kMarkScale, 1});
        return;
    }
    engine::Tween::Sequence()
        .AppendInterval(0.6f)
        .Append(engine::Tween::DOScale(t, 1.2f, 0.2f))
        .Append(engine::Tween::DOScale(t, kMarkScale, 0.1f))
        .SetTarget(t);
}

const engine::Sprite* CompAwardItem::GetSprite() const {
    const engine::Image* icon = _iconImage.get();
    return icon ? icon->sprite() : nullptr;
}

// Each registration is skipped when already present, so repeated calls add nothing twice.
void RegisterCompBoardComponents() {
    RegisterTextComponent();
    engine::ComponentRegistry& r = engine::ComponentRegistry::Instance();
    if (!r.Find(typeid(LocalizationText))) r.Register<LocalizationText>("LocalizationText");
    if (!r.Find(typeid(ScrollRect_AutoAdsorption_Inertia)))
        r.Register<ScrollRect_AutoAdsorption_Inertia>("ScrollRect_AutoAdsorption_Inertia");
    if (!r.Find(typeid(engine::SkeletonGraphic))) r.Register<engine::SkeletonGraphic>("SkeletonGraphic");
    if (!r.Find("CompSubItem")) r.Register<CompSubItem>("CompSubItem");
    if (!r.Find("CompItem")) r.Register<CompItem>("CompItem");
    if (!r.Find("CompAwardItem")) r.Register<CompAwardItem>("CompAwardItem");
}

}  // namespace tessavel
