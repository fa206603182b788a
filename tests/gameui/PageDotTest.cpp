// The page dots: one per page, only hidden when pages go away, the current one opaque.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/UiComponents.h"
#include "framework/widgets/WidgetTestSupport.h"
#include "gameui/PageDot.h"

namespace tessavel::testing {
namespace {

// Drives the dot manager on a hand-built row with one template dot. RefreshAllDots takes one
// string per page and the current page's index; it makes dots from the template when more are
// needed and switches the surplus off when there are fewer. SetUp must wire the template and its
// canvas group first, since the dots are copied from them.
class PageDotTest : public widgettest::WidgetTest {
protected:
    void SetUp() override {
        MakeRoot(1080, 1920, {0, 0, 1080, 1920});
        engine::RegisterUiComponents();
        engine::RectTransform* row = MakeRect("Dots", root, {400, 40});
        engine::RectTransform* dot = MakeRect("Dot", row, {20, 20});
        auto* pageDot = dot->gameObject()->AddComponent<PageDot>();
        pageDot->canvasGroup = dot->gameObject()->AddComponent<engine::CanvasGroup>();
        manager = row->gameObject()->AddComponent<PageDotManager>();
        manager->dotTemplate = pageDot;
    }
    // Includes the hidden dots, so its size is the number ever made and not the number of pages.
    std::vector<PageDot*> Dots() const {
        std::vector<PageDot*> dots;
        for (const auto& ref : manager->dotList()->itemList()) dots.push_back(ref.get());
        return dots;
    }

    PageDotManager* manager = nullptr;
};

TEST_F(PageDotTest, FewerPagesHideTheDotsBeyondThemWithoutDestroyingThem) {
    const std::vector<std::string> five(5), three(3);
    manager->RefreshAllDots(five, 2, {});
    ASSERT_EQ(Dots().size(), 5u);
    EXPECT_FALSE(manager->dotTemplate->gameObject()->activeSelf()) << "the template itself is never a page";
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Dots()[i]->gameObject()->activeSelf());
        EXPECT_EQ(Dots()[i]->index, i);
        EXPECT_FLOAT_EQ(Dots()[i]->canvasGroup->alpha(), i == 2 ? 1.0f : 0.5f);
        EXPECT_NE(Dots()[i]->canvasGroup.get(), manager->dotTemplate->canvasGroup.get())
            << "each dot its own group";
    }
    // Kept as addresses: equal lists after the second refresh mean the very same dots in the same
    // order.
    const std::vector<PageDot*> made = Dots();
    manager->RefreshAllDots(three, 0, {});
    ASSERT_EQ(Dots(), made) << "the same dots, none destroyed or made";
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(Dots()[i]);
        // With three pages, dots 0 to 2 stay on and dots 3 and 4 are switched off.
        EXPECT_EQ(Dots()[i]->gameObject()->activeSelf(), i < 3);
    }
    EXPECT_FLOAT_EQ(Dots()[0]->canvasGroup->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(Dots()[2]->canvasGroup->alpha(), 0.5f);
}

TEST_F(PageDotTest, NoCurrentPageLeavesEveryDotAtHalf) {
    const std::vector<std::string> four(4);
    // Makes dot 1 opaque first, so the refresh with -1 has to bring it back to half.
    manager->RefreshAllDots(four, 1, {});
    manager->RefreshAllDots(four, -1, {});
    ASSERT_EQ(Dots().size(), 4u);
    for (PageDot* dot : Dots()) EXPECT_FLOAT_EQ(dot->canvasGroup->alpha(), 0.5f);
}

}  // namespace
}  // namespace tessavel::testing
