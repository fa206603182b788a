/*
 * Builds the pass ladder from the event's table and the player's level, and refreshes its pictures
 * when textures arrive. The `ladder` functions are plain arithmetic on points, levels and rows and
 * touch no engine objects; the panel, row and slot classes apply their results. The panel makes
 * the rows, sizes bar, background and line, sets the scroll, then collects the reward ids for the
 * previews. A row works out its own state from the board and hands its rewards to its slots. A
 * level is the number of rows done: rows count from 1, the table from 0.
 */
#include "events/board_game/MonopolyDecorationUIPanel.h"

#include <algorithm>
#include <utility>

#include "engine/render/BorrowTexture.h"
#include "engine/tween/Tween.h"
#include "events/board_game/BoardGameRules.h"
#include "events/board_game/ChristmasManager.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventName.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "framework/assets/TextureLoadManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UiServices.h"
#include "framework/widgets/AnimWidgets.h"
#include "framework/widgets/GameToolsUi.h"
#include "gameui/TipsManager.h"
#include "gameui/giftbox/FlyRewardGiftBoxAndOpen.h"
#include "persistence/FileConfig.h"

namespace tessavel {

namespace {

constexpr const char* kChristmasAtlas = "SpriteAtlas/Christmas";
constexpr const char* kCommonAtlas = "SpriteAtlas/Common";
constexpr const char* kPopUpSound = "SoundCommon/PopUp";
// Reward kinds, compared with `ItemData::itemId`. For avatar, frame, picture and decoration the
// item's number picks which one to show; for the others it is an amount, printed as "+5".
constexpr int kGold = 0, kHint = 1, kMonoType = 3, kHead = 10, kHeadFrame = 11, kGallery = 13, kDecoration = 16;

ChristmasManager& Board() {
    return ChristmasManager::Instance();
}

// The result can be null. Callers test it and then leave the image as it was.
engine::Sprite* AtlasSprite(const char* atlas, const std::string& name) {
    return SpriteAtlasDataManager::Instance().GetSprite(atlas, name);
}

// Accepts null, so a layout that lacks a part needs no check at the call.
void Show(engine::Transform* t, bool on) {
    if (t) t->gameObject()->SetActive(on);
}

// Splits 0xRRGGBB into channels from 0 to 1 with full alpha: 0xFFE1BA gives 255/255, 225/255 and
// 186/255, about 1, 0.88 and 0.73.
engine::Color Hex(unsigned rgb) {
    return {float((rgb >> 16) & 255) / 255, float((rgb >> 8) & 255) / 255, float(rgb & 255) / 255, 1};
}

// A row's rewards; none when the table gives none.
const std::vector<ItemData>& RewardsOf(const MonoPolyPassTableData& row) {
    // Static because it is returned by reference and has to outlive the call.
    static const std::vector<ItemData> none;
    return row.Rewards ? *row.Rewards : none;
}

// Null is accepted because callers pass the result of `Find` straight in; an object without a
// Graphic is left alone too.
void Tint(engine::Transform* t, unsigned rgb) {
    if (!t) return;
    if (auto* g = t->gameObject()->GetComponent<engine::Graphic>()) g->SetColor(Hex(rgb));
}

}  // namespace

// ---- Rules ----------------------------------------------------------------------------------------------

namespace ladder {

Bar BarFor(int points, int target) {
    // Without a target there is nothing to divide by, so the bar is shown full and without text.
    if (target < 1) return {kBarWidth, {}};
    // Only the fill is clamped, not the text: 30 of 120 gives 146 units and "30/120", while 150 of
    // 120 stays at 584 units but reads "150/120".
    const float ratio = std::clamp(static_cast<float>(points) / static_cast<float>(target), 0.0f, 1.0f);
    return {kBarWidth * ratio, std::to_string(points) + "/" + std::to_string(target)};
}

// With 10 levels, level 9 counts 10 rows and other levels count 9. The panel shows the last row
// under the same condition, so the two must change together.
int RowsCounted(int level, int passCount) {
    return level == passCount - 1 ? passCount : passCount - 1;
}

// Ends at the centre of the last counted row, half a row short of its lower edge: 9 rows give 2565
// + 30 − 142.5 = 2452.5, which is where MakeRows puts the centre of row 9.
float BackgroundHeight(int rows) {
    return static_cast<float>(rows) * kRowPitch + kTopMargin - kHalfRow;
}

// Reaches the centre of the current row: level 3 of 9 rows gives 855 + 30 + 142.5 = 1027.5, the
// centre of row 4. When the current row lies past the counted ones, the half row is left out and
// the line stops at the lower edge of row `level`.
float LineHeight(int level, int rows) {
    const float base = static_cast<float>(level) * kRowPitch + kTopMargin;
    return level + 1 > rows ? base : base + kHalfRow;
}

// Brings the centre of the current row to 3 units below the middle of the view. With 9 rows, level
// 3 gives 855 + 142.5 − 448 − 3 + 30 = 576.5; level 0 comes to −278.5 and is raised to 0.
float ScrollY(int level, int rows) {
    float y = static_cast<float>(level) * kRowPitch + kHalfRow - kHalfView - kViewOffset + kTopMargin;
    // The scroll at which the last counted row touches the view's bottom: 2565 + 30 − 896 = 1699
    // for 9 rows, so level 8, which comes to 2001.5, stops there.
    const float limit = static_cast<float>(rows) * kRowPitch + kTopMargin - kViewHeight;
    if (y > limit) y = limit;
    else if (y < 0) y = 0;
    return y;
}

// At level 3, rows 1 to 3 are done, row 4 is current and row 5 onwards is locked. At level 0 no
// row is done, as rows start at 1.
RowState StateOf(int index, int level) {
    if (level >= index) return RowState::Done;
    if (index == level + 1) return RowState::Current;
    return RowState::Locked;
}

// At the maximum level a current row gets the same badge as a done one. `Checked` makes the same
// exception, which keeps badge and earned mark in step.
const char* BadgeFor(RowState state, bool isMaxLevel) {
    switch (state) {
        case RowState::Done: return "dice_circle_01";
        case RowState::Current: return isMaxLevel ? "dice_circle_01" : "dice_circle_02";
        default: return "dice_circle_03";
    }
}

bool Checked(RowState state, bool isMaxLevel) {
    return state == RowState::Done || (state == RowState::Current && isMaxLevel);
}

// Rows 1, 4, 6 and 8 have their own pile and the rest share "Icon5". Scale drops to half from row
// 4 on, so row 3 gets "Icon5" at 1 and row 5 gets "Icon5" at 0.5.
CoinLook CoinFor(int index) {
    if (index == 1) return {"Icon1", 1.0f};
    if (index == 4) return {"Icon2", 0.5f};
    if (index == 6) return {"Icon3", 0.5f};
    if (index == 8) return {"Icon4", 0.5f};
    return {"Icon5", index >= 4 ? 0.5f : 1.0f};
}

}  // namespace ladder

// ---- A reward -------------------------------------------------------------------------------------------

void MonopolyDecorationSingleReward::VisitFields(engine::FieldVisitor& v) {
    // Each field is passed with its name as a string, so renaming a member does not rename its
    // key.
    BaseMonoBehaviour::VisitFields(v);
    v.Field("_picTransform", _picTransform);
    v.Field("_picImage", _picImage);
    v.Field("_headRoot", _headRoot);
    v.Field("_headImage", _headImage);
    v.Field("_headFrameImage", _headFrameImage);
    v.Field("_itemRoot", _itemRoot);
    v.Field("_itemImage", _itemImage);
    v.Field("_itemCountText", _itemCountText);
    v.Field("_decorationRoot", _decorationRoot);
    v.Field("_decorationImage", _decorationImage);
    v.Field("_checkTransform", _checkTransform);
}

// Registration is paired with OnDisable, so the slot hears about finished textures only while it
// is enabled.
void MonopolyDecorationSingleReward::OnEnable() {
    BaseMonoBehaviour::OnEnable();
    EventManager::Instance().RegisterEvent(EventName::TextureLoadSuccess, this,
                                           &MonopolyDecorationSingleReward::OnTextureLoadSuccess);
}

void MonopolyDecorationSingleReward::OnDisable() {
    EventManager::Instance().UnRegisterEvent(EventName::TextureLoadSuccess, this,
                                             &MonopolyDecorationSingleReward::OnTextureLoadSuccess);
    BaseMonoBehaviour::OnDisable();
}

void MonopolyDecorationSingleReward::OnDestroy() {
    // Lets go of the avatar or frame asset, which the member has held since SetData.
    _spriteHandle = {};
    // Gives back the last picture loaded; earlier ones were unloaded in LoadPicture when they were
    // replaced.
    if (_texture2D) TextureLoadManager::Instance().UnloadTexture(_texture2D);
    _texture2D = nullptr;
    BaseMonoBehaviour::OnDestroy();
}

void MonopolyDecorationSingleReward::SetData(int id, int value, int lineIndex) {
    // The four roots are set for each id, so at most one of them shows, whatever state the layout
    // was saved in.
    Show(_picTransform.get(), id == kGallery);
    Show(_headRoot.get(), id == kHead || id == kHeadFrame);
    Show(_itemRoot.get(), id == kGold || id == kHint || id == kMonoType);
    Show(_decorationRoot.get(), id == kDecoration);
    const std::string count = "+" + std::to_string(value);
    switch (id) {
        case kGold: {
            const ladder::CoinLook look = ladder::CoinFor(lineIndex);
            if (_itemImage) {
                if (engine::Sprite* s = AtlasSprite(kCommonAtlas, look.sprite)) _itemImage->SetSprite(s);
                // A scale of 1 is not written, which keeps whatever scale the layout gave the
                // image.
                if (look.scale != 1.0f) _itemImage->transform()->SetLocalScale({look.scale, look.scale, 1});
            }
            if (_itemCountText) _itemCountText->SetText(count);
            break;
        }
        case kHead:
        case kHeadFrame: {
            if (_headRoot)
                if (engine::Transform* bg = _headRoot->Find("ImageHeadBg")) {
                    const float s = id == kHead ? 0.75f : 0.65f;
                    bg->SetLocalScale({s, s, 1});
                }
            // The old handle is dropped before the new sprite is requested. The new one is kept in
            // the member rather than a local, so it is held for as long as the slot shows it.
            _spriteHandle = {};
            const std::string key = (id == kHead ? "Head/head_" : "Head/headFrame_") + std::to_string(value);
            _spriteHandle = GameTools::GetSprite(key);
            const auto& asset = _spriteHandle.Result();
            // Null when nothing loaded or the asset is not a sprite; the image then keeps its
            // current sprite.
            auto* sprite = asset ? dynamic_cast<engine::Sprite*>(asset->object()) : nullptr;
            if (id == kHead) {
                if (_headFrameImage) _headFrameImage->gameObject()->SetActive(false);
                if (_headImage && sprite) _headImage->SetSprite(sprite);
            } else {
                // A frame is shown around an empty head: the avatar image is only tinted as a
                // plain backdrop and gets no sprite.
                if (_headImage) _headImage->SetColor(Hex(0xFFE1BA));
                if (_headFrameImage && sprite) _headFrameImage->SetSprite(sprite);
            }
            break;
        }
        case kGallery:
            // Remembered because the picture may not be available yet: OnTextureLoadSuccess
            // compares later arrivals with this id and calls LoadPicture again.
            _imageId = value;
            LoadPicture();
            break;
        case kDecoration:
            if (_decorationImage)
                if (engine::Sprite* s = AtlasSprite(kChristmasAtlas, "dice_icon_0" + std::to_string(value)))
                    _decorationImage->SetSprite(s);
            break;
        // Takes the hint and kMonoType items, whose sprite name is built from the id: id 1 looks
        // up "IconProp_1".
        default:
            if (_itemImage)
                if (engine::Sprite* s = AtlasSprite(kCommonAtlas, "IconProp_" + std::to_string(id))) _itemImage->SetSprite(s);
            if (_itemCountText) _itemCountText->SetText(count);
            break;
    }
}

// Runs from SetData and again when the picture's texture arrives. A load that returns nothing
// leaves the texture already held in place.
void MonopolyDecorationSingleReward::LoadPicture() {
    if (TextureLoadManager::TextureRef texture = TextureLoadManager::Instance().LoadCommonTexture(_imageId, true)) {
        // The old reference is given back only once a new one is in hand, so each successful load
        // is matched by one unload, here or in OnDestroy.
        if (_texture2D) TextureLoadManager::Instance().UnloadTexture(_texture2D);
        _texture2D = texture;
    }
    if (_picImage) _picImage->SetTexture(engine::BorrowTexture(_texture2D.get()));
}

void MonopolyDecorationSingleReward::OnTextureLoadSuccess(const EventObject& data) {
    const auto* path = std::any_cast<std::string>(&data);
    // The event reports the path of whichever texture finished, so it is matched against this
    // slot's own picture. The cast gives null for a payload that is not a string, and `_imageId`
    // stays 0 in slots that show no picture.
    if (path && _imageId > 0 && *path == FileConfig::GetLevelImagePersistentPath(_imageId, true)) LoadPicture();
}

// An earned reward loses its count, and the item moves to the middle to fill the space. Passing
// false only hides the mark; it does not bring back the count or the old position.
void MonopolyDecorationSingleReward::SetCheck(bool check) {
    Show(_checkTransform.get(), check);
    if (!check) return;
    if (_itemCountText) _itemCountText->gameObject()->SetActive(false);
    if (_itemRoot) _itemRoot->SetLocalPosition({0, 0, 0});
}

// ---- A row ----------------------------------------------------------------------------------------------

void MonopolyDecorationItem::VisitFields(engine::FieldVisitor& v) {
    BaseMonoBehaviour::VisitFields(v);
    v.Field("_indexImage", _indexImage);
    v.Field("_indexText", _indexText);
    v.Field("_lockRoot", _lockRoot);
    v.Field("_clickBtn", _clickBtn);
    v.Field("_starImage", _starImage);
    v.Field("_bg", _bg);
    v.Field("_horizontalLayoutGroup", _horizontalLayoutGroup);
}

// Reads `_index`, so that must be set before this runs; MakeRows does it right after creating the
// row. State, badge, lock, star and rewards are all worked out here once and are not refreshed if
// the level changes later.
void MonopolyDecorationItem::Start() {
    BaseMonoBehaviour::Start();
    ChristmasManager& board = Board();
    const int level = board.CurLevel();
    const bool isMax = board.IsMaxLevel();
    const int passCount = board.GetPassCount();
    engine::Ref<MonopolyDecorationItem> self(this);
    if (_clickBtn) AddButtonClick(_clickBtn.get(), [self] { if (self) self->OnClick(); });
    if (_indexText) _indexText->SetText(std::to_string(_index));
    state_ = ladder::StateOf(_index, level);
    // Only a locked row reacts to taps, since the tap does nothing but explain the lock.
    if (_clickBtn) _clickBtn->SetInteractable(state_ == ladder::RowState::Locked);
    if (_indexImage)
        if (engine::Sprite* s = AtlasSprite(kChristmasAtlas, ladder::BadgeFor(state_, isMax))) _indexImage->SetSprite(s);
    if (state_ == ladder::RowState::Current && !isMax && _bg)
        if (engine::Sprite* s = AtlasSprite(kChristmasAtlas, "dice_frame_illustrate_03")) _bg->SetSprite(s);
    if (state_ == ladder::RowState::Locked) {
        if (_indexText) _indexText->gameObject()->SetActive(false);
        // Borrowed through GameTools and handed back with RecycleLockAnim in OnDestroy.
        _lockAnim = GameTools::GetLockAnim(_lockAnim, _lockRoot.get());
        if (_lockAnim) _lockAnim->Init();
    }
    // The last row wears a star instead of its number, but not while it has a padlock. This has to
    // come after the lock step, which sets `_lockAnim`.
    const bool star = _index == passCount && !_lockAnim;
    if (_starImage) {
        _starImage->gameObject()->SetActive(star);
        if (star)
            if (engine::Sprite* s = AtlasSprite(kChristmasAtlas, "dice_circle_05")) _starImage->SetSprite(s);
    }
    if (star && _indexText) _indexText->gameObject()->SetActive(false);
    // Kept in a named local because `rewards` refers to data reached through it. `_index` counts
    // from 1 and the table from 0, so row 4 reads entry 3.
    const MonoPolyPassTableData row = board.GetPassData(_index - 1);
    const std::vector<ItemData>& rewards = RewardsOf(row);
    const size_t count = rewards.size();
    // Three rewards need a tighter fit: spacing 80 here and holders at 0.9 below. Other counts
    // keep the layout's own spacing.
    if (count == 3 && _horizontalLayoutGroup) _horizontalLayoutGroup->SetSpacing(80);
    const bool checked = ladder::Checked(state_, isMax);
    for (size_t i = 0; i < _rewardItems.size(); ++i) {
        MonopolyDecorationSingleReward* slot = _rewardItems[i].get();
        if (!slot) continue;
        engine::Transform* holder = slot->transform()->parent();
        // Slots without a reward are hidden through their parent, the holder. The loop runs over
        // slots, so rewards beyond the number of slots are not shown.
        if (i >= count) {
            if (holder) holder->gameObject()->SetActive(false);
            continue;
        }
        if (holder) {
            holder->gameObject()->SetActive(true);
            const float s = count == 3 ? 0.9f : 1.0f;
            holder->SetLocalScale({s, s, 1});
        }
        slot->SetData(rewards[i].itemId, rewards[i].itemNum, _index);
        slot->SetCheck(checked);
    }
}

void MonopolyDecorationItem::OnClick() {
    // Checked again although the button is already disabled for other states, because the method
    // is public.
    if (state_ != ladder::RowState::Locked) return;
    TipsManager::Instance().ShowTip(kLockedTipKey, TipShowTime::Middle);
    if (_lockAnim) _lockAnim->PlayClickAnim();
}

void MonopolyDecorationItem::OnDestroy() {
    if (_lockAnim) GameTools::RecycleLockAnim(_lockAnim);
    _lockAnim = nullptr;
    BaseMonoBehaviour::OnDestroy();
}

// ---- The panel ------------------------------------------------------------------------------------------

void MonopolyDecorationUIPanel::VisitFields(engine::FieldVisitor& v) {
    UIPanel::VisitFields(v);
    v.Field("_closeBtn", _closeBtn);
    v.Field("_slider", _slider);
    v.Field("_progressText", _progressText);
    v.Field("_scrollRect", _scrollRect);
    v.Field("_scrollViewBg", _scrollViewBg);
    v.Field("_scrollViewProgress", _scrollViewProgress);
    v.Field("_rowsRoot", _rowsRoot);
    v.Field("_firstRewardBtn", _firstRewardBtn);
    v.Field("_secondRewardBtn", _secondRewardBtn);
    v.Field("_thirdRewardBtn", _thirdRewardBtn);
    v.Field("_firstRewardImage", _firstRewardImage);
}

// Creates one row per level and records it in `rows_`. If the template cannot be loaded, the list
// stays empty and `_lastDecorationItem` is not set, which Start allows for.
void MonopolyDecorationUIPanel::MakeRows(int passCount) {
    if (!_rowsRoot) return;
    auto tpl = engine::AssetStore::Instance().Load<engine::Template>(kRowTemplate);
    if (!tpl) {
        LogUtility::LogError("board game: the ladder's row template did not load");
        return;
    }
    for (int i = 1; i <= passCount; ++i) {
        engine::GameObject* go = tpl->Instantiate(_rowsRoot.get(), false);
        auto* row = go ? go->GetComponent<MonopolyDecorationItem>() : nullptr;
        if (!row) continue;
        go->SetName("Row" + std::to_string(i));
        row->_index = i;
        // Rows hang downwards by their centres: row 1 at −172.5, row 2 at −457.5. The place comes
        // from `i`, so a row that could not be made leaves a gap and does not shift the others.
        // BackgroundHeight, LineHeight and ScrollY rely on the same spacing.
        go->transform()->SetLocalPosition(
            {0, -(ladder::kTopMargin + ladder::kHalfRow + static_cast<float>(i - 1) * ladder::kRowPitch), 0});
        rows_.emplace_back(row);
    }
    if (!rows_.empty()) _lastDecorationItem = static_cast<engine::RectTransform*>(rows_.back()->transform());
}

// The order matters: MakeRows has to run before the last row is switched on or off, and the reward
// ids have to be collected before UpdateImage loads the picture.
void MonopolyDecorationUIPanel::Start() {
    UIPanel::Start();
    engine::Ref<MonopolyDecorationUIPanel> self(this);
    if (_closeBtn) AddButtonClick(_closeBtn.get(), [self] { if (self) self->ClosePanel(); });
    if (_firstRewardBtn)
        AddButtonClick(_firstRewardBtn.get(), [self] {
            if (!self) return;
            // Read at the tap, not when the button is wired, because Start fills in the id further
            // down. It is then copied, so the opening callback does not depend on this panel.
            const int id = self->_rewardLevelId;
            UIManager::Instance().ShowPanelAsync("ShowGalleryUIPanel", {}, true, {}, {}, [id](UIPanel*) {
                // Sent from the opening callback rather than straight after the request, as the
                // panel opens asynchronously and has to be there to receive the id.
                EventManager::Instance().FireValueEvent<int>(EventName::ShowGalleryLevelId, id);
            });
        });
    // Wires a preview button for an avatar or a frame; the type decides which stored id is sent.
    // As with the picture, the id is read at the tap.
    auto headButton = [self](engine::Button* button, ItemType type) {
        if (!self || !button) return;
        self->AddButtonClick(button, [self, type] {
            if (!self) return;
            GetHeadAndFrameData data;
            data.itemType = type;
            data.Id = type == ItemType::Head ? self->_rewardHeadId : self->_rewardHeadFrameId;
            UIManager::Instance().ShowPanelAsync("ShowHeadAndFrameUIPanel", {}, true, {}, {}, [data](UIPanel*) {
                EventManager::Instance().FireValueEvent<GetHeadAndFrameData>(EventName::ShowHeadAndFrameId, data);
            });
        });
    };
    headButton(_secondRewardBtn.get(), ItemType::HeadFrame);
    headButton(_thirdRewardBtn.get(), ItemType::Head);

    ChristmasManager& board = Board();
    const int passCount = board.GetPassCount();
    const int level = board.CurLevel();
    MakeRows(passCount);
    const ladder::Bar bar = ladder::BarFor(board.CurMonoPolyMoney(), GameTools::GetMonopolyNextTargetNum(-1));
    if (_progressText) _progressText->SetText(bar.text);
    if (_slider) _slider->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, bar.width);
    // With 10 levels, the tenth row appears only at level 9; RowsCounted then includes it in the
    // background and the scroll limit.
    if (_lastDecorationItem) _lastDecorationItem->gameObject()->SetActive(level == passCount - 1);
    const int rows = ladder::RowsCounted(level, passCount);
    if (_scrollViewBg)
        _scrollViewBg->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, ladder::BackgroundHeight(rows));
    if (_scrollViewProgress) {
        // The line is made 1000 units longer and moved up by the same 1000, so with a pivot at its
        // top the lower end stays at LineHeight and the surplus runs out above the first row. At
        // level 3 it is 2027.5 units long.
        _scrollViewProgress->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                                       ladder::LineHeight(level, rows) + ladder::kLineExtra);
        engine::Vector2 p = _scrollViewProgress->anchoredPosition();
        _scrollViewProgress->SetAnchoredPosition({p.x, p.y + ladder::kLineExtra});
    }
    engine::RectTransform* content = _scrollRect ? _scrollRect->content() : nullptr;
    if (content) {
        content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                           static_cast<float>(passCount) * ladder::kRowPitch + ladder::kTopMargin);
        // The list hangs from the view's top: its anchored y is how far it has scrolled.
        rememberedY_ = ladder::ScrollY(level, rows);
        const engine::Vector2 at = content->anchoredPosition();
        content->SetAnchoredPosition({at.x, rememberedY_});
        if (board.GuideStep() == static_cast<int>(ChristmasGuideStep::Progress)) {
            // The guide shows the ladder's far end first, then glides to the current level.
            const float limit = static_cast<float>(rows) * ladder::kRowPitch + ladder::kTopMargin - ladder::kViewHeight;
            // The same limit that ScrollY clamps to, 1699 for 9 rows, so the glide starts from the
            // lowest position the list may take.
            content->SetAnchoredPosition({at.x, limit});
            UIManager::Instance().ShowPanel("IgnoreTouchPanel");
            engine::Ref<engine::RectTransform> list(content);
            const float y = rememberedY_;
            // Captures the list and the target rather than the panel. The touch block is removed
            // first and without any condition, so it also goes when the list no longer exists;
            // only the glide depends on the list.
            DelayTaskManager::Instance().DelayToDo(0.5f, [list, y] {
                UIManager::Instance().RemovePanel("IgnoreTouchPanel", {}, false);
                if (list) engine::Tween::DOAnchorPosY(list.get(), y, 1.0f).SetLink(list->gameObject());
            });
        }
    }
    UiServices::Instance().PlaySound(kPopUpSound);
    // Finds the picture, frame and avatar that the previews at the top stand for. If a kind occurs
    // in several levels, the last one wins; a kind that never occurs keeps id 0.
    for (int i = 0; i < passCount; ++i) {
        const MonoPolyPassTableData row = board.GetPassData(i);
        for (const ItemData& r : RewardsOf(row)) {
            if (r.itemId == kHead) _rewardHeadId = r.itemNum;
            if (r.itemId == kHeadFrame) _rewardHeadFrameId = r.itemNum;
            if (r.itemId == kGallery) _rewardLevelId = r.itemNum;
        }
    }
    UpdateImage();
    UpdateRewardState();
}

