#pragma once
// The page dots of a paged list: one dot per page, the current page's fully opaque, the others at
// half. Dots are made from the row's template dot as needed and only hidden when pages go away.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ui/widgets/ListWidgets.h"

namespace tessavel {

class PageDot : public engine::Behaviour {
public:
    static constexpr float kCurrentAlpha = 1.0f;
    static constexpr float kOtherAlpha = 0.5f;

    engine::Ref<engine::CanvasGroup> canvasGroup;
    int index = 0;

    void VisitFields(engine::FieldVisitor& v) override;
};

class PageDotManager : public engine::Behaviour {
public:
    // The template dot, a child of the row.
    engine::Ref<PageDot> dotTemplate;

    // One dot per entry of `source` (only its length matters); the dot at curNearestItemIndex is
    // opaque. `onDotClick` is accepted for the callers' sake: the dots do not react to touches.
    void RefreshAllDots(const std::vector<std::string>& source, int curNearestItemIndex,
                        const std::function<void(int)>& onDotClick);
    const DynamicItemList<PageDot, std::string>* dotList() const { return dotList_.get(); }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    void MakeList();
    std::unique_ptr<DynamicItemList<PageDot, std::string>> dotList_;
};

// Registers PageDot and PageDotManager for templates and clones.
void RegisterPageDotComponents();

}  // namespace tessavel
