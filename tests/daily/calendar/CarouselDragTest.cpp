// The carousel under a real drag: the pointer pressed, moved over stepped frames and released, and
// where the view comes to rest. The release velocity is the drag's own (the view never coasts), so
// a quick short flick moves one card, a slow drag returns to the nearest card, and a fling never
// goes more than one card beyond the nearest.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "daily/calendar/CalendarContent.h"
#include "daily/calendar/CalendarRules.h"
#include "daily/calendar/DailyCarousel.h"
#include "daily/calendar/DailyDayItem.h"
#include "engine/assets/Template.h"
#include "engine/ui/EventData.h"
#include "gameui/shell/AppUiTemplates.h"
#include "level/finish/DifficultyFixture.h"

namespace tessavel::testing {
namespace {

class CarouselDragTest : public DifficultyFixture {
protected:
    static constexpr int kDays = 31;

    void SetUp() override {
        DifficultyFixture::SetUp();
        RegisterAppUiTemplates(engine::AssetStore::Instance());
        RegisterDailyCalendarTemplates(engine::AssetStore::Instance());
        StartData();
        LevelInfoDailyGroupData march{2026, 3, {}};
        for (int day = 1; day <= kDays; ++day) {
            LevelInfoDailyData level;
            level.ID = 320260300 + day;
            level.LevelType = 2;
            level.Year = 2026;
            level.Month = 3;
            level.Day = day;
            march.levelList.push_back(level);
        }
        gdm().dailyDataMgr()->SetMonths({march});
        NetClock::Instance().SetSource([] { return DateTime(2026, 3, 20, 10); });

        auto* viewport = engine::GameObject::CreateWith<engine::RectTransform>("List", canvas);
        view_ = static_cast<engine::RectTransform*>(viewport->transform());
        view_->SetAnchorMin({0, 0});
        view_->SetAnchorMax({1, 1});
        view_->SetOffsetMin({0, 0});
        view_->SetOffsetMax({0, 0});
        auto* content = engine::GameObject::CreateWith<engine::RectTransform>("Content", view_);
        content_ = static_cast<engine::RectTransform*>(content->transform());
        content_->SetPivot({0, 0.5f});
        content_->SetSizeDelta({0, 1400});
        list_ = viewport->AddComponent<DailyCarousel>();
        list_->SetViewport(view_);
        list_->SetContent(content_);
        list_->Init(
            [this](int position) -> DailyDayItem* {
                auto tpl = engine::AssetStore::Instance().Load<engine::Template>(DailyDayItem::kTemplate);
                engine::GameObject* go = tpl ? tpl->Instantiate(content_, false) : nullptr;
                (void)position;
                return go ? go->GetComponent<DailyDayItem>() : nullptr;
            },
            [](DailyDayItem* card, int position) {
                card->SetData(nullptr, position, *GameDataManager::Instance().GetTargetLevelInfo(2026, 3, position + 1),
                              true);
            });
        list_->SetItemCount(kDays, true);
        frames_.Step(1.0f / 60.0f);
    }

    // Screen pixels per content unit (the canvas's scale).
    float PixelsPerUnit() const { return canvas->lossyScale().x; }

    // A drag of `units` content units (positive: the content follows the finger to the right) over
    // `frames` frames of 1/60 s, released without a pause.
    void Drag(float units, int frames) {
        const engine::Vector3 centre = view_->position();
        engine::PointerEventData e;
        e.button = engine::InputButton::Left;
        e.position = e.pressPosition = {centre.x, centre.y};
        list_->OnInitializePotentialDrag(e);
        list_->OnBeginDrag(e);
        const float step = units * PixelsPerUnit() / static_cast<float>(frames);
        for (int i = 1; i <= frames; ++i) {
            e.position = {centre.x + step * static_cast<float>(i), centre.y};
            list_->OnDrag(e);
            frames_.Step(1.0f / 60.0f);
        }
        list_->OnEndDrag(e);
    }

    // The position centred once the snap has run.
    int RestingPosition() {
        for (int i = 0; i < 60; ++i) frames_.Step(1.0f / 60.0f);
        const float centre = list_->CentreInContent();
        EXPECT_NEAR(std::fmod(centre + 0.5f * calendar::kCardSpacing, calendar::kCardSpacing),
                    0.5f * calendar::kCardSpacing, 0.5f)
            << "the view rests on a card";
        return static_cast<int>(std::lround(centre / calendar::kCardSpacing));
    }

    engine::RectTransform* view_ = nullptr;
    engine::RectTransform* content_ = nullptr;
    DailyCarousel* list_ = nullptr;
};

TEST_F(CarouselDragTest, AFlingMovesOneCardAndASlowDragReturns) {
    struct Case {
        const char* name;
        float units;
        int frames;
        int moved;  // cards from the start, + towards later days
    };
    const Case cases[] = {
        {"a quick flick left, a sixth of a card", -160, 6, +1},
        {"a quick flick right, a sixth of a card", 160, 6, -1},
        {"a slow drag left of a sixth of a card returns", -160, 360, 0},
        // Past half a card the nearest card is the next one: a fling goes at most one card beyond it.
        {"a fast fling left of 0.73 cards rests on the nearest, its corner still right", -700, 8, +1},
        {"a fast fling left of 1.04 cards goes one past the nearest", -1000, 8, +2},
        {"a fast fling right of 0.73 cards rests on the nearest", 700, 8, -1},
        {"a slow drag left past half a card settles on the next card", -600, 900, +1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list_->MoveToItem(15);
        frames_.Step(1.0f / 60.0f);
        ASSERT_EQ(list_->Nearest(), 15);
        Drag(c.units, c.frames);
        EXPECT_EQ(RestingPosition(), 15 + c.moved);
    }
}

TEST_F(CarouselDragTest, TheReleaseVelocityIsMeasuredWithoutCoasting) {
    list_->MoveToItem(10);
    frames_.Step(1.0f / 60.0f);
    EXPECT_FALSE(list_->inertia()) << "the view snaps, it never coasts";
    const engine::Vector3 centre = view_->position();
    engine::PointerEventData e;
    e.position = e.pressPosition = {centre.x, centre.y};
    list_->OnBeginDrag(e);
    for (int i = 1; i <= 8; ++i) {
        e.position = {centre.x - 30.0f * PixelsPerUnit() * static_cast<float>(i), centre.y};
        list_->OnDrag(e);
        frames_.Step(1.0f / 60.0f);
    }
    // 30 units a frame to the left: close to -1800 units a second once smoothed over the frames.
    EXPECT_LT(list_->dragVelocity(), -1000.0f);
    EXPECT_GT(list_->dragVelocity(), -1900.0f);
    list_->OnEndDrag(e);
    EXPECT_EQ(list_->velocity().x, 0.0f) << "no inertia is left to carry the view";
    EXPECT_EQ(RestingPosition(), 11);
}

}  // namespace
}  // namespace tessavel::testing
