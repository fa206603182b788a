#pragma once
// The detail panel "CollectionsSubUIPanel" of one collection group, filled only by
// "SelectCollection": its header (CollectionTopViewFront: name, the unlock hint of a locked group or
// the progress bar and "completed/total" of an unlocked one), the group's picture
// (CollectionSelectIcon: grey until the little picture arrives, then faded in), the group's levels
// in rows of picture cells (CollectionSubUIList), and the unlock button while the group is locked.
// A purchase made here or in the unlock panel ("RefreshSingleCollectionsList") updates the header
// and the button at once; closing then has the collections list reload.
#include <memory>

#include "engine/assets/Template.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/BaseMonoBehaviour.h"
#include "framework/ui/RecyclingList.h"
#include "framework/ui/UIPanel.h"
#include "gamedata/game/LevelInfoData.h"

namespace tessavel {

namespace collections {
inline constexpr const char* kJumpInvoke = "JumpToLast";
inline constexpr float kJumpDelay = 0.033333335f;
inline constexpr float kIconFade = 0.5f;
inline constexpr int kUnlockHintKey = 4100003;
// The row height of the detail list for `perRow` cells across `width`, the common spacing of 25
// around them: ((width − 25 × (perRow + 1)) / perRow), rounded half to even.
float SubListRowHeight(float width, int perRow);
// The rows `levels` make at `perRow` a row.
int SubListLineCount(int levels, int perRow);
// The group the event "SelectCollection" carries.
const LevelInfoCollectionsGroupData* SelectedGroup(const EventObject& data);
}  // namespace collections

// The header: `_progressMaxLength` is the bar background's width and `_progressMinLength` the bar's
// own height, both read when it is created.
class CollectionTopViewFront : public BaseMonoBehaviour {
public:
    engine::Ref<LocalizationText> _title;
    engine::Ref<engine::RectTransform> _progressBg;
    engine::Ref<engine::RectTransform> _progress;
    engine::Ref<engine::Text> _progressText;
    engine::Ref<engine::GameObject> _unlockTip;
    float _progressMaxLength = 0.0f;
    float _progressMinLength = 0.0f;

    void Refresh();
    int collectionType() const { return _collectionType; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnSelect(const EventObject& data);
    void OnRefresh(const EventObject&) { Refresh(); }
    int _collectionType = 0;
};

// The group's picture: its `SingleFaceId` level's little picture.
class CollectionSelectIcon : public BaseMonoBehaviour {
public:
    engine::Ref<engine::RawImage> _bg;
    int _showId = 0;

    void Show();
    bool hasTexture() const { return _texture2D.get() != nullptr; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnSelect(const EventObject& data);
    void OnTextureLoadSuccess(const EventObject& data);
    void Release();
    engine::Ref<engine::Texture2D> _texture2D;
};

// The group's levels, `ListPerRowCount` picture cells a row, in the order the opener sorted.
class CollectionSubUIList : public BaseMonoBehaviour, public IRecyclingListDataSource {
public:
    engine::Ref<RecyclingList> _scroller;
    std::shared_ptr<engine::Template> levelListBarView;
    int _lineCount = 0;
    float _listItemHeight = 0.0f;
    float _subItemScale = 1.0f;
    bool _jumpToLast = false;

    // Sorts the shown group's levels (an entry for an animation or control; nothing calls it).
    void SortList();
    int collectionType() const { return _collectionType; }
    // Whether the scheduled jump to the end has run.
    bool jumped() const { return _jumped; }

    int GetNumberOfCells(RecyclingList& list) override;
    float GetCellViewSize(RecyclingList& list, int dataIndex) override;
    RecyclingListCell* GetCellView(RecyclingList& list, int dataIndex, int cellIndex) override;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnSelect(const EventObject& data);
    void OnJumpMark(const EventObject&);
    void JumpToLast();
    LevelInfoCollectionsGroupData* Group() const;
    int _collectionType = 0;
    bool _jumped = false;
};

class CollectionsSubUIPanel : public UIPanel {
public:
    engine::Ref<engine::Button> _closeBtn;
    engine::Ref<engine::Button> _unlockAllBtn;
    // The unlock button's parent, shown while the group is locked.
    engine::Ref<engine::GameObject> _unlockRoot;
    engine::Ref<CollectionTopViewFront> _top;
    engine::Ref<CollectionSelectIcon> _icon;
    engine::Ref<CollectionSubUIList> _list;
    bool _refreshList = false;

    void ClosePanel();
    void OnUnlockAll();
    int collectionType() const { return _collectionType; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void DoKeyBack(int64_t) override { ClosePanel(); }

private:
    void OnSelect(const EventObject& data);
    void OnRefresh(const EventObject&);
    void RefreshUnlockButton();
    int _collectionType = 0;
    bool _closing = false;
};

}  // namespace tessavel
