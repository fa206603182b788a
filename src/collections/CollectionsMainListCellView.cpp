/*
 * Shows one group in the collections panel, locked with its cost or unlocked with its progress,
 * and runs a slideshow of its covers. Two layers take part: the main picture holds the current
 * cover, and a second one above fades in the next. The loop goes from StartSlideshow through
 * CheckNext and StartCrossFade to EndCrossFade, which starts the next wait. When the next cover is
 * not ready, the loop pauses until the texture-loaded event resumes it. StopSlideshow breaks the
 * loop and has to come before the group is changed or dropped.
 */
#include "collections/CollectionsMainListCellView.h"

#include <string>

#include "base/data/ConstData.h"
#include "collections/CollectionsGameTools.h"
#include "collections/CollectionsRules.h"
#include "engine/tween/Tween.h"
#include "framework/EventName.h"
#include "framework/assets/TextureLoadManager.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/seams/AppServices.h"

namespace tessavel {

void CollectionsMainListCellView::Awake() {
    BaseMonoBehaviour::Awake();
    _progressMinLength = 0.0f;
    if (_btn) AddButtonClick(_btn.get(), [this] { OnClick(); });
}

void CollectionsMainListCellView::OnEnable() {
    BaseMonoBehaviour::OnEnable();
    EventManager::Instance().RegisterEvent(EventName::TextureLoadSuccess, this,
                                           &CollectionsMainListCellView::OnTextureLoadSuccess);
}

void CollectionsMainListCellView::OnDisable() {
    EventManager::Instance().UnRegisterEvent(EventName::TextureLoadSuccess, this,
                                             &CollectionsMainListCellView::OnTextureLoadSuccess);
    BaseMonoBehaviour::OnDisable();
}

void CollectionsMainListCellView::OnDestroy() {
    WillRecycle();
    BaseMonoBehaviour::OnDestroy();
}

LevelPictureSlot::Views CollectionsMainListCellView::MainViews() const {
    return {_icon.get(), _bgDarkCanvasGroup.get(), _loadingState.get()};
}

// Returns 0 when the group has no covers, which ShowPicture takes as nothing to show.
int CollectionsMainListCellView::CurrentId() const {
    if (_faceLevelIds.empty()) return 0;
    return _faceLevelIds[static_cast<size_t>(_currFadeIndex) % _faceLevelIds.size()];
}

// Wraps to the start: with three covers the order is 0, 1, 2, 0. A single cover is followed by
// itself. Callers that index with the result first make sure the list is not empty.
int CollectionsMainListCellView::NextIndex() const {
    const int next = _currFadeIndex + 1;
    return next >= static_cast<int>(_faceLevelIds.size()) ? 0 : next;
}

void CollectionsMainListCellView::SetData(const LevelInfoCollectionsGroupData& group) {
    // Comes first so that no wait or fade of the previous group can move the index set below.
    StopSlideshow();
    _collectionType = group.CollectionType;
    _faceLevelIds = group.FaceLevelIds;
    _currFadeIndex = 0;
    _available = true;
    if (_canvasGroup) {
        _canvasGroup->SetAlpha(1);
        _canvasGroup->SetInteractable(true);
        _canvasGroup->SetBlocksRaycasts(true);
    }
    GameDataManager& data = GameDataManager::Instance();
    // Missing fragment data counts as locked.
    _locked = !(data.FragmentData && data.FragmentData->CheckCollectionTypeUnlock(group.CollectionType));
    _completed = 0;
    _total = static_cast<int>(group.LevelList.size());
    bool allComplete = false;
    if (_locked) {
        if (_costBg) _costBg->SetActive(true);
        if (_cost) _cost->SetText(std::to_string(ConstData::CollectionsUnlockCost));
        // The new mark is for locked groups whose version is the highest one; the unlocked branch
        // turns it off.
        if (_newState) _newState->SetActive(group.Version == group.MaxVersion);
        if (_selectBg) _selectBg->SetActive(false);
        if (_progressBg) _progressBg->gameObject()->SetActive(false);
    } else {
        for (const auto& level : group.LevelList)
            if (data.CheckLevelIsComplete(level.ID)) ++_completed;
        allComplete = _completed == _total;
        if (_costBg) _costBg->SetActive(false);
        if (_newState) _newState->SetActive(false);
        if (_selectBg) _selectBg->SetActive(allComplete);
        if (_progressBg) _progressBg->gameObject()->SetActive(true);
        if (_progress) _progress->gameObject()->SetActive(_completed > 0);
        UpdateProgressWidth();
        if (_progressText) _progressText->SetText(std::to_string(_completed) + "/" + std::to_string(_total));
    }
    const collections::NameColours colours = collections::NameColoursFor(!_locked && allComplete);
    if (_name) {
        _name->SetKey(group.LocalizationKey);
        _name->SetColor(colours.text);
        _name->SetOutLineColor(colours.outline);
    }
    ShowPicture(false);
    // The upper layer starts transparent, so the current cover beneath it is what shows.
    if (_iconFadeGroup) {
        engine::Tween::Kill(_iconFadeGroup.get());
        _iconFadeGroup->SetAlpha(0);
    }
    StartSlideshow();
}

// Spreads the bar's width by the completed share, starting from the minimum length. With a bar of
// 200, no minimum and 5 of 20 levels completed, the progress is 50 wide. An empty group or a
// negative width leaves the size as it was.
void CollectionsMainListCellView::UpdateProgressWidth() {
    if (!_progressBg || !_progress || _total <= 0) return;
    const float width = _progressBg->sizeDelta().x;
    if (width < 0) return;
    const float length = _progressMinLength + static_cast<float>(_completed) / _total * (width - _progressMinLength);
    _progress->SetSizeDelta({length, _progress->sizeDelta().y});
}

// Blanks the cell through its canvas group, leaving the object itself active. Taps and texture
// events can therefore still arrive, and _available is what turns them away until the next
// SetData.
void CollectionsMainListCellView::SetUnavailable() {
    StopSlideshow();
    _available = false;
    if (_canvasGroup) {
        _canvasGroup->SetAlpha(0);
        _canvasGroup->SetInteractable(false);
        _canvasGroup->SetBlocksRaycasts(false);
    }
    _picture.Release(MainViews());
    _fadePicture.Release({_iconFade.get(), nullptr, nullptr});
    if (_icon) _icon->SetTexture(nullptr);
}

void CollectionsMainListCellView::WillRecycle() {
    StopSlideshow();
    _picture.Release(MainViews());
    _fadePicture.Release({_iconFade.get(), nullptr, nullptr});
    if (_icon) _icon->SetTexture(nullptr);
}

void CollectionsMainListCellView::ShowPicture(bool withFade) {
    if (CurrentId() != 0) _picture.Update(CurrentId(), withFade, MainViews());
}

void CollectionsMainListCellView::StartSlideshow() {
    // Cancelling first leaves at most one wait pending, however often this is called.
    CancelInvoke(kSlideInvoke);
    if (!_faceLevelIds.empty()) Invoke(kSlideInvoke, &CollectionsMainListCellView::CheckNext, collections::kSlideWait);
}

// Ends both ways the slideshow can go on: the timed wait and the wait for a texture. Killing the
// fade also keeps its completion from advancing the index later.
void CollectionsMainListCellView::StopSlideshow() {
    CancelInvoke(kSlideInvoke);
    _waitingNext = false;
    _crossFading = false;
    if (_iconFadeGroup) engine::Tween::Kill(_iconFadeGroup.get());
    if (_iconFade) {
        _iconFade->SetTexture(nullptr);
        _iconFade->gameObject()->SetActive(false);
    }
    _fadePicture.Release({_iconFade.get(), nullptr, nullptr});
}

void CollectionsMainListCellView::CheckNext() {
    if (_faceLevelIds.empty()) return;
    // Set before the request, so that the texture-loaded event can start the fade if the picture
    // has to be downloaded.
    _waitingNext = true;
    const int id = _faceLevelIds[static_cast<size_t>(NextIndex())];
    // A picture still to download starts its cross-fade when it arrives.
    if (TextureLoadManager::Instance().CheckDownloadTexture(id, true)) StartCrossFade();
}

// Reached from CheckNext when the file is already there, or from the texture event. The upper
// layer is emptied first, then given the next cover. If that cover cannot be shown yet, the method
// leaves and is called again by the event.
void CollectionsMainListCellView::StartCrossFade() {
    const int id = _faceLevelIds[static_cast<size_t>(NextIndex())];
    if (_iconFadeGroup) engine::Tween::Kill(_iconFadeGroup.get());
    _fadePicture.Release({_iconFade.get(), nullptr, nullptr});
    if (!_fadePicture.Update(id, false, {_iconFade.get(), nullptr, nullptr})) {
        // On disk but still decoding: its load's event starts the fade.
        _waitingNext = true;
        return;
    }
    _waitingNext = false;
    _crossFading = true;
    if (_iconFade) _iconFade->gameObject()->SetActive(true);
    // With no group to fade, the cover changes at once and the slideshow goes on.
    if (!_iconFadeGroup) {
        EndCrossFade();
        return;
    }
    _iconFadeGroup->SetAlpha(0);
    engine::Ref<CollectionsMainListCellView> self = this;
    engine::Tween::DOFade(_iconFadeGroup.get(), 1.0f, collections::kCrossFade)
        .SetTarget(_iconFadeGroup.get())
        .OnComplete([self] {
            if (self) self->EndCrossFade();
        });
}

// Makes the faded-in cover the current one. The index moves first, so ShowPicture puts that same
// cover on the main layer before the upper layer is emptied; clearing the upper one first could
// uncover the old picture.
void CollectionsMainListCellView::EndCrossFade() {
    _crossFading = false;
    _currFadeIndex = NextIndex();
    ShowPicture(false);
    _fadePicture.Release({_iconFade.get(), nullptr, nullptr});
    if (_iconFade) {
        _iconFade->SetTexture(nullptr);
        _iconFade->gameObject()->SetActive(false);
    }
    if (_iconFadeGroup) _iconFadeGroup->SetAlpha(0);
    StartSlideshow();
}

void CollectionsMainListCellView::OnTextureLoadSuccess(const EventObject& data) {
    if (!_available || _faceLevelIds.empty()) return;
    const auto* path = std::any_cast<std::string>(&data);
    if (!path) return;
    // One path may serve both checks: the current cover if it is not shown yet, and the next one
    // if the slideshow is waiting for it.
    if (LevelPictureSlot::IsLittlePicture(CurrentId(), *path) && !_picture.shown()) ShowPicture(true);
    if (_waitingNext && LevelPictureSlot::IsLittlePicture(_faceLevelIds[static_cast<size_t>(NextIndex())], *path))
        StartCrossFade();
}

void CollectionsMainListCellView::OnClick() {
    if (!_available) return;
    // True marks the tap as coming from the panel, which then hides behind the detail panel.
    collections::OpenGroupDetail(_collectionType, true);
}

}  // namespace tessavel
