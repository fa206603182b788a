#pragma once
// The merge event's collection book (opened by the boards as "NewMergeBookUIPanel"): every item of
// the theme's chains in one block per book page, each item made worth one coin once, each page paying
// its reward when all its coins are in, and the event's three big rewards previewed on top. The list
// opens on the block of the next coin, and moves there again after each collection. The same file
// holds the page the boards show when an item is made for the first time ("NewMergeNewItem").
// Everything the book shows is read from, and every claim recorded in, the merge event's manager.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/EventManager.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/BaseMonoBehaviour.h"
#include "framework/ui/UIPanel.h"
#include "framework/widgets/ImageWidgets.h"
#include "gamedata/records/ItemUtil.h"

namespace tessavel {

class CoinBar;
class RewardBoxContentTip;
class NewMergeBookGrid;
struct NewMergeBookTypeData;

// Which page's reward, and the button it was asked from.
struct BookGridRewardData {
    int Type = 0;
    engine::Ref<engine::RectTransform> Target;
};

class NewMergeBookCell : public BaseMonoBehaviour {
public:
    engine::Ref<engine::Button> _btn;
    engine::Ref<ChangeSprite> _bg;
    engine::Ref<ChangeSprite> _arrow;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::SkeletonGraphic> _coin;
    engine::Ref<engine::GameObject> _highest;

    // The block's sprites: the unmade and the made looks of the plate and the arrow.
    struct Looks {
        engine::Sprite* bg = nullptr;
        engine::Sprite* arrow = nullptr;
        engine::Sprite* bgMade = nullptr;
        engine::Sprite* arrowMade = nullptr;
    };
    void Init(int id, int type, bool lastOne, const Looks& looks,
              std::function<void(NewMergeBookCell*)> callback);
    void Refresh();
    // The tap on a made item whose coin waits.
    void OnClick();

    int id() const { return _id; }
    int type() const { return _type; }
    bool lastOne() const { return _lastOne; }
    bool showsArrow() const;
    bool coinWaiting() const;
    // The animation the coin plays now (empty without one).
    std::string coinAnimation() const;

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void OnDestroy() override;

private:
    void PlayCoin(const char* name, bool loop);

    int _id = 0;
    int _type = 0;
    bool _lastOne = false;
    bool _coinLoaded = false;
    std::function<void(NewMergeBookCell*)> _callback;
    std::string _iconKey;
    std::shared_ptr<engine::Asset> _iconHandle;
};

class NewMergeBookGrid : public BaseMonoBehaviour {
public:
    // The block's layout: five cells a row under the header, a gap for the arrow between them.
    static constexpr int kColumns = 5;
    static constexpr float kCellSide = 150;
    static constexpr float kCellPitch = 172;
    static constexpr float kWidth = 900;
    static constexpr float kHeader = 150;
    static constexpr float kBottom = 18;
    static constexpr float kSpacing = 16;
    engine::Ref<LocalizationText> _titleText;
    engine::Ref<engine::Image> _bgImage;
    engine::Ref<engine::RectTransform> _cellRoot;
    engine::Ref<engine::Button> _rewardBtn;
    engine::Ref<engine::GameObject> _boxReward;
    engine::Ref<ChangeSprite> _boxRewardImage;
    engine::Ref<engine::GameObject> _coinReward;
    engine::Ref<ChangeSprite> _coinRewardImage;
    engine::Ref<LocalizationText> _rewardNumText;
    engine::Ref<engine::GameObject> _completeMark;
    engine::Ref<LocalizationText> _progressText;
    engine::Ref<engine::RectTransform> _progressBar;
    engine::Ref<engine::GameObject> _waitBigRewardEffect;
    engine::Ref<engine::RectTransform> _waitBigRewardParticle;

    void Init(const NewMergeBookTypeData& row, engine::Sprite* background, engine::Color titleColour,
              const NewMergeBookCell::Looks& looks);
    void RefreshState();
    void RefreshProgress(bool anim);
    // The hand on the first cell whose coin waits, 0.5 s later; the guide counts as shown either way.
    void ShowHandGuide();
    bool HasWaitingCoin() const;
    NewMergeBookCell* FirstWaitingCell() const;

    int type() const { return _type; }
    int key() const { return _key; }
    const std::vector<engine::Ref<NewMergeBookCell>>& cells() const { return _list; }
    float barWidth() const;

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnCellClick(NewMergeBookCell* cell);
    void OnReceiveTypeReward(const int& type);
    void OnRefreshBookRewardState(const int& type);
    void OnSingleAwardClosed();

    int _type = 0;
    int _key = 0;
    int _count = 0;
    std::vector<engine::Ref<NewMergeBookCell>> _list;
};

class NewMergeBookUIPanel : public UIPanel {
public:
    static constexpr const char* kPanelName = "NewMergeBookUIPanel";

