#pragma once
// One tab of the My Puzzles panel: its button, label and red point. The selected tab's button takes
// no taps and shows its label larger in orange; the others smaller in grey. With animation the size
// is tweened over 0.2 s and the colour follows after it.
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/BaseMonoBehaviour.h"

namespace tessavel {

class MyPuzzleTabBtn : public BaseMonoBehaviour {
public:
    static constexpr int kSelectedFontSize = 60, kFontSize = 42;
    static constexpr float kAnimSeconds = 0.2f;

    engine::Ref<engine::Button> _tabBtn;
    engine::Ref<LocalizationText> _text;
    engine::Ref<engine::GameObject> _redPoint;

    void SetTabData(int tabType, int defaultType, std::function<void(int)> callback,
                    std::function<void(MyPuzzleTabBtn*)> checkPosition);
    void UpdateTabState(int tabType, bool withAnim);
    float GetWidth() const;
    engine::Vector3 GetLocalPosition() const;
    void SetRedPointVisible(bool visible);
    int tabType() const { return _tabType; }

    static engine::Color SelectedColour();
    static engine::Color Colour();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Click();

    int _tabType = 0;
    std::function<void(int)> _selectCallback;
    std::function<void(MyPuzzleTabBtn*)> _checkPositionCallback;
    // The owner tag of the pending delayed colour change.
    int _setColorCoroutine = 0;
};

}  // namespace tessavel
