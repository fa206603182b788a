/*
 * Builds the complete widget demo, runs it for half a second without logged errors, then picks out
 * the carousel, label, link and grid by object name to check their state.
 */
#include "demos/WidgetDemo.h"

#include <gtest/gtest.h>

#include <string>

#include "WidgetTestSupport.h"
#include "engine/assets/Texture2D.h"
#include "framework/ui/widgets/Carousels.h"
#include "framework/ui/widgets/ListWidgets.h"
#include "framework/ui/widgets/TextWidgets.h"

namespace {

class WidgetDemoTest : public widgettest::WidgetTest {};

// Looks at direct children only and returns the first match, or nullptr if there is none.
engine::GameObject* Find(engine::GameObject* root, const std::string& name) {
    for (int i = 0; i < root->transform()->childCount(); ++i) {
        engine::GameObject* c = root->transform()->GetChild(i)->gameObject();
        if (c->name() == name) return c;
    }
    return nullptr;
}

TEST_F(WidgetDemoTest, TheDemoShowsEveryWidget) {
    canvasObject->SetActive(false);  // the demo brings its own canvas
    // The content root and the texture loader are registered before the demo is built, so that its
    // assets can be loaded.
    engine::AssetStore::Instance().AddRoot(std::string(TESSAVEL_BINARY_DIR) + "/content");
    engine::Texture2D::RegisterAssetLoader(engine::AssetStore::Instance());
    engine::GameObject* root = tessavel::BuildWidgetDemo();
    frames.StepSeconds(0.5f);
    // The message after << is evaluated only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();

    auto* carousel = Find(root, "Carousel")->GetComponent<tessavel::ScrollRect_AutoAdsorption_Inertia>();
    ASSERT_NE(carousel, nullptr);
    EXPECT_EQ(carousel->totalPage(), 5);
    carousel->SetPage(3, true);
    // SetPage counts from 1 and Index from 0: page 3 is index 2.
    EXPECT_EQ(carousel->Index(), 2);

    auto* label = Find(root, "Label")->GetComponent<tessavel::TextPro>();
    ASSERT_EQ(label->spriteInfos().size(), 2u);
    EXPECT_EQ(label->spriteInfos()[0].Sprite->name(), "Coin");
    EXPECT_EQ(label->spriteInfos()[1].Sprite->name(), "Star");
    // The sprites are kept apart from the text, in which no bracket may remain.
    EXPECT_EQ(label->text().find('['), std::string::npos);

    engine::GameObject* link = Find(root, "Link");
    ASSERT_EQ(link->transform()->childCount(), 1);  // one line, one underline
    EXPECT_GT(static_cast<engine::RectTransform*>(link->transform()->GetChild(0))->sizeDelta().x, 100.0f);

    auto* grid = Find(root, "Grid")->GetComponent<tessavel::InfiniteScrollView>();
    EXPECT_EQ(grid->DataCount, 100);
    EXPECT_EQ(grid->ColNum, 5);
    EXPECT_FALSE(grid->VisibleMap.empty());
}

}  // namespace
