#pragma once
// The pass ladder "MonopolyDecorationUIPanel", opened from the board screen's pass button and its
// tree: the bar towards the current target, one row per pass level with its rewards and its state
// (done, current, locked), the progress line down the rows, the scroll to the current level, and at
// the top the previews of the event's picture, frame and avatar with their earned marks. It only
// shows; the board pays the levels. Built once when it starts.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Texture2D.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/EventManager.h"
#include "framework/ui/BaseMonoBehaviour.h"
#include "framework/ui/UIPanel.h"

namespace tessavel {

class LockAnim;
class LocalizationText;

namespace ladder {

inline constexpr float kRowPitch = 285, kTopMargin = 30, kHalfRow = 142.5f;
inline constexpr float kViewHeight = 896, kHalfView = 448, kViewOffset = 3;
inline constexpr float kBarWidth = 584, kLineExtra = 1000;

// The bar: its fill's width and its text for `points` of `target` (below 1: full and empty).
struct Bar {
    float width;
    std::string text;
};
Bar BarFor(int points, int target);
// The rows the background counts: all P while the last level is in progress, else P − 1.
int RowsCounted(int level, int passCount);
float BackgroundHeight(int rows);
// The progress line's height before its extra length.
float LineHeight(int level, int rows);
// The list's scroll to the current level, kept inside the list.
float ScrollY(int level, int rows);

enum class RowState { Done, Current, Locked };
// Row `index` counts from 1.
RowState StateOf(int index, int level);
// The number badge of a row; empty for a locked row's star-less padlock look is "dice_circle_03".
const char* BadgeFor(RowState state, bool isMaxLevel);
// Whether the row's rewards carry the earned mark.
bool Checked(RowState state, bool isMaxLevel);
// The coin pile of row `index`, and its scale (1 = unchanged).
struct CoinLook {
    const char* sprite;
    float scale;
};
CoinLook CoinFor(int index);

}  // namespace ladder

// One reward of a row: a picture, an avatar or frame, an item with its count, or a decoration.
class MonopolyDecorationSingleReward : public BaseMonoBehaviour {
public:
    engine::Ref<engine::RectTransform> _picTransform;
    engine::Ref<engine::RawImage> _picImage;
    engine::Ref<engine::RectTransform> _headRoot;
    engine::Ref<engine::Image> _headImage, _headFrameImage;
    engine::Ref<engine::RectTransform> _itemRoot;
    engine::Ref<engine::Image> _itemImage;
    engine::Ref<engine::Text> _itemCountText;
    engine::Ref<engine::RectTransform> _decorationRoot;
    engine::Ref<engine::Image> _decorationImage;
    engine::Ref<engine::RectTransform> _checkTransform;

    void SetData(int id, int value, int lineIndex);
    void SetCheck(bool check);
    int imageId() const { return _imageId; }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnTextureLoadSuccess(const EventObject& data);
    void LoadPicture();
    int _imageId = 0;
    engine::Ref<engine::Texture2D> _texture2D;
    engine::AssetHandle<engine::Asset> _spriteHandle;
};

// One level's row; `_index` (from 1) shows level `_index` − 1 of the table.
class MonopolyDecorationItem : public BaseMonoBehaviour {
public:
    static constexpr int kLockedTipKey = 4060013;

    int _index = 1;
    engine::Ref<engine::Image> _indexImage;
    engine::Ref<engine::Text> _indexText;
    engine::Ref<engine::RectTransform> _lockRoot;
    engine::Ref<engine::Button> _clickBtn;
    engine::Ref<engine::Image> _starImage;
    engine::Ref<engine::Image> _bg;
    engine::Ref<engine::HorizontalLayoutGroup> _horizontalLayoutGroup;
    std::vector<engine::Ref<MonopolyDecorationSingleReward>> _rewardItems;

    void OnClick();
    ladder::RowState state() const { return state_; }
    LockAnim* lockAnim() const { return _lockAnim; }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    ladder::RowState state_ = ladder::RowState::Locked;
    LockAnim* _lockAnim = nullptr;
};

class MonopolyDecorationUIPanel : public UIPanel {
public:
    static constexpr const char* kPanelName = "MonopolyDecorationUIPanel";
    static constexpr const char* kRowTemplate = "Prefabs/MonopolyDecorationItem";

    engine::Ref<engine::Button> _closeBtn;
    engine::Ref<engine::RectTransform> _slider;
    engine::Ref<engine::Text> _progressText;
    engine::Ref<engine::ScrollRect> _scrollRect;
    engine::Ref<engine::RectTransform> _scrollViewBg, _scrollViewProgress;
    // The rows are made here, one per level, into this list; the last is `_lastDecorationItem`.
    engine::Ref<engine::RectTransform> _rowsRoot;
    engine::Ref<engine::RectTransform> _lastDecorationItem;
    std::array<engine::Ref<engine::GameObject>, 3> _rewardParticles, _rewardGetOver;
    std::array<engine::Ref<engine::CanvasGroup>, 3> _rewardCanvasGroup;
    engine::Ref<engine::Button> _firstRewardBtn, _secondRewardBtn, _thirdRewardBtn;
    engine::Ref<engine::RawImage> _firstRewardImage;

    void ClosePanel();
    void UpdateImage();
    void UpdateRewardState();

    // State, for the tests.
    const std::vector<engine::Ref<MonopolyDecorationItem>>& rows() const { return rows_; }
    float scrollTarget() const { return rememberedY_; }
    int rewardLevelId() const { return _rewardLevelId; }
    int rewardHeadId() const { return _rewardHeadId; }
    int rewardHeadFrameId() const { return _rewardHeadFrameId; }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void DoKeyBack(int64_t) override { ClosePanel(); }

private:
    void OnTextureLoadSuccess(const EventObject& data);
    void MakeRows(int passCount);

    std::vector<engine::Ref<MonopolyDecorationItem>> rows_;
    engine::Ref<engine::Texture2D> _texture2D;
    int _rewardLevelId = 0, _rewardHeadId = 0, _rewardHeadFrameId = 0;
    float rememberedY_ = 0;
};

}  // namespace tessavel
