/*
 * Keeps one cell's item on screen in step with the cell data held by the manager. Init sets up
 * cover, picture and bubble from the stored cell, and later changes go through ChangeIcon, which
 * stores the new state first and then updates picture, high state and glow. The picture object can
 * move between cells, so SetChild binds the one that arrives before ChangeIcon works on it.
 * ItemInit empties a cell by the same path with id -1. Loaded sprites are held by key and handle
 * and have to be released before another is loaded.
 */
#include "events/merge_boards/MergeItemView.h"

#include "engine/assets/Template.h"
#include "engine/ui/Canvas.h"
#include "events/loop_merge/LoopActivityManager.h"
#include "events/loop_merge/NewMergeManager.h"
#include "events/merge_boards/MergeBoardPanel.h"
#include "framework/LogUtility.h"
#include "framework/assets/AssetTypeOf.h"

namespace tessavel {

namespace {

NewMergeManager& Merge() {
    return NewMergeManager::Instance();
}

void SetActive(engine::Component* c, bool on) {
    if (c && c->gameObject()->activeSelf() != on) c->gameObject()->SetActive(on);
}

// The cell slot draws above its neighbours for `seconds` (a nested canvas with its own order).
void RaiseFor(engine::Transform* slot, float seconds) {
    if (!slot) return;
    engine::GameObject* go = slot->gameObject();
    auto* canvas = go->GetComponent<engine::Canvas>();
    if (!canvas) canvas = go->AddComponent<engine::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(6);
    engine::Ref<engine::Canvas> held(canvas);
    engine::Tween::DelayedCall(seconds, [held] {
        if (engine::Canvas* c = held.get()) engine::Destroy(c);
    }).SetLink(go);
}

}  // namespace

void MergeItemView::VisitFields(engine::FieldVisitor& v) {
    v.Field("_coverImage", _coverImage);
    // Index 0 is the sprite for a cover count of 1 and index 1 the one for 2, as UpdateCover
    // subtracts one.
    v.Field("_coverSprites0", _coverSprites[0]);
    v.Field("_coverSprites1", _coverSprites[1]);
    v.Field("parentTransform", parentTransform);
}

void MergeItemView::Init(MergeBoardPanel* board, int gridNum, int id, std::int64_t qipaoTime, int waitJumpCount,
                         bool haveContainer) {
    _board = board;
    _gridID = gridNum;
    BindClick();
    const NewMergeCellData cell = Merge().GetCellData(gridNum);
    UpdateCover(cell);
    AfterInitCover(cell);
    if (!_childTransform && parentTransform) {
        if (auto* own = parentTransform->Find(kIconName)) BindChild(dynamic_cast<engine::RectTransform*>(own));
    }
    if (_childTransform) {
        _childTransform->SetLocalScale({1, 1, 1});
        _childTransform->SetLocalPosition({0, 0, 0});
    }
    bool bubble = qipaoTime >= 1;
    if (bubble) {
        _endTime = qipaoTime;
        // An end time of 5000 with the clock at 8000 has run out, so the view starts with the
        // replacement item and no time. ChangeIcon below then stores that result in the cell.
        if (_endTime < LoopActivityManager::NowMs()) {
            // Ended while the board was closed: the bubble is dropped from the list too, or two
            // stale ids would hold back every later bubble.
            if (Merge().ContainQipao(id)) Merge().RemoveQipao(id, 2);
            id = mergeboard::EndedBubbleId(_traits.variant, board ? board->GoldId() : mergeboard::kFarmGoldId);
            qipaoTime = 0;
            bubble = false;
        }
    }
    // Set before ChangeIcon, which changes the flag only when the time is below 1 or still ahead.
    // An end time equal to the current moment keeps the value given here.
    _isHaveAD = bubble;
    if (_icon) _icon->SetColor(engine::Color::white());
    ChangeIcon(id, qipaoTime, false, waitJumpCount, haveContainer);
    if (bubble) Merge().AddQipao(_id);
}

void MergeItemView::ChangeIcon(int id, std::int64_t qipaoTime, bool isAdd, int waitJumpCount, bool haveContainer) {
    // A write happens only when something differs. A picture put back into its own cell after a
    // failed drop therefore saves nothing.
    bool changed = id != _id || qipaoTime != _qipaoTime;
    if (_traits.savesWaitJump && waitJumpCount != _waitJumpCount) changed = true;
    if (_traits.savesContainer && haveContainer != _haveContainer) changed = true;
    _id = id;
    _qipaoTime = qipaoTime;
    // Boards that do not store these values hold them at zero and false, so a stray argument
    // cannot linger in the view.
    _waitJumpCount = _traits.savesWaitJump ? waitJumpCount : 0;
    _haveContainer = _traits.savesContainer ? haveContainer : false;
    if (changed) ModifyDataAndSave();
    // The waiting-jump marker follows the cell's count.
    if (_board) _board->CheckAddOrRemoveWaitJumpAnim(this);
    // Any negative id means an empty cell. The sprite is released and the picture object hidden,
    // but it stays bound for the next item.
    if (_id < 0) {
        ReleasePicture();
        _newMergeItemData = nullptr;
        _isHaveAD = false;
        if (_childTransform) SetActive(_childTransform.get(), false);
        if (_hightState) SetActive(_hightState.get(), false);
        UpdateGlow();
        AfterChangeIcon();
        return;
    }
    _newMergeItemData = Merge().GetMergeItemData(_id);
    if (_childTransform) SetActive(_childTransform.get(), true);
    if (qipaoTime < 1) _isHaveAD = false;
    else if (qipaoTime > LoopActivityManager::NowMs()) _isHaveAD = true;
    if (!_newMergeItemData) LogUtility::LogError("merge board: item " + std::to_string(_id) + " has no row");
    const std::string name = _newMergeItemData ? GetIconName() : std::string();
    // For an added item the new picture is loaded only when the short slide ends; until then the
    // old one is shown. The name is captured by value because the row may have changed by that
    // time.
    if (isAdd && _childTransform) {
        PlayAni("add");
        engine::Ref<MergeItemView> self(this);
        engine::Tween::DOLocalMove(_childTransform.get(), {0, 0, 0}, 0.067f)
            .OnComplete([self, name] {
                if (MergeItemView* v = self.get()) v->LoadPicture(name);
            })
            .SetLink(gameObject());
    } else {
        LoadPicture(name);
    }
    if (_hightState) SetActive(_hightState.get(), _newMergeItemData && ShowsHighState(*_newMergeItemData));
    UpdateGlow();
    AfterChangeIcon();
}

// Reads the whole cell and replaces only what the view owns, so area, cover count and award count
// survive the write.
void MergeItemView::ModifyDataAndSave() {
    NewMergeCellData cell = Merge().GetCellData(_gridID);
    cell.ItemId = _id;
    cell.Time = _qipaoTime;
    if (_traits.savesWaitJump) cell.WaitJumpCount = _waitJumpCount;
    if (_traits.savesContainer) cell.HaveContainInfo = _haveContainer;
    Merge().SetCellData(_gridID, cell);
}

void MergeItemView::BindChild(engine::RectTransform* child) {
    _childTransform = child;
    if (!child) return;
    _icon = child->gameObject()->GetComponent<engine::Image>();
    _childAni = child->gameObject()->GetComponent<engine::Animator>();
    _hightState = dynamic_cast<engine::RectTransform*>(child->Find(kHighStateName));
    // Keeping the world position leaves the picture where it was dropped, and SetChild can then
    // glide it to the centre of the slot.
    if (parentTransform && child->parent() != parentTransform.get()) child->SetParent(parentTransform.get(), true);
}

void MergeItemView::SetChild(engine::RectTransform* child, int id, std::int64_t qipaoTime, bool isAdd,
                             int waitJumpCount, bool haveContainer) {
    // Binding comes first, as ChangeIcon works on the bound picture, icon and animator. In the
    // other order it would change those of the previous picture.
    BindChild(child);
    ChangeIcon(id, qipaoTime, isAdd, waitJumpCount, haveContainer);
    if (!child) return;
    _glide.Kill();
    _glide = engine::Tween::DOLocalMove(child, {0, 0, 0}, 0.1f);
    _glide.SetLink(child->gameObject());
}

void MergeItemView::ItemInit() {
    _newMergeItemData = nullptr;
    if (_childTransform) SetActive(_childTransform.get(), false);
    if (parentTransform) {
        // The picture is looked up in the slot because the bound one may have moved to another
        // cell. The award count is not reset here; callers that use up an item do that afterwards.
        if (auto* own = dynamic_cast<engine::RectTransform*>(parentTransform->Find(kIconName))) {
            SetChild(own, -1, 0, false, 0, false);
        } else {
            ChangeIcon(-1, 0, false, 0, false);
        }
    }
    if (_glow) {
        engine::Destroy(_glow.get());
        _glow = nullptr;
    }
}

bool MergeItemView::HaveChild(engine::Transform* t) {
    return t && t->Find(kIconName) != nullptr;
}

// Changes the look alone: neither _id nor the stored cell is touched.
void MergeItemView::OnlyInitIcon(int id, bool haveContainer) {
    const NewMergeItemData* row = Merge().GetMergeItemData(id);
    if (!row || !_childTransform) return;
    SetActive(_childTransform.get(), true);
    _childTransform->SetLocalScale({1, 1, 1});
    _childTransform->SetLocalPosition({0, 0, 0});
    // The raw Icon text, whatever the variant.
    LoadPicture(row->Icon);
    if (_hightState) {
        bool high = row->Highest;
        // A container shows its high state when it is filled, whatever its row says. On the door
        // board id 0 never shows it.
        if (_traits.savesContainer && row->Type == 3) high = haveContainer;
        if (_traits.variant == mergeboard::Variant::Door) high = row->Highest && row->Id != 0;
        SetActive(_hightState.get(), high);
    }
}

void MergeItemView::UpdateCover(const NewMergeCellData& cell) {
    if (!_coverImage) return;
    if (cell.CoverCount < 1 || cell.CoverCount > 2) {
        SetActive(_coverImage.get(), false);
        return;
    }
    SetActive(_coverImage.get(), true);
    _coverImage->SetSprite(_coverSprites[size_t(cell.CoverCount - 1)].get());
    // Drawn last, so the cover lies over the item.
    _coverImage->transform()->SetAsLastSibling();
}

bool MergeItemView::RemoveCover1() {
    NewMergeCellData cell = Merge().GetCellData(_gridID);
    // The cell's area must be open already: with area 2 unlocked, a cell in area 3 keeps its
    // cover. The return value tells whether a cover was removed.
    if (Merge().HaveUnlockAreaId() < cell.AreaId || cell.CoverCount != 1) return false;
    cell.CoverCount = 0;
    Merge().SetCellData(_gridID, cell);
    UpdateCover(cell);
    AfterRemoveCover1();
    return true;
}

// Takes the count from 2 to 1, so the cell is still covered and needs RemoveCover1 before it is
// free.
bool MergeItemView::RemoveCover2() {
    NewMergeCellData cell = Merge().GetCellData(_gridID);
    if (Merge().HaveUnlockAreaId() < cell.AreaId || cell.CoverCount != 2) return false;
    cell.CoverCount = 1;
    Merge().SetCellData(_gridID, cell);
    UpdateCover(cell);
    return true;
}

void MergeItemView::CreateInit(engine::Vector3 startPos, bool withAnim) {
    if (!_childTransform) return;
    engine::RectTransform* child = _childTransform.get();
    if (_childAni) _childAni->SetEnabled(false);
    child->SetPosition(startPos);
    child->SetLocalScale({0, 0, 0});
    RaiseFor(parentTransform.get(), 0.3f);
    if (withAnim) engine::Tween::DOLocalMove(child, {0, 0, 0}, 0.3f).SetLink(child->gameObject());
    else child->SetLocalPosition({0, 0, 0});
    // Growing to 1.2 in 0.12 seconds and settling in 0.18 adds up to the 0.3 seconds of the move
    // and the raised slot.
    engine::Sequence grow = engine::Tween::Sequence();
    grow.Append(engine::Tween::DOScale(child, 1.2f, 0.12f).SetEase(engine::Ease::Linear));
    grow.Append(engine::Tween::DOScale(child, 1.0f, 0.18f).SetEase(engine::Ease::Linear));
    engine::Ref<MergeItemView> self(this);
    grow.AppendCallback([self] {
        if (MergeItemView* v = self.get()) v->PlayAni("create");
    });
    grow.SetLink(child->gameObject());
}

void MergeItemView::PlayAni(const std::string& name) {
    if (!_childAni) return;
    // Flights and nudges switch the animator off, so it is enabled before the trigger is set.
    _childAni->SetEnabled(true);
    _childAni->SetTrigger(name);
}

void MergeItemView::ForceHideHighState() {
    if (_hightState) SetActive(_hightState.get(), false);
}

engine::Vector3 MergeItemView::GetCenterWorldPosition() const {
    return _childTransform ? _childTransform->position() : transform()->position();
}

std::string MergeItemView::GetIconName() const {
    return _newMergeItemData ? _newMergeItemData->Icon : std::string();
}

void MergeItemView::LoadPicture(const std::string& name) {
    // Must run before _pictureKey is overwritten, as the release needs the key the old sprite was
    // loaded under.
    ReleasePicture();
    if (!_icon || name.empty()) return;
    _pictureKey = std::string(kPictureFolder) + std::to_string(LoopActivityManager::Instance().GetThemeId()) + "/" + name;
    _spriteHandle = engine::AssetStore::Instance().Load(_pictureKey, AssetTypeOf<engine::Sprite>::type);
    auto* sprite = _spriteHandle ? dynamic_cast<engine::Sprite*>(_spriteHandle->object()) : nullptr;
    if (!sprite) {
        // An empty tile rather than a stray picture.
        LogUtility::LogWarning("merge board: no picture " + _pictureKey);
        // A handle without a usable sprite is given back at once and reset, so ReleasePicture does
        // not release it a second time.
        if (_spriteHandle) engine::AssetStore::Instance().Release(_pictureKey, AssetTypeOf<engine::Sprite>::type);
        _spriteHandle.reset();
        _icon->SetSprite(nullptr);
        _icon->SetColor(engine::Color::clear());
        return;
    }
    _icon->SetColor(engine::Color::white());
    _icon->SetSprite(sprite);
}

void MergeItemView::ReleasePicture() {
    if (_spriteHandle) engine::AssetStore::Instance().Release(_pictureKey, AssetTypeOf<engine::Sprite>::type);
    _spriteHandle.reset();
    _pictureKey.clear();
}

void MergeItemView::UpdateGlow() {
    const bool keep = _id >= 0 && KeepsGlow(_id);
    if (!keep) {
        if (_glow) engine::Destroy(_glow.get());
        _glow = nullptr;
        return;
    }
    // An existing glow is kept, so repeated icon changes do not stack copies.
    if (_glow) return;
    engine::GameObject* original = _board ? _board->BoxParticle.get() : nullptr;
    if (!original) return;
    engine::GameObject* copy = engine::Instantiate(original, transform());
    copy->transform()->SetLocalPosition({0, -60, 0});
    copy->SetActive(true);
    _glow = copy;
}

void MergeItemView::OnDestroy() {
    _glide.Kill();
    ReleasePicture();
}

}  // namespace tessavel
