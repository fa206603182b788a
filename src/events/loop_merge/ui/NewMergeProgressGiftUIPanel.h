#pragma once
// The merge event's progress pass, opened by name ("NewMergeProgressGiftUIPanel"): one row a step
// of the theme's pass table on a recycling list, each with a free and a paid reward of merge items
// claimed into the board's stash once the step's target item was made; one purchase opens the paid
// column for the whole event. On opening it jumps to the newest row to reveal (or to claim) and
// plays the reached look on the rows newly unlocked, under the touch blocker.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "events/loop_merge/NewMergeData.h"
#include "framework/EventManager.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/RecyclingList.h"
#include "framework/ui/UIPanel.h"
#include "framework/widgets/AnimWidgets.h"
#include "framework/widgets/GameToolsUi.h"

namespace tessavel {

// A sprite loaded by key and given back when replaced or dropped.
class HeldSprite {
public:
    HeldSprite() = default;
    HeldSprite(const HeldSprite&) = delete;
    HeldSprite& operator=(const HeldSprite&) = delete;
    ~HeldSprite() { Release(); }
    // Null (a warning logged) when the key has no picture.
    engine::Sprite* Load(const std::string& key);
    void Release();
    engine::Sprite* sprite() const { return _sprite; }
    const std::string& key() const { return _key; }

private:
    std::string _key;
    std::shared_ptr<engine::Asset> _asset;
    engine::Sprite* _sprite = nullptr;
};

// The value of "ShowGetNewMergeProgressAward": where the claimed reward's icon is and what it was.
struct NewMergeProgressAwardData {
    engine::Ref<engine::RectTransform> Trans;
    int itemType = 0;
    int itemCount = 0;
    int Index = 0;
};

class NewMergeProgressGiftUIPanel;

class NewMergeProgressGiftItem : public RecyclingListCell {
public:
    static constexpr const char* kTemplateKey = "Main/NewMergeProgressGiftItem";
    static constexpr const char* kLockTemplateKey = "Widgets/LockAnim";

    engine::Ref<engine::Image> _bg;
    engine::Ref<engine::Image> _targetImage;
    engine::Ref<engine::Image> _normalIcon, _vipIcon;
    engine::Ref<engine::Text> _normalCount, _vipCount;
    engine::Ref<engine::Button> _normalBtn, _vipBtn;
    engine::Ref<engine::CanvasGroup> _normalGroup, _vipGroup, _lockGroup;
    engine::Ref<engine::CanvasGroup> _normalDone, _vipDone;
    engine::Ref<engine::Text> _progressText;
    engine::Ref<engine::RectTransform> _progressBar;
    engine::Ref<engine::RectTransform> _lockRoot;
    engine::Ref<engine::GameObject> _normalParticle, _vipParticle;
    engine::Ref<engine::GameObject> _normalShine, _vipShine;

    void SetData(int index, const NewMergeProgressGiftData& data, engine::RectTransform* unlockAnimRoot,
                 engine::Sprite* bgSprite);
    void RecycleAll();
    void PlayProgressOverAnim(std::function<void()> callback);
    void PlayUnlockAnim(std::function<void()> callback);
    void RemoveUnlockAnim();
    void HideProgressOverParticle();
    bool CheckInRectTransform(engine::RectTransform* viewport) const;
    engine::Vector3 GetNormalBtnPosition() const;
    engine::Transform* GetNormalBtnTransform() const { return _normalBtn ? _normalBtn->transform() : nullptr; }
    void PlaySaoguangAnim();
    void OnNormalClick();
    void OnVipClick();

    int index() const { return _index; }
    LockAnim* lock() const { return _lock.get(); }
    bool shining() const { return IsInvoking(kShine); }

protected:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static constexpr const char* kShine = "PlaySaoguangAnim";
    void Claim(bool paid);
    void StartShine();
    void ShowParticle(engine::GameObject* particle);

