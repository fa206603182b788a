#pragma once
// The adventure banner of the discover screen: a tap opens the adventure panel; CheckItemWidth fits
// the title and subtitle to the banner's width against its design width.
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/BaseMonoBehaviour.h"

namespace tessavel {

class DiscoverBannerAdventure : public BaseMonoBehaviour {
public:
    static constexpr const char* kPanelName = "AdventureMainUIPanel";
    static constexpr float kDesignWidth = 1030.0f;
    static constexpr float kTitleFontSize = 40.0f, kSubTitleFontSize = 70.0f;

    void Assign(engine::Button* bgBtn, engine::RectTransform* title, engine::RectTransform* subTitle);
    void CheckItemWidth(float width);
    void OnBgClick();

protected:
    void Start() override;

private:
    engine::Ref<engine::Button> _bgBtn;
    engine::Ref<engine::RectTransform> _titleRectTransform;
    engine::Ref<engine::RectTransform> _subTitleRectTrasnfrom;
};

}  // namespace tessavel