void MonopolyDecorationUIPanel::OnEnable() {
    UIPanel::OnEnable();
    EventManager::Instance().RegisterEvent(EventName::TextureLoadSuccess, this,
                                           &MonopolyDecorationUIPanel::OnTextureLoadSuccess);
}

void MonopolyDecorationUIPanel::OnDisable() {
    EventManager::Instance().UnRegisterEvent(EventName::TextureLoadSuccess, this,
                                             &MonopolyDecorationUIPanel::OnTextureLoadSuccess);
    UIPanel::OnDisable();
}

// Returns the preview texture still held; UpdateImage has already unloaded those it replaced.
void MonopolyDecorationUIPanel::OnDestroy() {
    if (_texture2D) TextureLoadManager::Instance().UnloadTexture(_texture2D);
    _texture2D = nullptr;
    UIPanel::OnDestroy();
}

void MonopolyDecorationUIPanel::ClosePanel() {
    UIManager::Instance().RemovePanel(kPanelName, {}, true);
}

// Called from Start and again when the file for `_rewardLevelId` has arrived. If the load gives
// nothing, the texture already held is kept and set again.
void MonopolyDecorationUIPanel::UpdateImage() {
    if (TextureLoadManager::TextureRef texture = TextureLoadManager::Instance().LoadCommonTexture(_rewardLevelId, true)) {
        if (_texture2D) TextureLoadManager::Instance().UnloadTexture(_texture2D);
        _texture2D = texture;
    }
    if (_firstRewardImage) _firstRewardImage->SetTexture(engine::BorrowTexture(_texture2D.get()));
}

