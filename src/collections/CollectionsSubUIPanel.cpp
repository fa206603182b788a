/*
 * Shows one collection group and sells it. The header, the picture, the level list and the panel
 * each register for SelectCollection on their own and keep only an ID from it: the collection
 * type, or the face level for the picture. Where they need the group later they look it up again
 * by type. A purchase reaches the header and the button through RefreshSingleCollectionsList,
 * which also marks the main list for a reload when the panel closes. Registration lasts from
 * OnEnable to OnDisable, so the selection has to be sent while the panel is enabled.
 */
#include "collections/CollectionsSubUIPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/const/AppConst.h"
#include "collections/CollectionsGameTools.h"
#include "collections/CollectionsPurchase.h"
#include "collections/CollectionsRules.h"
#include "engine/render/BorrowTexture.h"
#include "engine/tween/Tween.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/assets/TextureLoadManager.h"
#include "framework/ui/UIManager.h"
#include "gamedata/game/GameDataManager.h"
#include "level/finish/LevelPictureSlot.h"
#include "level/launch/GameManager.h"
#include "progression/lists/LevelListBarView.h"

namespace tessavel {

namespace {
constexpr float kListSpacing = 25.0f;  // the common list spacing
constexpr float kCanvasWidth = 1080.0f;
// The row height at which a cell is drawn at scale 1; _subItemScale is measured against it.
constexpr float kRowDesignHeight = 502.0f;
constexpr engine::Color kGrey{0.8f, 0.8f, 0.8f, 1.0f};

int PerRow() {
    return LevelListBarView::PerRowCount(GameDataManager::Instance().KeepGameData.ListPerRowCount,
                                         LevelListBarView::kTemplateCellCount);
}

// Counted afresh from the save data on each call, so the header needs no counter of its own to
// keep in step.
int CompletedCount(const LevelInfoCollectionsGroupData& group) {
    const GameDataManager& data = GameDataManager::Instance();
    return static_cast<int>(
        std::count_if(group.LevelList.begin(), group.LevelList.end(),
                      [&](const LevelInfoCollectionsData& l) { return data.CheckLevelIsComplete(l.ID); }));
}
}  // namespace

// One gap more than there are cells, for both edges. At width 1080, two cells give (1080 - 75) / 2
// = 502.5, rounded to the even 502; three give (1080 - 100) / 3 = 326.67, rounded to 327. A perRow
// below 1 counts as 1, which also keeps the division valid.
float collections::SubListRowHeight(float width, int perRow) {
    perRow = std::max(1, perRow);
    return std::nearbyint((width - kListSpacing * static_cast<float>(perRow + 1)) /
                          static_cast<float>(perRow));
}

// Rounds up, so a partly filled last row counts: 7 levels at 3 a row give (7 + 2) / 3 = 3.
int collections::SubListLineCount(int levels, int perRow) {
    perRow = std::max(1, perRow);
    return levels <= 0 ? 0 : (levels + perRow - 1) / perRow;
}

// any_cast matches the exact type only, so a pointer to a mutable group and one to a const group
// need a try each. Another payload gives null, and so does a null pointer inside the event;
// callers must check.
const LevelInfoCollectionsGroupData* collections::SelectedGroup(const EventObject& data) {
    if (const auto* group = std::any_cast<LevelInfoCollectionsGroupData*>(&data)) return *group;
    if (const auto* group = std::any_cast<const LevelInfoCollectionsGroupData*>(&data)) return *group;
    return nullptr;
}

// ---- Header ------------------------------------------------------------------------------------

void CollectionTopViewFront::Awake() {
    BaseMonoBehaviour::Awake();
    // Read before Refresh first stretches the bar. The smallest length is the bar's height, so
    // that a tiny share of progress is not drawn narrower than the bar is high.
    if (_progressBg) _progressMaxLength = _progressBg->sizeDelta().x;
    if (_progress) _progressMinLength = _progress->sizeDelta().y;
}

void CollectionTopViewFront::OnEnable() {
    BaseMonoBehaviour::OnEnable();
    auto& e = EventManager::Instance();
    e.RegisterEvent(EventName::SelectCollection, this, &CollectionTopViewFront::OnSelect);
    e.RegisterEvent(EventName::RefreshSingleCollectionsList, this, &CollectionTopViewFront::OnRefresh);
}

void CollectionTopViewFront::OnDisable() {
    auto& e = EventManager::Instance();
    e.UnRegisterEvent(EventName::SelectCollection, this, &CollectionTopViewFront::OnSelect);
    e.UnRegisterEvent(EventName::RefreshSingleCollectionsList, this, &CollectionTopViewFront::OnRefresh);
    BaseMonoBehaviour::OnDisable();
}

void CollectionTopViewFront::OnDestroy() {
    _collectionType = 0;
    BaseMonoBehaviour::OnDestroy();
}

void CollectionTopViewFront::OnSelect(const EventObject& data) {
    const LevelInfoCollectionsGroupData* group = collections::SelectedGroup(data);
    if (!group) return;
    _collectionType = group->CollectionType;
    Refresh();
}

void CollectionTopViewFront::Refresh() {
    const LevelInfoCollectionsGroupData* group = collections::FindListedGroup(_collectionType);
    // A group that is no longer listed leaves the header as it was.
    if (!group) return;
    const bool locked = !collections::IsUnlocked(_collectionType);
    if (_unlockTip) _unlockTip->SetActive(locked);
    if (_progressBg) _progressBg->gameObject()->SetActive(!locked);
    if (_title) _title->SetKey(std::to_string(group->LocalizationKey));
    if (locked) return;
    const int completed = CompletedCount(*group);
    const int total = static_cast<int>(group->LevelList.size());
    if (_progress) {
        _progress->gameObject()->SetActive(completed > 0);
        // Maps the completed share onto the range between the two lengths: with 20 and 420, 3 of 8
        // levels give 20 + 400 × 3 / 8 = 170, and a finished group gives the full 420. At zero the
        // bar is hidden, because the smallest length would still look like progress. The total is
        // tested to keep the division valid.
        if (completed > 0 && total > 0)
            _progress->SetSizeDelta({_progressMinLength + (_progressMaxLength - _progressMinLength) *
                                                              static_cast<float>(completed) /
                                                              static_cast<float>(total),
                                     _progress->sizeDelta().y});
    }
    if (_progressText) _progressText->SetText(std::to_string(completed) + "/" + std::to_string(total));
}

// ---- Picture -----------------------------------------------------------------------------------

void CollectionSelectIcon::Start() {
    BaseMonoBehaviour::Start();
    if (_bg) _bg->rectTransform()->SetAnchoredPosition({0, 0});
}

void CollectionSelectIcon::OnEnable() {
    BaseMonoBehaviour::OnEnable();
    auto& e = EventManager::Instance();
    e.RegisterEvent(EventName::SelectCollection, this, &CollectionSelectIcon::OnSelect);
    e.RegisterEvent(EventName::TextureLoadSuccess, this, &CollectionSelectIcon::OnTextureLoadSuccess);
}

void CollectionSelectIcon::OnDisable() {
    auto& e = EventManager::Instance();
    e.UnRegisterEvent(EventName::SelectCollection, this, &CollectionSelectIcon::OnSelect);
    e.UnRegisterEvent(EventName::TextureLoadSuccess, this, &CollectionSelectIcon::OnTextureLoadSuccess);
    BaseMonoBehaviour::OnDisable();
}

void CollectionSelectIcon::OnDestroy() {
    Release();
    BaseMonoBehaviour::OnDestroy();
}

// Takes the picture off the image before unloading it, so the image is not left pointing at a
// texture that was given back. Clearing the reference makes a second call harmless to the load
// count.
void CollectionSelectIcon::Release() {
    if (_bg) {
        engine::Tween::Kill(_bg.get());
        _bg->SetTexture(nullptr);
    }
    if (_texture2D) TextureLoadManager::Instance().UnloadTexture(_texture2D);
    _texture2D = nullptr;
}

void CollectionSelectIcon::OnSelect(const EventObject& data) {
    const LevelInfoCollectionsGroupData* group = collections::SelectedGroup(data);
    if (!group) return;
    _showId = group->SingleFaceId;
    Show();
}

// Runs on selection and again when the picture's file arrives, so it must cope with a picture that
// is not there yet. The running fade is killed first; otherwise it would go on changing the alpha
// of the colour set here.
void CollectionSelectIcon::Show() {
    if (!_bg) return;
    engine::Tween::Kill(_bg.get());
    _bg->SetColor(kGrey);
    if (TextureLoadManager::TextureRef texture =
            TextureLoadManager::Instance().LoadCommonTexture(_showId, true)) {
        // Each texture obtained from LoadCommonTexture is matched by one UnloadTexture: here when
        // another load replaces it, in Release for the last one.
        if (_texture2D) TextureLoadManager::Instance().UnloadTexture(_texture2D);
        _texture2D = texture;
    }
    _bg->SetTexture(engine::BorrowTexture(_texture2D.get()));
    // Without a texture the image stays grey, and OnTextureLoadSuccess calls Show again later.
    if (!_texture2D) return;
    _bg->SetColor({1, 1, 1, 0});
    // The image is set as the tween's target because Kill is called with the image.
    engine::Tween::DOFade(_bg.get(), 1.0f, collections::kIconFade).SetTarget(_bg.get());
}

// The event is sent for other textures too, so the path is compared with the shown level's little
// picture. An ID of 0 means no group has been selected yet.
void CollectionSelectIcon::OnTextureLoadSuccess(const EventObject& data) {
    const auto* path = std::any_cast<std::string>(&data);
    if (path && _showId != 0 && LevelPictureSlot::IsLittlePicture(_showId, *path)) Show();
}

// ---- List --------------------------------------------------------------------------------------

void CollectionSubUIList::Awake() {
    BaseMonoBehaviour::Awake();
    // With two cells a row the height is 502 and the scale 1; with three it is 327 and the scale
    // about 0.65.
    _listItemHeight = collections::SubListRowHeight(kCanvasWidth, PerRow());
    _subItemScale = _listItemHeight / kRowDesignHeight;
    // The group may come before the list's first frame.
    if (_scroller) _scroller->SetDataSource(this);
}

void CollectionSubUIList::Start() {
    BaseMonoBehaviour::Start();
    if (_scroller) {
        _scroller->spacing = kListSpacing;
        // Reloads a group that was selected before this point, now that the spacing is set. With
        // no group yet, OnSelect does the first load.
        if (_collectionType != 0) _scroller->ReloadData(0.0f);
    }
    // The jump mark is acted on here, so the event that sets it has to arrive after OnEnable and
    // before Start. The short delay puts the jump after the reload above.
    if (_jumpToLast) {
        if (AppConst::LogOpen) LogUtility::Log("准备跳转");
        Invoke(collections::kJumpInvoke, &CollectionSubUIList::JumpToLast, collections::kJumpDelay);
    }
}

void CollectionSubUIList::OnEnable() {
    BaseMonoBehaviour::OnEnable();
    auto& e = EventManager::Instance();
    e.RegisterEvent(EventName::SelectCollection, this, &CollectionSubUIList::OnSelect);
    e.RegisterEvent(EventName::JumpToCollectionLastItem, this, &CollectionSubUIList::OnJumpMark);
}

void CollectionSubUIList::OnDisable() {
    auto& e = EventManager::Instance();
    e.UnRegisterEvent(EventName::SelectCollection, this, &CollectionSubUIList::OnSelect);
    e.UnRegisterEvent(EventName::JumpToCollectionLastItem, this, &CollectionSubUIList::OnJumpMark);
    BaseMonoBehaviour::OnDisable();
}

void CollectionSubUIList::OnDestroy() {
    // The list was given a pointer to this object as its data source, so it is cleared before the
    // object goes.
    if (_scroller) _scroller->SetDataSource(nullptr);
    levelListBarView.reset();
    _collectionType = 0;
    BaseMonoBehaviour::OnDestroy();
}

void CollectionSubUIList::OnJumpMark(const EventObject&) {
    if (AppConst::LogOpen) LogUtility::Log("收到标记");
    _jumpToLast = true;
}

void CollectionSubUIList::JumpToLast() {
    if (AppConst::LogOpen) LogUtility::Log("跳转");
    _jumped = true;
    // 1 is the end of the list, where the other reloads pass 0 for its start.
    if (_scroller) _scroller->ReloadData(1.0f);
}

// Type 0 stands for no selection. Looking the group up on each call avoids holding a pointer into
// a list that may be rebuilt.
LevelInfoCollectionsGroupData* CollectionSubUIList::Group() const {
    return _collectionType ? collections::FindListedGroup(_collectionType) : nullptr;
}

void CollectionSubUIList::OnSelect(const EventObject& data) {
    const LevelInfoCollectionsGroupData* group = collections::SelectedGroup(data);
    if (!group) return;
    _collectionType = group->CollectionType;
    // Set before the reload, because GetNumberOfCells answers with this count.
    _lineCount = collections::SubListLineCount(static_cast<int>(group->LevelList.size()), PerRow());
    if (_scroller) _scroller->ReloadData(0.0f);
}

void CollectionSubUIList::SortList() {
    if (LevelInfoCollectionsGroupData* group = Group()) GameTools::SortCollectionData(*group);
}

int CollectionSubUIList::GetNumberOfCells(RecyclingList&) {
    // A group that has dropped off the list gives no rows, even though _lineCount still holds its
    // old number.
    return Group() ? _lineCount : 0;
}

float CollectionSubUIList::GetCellViewSize(RecyclingList&, int) {
    return _listItemHeight;
}

RecyclingListCell* CollectionSubUIList::GetCellView(RecyclingList& list, int dataIndex, int) {
    LevelInfoCollectionsGroupData* group = Group();
    if (!levelListBarView || !group) return nullptr;
    auto* row = list.GetCellView<LevelListBarView>(levelListBarView);
    if (!row) return nullptr;
    // A reused row may still hold the cells of another index, so they are given back before the
    // new data goes in.
    row->RecycleAll();
    row->gameObject()->SetName("Row" + std::to_string(dataIndex));
    // The row gets the whole level list and picks its own levels by its index.
    row->SetData(dataIndex, group->LevelList, _subItemScale);
    return row;
}

// ---- Panel -------------------------------------------------------------------------------------

void CollectionsSubUIPanel::Start() {
    UIPanel::Start();
    if (_closeBtn) AddButtonClick(_closeBtn.get(), [this] { ClosePanel(); });
    if (_unlockAllBtn) AddButtonClick(_unlockAllBtn.get(), [this] { OnUnlockAll(); });
}

void CollectionsSubUIPanel::OnEnable() {
    UIPanel::OnEnable();
    auto& e = EventManager::Instance();
    e.RegisterEvent(EventName::SelectCollection, this, &CollectionsSubUIPanel::OnSelect);
    e.RegisterEvent(EventName::RefreshSingleCollectionsList, this, &CollectionsSubUIPanel::OnRefresh);
}

void CollectionsSubUIPanel::OnDisable() {
    auto& e = EventManager::Instance();
    e.UnRegisterEvent(EventName::SelectCollection, this, &CollectionsSubUIPanel::OnSelect);
    e.UnRegisterEvent(EventName::RefreshSingleCollectionsList, this, &CollectionsSubUIPanel::OnRefresh);
    UIPanel::OnDisable();
}

void CollectionsSubUIPanel::OnSelect(const EventObject& data) {
    const LevelInfoCollectionsGroupData* group = collections::SelectedGroup(data);
    if (!group) return;
    _collectionType = group->CollectionType;
    RefreshUnlockButton();
}

// The mark stays set until the panel closes; the main list is hidden until then and is reloaded
// once.
void CollectionsSubUIPanel::OnRefresh(const EventObject&) {
    _refreshList = true;
    RefreshUnlockButton();
}

void CollectionsSubUIPanel::RefreshUnlockButton() {
    if (_unlockRoot)
        _unlockRoot->SetActive(_collectionType != 0 && !collections::IsUnlocked(_collectionType));
}

// Only Bought goes on past the switch. The type is copied first, so the purchase and the steps
// after it speak of the same group.
void CollectionsSubUIPanel::OnUnlockAll() {
    const int type = _collectionType;
    if (type == 0 || _closing) return;
    switch (collections::BuyCollection(type)) {
        case collections::BuyResult::NotEnoughGold:
            collections::OpenShopForCollection(type);
            return;
        case collections::BuyResult::NotListed:
        case collections::BuyResult::NotPaid:
            return;
        case collections::BuyResult::AlreadyOwned:
            // The button was out of date, so hiding it is all that is left to do.
            RefreshUnlockButton();
            return;
        case collections::BuyResult::Bought:
            break;
    }
    // Paid and unlocked: the unlock panel only celebrates.
    const LevelInfoCollectionsGroupData* group = collections::FindListedGroup(type);
    // A full copy, because the callback that uses it runs once the unlock panel is open, when a
    // pointer into the catalogue might no longer hold.
    LevelInfoCollectionsData level;
    const CollectionsDataMgr* catalogue = GameDataManager::Instance().collectionsDataMgr();
    if (const LevelInfoCollectionsData* known =
            group && catalogue ? catalogue->GetLevelData(group->SingleFaceId) : nullptr) {
        level = *known;
    } else {
        // Without a catalogue entry the record carries just the ID, level type and collection
        // type; the gold is already spent, so the unlock is still announced.
        level.ID = group ? group->SingleFaceId : 0;
        level.LevelType = static_cast<int>(LevelType::Collections);
        level.CollectionType = type;
    }
    UIManager::Instance().ShowPanelAsync(
        collections::kUnlockPanelName, {}, true, {}, {},
        [level](UIPanel*) {
            EventManager::Instance().FireObjectEvent(EventName::UnlockCollectionSingleLevelInfo,
                                                     UnlockCollectionData{level, true});
        },
        {},
        [] {
            // Bought all the same: the views that show the group still learn of it.
            LogUtility::LogWarning("collections: the unlock panel could not be opened");
            EventManager::Instance().PostNameEvent(EventName::RefreshSingleCollectionsList);
        });
}

// Reached from the close button and the back key; _closing lets only the first call through and
// also stops OnUnlockAll from buying during the close.
void CollectionsSubUIPanel::ClosePanel() {
    if (_closing) return;
    _closing = true;
    // The main panel is made visible before this one is removed, so there is something behind it.
    EventManager::Instance().FireValueEvent<bool>(EventName::UpdateCollectionsMainVisibleState, true);
    UIManager::Instance().RemovePanel(collections::kSubPanelName);
    // Reloading sends the main list back to its start, so it is done only after a refresh event
    // was received.
    if (_refreshList) EventManager::Instance().FireNameEvent(EventName::RefreshCollectionsList);
}

}  // namespace tessavel
