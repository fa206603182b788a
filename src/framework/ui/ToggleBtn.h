#pragma once
// Two-state buttons that show their state with a sprite; every click plays the click sound.
//
//   ToggleBtn   state sprite, a veto asked before a click changes the state, user data handed back
//   ToggleBtn1  state sprite and two front images, each shown in one state only
//   ToggleBtn2  as ToggleBtn1 with a veto; the callback says whether a click (true) made the change
#include <any>
#include <functional>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "framework/ui/BaseMonoBehaviour.h"

namespace tessavel {

class ToggleBtn : public BaseMonoBehaviour {
public:
    using Callback = std::function<void(bool state, const std::any& data)>;
    using CheckCallback = std::function<bool(bool state)>;

    // Stores the three; the shown state is not refreshed.
    void SetCallback(Callback callback, CheckCallback checkCallback, std::any tempData);
    void SetSelected(bool selected, bool withCallback);
    bool IsSelected() const { return mSelect; }
    void SetInteractable(bool enable);
    engine::Sprite* GetShowSprite() const { return GetStateSprite(mSelect); }
    engine::Sprite* GetStateSprite(bool select) const {
        return select ? mSpriteSelected.get() : mSpriteUnSelected.get();
    }
    void UpdateShow();

    // Set-up.
    void SetSprites(engine::Sprite* selected, engine::Sprite* unselected) {
        mSpriteSelected = selected;
        mSpriteUnSelected = unselected;
    }
    void SetImage(engine::Image* image) { mImage = image; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnClick();

    engine::Ref<engine::Image> mImage;
    engine::Ref<engine::Button> _btn;
    engine::Ref<engine::Sprite> mSpriteSelected;
    engine::Ref<engine::Sprite> mSpriteUnSelected;
    bool mSelect = false;
    Callback _callback;
    CheckCallback _checkCallback;
    std::any _tempData;
};

// The common part of ToggleBtn1 and ToggleBtn2.
class SwitchToggleBase : public BaseMonoBehaviour {
public:
    bool IsSelected() const { return _select; }
    void SetInteractable(bool enable);
    void UpdateShow();

    void SetSprites(engine::Sprite* selected, engine::Sprite* unselected) {
        _spriteSelected = selected;
        _spriteUnSelected = unselected;
    }
    void SetImages(engine::Image* image, engine::Image* frontSelected, engine::Image* frontUnSelected) {
        _image = image;
        _imageFrontSelected = frontSelected;
        _imageFrontUnSelected = frontUnSelected;
    }

protected:
    void Awake() override;
    void Start() override;
    virtual void OnClick() = 0;

    engine::Ref<engine::Image> _image;
    engine::Ref<engine::Button> _btn;
    engine::Ref<engine::Sprite> _spriteSelected;
    engine::Ref<engine::Sprite> _spriteUnSelected;
    engine::Ref<engine::Image> _imageFrontSelected;
    engine::Ref<engine::Image> _imageFrontUnSelected;
    bool _select = false;
};

class ToggleBtn1 : public SwitchToggleBase {
public:
    using Callback = std::function<void(bool state)>;
    void SetCallback(Callback callback, bool selected);
    void SetSelected(bool selected);

protected:
    void OnClick() override;
    void OnDestroy() override;

private:
    Callback _callback;
};

class ToggleBtn2 : public SwitchToggleBase {
public:
    using Callback = std::function<void(bool state, bool modified)>;
    using CheckCallback = std::function<bool(bool state)>;
    void SetCallback(Callback callback, CheckCallback checkCallback, bool selected);
    void SetSelected(bool selected, bool modify);

protected:
    void OnClick() override;
    void OnDestroy() override;

private:
    Callback _callback;
    CheckCallback _checkCallback;
};

}  // namespace tessavel