void MonopolyDecorationUIPanel::OnTextureLoadSuccess(const EventObject& data) {
    const auto* path = std::any_cast<std::string>(&data);
    // Rows load their own pictures and raise the same event, so only the path of the preview's
    // picture leads to a reload.
    if (path && *path == FileConfig::GetLevelImagePersistentPath(_rewardLevelId, true)) UpdateImage();
}

// Finds the level that grants each preview, then marks and dims those already earned. Tints are
// only applied, never taken back, so it suits a level that does not fall.
void MonopolyDecorationUIPanel::UpdateRewardState() {
    ChristmasManager& board = Board();
    std::array<int, 3> at{-1, -1, -1};  // picture, frame, avatar
    for (int i = 0; i < board.GetPassCount(); ++i) {
        const MonoPolyPassTableData row = board.GetPassData(i);
        for (const ItemData& r : RewardsOf(row)) {
            // Maps a reward to its place in `at`, in the order picture, frame, avatar. The three
            // arrays of particles, marks and groups are indexed the same way.
            const int kind = r.itemId == kGallery ? 0 : r.itemId == kHeadFrame ? 1 : r.itemId == kHead ? 2 : -1;
            if (kind < 0) continue;
            at[static_cast<size_t>(kind)] = i;
            break;
        }
    }
    const int level = board.CurLevel();
    for (size_t i = 0; i < 3; ++i) {
        if (_rewardParticles[i]) _rewardParticles[i]->SetActive(false);
        // `at` holds a table index counted from 0, so a picture in entry 4 (row 5) is earned once
        // the level reaches 5.
        const bool earned = level > at[i];
        if (_rewardGetOver[i]) _rewardGetOver[i]->SetActive(earned);
        // The earned mark is already set at this point, so a preview without a group still shows
        // it and only misses the dimming.
        if (!earned || !_rewardCanvasGroup[i]) continue;
        engine::Transform* group = _rewardCanvasGroup[i]->transform();
        switch (i) {
            case 0:
                Tint(group, 0xC6A1A1);
                if (_firstRewardImage) _firstRewardImage->SetColor(Hex(0xC1C1C1));
                break;
            case 1:
                // The parts are found by their path under the group, so renaming these children in
                // the layout silently drops the tint.
                Tint(group->Find("Image/Image"), 0xD9A685);
                Tint(group->Find("ImageHeadFrame"), 0xC0C0C0);
                break;
            default:
                Tint(group, 0xC5A1A1);
                Tint(group->Find("Image/Image"), 0xC1C1C1);
                break;
        }
    }
}

}  // namespace tessavel
