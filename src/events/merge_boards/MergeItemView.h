#pragma once
// One cell of a merge board: shows what the cell holds (the item's picture on its icon object
// "MergeIcon", the cover, the high-state marker "Image (1)", the glow copy) and writes the item's
// id and bubble end time (egg and door also the jump count, egg the container flag) back into the
// cell the moment they change. The icon object moves between cells on swaps; the view stays.
// The variant's differences come from its `ItemTraits`.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "events/loop_merge/NewMergeData.h"
#include "events/merge_boards/MergeBoardRules.h"

namespace tessavel {

class MergeBoardPanel;

// What a variant's item view does differently.
struct ItemTraits {
    mergeboard::Variant variant = mergeboard::Variant::Farm;
    bool savesWaitJump = false;   // egg, door
    bool savesContainer = false;  // egg
    // The ids that carry the glow copy (farm: the boxes 32 and 33).
    std::array<int, 2> glowIds{32, 33};
};

class MergeItemView : public engine::Behaviour,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler {
public:
    static constexpr const char* kIconName = "MergeIcon";
    static constexpr const char* kHighStateName = "Image (1)";
    static constexpr const char* kTag = "Grid";
    static constexpr const char* kPictureFolder = "Assets/Textures/Texture/NewMerge/";

    // Set by the board's template.
    engine::Ref<engine::Image> _coverImage;
    std::array<engine::Ref<engine::Sprite>, 2> _coverSprites;
    engine::Ref<engine::Transform> parentTransform;

    void VisitFields(engine::FieldVisitor& v) override;

    // Lays the cell out from its record; a bubble that ended while the board was closed becomes
    // the variant's small gold (and is dropped from the bubble list) and is saved so.
    void Init(MergeBoardPanel* board, int gridNum, int id, std::int64_t qipaoTime, int waitJumpCount = 0,
              bool haveContainer = false);
    // The cell's new state: written into the cell only when it differs from what it held.
    void ChangeIcon(int id, std::int64_t qipaoTime, bool isAdd, int waitJumpCount = 0, bool haveContainer = false);
    void ModifyDataAndSave();
    // Binds an icon object (this cell's or another's) and glides it into the slot in 0.1 s.
    void SetChild(engine::RectTransform* child, int id, std::int64_t qipaoTime, bool isAdd, int waitJumpCount = 0,
                  bool haveContainer = false);
    // Empties the cell.
    void ItemInit();
    static bool HaveChild(engine::Transform* t);
    // A still picture of `id` on the bound icon object: nothing saved, no bubble.
    void OnlyInitIcon(int id, bool haveContainer = false);
    void UpdateCover(const NewMergeCellData& cell);
    bool RemoveCover1();
    bool RemoveCover2();
    // An item arrives: from `startPos` (world) into the slot, growing through 1.2 to 1 in 0.3 s.
    void CreateInit(engine::Vector3 startPos, bool withAnim);
    void PlayAni(const std::string& name);
    void ForceHideHighState();
    engine::Vector3 GetCenterWorldPosition() const;

    int GetId() const { return _id; }
    std::int64_t GetQiPaoTime() const { return _qipaoTime; }
    int GetWaitJumpCount() const { return _waitJumpCount; }
    void SetWaitJumpCount(int count) { _waitJumpCount = count; }
    bool HaveContainer() const { return _haveContainer; }
    void SetHaveContainer(bool have) { _haveContainer = have; }
    int gridID() const { return _gridID; }
    bool isHaveAD() const { return _isHaveAD; }
    const NewMergeItemData* itemData() const { return _newMergeItemData; }
    engine::RectTransform* childTransform() const { return _childTransform.get(); }
    engine::Image* icon() const { return _icon.get(); }
    engine::GameObject* glow() const { return _glow.get(); }
    engine::RectTransform* highState() const { return _hightState.get(); }
    // The picture key shown now (empty while the cell is empty).
    const std::string& pictureKey() const { return _pictureKey; }
    const ItemTraits& traits() const { return _traits; }

    // ---- Drags, taps and flights --------------------------------------------------------------
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    // Whether the board takes this item's drop on `target`.
    bool CanDragEnd(MergeItemView* target) const;
    void OnClick();
    // Pays the gold item's rewards (the caller takes the item off).
    void GetReward();
    // A reward item lands in this empty cell from `position` (world) on an arc.
    void CreateReward(int id, std::int64_t qipaoTime, engine::Vector3 position, int waitJumpCount = 0,
                      bool haveContainer = false);
    void OnItemIn();
    void OnItemOut(bool isShowOverLight);
    void WaitMoveToSaveData();
    void MoveToSaveData(engine::Vector3 endPos, float delayTime, std::function<void()> callback,
                        bool showIcon, float moveTime);
    void MoveToSaveDataTogather(engine::Vector3 endPos, std::function<void()> callback);
    void Guide(engine::Vector3 towards);
    void StopGuide();
    void Die();
    // The reward count of the cell's item (it moves with the item).
    void WriteAwardCount(int count);
    bool canMove() const { return _canMove; }
    bool canTouch() const { return _canTouch; }
    void SetCanTouch(bool on) { _canTouch = on; }
    bool lightOpen() const { return _lightOpen; }
    engine::GameObject* light1() const { return _light1.get(); }
    engine::GameObject* light2() const { return _light2.get(); }
    bool guiding() const { return _seq.IsActive(); }

protected:
    void Awake() override;
    explicit MergeItemView(ItemTraits traits) : _traits(traits) {}
    void OnDestroy() override;
    // The variant's picture name of the config row (the door picks its half of "closed|open").
    virtual std::string GetIconName() const;
    virtual bool ShowsHighState(const NewMergeItemData& row) const { return row.Highest; }
    virtual bool KeepsGlow(int id) const { return id == _traits.glowIds[0] || id == _traits.glowIds[1]; }
    // The variant's steps after the picture (clouds, markers, lights).
    virtual void AfterChangeIcon() {}
    virtual void AfterInitCover(const NewMergeCellData&) {}
    virtual void AfterRemoveCover1() {}

    MergeBoardPanel* board() const { return _board; }

private:
    void BindChild(engine::RectTransform* child);
    void LoadPicture(const std::string& name);
    void ReleasePicture();
    void UpdateGlow();

    ItemTraits _traits;
    MergeBoardPanel* _board = nullptr;
    int _gridID = -1;
    int _id = -1;
    std::int64_t _qipaoTime = 0;
    int _waitJumpCount = 0;
    bool _haveContainer = false;
    bool _isHaveAD = false;
    std::int64_t _endTime = 0;
    const NewMergeItemData* _newMergeItemData = nullptr;
    engine::Ref<engine::RectTransform> _childTransform;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::Animator> _childAni;
    engine::Ref<engine::RectTransform> _hightState;
    engine::Ref<engine::GameObject> _glow;
    std::string _pictureKey;
    std::shared_ptr<engine::Asset> _spriteHandle;
    engine::Tween _glide;

    // Drags, taps and flights.
    engine::Vector3 DropPoint(const engine::PointerEventData& eventData) const;
    MergeItemView* TargetUnder(const engine::PointerEventData& eventData) const;
    void PayoutStep(const char* trigger);
    void UsedUp(const NewMergeCellData& cellAtClick, bool clearCell);
    void ActByType();
    void ClickEggOrContainer(int type);
    void BindClick();
    bool _clickBound = false;
    bool _canMove = false;
    bool _canTouch = true;
    bool _lightOpen = false;
    engine::Ref<engine::GameObject> _light1, _light2;
    engine::Tween _light2Fade;
    engine::Sequence _seq;
};

}  // namespace tessavel
