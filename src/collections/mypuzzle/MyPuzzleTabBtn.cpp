/*
 * Draws one tab as selected or not and passes its taps to the owner. SetTabData comes first, since
 * it stores the index that UpdateTabState compares with and that Click reports. A tap changes
 * nothing here by itself: the owner answers the callback by calling UpdateTabState on its tabs.
 */
#include "collections/mypuzzle/MyPuzzleTabBtn.h"

#include "collections/mypuzzle/MyPuzzleRules.h"
#include "engine/ui/RectTransform.h"
#include "framework/DelayTaskManager.h"

namespace tessavel {

engine::Color MyPuzzleTabBtn::SelectedColour() {
    return {0xeb / 255.0f, 0x7a / 255.0f, 0x00 / 255.0f, 1};
}
engine::Color MyPuzzleTabBtn::Colour() {
    return {0x53 / 255.0f, 0x52 / 255.0f, 0x52 / 255.0f, 1};
}

void MyPuzzleTabBtn::Awake() {
    BaseMonoBehaviour::Awake();
    if (_tabBtn) AddButtonClick(_tabBtn.get(), [this] { Click(); });
}

void MyPuzzleTabBtn::OnDestroy() {
    DelayTaskManager::Instance().CancelAll(&_setColorCoroutine);
    BaseMonoBehaviour::OnDestroy();
}

void MyPuzzleTabBtn::Click() {
    if (_selectCallback) _selectCallback(_tabType);
    if (_checkPositionCallback) _checkPositionCallback(this);
}

void MyPuzzleTabBtn::SetTabData(int tabType, int defaultType, std::function<void(int)> callback,
                                std::function<void(MyPuzzleTabBtn*)> checkPosition) {
    _tabType = tabType;
    // An index outside the key table leaves the label's text as it is.
    if (_text && tabType >= 0 && tabType < int(mypuzzle::TextKeyMap.size()))
        _text->SetKey(mypuzzle::TextKeyMap[size_t(tabType)]);
    UpdateTabState(defaultType, false);
    _selectCallback = std::move(callback);
    _checkPositionCallback = std::move(checkPosition);
}

void MyPuzzleTabBtn::UpdateTabState(int tabType, bool withAnim) {
    // A colour change still waiting from an earlier selection would land on top of the new state,
    // so it is cancelled first. The address of _setColorCoroutine is the tag that finds it.
    DelayTaskManager::Instance().CancelAll(&_setColorCoroutine);
    const bool selected = tabType == _tabType;
    if (_tabBtn) _tabBtn->SetInteractable(!selected);
    if (!_text) return;
    const engine::Color colour = selected ? SelectedColour() : Colour();
    const int size = selected ? kSelectedFontSize : kFontSize;
    if (!withAnim) {
        _text->SetColor(colour);
        _text->SetFontSize(size);
        return;
    }
    _text->SetFontSizeWithAnim(size, kAnimSeconds, {});
    // The task holds the label rather than this tab, and tests it again when the delay ends.
    engine::Ref<LocalizationText> text = _text;
    DelayTaskManager::Instance().DelayToDo(
        kAnimSeconds,
        [text, colour] {
            if (text) text->SetColor(colour);
        },
        &_setColorCoroutine);
}

float MyPuzzleTabBtn::GetWidth() const {
    return static_cast<const engine::RectTransform*>(transform())->rect().width;
}

engine::Vector3 MyPuzzleTabBtn::GetLocalPosition() const {
    return transform()->localPosition();
}

void MyPuzzleTabBtn::SetRedPointVisible(bool visible) {
    if (_redPoint) _redPoint->SetActive(visible);
}

}  // namespace tessavel
