/*
 * Turns clicks on a button into a flipped boolean, reports it through a callback and redraws the
 * sprites for it. Awake gathers components and Start hooks the click; ToggleBtn also draws its
 * first state there, while ToggleBtn1 and ToggleBtn2 wait for SetCallback, SetSelected or a click.
 * The state is written before the callback runs and the redraw comes last, so what is drawn is
 * whatever state the callback leaves behind.
 */
#include "framework/ui/ToggleBtn.h"

#include "engine/core/GameObject.h"

namespace tessavel {

void ToggleBtn::Awake() {
    // An image given through SetImage before Awake is kept; only an empty reference falls back to
    // the one on this object.
    if (!mImage) mImage = GetComponent<engine::Image>();
    _btn = GetComponent<engine::Button>();
}

void ToggleBtn::Start() {
    AddButtonClick(_btn.get(), [this] { OnClick(); });
    UpdateShow();
}

void ToggleBtn::OnClick() {
    // The veto receives the state the click would lead to: with mSelect false it is asked about
    // true, and a false answer leaves state, callback and sprite untouched.
    if (_checkCallback && !_checkCallback(!mSelect)) return;
    mSelect = !mSelect;
    if (_callback) _callback(mSelect, _tempData);
    UpdateShow();
}

void ToggleBtn::SetCallback(Callback callback, CheckCallback checkCallback, std::any tempData) {
    _callback = std::move(callback);
    _checkCallback = std::move(checkCallback);
    _tempData = std::move(tempData);
}

// Skips the veto and does not compare with the old state, so setting the same value again still
// calls back.
void ToggleBtn::SetSelected(bool selected, bool withCallback) {
    mSelect = selected;
    if (withCallback && _callback) _callback(mSelect, _tempData);
    UpdateShow();
}

void ToggleBtn::SetInteractable(bool enable) {
    if (_btn) _btn->SetInteractable(enable);
}

void ToggleBtn::UpdateShow() {
    if (engine::Image* image = mImage.get()) image->SetSprite(GetShowSprite());
}

void ToggleBtn::OnDestroy() {
    _callback = nullptr;
    _checkCallback = nullptr;
    _tempData.reset();
    BaseMonoBehaviour::OnDestroy();
}

void SwitchToggleBase::Awake() {
    _btn = GetComponent<engine::Button>();
}

void SwitchToggleBase::Start() {
    AddButtonClick(_btn.get(), [this] { OnClick(); });
}

void SwitchToggleBase::SetInteractable(bool enable) {
    if (_btn) _btn->SetInteractable(enable);
}

void SwitchToggleBase::UpdateShow() {
    if (engine::Image* image = _image.get())
        image->SetSprite(_select ? _spriteSelected.get() : _spriteUnSelected.get());
    if (engine::Image* front = _imageFrontSelected.get()) front->gameObject()->SetActive(_select);
    if (engine::Image* front = _imageFrontUnSelected.get()) front->gameObject()->SetActive(!_select);
}

// Sets the starting state without calling the new callback.
void ToggleBtn1::SetCallback(Callback callback, bool selected) {
    _callback = std::move(callback);
    _select = selected;
    UpdateShow();
}

void ToggleBtn1::SetSelected(bool selected) {
    _select = selected;
    if (_callback) _callback(_select);
    UpdateShow();
}

void ToggleBtn1::OnClick() {
    _select = !_select;
    if (_callback) _callback(_select);
    UpdateShow();
}

void ToggleBtn1::OnDestroy() {
    _callback = nullptr;
    BaseMonoBehaviour::OnDestroy();
}

void ToggleBtn2::SetCallback(Callback callback, CheckCallback checkCallback, bool selected) {
    _callback = std::move(callback);
    _checkCallback = std::move(checkCallback);
    _select = selected;
    UpdateShow();
}

void ToggleBtn2::SetSelected(bool selected, bool modify) {
    _select = selected;
    // `modify` is passed on unchanged; clicks pass true, so false marks a change made by code.
    if (_callback) _callback(_select, modify);
    UpdateShow();
}

void ToggleBtn2::OnClick() {
    if (_checkCallback && !_checkCallback(!_select)) return;
    _select = !_select;
    if (_callback) _callback(_select, true);
    UpdateShow();
}

void ToggleBtn2::OnDestroy() {
    _callback = nullptr;
    _checkCallback = nullptr;
    BaseMonoBehaviour::OnDestroy();
}

}  // namespace tessavel
