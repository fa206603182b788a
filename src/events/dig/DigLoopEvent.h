#pragma once
// What the dig event asks of the live-event schedule: which event runs, in which theme and window,
// the running row's gallery picture, avatar and frame, the end of the running event, whether the
// merge event's button still holds its end, the theme's frame colours and the wand's sprite. The
// composition installs the schedule's answer; until then no event runs. Main thread only.
#include <cstdint>
#include <string>

#include "base/data/LoopActvityId.h"
#include "engine/core/Color.h"
#include "framework/Seam.h"
#include "framework/Singleton.h"

namespace tessavel {

class IDigLoopEvent {
public:
    virtual ~IDigLoopEvent() = default;
    virtual LoopActvityId GetLoopActvityId() const = 0;
    virtual int GetThemeId() const = 0;
    // Local milliseconds; the end is exclusive.
    virtual std::int64_t GetStartTime() const = 0;
    virtual std::int64_t GetEndTime() const = 0;
    virtual int PictureId() const = 0;
    virtual int HeadId() const = 0;
    virtual int HeadFrameId() const = 0;
    virtual void SetCurrentLoopActivityEnd() = 0;
    // The merge event's button still shows after its end.
    virtual bool MergeEndCanShowIcon() const = 0;
    // The dig screen's end check lets the merge event's button show its end again.
    virtual void SetMergeEndCanShowIcon(bool show) = 0;
    virtual void FrameColours(int themeId, engine::Color& plate, engine::Color& piece) const = 0;
    virtual std::string WandSpriteKey() const = 0;
};

// No schedule: no event, theme 0, white frames, no wand sprite.
class NoDigLoopEvent final : public IDigLoopEvent {
public:
    LoopActvityId GetLoopActvityId() const override { return LoopActvityId::None; }
    int GetThemeId() const override { return 0; }
    std::int64_t GetStartTime() const override { return 0; }
    std::int64_t GetEndTime() const override { return 0; }
    int PictureId() const override { return 0; }
    int HeadId() const override { return 0; }
    int HeadFrameId() const override { return 0; }
    void SetCurrentLoopActivityEnd() override {}
    bool MergeEndCanShowIcon() const override { return false; }
    void SetMergeEndCanShowIcon(bool) override {}
    void FrameColours(int, engine::Color& plate, engine::Color& piece) const override {
        plate = engine::Color::white();
        piece = engine::Color::white();
    }
    std::string WandSpriteKey() const override { return {}; }
};

class DigServices : public Singleton<DigServices> {
public:
    // Not owned; null goes back to the neutral answer.
    void SetLoopEvent(IDigLoopEvent* loop) { loop_.Install(loop); }
    IDigLoopEvent& loopEvent() const { return loop_.get(); }
    void ResetForTests() { loop_.Reset(); }

private:
    friend class Singleton<DigServices>;
    DigServices() = default;

    Seam<IDigLoopEvent, NoDigLoopEvent> loop_{"DigServices.loopEvent"};
};

}  // namespace tessavel