    engine::Ref<engine::RectTransform> _bgRect;
    engine::Ref<engine::Image> _bgImage;
    engine::Ref<engine::Button> _closeBtn;
    std::array<engine::Ref<engine::Image>, 4> _titleObjects;  // layouts 20000 to 20003
    engine::Ref<engine::Image> _boxBgImage;
    engine::Ref<engine::Image> _topBgImage;
    engine::Ref<LocalizationText> _topTitleText;
    std::array<engine::Ref<engine::Button>, 3> _rewardBtns;
    engine::Ref<engine::RawImage> _firstRewardImage;
    engine::Ref<engine::Image> _secondRewardImage, _secondRewardBgImage, _secondFramePieceImage;
    engine::Ref<engine::Image> _thirdRewardImage;
    std::array<engine::Ref<engine::GameObject>, 3> _rewardParticles;
    std::array<engine::Ref<engine::GameObject>, 3> _rewardRotateLights;
    std::array<engine::Ref<engine::GameObject>, 3> _rewardGetOver;
    std::array<engine::Ref<engine::CanvasGroup>, 3> _rewardCanvasGroup;
    engine::Ref<engine::ScrollRect> _scrollRect;
    engine::Ref<engine::RectTransform> _scrollContent;
    engine::Ref<engine::RectTransform> _rewardBoxRoot;
    engine::Ref<engine::RectTransform> _coinBar;
    engine::Ref<CoinBar> _coinBarScript;
    engine::Ref<RewardBoxContentTip> _rewardTip;

    void ClosePanel();
    void RefreshTopRewards();
    // The block of the first coin waiting comes into view (after 0.5 s, over 0.2 s, when animated).
    void JumpToNextReward(bool anim);

    int themeId() const { return _themeId; }
    int rewardLevelId() const { return _rewardLevelId; }
    int rewardHeadId() const { return _rewardHeadId; }
    int rewardHeadFrameId() const { return _rewardHeadFrameId; }
    const std::vector<engine::Ref<NewMergeBookGrid>>& grids() const { return _grids; }
    engine::GameObject* boxTemplate() const { return _boxOpen.get(); }
    bool tipWatchingTouches() const { return _checkTouch; }
    const engine::Texture2D* pictureShown() const;

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void DoKeyBack(std::int64_t) override { ClosePanel(); }

private:
    bool Dress();
    void BuildGrids();
    void LoadBox();
    engine::GameObject* MakeBox(engine::Transform* parent);
    void ShowPicture(engine::Texture2D* texture);
    void OpenPreview(int position);
    engine::Sprite* KeepSprite(const std::string& key);
    engine::Sprite* KeepSliced(const std::string& key, engine::Vector4 border);

    void OnShowGridReward(const BookGridRewardData& data);
    void OnReceiveGridGoldReward(const engine::Ref<engine::RectTransform>& cell);
    void OnTextureLoaded(const std::string& path);
    void OnGetBookGridReward(const BookGridRewardData& data);
    void OnCheckJump(const EventObject&);
    engine::Routine ShowTip(BookGridRewardData data, int generation);
    void HideTip();
    void SlideCoinBar(bool in);

    int _themeId = 0;
    int _rewardLevelId = 0;
    int _rewardHeadId = 0;
    int _rewardHeadFrameId = 0;
    bool _closing = false;
    bool _fixedPicture = false;
    bool _checkTouch = false;
    int _tipGeneration = 0;
    BookGridRewardData _BookGridRewardData;
    std::vector<engine::Ref<NewMergeBookGrid>> _grids;
    std::vector<std::pair<std::string, std::shared_ptr<engine::Asset>>> _handles;
    std::vector<std::shared_ptr<engine::Sprite>> _slicedSprites;
    std::shared_ptr<engine::Template> _gridTemplate;
    std::shared_ptr<engine::Template> _propItemTemplate;
    engine::Ref<engine::Texture2D> _texture2D;
    std::shared_ptr<engine::Asset> _fixedTexture;
    engine::Ref<engine::GameObject> _boxOpen;
    engine::Tween _scrollTween;
    engine::Tween _coinBarTween;
};

class NewMergeNewItem : public UIPanel {
public:
    static constexpr const char* kPanelName = "NewMergeNewItem";
    static constexpr const char* kSound = "SoundCommon/CollectTicket";

    engine::Ref<engine::Button> _continueBtn;
    engine::Ref<engine::GameObject> _particle;
    engine::Ref<engine::GameObject> _rotateLight;
    engine::Ref<engine::GameObject> _highest;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::Transform> _title;
    engine::Ref<engine::Transform> _coinGroup;
    engine::Ref<engine::Transform> _tipText;

    void OnUpdateNewMergeItem(const int& id);
    void OnContinue();
    bool canClose() const { return _canClose; }
    int itemId() const { return _id; }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void DoKeyBack(std::int64_t) override { ClosePanel(); }

private:
    void ClosePanel();

    int _id = 0;
    bool _canClose = false;
    bool _closing = false;
    std::string _iconKey;
    std::shared_ptr<engine::Asset> _iconHandle;
};

void RegisterNewMergeBookComponents();

}  // namespace tessavel
