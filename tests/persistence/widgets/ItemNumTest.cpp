/*
 * Checks how the item widget turns an id into an icon sprite name, and an id with a count into
 * either a "+n" text or a badge. The second test builds a small canvas tree by hand, assigns its
 * parts to the widget's fields and feeds the cases to one widget, so each case starts from the
 * state the last one left.
 */
#include "persistence/widgets/ItemNum.h"

#include <gtest/gtest.h>

#include "engine/core/FrameStepper.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/localization/LocalizationManager.h"

namespace tessavel {
namespace {

TEST(ItemNumTest, IconNames) {
    // Id 0 has its own name and the other ids end in their number, with the thousand dropped: 1002
    // ends in 2.
    const std::pair<int, const char*> cases[] = {
        {0, "Coin"}, {1, "GamePropIcon1"}, {12, "GamePropIcon12"}, {1002, "GamePropIcon2"}, {1004, "GamePropIcon4"}};
    for (const auto& [id, name] : cases) EXPECT_EQ(ItemNum::IconSpriteName(id), name) << id;
}

TEST(ItemNumTest, CountTextOrUnlimitedBadge) {
    engine::testing::FrameStepper stepper;
    auto* canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* root = engine::GameObject::CreateWith<engine::RectTransform>("Item", canvas->transform());
    auto* item = root->AddComponent<ItemNum>();
    auto* label = engine::GameObject::CreateWith<engine::RectTransform>("Num", root->transform());
    label->AddComponent<engine::Text>();
    item->itemNumText = label->AddComponent<LocalizationText>();
    auto* icon = engine::GameObject::CreateWith<engine::RectTransform>("Icon", root->transform());
    item->itemIcon = icon->AddComponent<engine::Image>();
    item->unLimitState = engine::GameObject::CreateWith<engine::RectTransform>("Unlimited", root->transform());

    struct Case {
        int id, num;
        const char* text;
        bool badge;
    };
    // The order matters. An unlimited id keeps the previous text, so 1004 with 9 still shows "+3"
    // from id 5, and id 5 also proves that the badge goes off again after 1002.
    const Case cases[] = {{0, 150, "+150", false}, {1002, 1, "+150", true}, {5, 3, "+3", false}, {1004, 9, "+3", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        item->SetData(c.id, c.num);
        EXPECT_EQ(item->itemId, c.id);
        EXPECT_EQ(item->itemNumValue, c.num);
        EXPECT_EQ(item->itemNumText->GetText(), c.text) << "an unlimited item leaves the count text alone";
        EXPECT_EQ(item->unLimitState->activeSelf(), c.badge);
    }
    // Both instances are shared by the whole process, so they are put back for the tests that
    // follow.
    LocalizationManager::Instance().ResetForTests();
    EventManager::Instance().Destroy();
}

}  // namespace
}  // namespace tessavel
