#pragma once
// "MyPuzzleUIPanel": the player's picture library. Four tabs share one list (MyPuzzleList); a
// cursor slides under the chosen tab in 0.2 s. Under the list one action area changes with the tab:
// the next main level, the way to the collections, or the create button that buys the photo ticket
// (150 gold) and opens the device's photo picker. The Photos tab has an edit mode that selects photo
// puzzles and deletes them after a confirmation. The panel clears the tabs' new-content marks and
// runs step 2 of the photo-unlock guide.
//
// "DeleteLevelConfigmUIPanel": the confirmation; confirm runs the action it was opened with.
#include <array>
#include <functional>
#include <optional>

#include "base/data/ItemType.h"
#include "collections/mypuzzle/MyPuzzleList.h"
#include "collections/mypuzzle/MyPuzzleTabBtn.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/DrawList.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShineSweep.h"
#include "framework/EventManager.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/UIPanel.h"
#include "framework/widgets/GameToolsUi.h"
#include "gamedata/records/KeepGameData.h"

namespace tessavel {

class MyPuzzleUIPanel : public UIPanel {
public:
    engine::Ref<engine::Button> _closeBtn;
    engine::Ref<engine::Button> _deleteBtn;
    engine::Ref<engine::Button> _cancelDelBtn;
    engine::Ref<engine::Button> _confirmDeleteBtn;
    engine::Ref<LocalizationText> _confirmDeleteText;
    engine::Ref<engine::GameObject> _rightTopNode;
    engine::Ref<engine::GameObject> _topDeleteCoverNode;
    engine::Ref<engine::RectTransform> _cursor;
    engine::Ref<engine::Button> _levelBtn;
    engine::Ref<engine::Image> _levelBtnImage;
    std::array<engine::Ref<engine::Text>, 3> _levelText;
    engine::Ref<engine::GameObject> _levelPieceAward;
    engine::Ref<engine::Text> _levelPieceAwardText;
    engine::Ref<engine::RectTransform> _levelBtnTransform;
    engine::Ref<engine::Button> _getCollectionBtn;
    engine::Ref<engine::Button> _createLevelBtn;
    engine::Ref<engine::GameObject> _createLevelGoldIcon;
    engine::Ref<engine::GameObject> _createLevelGoldText;
    engine::Ref<engine::GameObject> _noCollections;
    engine::Ref<LocalizationText> _noCollectionsText;
    engine::Ref<engine::GameObject> _noPhotoss;
    engine::Ref<LocalizationText> _noPhotosText;
    engine::Ref<engine::GameObject> _noGallery;
    engine::Ref<LocalizationText> _noGalleryText;
    engine::Ref<MyPuzzleList> _myPuzzleList;
    engine::Ref<engine::ShineSweep> _saoguangShinyEffectForUgui;
    engine::Ref<engine::ShineSweep> _saoguangCollectionsShinyEffectForUgui;
    engine::Ref<engine::ShineSweep> _saoguangPhotoShinyEffectForUgui;
    std::array<engine::Ref<MyPuzzleTabBtn>, 4> _tabButtons;

    // The tab shown, and the edit (delete) mode of the Photos tab.
    PuzzleType currentTab() const { return static_cast<PuzzleType>(_currTabType); }
    bool editMode() const { return _editMode; }
    bool changingTab() const { return _changeTab; }
    float changeSpeed() const { return _changeSpeed; }
    bool bubblePlaying() const { return _bubblePlaying; }

    void UpdateTabShow(int tab, bool withAnim);
    void SetEditMode(bool enable);
    void CreatePhotoLevel();
    void ClosePanel();
    // Pass-throughs kept for the list's owner.
    void RecycleListCells();
    void RefreshList();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void DoKeyBack(int64_t) override;

private:
    void OnTabSelect(int tab);
    void OnPuzzleListCount(const int& count);
    void OnRefreshPuzzleList(const PuzzleType& type);
    void OnUpdateItemCount(const ItemType& type);
    void OnChangeLanguage(const EventObject&);
    void OnShowPhotoUnlockGuideStep2(const EventObject&);
    void OnUpdateNoPhotoVisible(const bool& visible);
    void OnUpdateShowPhotoUnlock(const EventObject&) { _photoUnlock = true; }
    void OnUpdateShowGalleryGuide(const EventObject&) { _galaryGuide = true; }
    void OnUpdateSelectLevelCount(const EventObject&) { UpdateConfirmDeleteBtn(); }

    void FillNextLevelButton();
    void ClearNewMark(int tab);
    void RefreshRedPoints();
    void UpdateConfirmDeleteBtn();
    void OpenSelectPhoto(bool waitTime);
    void PickPhoto();
    void ConfirmDelete();
    void NextLevel();
    void StopBubble();
    void PlayShines();
    void ParkShine(engine::ShineSweep* shine);
    void SetPriceMarks();
    float TabX(int tab) const;
    bool PhotoFeatureOpen() const;

    int _currTabType = 0;
    bool _editMode = false;
    bool _photoUnlock = false;
    bool _galaryGuide = false;
    bool _changeTab = false;
    float _changeSpeed = 0;
    bool _initLevelBtn = false;
    bool _bubblePlaying = false;
    bool _closing = false;
    BubbleAnimData _bubbleAnimData;
    std::optional<engine::Material> _greyMaterial;
};

class DeleteLevelConfigmUIPanel : public UIPanel {
public:
    engine::Ref<engine::Button> _confirmBtn;
    engine::Ref<engine::Button> _cancelBtn;
    engine::Ref<engine::Button> _closeBtn;

    void OnEnter(Action onComplete, bool withAnim, const std::any& data, Action closeCallback,
                 BoolAction boolCloseCallback = {}) override;

protected:
    void Start() override;
    void DoKeyBack(int64_t) override { Close(); }

private:
    void Confirm();
    void Close();
    Action _confirmAction;
};

}  // namespace tessavel
