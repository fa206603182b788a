/*
 * Joins the dig event and the live-event schedule through small adapters, so that neither has to
 * call the other directly. One adapter answers the dig event's questions from the schedule, one
 * passes the schedule's orders to the dig manager, and one gives the developer panel the wand
 * counts. The adapters hold no data of their own: each call goes straight to the managers, so an
 * answer always reflects their present state. Registration hands out plain pointers, and
 * decomposing takes them back.
 */
#include "app/compose/DigComposition.h"

#include "app/debug/DebugServices.h"
#include "events/dig/DigLoopEvent.h"
#include "events/dig/WaBaoManager.h"
#include "events/loop_merge/LoopActivityManager.h"
#include "events/loop_merge/LoopActivityThemeAssets.h"
#include "events/loop_merge/LoopEventServices.h"
#include "events/loop_merge/NewMergeManager.h"
#include "monetization/iap/IapSeams.h"

namespace tessavel {

namespace {

LoopActivityManager& Schedule() {
    return LoopActivityManager::Instance();
}

// The dig event's view of the schedule. Ids and times come from the schedule, the end-icon flag
// from the merge event, and colours and sprites from the theme assets.
class ScheduleDigLoopEvent final : public IDigLoopEvent {
public:
    LoopActvityId GetLoopActvityId() const override { return Schedule().GetLoopActvityId(); }
    int GetThemeId() const override { return Schedule().GetThemeId(); }
    std::int64_t GetStartTime() const override { return Schedule().GetStartTime(); }
    std::int64_t GetEndTime() const override { return Schedule().GetEndTime(); }
    int PictureId() const override {
        // The schedule may have no row. The id is then 0, as in the two getters below, so callers
        // must be ready for 0.
        const LoopActivityData* row = Schedule().GetLoopActivityData();
        return row ? row->PictureId : 0;
    }
    int HeadId() const override {
        const LoopActivityData* row = Schedule().GetLoopActivityData();
        return row ? row->HeadId : 0;
    }
    int HeadFrameId() const override {
        const LoopActivityData* row = Schedule().GetLoopActivityData();
        return row ? row->HeadFrameId : 0;
    }
    void SetCurrentLoopActivityEnd() override { Schedule().SetCurrentLoopActivityEnd(); }
    // Read through the merge owner's seam, whereas the setter below writes to the merge manager
    // directly.
    bool MergeEndCanShowIcon() const override { return LoopEventServices::Instance().merge().EndCanShowIcon(); }
    void SetMergeEndCanShowIcon(bool show) override { NewMergeManager::Instance().SetEndCanShowIcon(show); }
    void FrameColours(int themeId, engine::Color& plate, engine::Color& piece) const override {
        LoopActivityThemeAssets::GetWabaoHeadFrameColors(themeId, plate, piece);
    }
    std::string WandSpriteKey() const override {
        const LoopActivityThemeAssets::AtlasSpriteRef ref = LoopActivityThemeAssets::WabaoMagicSpriteRef();
        // Atlas and name are joined with a slash: "Dig" and "wand" give "Dig/wand". An empty name
        // gives an empty key even if the atlas is set, so callers never get a key that ends in a
        // slash.
        return ref.Name.empty() ? std::string() : ref.Atlas + "/" + ref.Name;
    }
};

// What the schedule drives of the dig event: a new loop, the end pop-up's hold and the theme's art
// check.
class DigLoopOwner final : public ILoopEventOwner {
public:
    void ClearLoopData() override { WaBaoManager::Instance().ClearLoopData(); }
    bool EndCanShowIcon() override { return WaBaoManager::Instance().EndCanShowIcon(); }
    void CheckRemoveOldAndDownloadNewWithThemeId(int themeId) override {
        WaBaoManager::Instance().CheckRemoveOldAndDownloadNewWithThemeId(themeId);
    }
};

// The developer panel's wand count: the record's two counts.
class DigDebugWands final : public ICountedItem {
public:
    int Count() const override { return WaBaoManager::Instance().MagicWandCount(); }
    void SetCount(int value) override { WaBaoManager::Instance().SetMagicWandCount(value); }
    void SetShowCount(int value) override { WaBaoManager::Instance().SetMagicWandShowCount(value); }
};

}  // namespace

void RegisterDigComposition(Composition& c) {
    c.Subsystem("dig schedule");
    // The three seams keep only the addresses, so the adapters made here must live until the
    // decompose step has cleared them.
    DigServices::Instance().SetLoopEvent(&c.Make<ScheduleDigLoopEvent>());
    LoopEventServices::Instance().SetDig(&c.Make<DigLoopOwner>());
    DebugServices::Instance().SetMagicWands(&c.Make<DigDebugWands>());
    // Captures nothing, since the seams are reached through their singletons. After it runs, the
    // event, the schedule and the panel no longer point at these adapters.
    c.OnDecompose([] {
        DigServices::Instance().SetLoopEvent(nullptr);
        LoopEventServices::Instance().SetDig(nullptr);
        DebugServices::Instance().SetMagicWands(nullptr);
    });
}

}  // namespace tessavel