    int _index = -1;
    NewMergeProgressGiftData _data;
    engine::Ref<engine::RectTransform> _unlockAnimRoot;
    engine::Ref<LockAnim> _lock;
    std::shared_ptr<engine::Template> _lockTemplate;
    HeldSprite _targetSprite, _normalSprite, _vipSprite;
    bool _boardShowing = false;
};

class NewMergeProgressGiftUIPanel : public UIPanel, public IRecyclingListDataSource {
public:
    static constexpr const char* kIgnoreTouchPanel = "IgnoreTouchPanel";
    static constexpr const char* kGuidePanel = "SingleHandGuideUIPanel";

    engine::Ref<engine::RectTransform> _bgRect;
    engine::Ref<engine::Button> _closeBtn;
    engine::Ref<engine::CanvasGroup> _closeGroup;
    engine::Ref<engine::Button> _buyBtn;
    engine::Ref<engine::Text> _priceText;
    engine::Ref<engine::GameObject> _notBoughtLook, _boughtLook, _buyChangeEffect;
    engine::Ref<engine::GameObject> _notBoughtShine, _boughtShine;
    engine::Ref<LocalizationText> _buyTip;
    engine::Ref<engine::Text> _timeText;
    engine::Ref<engine::RectTransform> _clockHand;
    engine::Ref<engine::Image> _titleImages[3];
    engine::Ref<LocalizationText> _titleText;
    engine::Ref<engine::Image> _frame, _boxFrame, _topRibbon, _freeRibbon;
    engine::Ref<RecyclingList> _list;

    // The list's data source.
    int GetNumberOfCells(RecyclingList& list) override;
    float GetCellViewSize(RecyclingList& list, int dataIndex) override;
    RecyclingListCell* GetCellView(RecyclingList& list, int dataIndex, int cellIndex) override;

    void JumpToIndex(int index, bool withAnim);
    void ClosePanel();
    void UpdateTime();
    void UpdateBuyTip();
    void UpdateState();
    void UpdateShow();

    int jumpRow() const { return _jumpRow; }
    bool reveal() const { return _reveal; }
    int themeId() const { return _themeId; }
    bool guide() const { return _guide; }
    engine::Color warningColour() const { return _warning; }
    const std::vector<NewMergeProgressGiftData>& rows() const { return _rows; }
    // The hearts or petals round the title, null for a theme without.
    engine::GameObject* titleEffect() const { return _titleEffect.get(); }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void DoKeyBack(std::int64_t) override { ClosePanel(); }

private:
    static constexpr const char* kTimeInvoke = "UpdateTime";
    static constexpr const char* kShineInvoke = "PlayShine";
    void Reveal();
    void StartGuide();
    void ChangeTitleParticleParent();
    void PlayShine();
    void OnRefreshIapData(const EventObject&);
    void OnRefreshNewMergeProgressGiftUI(const EventObject&);
    void OnShowGetNewMergeProgressAward(const NewMergeProgressAwardData& data);
    void OnShowProgressGiftGuid(const EventObject&);
    void Buy();

    std::vector<NewMergeProgressGiftData> _rows;
    std::shared_ptr<engine::Template> _rowTemplate, _flourishTemplate;
    std::map<int, std::unique_ptr<HeldSprite>> _icons;
    HeldSprite _title, _frameSprite, _boxFrameSprite, _topRibbonSprite, _freeRibbonSprite, _stripSprite;
    HeldSprite _heartSprite;
    std::shared_ptr<engine::Template> _titleEffectTemplate;
    engine::Ref<engine::GameObject> _titleEffect;
    engine::Color _warning{1, 1, 1, 1};
    int _themeId = 0;
    int _jumpRow = 0;
    bool _reveal = false;
    bool _guide = false;
    bool _closing = false;
    engine::Ref<engine::Transform> _bubbleTarget;
    BubbleAnimData _bubble;
};

void RegisterNewMergeProgressGiftComponents();

}  // namespace tessavel
