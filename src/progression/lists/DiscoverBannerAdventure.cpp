/*
 * Opens a panel when the banner is tapped and scales its two captions by one common factor. Assign
 * has to hand over the button before Start runs, because Start hooks the tap only if the button is
 * there.
 */
#include "progression/lists/DiscoverBannerAdventure.h"

#include "engine/text/Text.h"
#include "framework/ui/UIManager.h"

namespace tessavel {

namespace {

void ScaleTo(engine::RectTransform* rt, float f, float fontSize) {
    if (!rt) return;
    rt->SetAnchoredPosition(rt->anchoredPosition() * f);
    rt->SetSizeDelta(rt->sizeDelta() * f);
    if (auto* text = rt->gameObject()->GetComponentInChildren<engine::Text>(true))
        text->SetResizeTextMaxSize(int(f * fontSize));
}

}  // namespace

void DiscoverBannerAdventure::Assign(engine::Button* bgBtn, engine::RectTransform* title,
                                     engine::RectTransform* subTitle) {
    _bgBtn = bgBtn;
    _titleRectTransform = title;
    _subTitleRectTrasnfrom = subTitle;
}

void DiscoverBannerAdventure::Start() {
    if (engine::Button* b = _bgBtn.get()) AddButtonClick(b, [this] { OnBgClick(); });
}

// A panel that cannot be loaded is logged by the panel manager.
void DiscoverBannerAdventure::OnBgClick() {
    UIManager::Instance().ShowPanelAsync(kPanelName, {}, true);
}

void DiscoverBannerAdventure::CheckItemWidth(float width) {
    // At a width of 515 the factor is 0.5, so the captions' largest font sizes become 20 and 35; a
    // fractional size is cut to a whole number.
    const float f = width / kDesignWidth;
    ScaleTo(_titleRectTransform.get(), f, kTitleFontSize);
    ScaleTo(_subTitleRectTrasnfrom.get(), f, kSubTitleFontSize);
}

}  // namespace tessavel
