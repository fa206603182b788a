/*
 * Fills one row with a group's cover, name and completed count, and fits its widths to the cover's
 * height. SetData sets the texts and asks for the picture at once, while Calculate runs a frame
 * later as a delayed task owned by the row. A cover that is not ready is shown later from the
 * texture-loaded event. WillRecycle cancels the task, the sweep and the picture, and also runs on
 * destroy.
 */
#include "collections/CollectionsGetListCellView.h"

#include <algorithm>
#include <string>

#include "collections/CollectionsGameTools.h"
#include "engine/tween/Tween.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventName.h"
#include "gamedata/game/GameDataManager.h"
#include "persistence/FileConfig.h"

namespace tessavel {

void CollectionsGetListCellView::Awake() {
    RecyclingListCell::Awake();
    _progressMinLength = 0.0f;
    if (_btn)
        AddButtonClick(_btn.get(), [this] {
            // A tap before the first SetData has no group to open. False means the tap did not
            // come from the collections panel.
            if (_hasGroup) collections::OpenGroupDetail(_collectionType, false);
        });
}

void CollectionsGetListCellView::OnEnable() {
    RecyclingListCell::OnEnable();
    EventManager::Instance().RegisterEvent(EventName::TextureLoadSuccess, this,
                                           &CollectionsGetListCellView::OnTextureLoadSuccess);
}

void CollectionsGetListCellView::OnDisable() {
    EventManager::Instance().UnRegisterEvent(EventName::TextureLoadSuccess, this,
                                             &CollectionsGetListCellView::OnTextureLoadSuccess);
    RecyclingListCell::OnDisable();
}

void CollectionsGetListCellView::OnDestroy() {
    WillRecycle();
    _hasGroup = false;
    RecyclingListCell::OnDestroy();
}

void CollectionsGetListCellView::SetData(const LevelInfoCollectionsGroupData& group) {
    _collectionType = group.CollectionType;
    _hasGroup = true;
    // Drops a Calculate still pending from an earlier SetData, so only the newest one runs.
    DelayTaskManager::Instance().CancelAll(this);
    GameDataManager& data = GameDataManager::Instance();
    _completed = 0;
    _total = static_cast<int>(group.LevelList.size());
    for (const auto& level : group.LevelList)
        if (data.CheckLevelIsComplete(level.ID)) ++_completed;
    if (_selectBg) _selectBg->SetActive(_completed == _total);
    if (_progressBg) _progressBg->gameObject()->SetActive(true);
    if (_progress) _progress->gameObject()->SetActive(_completed > 0);
    if (_progressText) _progressText->SetText(std::to_string(_completed) + "/" + std::to_string(_total));
    // The picture's height is only known once laid out.
    DelayTaskManager::Instance().DelayFrameToDo(1, this, &CollectionsGetListCellView::Calculate, this);
    if (_name) _name->SetKey(group.LocalizationKey);
    if (_saoguangRoot) _saoguangRoot->SetActive(false);
    ShowPicture(false);
}

// Scales the widths by the picture's height over 420, never below 1. At a height of 630 the factor
// is 1.5: the mask becomes 750 wide, the bar 612 and the name 537. With 3 of 12 levels completed
// and no minimum length, the progress is 153 wide.
void CollectionsGetListCellView::Calculate() {
    const float height = _icon ? static_cast<engine::RectTransform*>(_icon->transform())->rect().height : kBaseHeight;
    const float a = std::max(height / kBaseHeight, 1.0f);
    auto width = [](engine::RectTransform* rt, float w) {
        if (rt) rt->SetSizeDelta({w, rt->sizeDelta().y});
    };
    width(_maskImageRectTransform.get(), kMaskWidth * a);
    width(_progressBg.get(), kBarWidth * a);
    // Keeps an empty group from dividing by zero.
    if (_total > 0)
        width(_progress.get(), _progressMinLength + static_cast<float>(_completed) / _total * (kBarWidth * a - _progressMinLength));
    if (_name) width(static_cast<engine::RectTransform*>(_name->transform()), kNameWidth * a);
}

void CollectionsGetListCellView::ShowPicture(bool withFade) {
    if (_hasGroup) _picture.Update(FileConfig::GetCollectionFaceImageId(_collectionType), withFade, Views());
}

void CollectionsGetListCellView::OnTextureLoadSuccess(const EventObject& data) {
    // The pointer form of any_cast gives null instead of throwing when the event carries something
    // other than a string.
    const auto* path = std::any_cast<std::string>(&data);
    if (!_hasGroup || !path || _picture.shown()) return;
    // The event reaches every registered row, so the path is matched against this group's cover.
    // Only a late arrival fades in.
    if (LevelPictureSlot::IsLittlePicture(FileConfig::GetCollectionFaceImageId(_collectionType), *path)) ShowPicture(true);
}

void CollectionsGetListCellView::PlaySaoguangAnim() {
    if (!_saoguangRoot || !_saoguangTransform) return;
    _saoguangRoot->SetActive(true);
    engine::RectTransform* light = _saoguangTransform.get();
    // A repeated call ends the running sweep and starts again from x 0, so two tweens never move
    // the light together.
    engine::Tween::Kill(light);
    light->SetAnchoredPosition({0, light->anchoredPosition().y});
    // The callback holds the light's root object and not the row, so finishing the sweep needs
    // nothing from the row.
    engine::Ref<engine::GameObject> root = _saoguangRoot;
    engine::Tween::DOAnchorPosX(light, kSweepEndX, kSweepSeconds).SetTarget(light).OnComplete([root] {
        if (root) root->SetActive(false);
    });
}

void CollectionsGetListCellView::WillRecycle() {
    DelayTaskManager::Instance().CancelAll(this);
    _picture.Release(Views());
    if (_icon) _icon->SetTexture(nullptr);
    if (_saoguangTransform) engine::Tween::Kill(_saoguangTransform.get());
}

}  // namespace tessavel
