/*
 * Builds the finish, ribbon and area mask nodes of a board view, plays them, and works out the
 * board's zoom limits and layer positions. The functions keep no state of their own: the two Build
 * functions return the parts, and the view passes them back to be shown. Running fades are tied to
 * the object they change and delayed steps to the owner the caller gives, so a repeated call stops
 * the earlier run before starting anew. Missing parts make a function return early, and missing
 * assets are logged and cost only their own effect.
 */
#include "board/view/BoardViewEffects.h"

#include "board/view/GameView.h"

#include <algorithm>
#include <limits>

#include "board/core/LevelGameData.h"
#include "board/view/TouchZoom.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "framework/DelayTaskManager.h"
#include "framework/LogUtility.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIRoot.h"
#include "framework/ui/UiServices.h"
#include "gamedata/game/GameDataServices.h"

namespace tessavel {

using engine::Vector2;
using engine::Vector3;

namespace {

// Seconds from the start of the fade to the light sweep; as the fade lasts 2 s, the sweep starts
// while it is still running.
constexpr float kSweepDelay = 0.4f;
constexpr float kFadeSeconds = 2.0f;
constexpr float kMaskFadeSeconds = 0.2f;

engine::RawImage* Picture(const char* name, engine::Transform* parent, Vector2 size) {
    auto* raw = RectNode(name, parent, size)->gameObject()->AddComponent<engine::RawImage>();
    // These pictures lie over the board, so they must let touches through to what is beneath them.
    raw->SetRaycastTarget(false);
    return raw;
}

// Gives null after a warning when the key is absent. A loaded text has to be released by the
// caller once it is parsed.
std::shared_ptr<engine::TextAsset> LoadText(const char* key) {
    auto& store = engine::AssetStore::Instance();
    if (!store.Exists(key)) {
        LogUtility::LogWarning(std::string("Board view: no ") + key);
        return nullptr;
    }
    return store.Load<engine::TextAsset>(key);
}

}  // namespace

// The nodes are made even when their assets fail to load or parse, so the caller gets a full set
// of parts: the animator then has no controller, or the ribbon no skeleton.
FinishEffectParts BuildFinishEffectParts(engine::Transform* content, Vector2 pictureSize) {
    FinishEffectParts parts;
    auto* front = Picture("Front", content, pictureSize);
    parts.front = front;
    parts.frontMaterial = front->gameObject()->AddComponent<FadeRateMaterial>();
    auto* frontAddRect = RectNode("FrontAdd", content, pictureSize);
    parts.frontAdd = frontAddRect->gameObject()->AddComponent<engine::CanvasGroup>();
    // The strip of light is a quarter of the picture wide and as high as it: 200 × 600 on an 800 ×
    // 600 picture.
    auto* sweep = Picture("Light", frontAddRect, {pictureSize.x * 0.25f, pictureSize.y});
    sweep->SetColor(engine::Color(1, 1, 0.9f, 0.6f));
    auto* animator = frontAddRect->gameObject()->AddComponent<engine::Animator>();
    parts.frontAddAnimator = animator;
    if (auto json = LoadText(GameView::kLightSweepController)) {
        std::string error;
        if (auto controller = engine::AnimatorController::FromJson(json->text(), &error))
            animator->SetController(controller);
        else
            LogUtility::LogWarning(std::string("Board view: ") + GameView::kLightSweepController + ": " +
                                   error);
        // Reached whether or not the parse succeeded, so the load above is balanced in both cases.
        engine::AssetStore::Instance().Release(json);
    }
    frontAddRect->gameObject()->SetActive(false);
    auto* ribbonRect = RectNode("Caidai", content, {pictureSize.x, pictureSize.y * 0.2f});
    auto* ribbon = ribbonRect->gameObject()->AddComponent<engine::SkeletonGraphic>();
    ribbon->SetRaycastTarget(false);
    parts.ribbon = ribbon;
    if (auto json = LoadText(GameView::kRibbonSkeleton)) {
        std::string error;
        auto data = engine::SkeletonData::FromJson(
            json->text(),
            [](const std::string& key) -> std::shared_ptr<const engine::ITexture> {
                // The store's reference is given back at once, and the returned shared pointer is
                // what keeps the texture object alive. An absent key gives the skeleton loader
                // null.
                auto& store = engine::AssetStore::Instance();
                if (!store.Exists(key)) return nullptr;
                auto texture = store.Load<engine::Texture2D>(key);
                if (texture) store.Release(texture);
                return texture;
            },
            &error);
        if (data) {
            ribbon->SetSkeletonData(data);
            // The first showing in ShowBorderRibbon only initializes the ribbon and sets no
            // animation, so it relies on this one.
            ribbon->SetStartingAnimation(GameView::kRibbonAnimation);
        } else {
            LogUtility::LogWarning(std::string("Board view: ") + GameView::kRibbonSkeleton + ": " + error);
        }
        engine::AssetStore::Instance().Release(json);
    }
    ribbonRect->gameObject()->SetActive(false);
    parts.complete = RectNode("Complete", content, pictureSize);
    return parts;
}

// Runs on one timeline: the picture fades in from 0 to 2 s, the sweep starts at 0.4 s, and the
// camera sound follows cameraDelay later, so at 0.9 s for a delay of 0.5. Without the front or its
// material nothing starts and the callback is not called.
void PlayCenterFade(engine::RawImage* front, FadeRateMaterial* material, engine::CanvasGroup* frontAdd,
                    engine::Animator* animator, float cameraDelay, void* owner,
                    std::function<void()> callback) {
    if (!front || !material) return;
    front->gameObject()->SetActive(true);
    // An earlier fade still running would go on writing the same rate against the new one, so it
    // is stopped before the rate returns to 0.
    engine::Tween::Kill(material);
    material->SetFloat("_FadeRate", 0);
    auto tween = engine::Tween::DOFloat(material, FadeRateMaterial::kFullRate, "_FadeRate", kFadeSeconds);
    if (callback) tween.OnComplete(std::move(callback));
    auto& tasks = DelayTaskManager::Instance();
    // Drops an earlier call's sweep or camera sound, both of which were queued under this owner.
    tasks.CancelAll(owner);
    // Held as references because the objects may be destroyed before the delayed step runs, when
    // plain pointers would dangle.
    engine::Ref<engine::CanvasGroup> sweepRef = frontAdd;
    engine::Ref<engine::Animator> animatorRef = animator;
    tasks.DelayToDo(
        kSweepDelay,
        [sweepRef, animatorRef, cameraDelay, owner] {
            engine::CanvasGroup* sweep = sweepRef.get();
            // When the sweep is gone, the camera sound is left out too, as it is queued only
            // further down.
            if (!sweep) return;
            sweep->gameObject()->SetActive(true);
            if (engine::Animator* a = animatorRef.get()) a->Play(GameView::kLightSweepState);
            // Queued from inside the sweep step, so its delay counts from the start of the sweep
            // and not of the fade.
            DelayTaskManager::Instance().DelayToDo(
                cameraDelay, [] { UiServices::Instance().PlaySound(GameView::kCameraSound); }, owner);
        },
        owner);
}

void ShowBorderRibbon(engine::SkeletonGraphic* ribbon) {
    if (!ribbon) return;
    // The first showing turns the node on and leaves the animation to the starting one; later
    // calls find it active and replay it below.
    if (!ribbon->gameObject()->activeSelf()) {
        ribbon->gameObject()->SetActive(true);
        if (ribbon->skeletonData()) ribbon->Initialize(true);
        return;
    }
    if (!ribbon->skeletonData()) return;
    // The state is rebuilt first and the animation set on the result; the final false makes it
    // play once without looping.
    ribbon->Initialize(true);
    ribbon->AnimationState().SetAnimation(0, GameView::kRibbonAnimation, false);
}

AreaMaskParts BuildAreaMaskParts(engine::Transform* content) {
    AreaMaskParts parts;
    parts.image = Picture("AreaMask", content, {1024, 1024});
    parts.image->SetColor(engine::Color(0.1f, 0.1f, 0.12f, 0.55f));
    parts.group = parts.image->gameObject()->AddComponent<engine::CanvasGroup>();
    parts.image->gameObject()->SetActive(false);
    return parts;
}

// Loaded is the caller's slot: it keeps the current mask texture between calls, gives it up on the
// next call, and leaves the last one for the caller to release.
void ShowAreaMaskAt(engine::RawImage* mask, engine::CanvasGroup* group,
                    std::shared_ptr<engine::Texture2D>& loaded, const std::string& key, Vector3 position,
                    const AreaMaskPlacement& placement, std::optional<float> scale) {
    if (!mask) return;
    auto& store = engine::AssetStore::Instance();
    if (loaded) store.Release(loaded);
    // Emptied so that an absent key leaves no texture; the mask is then still shown, as a plain
    // tinted square of 1024 × 1024.
    loaded.reset();
    if (store.Exists(key)) loaded = store.Load<engine::Texture2D>(key);
    if (!loaded) LogUtility::LogWarning("Board view: no area mask " + key);
    mask->gameObject()->SetActive(true);
    auto* rect = static_cast<engine::RectTransform*>(mask->transform());
    // Scale, size and pivot are set back first, so nothing from an earlier area's placement
    // carries over to this one.
    rect->SetLocalScale({1, 1, 1});
    rect->SetSizeDelta({1024, 1024});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetLocalPosition(position);
    mask->SetTexture(loaded);
    // Replaces the 1024 square by the texture's own size, which has to be settled before the
    // placement below.
    if (loaded) mask->SetNativeSize();
    // The local position places the pivot, so it is set again after the pivot changes. With a
    // pivot of (0, 0.5) and no offset, the middle of the mask's left edge lies at the position.
    rect->SetPivot(placement.pivot);
    rect->SetLocalPosition(position + Vector3(placement.offset.x, placement.offset.y, 0));
    if (scale) rect->SetLocalScale({*scale, *scale, *scale});
    if (group) {
        // Showing the mask again during its fade would leave two tweens on one alpha, so the old
        // one is stopped and the fade starts over from 0.
        engine::Tween::Kill(group);
        group->SetAlpha(0);
        engine::Tween::DOFade(group, 1.0f, kMaskFadeSeconds);
    }
}

// ---- Zoom limits, outline, preview, drag layers -------------------------------------------------

void ApplyBoardZoomLimits(TouchZoom* zoom, const engine::RectTransform* view, const LevelGameData& level,
                          const LevelDifficultyData& difficulty, bool onlyLower) {
    if (!zoom || !view) return;
    // The band the board lies in (through the clip that holds the view), by its laid-out size: a
    // stretched band's own size offsets say nothing of how large it is.
    const engine::RectTransform* holder = BoardBandOf(view);
    // Without a holder the size is zero, which switches off the fit below and leaves the upper
    // limit to the difficulty row.
    const Vector2 parentSize = holder ? holder->rect().size() : Vector2();
    const ActivityLevelType type = level.ActivityLevelType;
    // A tile or ring board is played whole: at its lower limit all of it shows in the band.
    const bool cutBoard = type == ActivityLevelType::Tukuai || type == ActivityLevelType::Ring ||
                          type == ActivityLevelType::CompAllLevelGamePlayRing;
    const Vector2 board = view->sizeDelta();
    // The scale at which both sides fit: a 2000 × 2000 board in a 1000 × 1500 band gives min(0.5,
    // 0.75) = 0.5. Other boards get infinity, which drops out of each later min, and the size
    // tests keep zero from being a divisor.
    const float fit = cutBoard && parentSize.x > 0 && parentSize.y > 0 && board.x > 0 && board.y > 0
                          ? std::min(parentSize.x / board.x, parentSize.y / board.y)
                          : std::numeric_limits<float>::infinity();
    const float dMin = difficulty.MinScale, dMax = difficulty.MaxScale;
    // A difficulty row without zoom limits would collapse the board to nothing: it stays at 1.
    if (dMin <= 0 || dMax <= 0) {
        // A cut board too large for the band may still shrink below 1: a fit of 0.5 gives a lower
        // limit of 0.5, while one of 1.4 gives 1. This path sets both limits whatever onlyLower
        // says.
        zoom->MaxScale = 1.0f;
        zoom->MinScale = std::min(1.0f, fit);
        return;
    }
    const float P = std::max(parentSize.x, parentSize.y);
    const float W = view->sizeDelta().x;
    const float reference = GameView::kReferenceWidth;
    // The upper limit is recomputed every time; only the lower one may be kept by a size reset.
    zoom->MaxScale = std::max(dMax, P / reference);
    const bool pad = UIRoot::IsLogicPad(), longScreen = UIRoot::IsLongScreen();
    const IFeatureUnlocks& unlocks = GameDataServices::Instance().featureUnlocks();
    const bool blockType = type == ActivityLevelType::Block || type == ActivityLevelType::CanjuBlock;
    // Holds only for block levels, on a pad or a screen that is not long, while the Rank feature
    // is both shown and unlocked.
    const bool blockCase = unlocks.CheckCanShow(FunctionType::Rank) &&
                           unlocks.CheckCanUnlock(FunctionType::Rank) && (pad || !longScreen) && blockType;
    const bool plain = type == ActivityLevelType::Normal || type == ActivityLevelType::Blank ||
                       type == ActivityLevelType::CompAllLevelGamePlayBlank;
    // Chooses between two candidates for the lower limit. Plain levels take the smaller one from
    // difficulty ID 2 up, block levels when blockCase holds, and the other types take the larger.
    const bool smaller = plain ? (difficulty.ID > 1 || blockCase) : blockCase;
    // With a width ratio of 0.8 and a dMin of 0.6, the smaller choice gives 0.6 and the larger
    // 0.8; a fit of 0.5 overrides both.
    const float minScale =
        std::min(fit, smaller ? std::min(W / reference, dMin) : std::max(W / reference, dMin));
    // A size reset can lower the limit but not raise it: a current 0.6 stays when 0.7 is computed,
    // and falls when 0.5 is.
    if (!onlyLower || minScale < zoom->MinScale) zoom->MinScale = minScale;
    // Keeps the range from turning inside out by setting the upper limit one difficulty span above
    // the lower: with limits 0.5 and 1.2 and a MinScale of 1.5, MaxScale becomes 2.2.
    if (zoom->MinScale > zoom->MaxScale) zoom->MaxScale = zoom->MinScale + dMax - dMin;
}

// Steps over the clip node, recognised by its name, to the band around it; without a clip the
// direct parent is the band. Gives null for a null view or when the node reached is not a
// RectTransform.
const engine::RectTransform* BoardBandOf(const engine::RectTransform* view) {
    const auto* parent = view ? dynamic_cast<const engine::RectTransform*>(view->parent()) : nullptr;
    if (parent && parent->name() == kBoardClipName)
        return dynamic_cast<const engine::RectTransform*>(parent->parent());
    return parent;
}

void PlaceOutlineUnderBoard(engine::RectTransform* outline, const engine::RectTransform* board) {
    if (!outline || !board) return;
    const int boardIndex = board->GetSiblingIndex();
    const int outlineIndex = outline->GetSiblingIndex();
    // Moving the outline first takes it out of the order. From below, the board slips down one
    // place: outline 1 and board 4 need index 3, and the board ends at 4 again. From above,
    // outline 6 takes the board's 4 and pushes it to 5. Both nodes must share a parent for the
    // indices to compare.
    outline->SetSiblingIndex(outlineIndex < boardIndex ? boardIndex - 1 : boardIndex);
}

void FadePreview(engine::RawImage* preview, engine::RawImage* plate, bool on) {
    if (!preview || !plate) return;
    // Both fades are stopped before either branch, so quick toggling does not leave opposite
    // tweens running on one picture.
    engine::Tween::Kill(preview);
    engine::Tween::Kill(plate);
    if (on) {
        preview->gameObject()->SetActive(true);
        // The preview starts from clear each time and rises to 0.2, while the plate goes on from
        // whatever alpha it has.
        preview->SetColor(engine::Color(1, 1, 1, 0));
        engine::Tween::DOFade(preview, 0.2f, 0.5f);
        engine::Tween::DOFade(plate, 1.0f, 0.5f);
    } else {
        // The preview vanishes at once; only the plate fades, to half strength.
        preview->gameObject()->SetActive(false);
        engine::Tween::DOFade(plate, 0.5f, 0.5f);
    }
}

void AlignLayerWith(engine::RectTransform* layer, const engine::Transform* piece, Vector2 size) {
    if (!layer || !piece) return;
    layer->SetSizeDelta(size);
    // Uses the world position, so the layer and the piece may sit under different parents. The
    // piece's own rotation is not taken over: the layer stays upright.
    layer->SetPosition(piece->position());
    layer->SetRotation(engine::Quaternion::identity());
}

}  // namespace tessavel
