/*
 * Keeps one tab's type and callbacks and draws it as chosen or not. Assign comes first, then
 * SetTabData fills the tab and UpdateTabState redraws it whenever the choice moves. A tap does not
 * redraw the tab itself: it reports the type through the select callback, and whoever owns the
 * tabs passes the new choice back.
 */
#include "progression/lists/DiscoverTabBtn.h"

#include "engine/ui/RectTransform.h"

namespace tessavel {

void DiscoverTabBtn::Assign(engine::Button* tabBtn, LocalizationText* nameLocalization) {
    _tabBtn = tabBtn;
    _mameLocalization = nameLocalization;
}

void DiscoverTabBtn::Start() {
    if (engine::Button* b = _tabBtn.get()) AddButtonClick(b, [this] { OnTabClick(); });
}

void DiscoverTabBtn::SetTabData(int tabType, int localizationKey, int defaultType,
                                std::function<void(int)> callback,
                                std::function<void(engine::Vector3)> checkPosition, bool showTop) {
    _tabType = tabType;
    _localizationKey = localizationKey;
    _selectCallback = std::move(callback);
    _checkPositionCallback = std::move(checkPosition);
    _showTop = showTop;
    if (LocalizationText* text = _mameLocalization.get()) {
        if (_localizationKey >= 0)
            text->SetKey(_localizationKey);
        else
            text->UpdateContent();
    }
    // Comes after _tabType is stored, since the chosen state is the comparison of that type with
    // defaultType.
    UpdateTabState(defaultType);
}

void DiscoverTabBtn::UpdateTabState(int selectedType) {
    const bool selected = selectedType == _tabType;
    if (engine::Button* b = _tabBtn.get()) b->SetInteractable(!selected);
    if (LocalizationText* text = _mameLocalization.get())
        text->SetColor(selected ? kSelectedColor : kNormalColor);
}

float DiscoverTabBtn::GetWidth() const {
    const auto* rt = dynamic_cast<const engine::RectTransform*>(transform());
    // A transform that is not a RectTransform has no width to give and counts as 0.
    return rt ? rt->rect().width : 0.0f;
}

void DiscoverTabBtn::OnTabClick() {
    // Either callback may replace the tabs; keep what the second one needs first.
    const int type = _tabType;
    const engine::Vector3 position = transform()->position();
    // A copy, because OnDestroy empties the member and the select callback may lead there.
    auto checkPosition = _checkPositionCallback;
    if (_selectCallback) _selectCallback(type);
    if (checkPosition) checkPosition(position);
}

void DiscoverTabBtn::OnDestroy() {
    _selectCallback = nullptr;
    _checkPositionCallback = nullptr;
    BaseMonoBehaviour::OnDestroy();
}

}  // namespace tessavel
