#pragma once
// A tab of the discover screen: its text, its type and the callbacks a tap calls (the chosen type,
// and the tab's world position for the marker under the tabs). The chosen tab cannot be tapped
// again and shows its text in the accent colour.
#include <functional>

#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/ui/Button.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/BaseMonoBehaviour.h"

namespace tessavel {

class DiscoverTabBtn : public BaseMonoBehaviour {
public:
    static constexpr engine::Color kSelectedColor{0.0f, 0xaa / 255.0f, 0x80 / 255.0f, 1};
    static constexpr engine::Color kNormalColor{0x33 / 255.0f, 0x33 / 255.0f, 0x33 / 255.0f, 1};

    void Assign(engine::Button* tabBtn, LocalizationText* nameLocalization);

    // A negative key keeps the text's current key; either way the key is applied to the text.
    void SetTabData(int tabType, int localizationKey, int defaultType, std::function<void(int)> callback,
                    std::function<void(engine::Vector3)> checkPosition, bool showTop);
    // `selectedType` is the tab now chosen.
    void UpdateTabState(int selectedType);
    float GetWidth() const;
    int GetBtnType() const { return _tabType; }
    bool showTop() const { return _showTop; }

    void OnTabClick();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Button> _tabBtn;
    engine::Ref<LocalizationText> _mameLocalization;
    int _tabType = 0;
    int _localizationKey = -1;
    std::function<void(int)> _selectCallback;
    std::function<void(engine::Vector3)> _checkPositionCallback;
    bool _showTop = false;
};

}  // namespace tessavel
