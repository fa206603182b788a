/*
 * Drives a row of page dots: the manager hands the pages to a DynamicItemList built over the
 * template dot, and a per-item callback gives each dot its index and opacity. The list is made
 * once, in Awake when the template is already wired, otherwise on the first refresh.
 */
#include "gameui/PageDot.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace tessavel {

void PageDot::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("canvasGroup", canvasGroup);
    v.Field("index", index);
}

void PageDotManager::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("dotTemplate", dotTemplate);
}

void PageDotManager::Awake() {
    if (dotTemplate) MakeList();
}

// A row wired after its Awake (built in code) makes its list on the first refresh.
void PageDotManager::MakeList() {
    // Awake and every refresh come through here, so a later call must leave the existing list
    // alone.
    if (dotList_) return;
    RegisterPageDotComponents();
    // The template is itself a child of the row and would otherwise show as an extra dot.
    if (dotTemplate) dotTemplate->gameObject()->SetActive(false);
    dotList_ = std::make_unique<DynamicItemList<PageDot, std::string>>(dotTemplate.get(), transform());
}

void PageDotManager::RefreshAllDots(const std::vector<std::string>& source, int curNearestItemIndex,
                                    const std::function<void(int)>&) {
    MakeList();
    dotList_->SetData(source,
                      [curNearestItemIndex](PageDot* dot, int i, const std::string&) {
                          // With index 2 of four pages, dot 2 gets 1 and the others 0.5; an index
                          // outside the list leaves every dot at half.
                          dot->index = i;
                          if (dot->canvasGroup)
                              dot->canvasGroup->SetAlpha(i == curNearestItemIndex ? PageDot::kCurrentAlpha
                                                                                  : PageDot::kOtherAlpha);
                      },
                      {});
}

void RegisterPageDotComponents() {
    auto& registry = engine::ComponentRegistry::Instance();
    // The two classes are registered together, so finding one stands for both and repeated calls
    // do nothing.
    if (registry.Find("PageDot")) return;
    registry.Register<PageDot>("PageDot");
    registry.Register<PageDotManager>("PageDotManager");
}

}  // namespace tessavel
