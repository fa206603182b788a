#pragma once
// The floating picture of the finished puzzle over the board area: a square window the player drags
// within limits that keep part of it over the board (the top bar and the progress bar count as
// room), resizes from its lower-right handle, and closes. Its centre and side are kept in the level's
// board record, so a continued level opens it where the player left it.
#include <functional>

#include "board/core/LevelHandle.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"

namespace tessavel {

class LevelGameData;

class GamePreviewWidget : public engine::Behaviour,
                          public engine::IBeginDragHandler,
                          public engine::IDragHandler,
                          public engine::IEndDragHandler {
public:
    static constexpr const char* kTemplateKey = "Widgets/GamePreviewWidget";
    static constexpr float kFadeSeconds = 0.2f;

    // Set by the template.
    engine::Ref<engine::Image> _imageBg;
    engine::Ref<engine::RawImage> _rawImage;
    engine::Ref<engine::Button> _closeBtn;
    engine::Ref<engine::GameObject> _dragHandle;
    float _minSize = 377.0f;
    // Room below the board (the progress bar) and above it (the top bar) in the drag limits.
    float _progressBarHeight = 90.0f;
    float _topBarHeight = 140.0f;
    // Run by the close button; the top bar sets it.
    std::function<void()> _closeCallback;

    // Shows the window: at the saved centre and side when `useSaveData` and the level has opened the
    // preview before, else with side _minSize at the board's top-left, `fitHeight` above it, and
    // saves that place.
    void ShowPreview(bool useSaveData, float fitHeight);
    // Hides the frame, the picture, the close button and the handle; the window stays.
    void HidePreview();
    void HidePreviewWithAnim();
    void SetCloseCallback(std::function<void()> callback) { _closeCallback = std::move(callback); }
    float FitHeight() const { return _fitHeight; }

    // The centre kept inside the drag limits for a window of side `side`, per axis, the lower
    // limit first.
    engine::Vector2 ClampPosition(engine::Vector2 position, float side) const;
    // Writes the window's centre and side into the board record (not to disk).
    void StorePlace();

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

    void OnEndHideGamePreview(const EventObject& data);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool PointerInParent(const engine::PointerEventData& e, engine::Vector3& local) const;
    void BeginMove(const engine::PointerEventData& e);
    engine::CanvasGroup* Group();

    engine::Ref<engine::RectTransform> _parent;
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Vector3 _startSinglePosition;
    engine::Vector3 _singleOffset;
    LevelHandle _levelGameData;
    float _fitHeight = 0.0f;
};

class GamePreviewWidgetDragHandle : public engine::Behaviour,
                                    public engine::IBeginDragHandler,
                                    public engine::IDragHandler,
                                    public engine::IEndDragHandler {
public:
    float _minSize = 377.0f;
    float _maxSize = 1064.0f;

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

    // Moves the window's pivot to its top-left corner without moving it on screen and changes both
    // sides by `change`, kept between _minSize and the largest side.
    void UpdateSize(float change);
    // _maxSize times the board zoom's lowest scale.
    float MaxSide() const;

protected:
    void Awake() override;

private:
    void SetPivotKeepingPlace(engine::Vector2 pivot);

    engine::Ref<engine::RectTransform> _parent;
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Vector2 _startSinglePosition;
    LevelHandle _levelGameData;
};

// The code-built window template: frame, picture, close button and the handle at the lower-right.
void RegisterGamePreviewTemplate(engine::AssetStore& store);

}  // namespace tessavel
