#pragma once
// Named animations playing on numbered tracks, with queues, time scales and callbacks: the logic
// of a skeleton graphic, usable without one.
//
//   auto entry = state.SetAnimation(0, "01", false);
//   entry->Complete = [ref](TrackEntry&) { if (ref) ref->Next(); };
//   state.AddAnimation(0, "03", true, 0.0f);   // after "01" ends
//
// Callbacks on an entry and on the state: Start (the entry begins), Complete (each time it reaches
// its end: every loop of a looping entry, once for one that does not loop), End (the entry is
// replaced, cleared or followed by a queued one), Event (a timed event of the animation is
// crossed). An animation name the data does not have is logged and plays as an empty animation
// that completes in the next update, so whoever waits for it is not left hanging.
//
// Backwards: an entry with a negative time scale runs its track time down; set its track time to
// its end first to play the whole animation in reverse. It completes when the time reaches 0 (where
// it then stays, unless it loops), and its timed events fire as they are crossed backwards.
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonData.h"

namespace engine {

class TrackEntry {
public:
    using Callback = std::function<void(TrackEntry&)>;
    using EventCallback = std::function<void(TrackEntry&, const SkeletonEventData&)>;

    const std::string& animationName() const { return name_; }
    const SkeletonAnimation* animation() const { return animation_; }
    int trackIndex() const { return track_; }
    bool loop() const { return loop_; }
    float duration() const { return duration_; }  // of one run
    float trackTime() const { return time_; }     // seconds played, loops included
    // Where the entry stands; `trackEnd()` is the end of one run (the start of a reverse play).
    void SetTrackTime(float t) {
        if (std::isfinite(t)) time_ = t < 0.0f ? 0.0f : t;
    }
    float trackEnd() const { return duration_; }
    float delay() const { return delay_; }
    bool isComplete() const { return completedOnce_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float s) {
        if (std::isfinite(s)) timeScale_ = s;
    }

    Callback Start, Complete, End;
    EventCallback Event;

private:
    friend class SkeletonAnimationState;
    std::string name_;
    const SkeletonAnimation* animation_ = nullptr;
    int track_ = 0;
    bool loop_ = false;
    float duration_ = 0.0f;
    float time_ = 0.0f;
    float delay_ = 0.0f;
    float startAt_ = 0.0f;  // in the previous entry's track time
    float timeScale_ = 1.0f;
    bool started_ = false;
    bool ended_ = false;
    bool completedOnce_ = false;
};

class SkeletonAnimationState {
public:
    SkeletonAnimationState() = default;
    explicit SkeletonAnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

    const std::shared_ptr<const SkeletonData>& data() const { return data_; }

    // Replaces what plays on the track (the old entry ends without completing) and drops its queue.
    std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view animationName, bool loop);
    // Queues after the last entry of the track: delay > 0 starts it that many seconds after the
    // previous entry began; delay <= 0 when the previous one reaches its end (plus delay).
    // On an empty track it starts after `delay`.
    std::shared_ptr<TrackEntry> AddAnimation(int track, std::string_view animationName, bool loop,
                                             float delay);
    std::shared_ptr<TrackEntry> GetCurrent(int track) const;
    int trackCount() const { return static_cast<int>(tracks_.size()); }
    void ClearTrack(int track);
    void ClearTracks();
    void Update(float deltaTime);

    float timeScale() const { return timeScale_; }
    void SetTimeScale(float s) {
        if (std::isfinite(s)) timeScale_ = s;
    }
    TrackEntry::Callback Start, Complete, End;
    TrackEntry::EventCallback Event;

private:
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::vector<std::shared_ptr<TrackEntry>> queue;
    };
    std::shared_ptr<TrackEntry> MakeEntry(int track, std::string_view animationName, bool loop);
    Track& TrackAt(int track);
    void EndEntry(const std::shared_ptr<TrackEntry>& e);
    void Fire(TrackEntry::Callback TrackEntry::*own, TrackEntry::Callback SkeletonAnimationState::*all,
              const std::shared_ptr<TrackEntry>& e);
    void FireEvents(const std::shared_ptr<TrackEntry>& e, float from, float to);
    // False when a callback changed what the track plays.
    bool StillCurrent(size_t track, const std::shared_ptr<TrackEntry>& e) const;
    void Advance(size_t track, float dt, int depth);

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Track> tracks_;
    float timeScale_ = 1.0f;
};

}  // namespace engine
