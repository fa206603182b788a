/*
 * Plays entries on tracks, each track holding one current entry and a queue of followers. Update
 * passes the frame's time to Advance for one track after another; Advance starts the entry, moves
 * its time, fires the crossed events, reports completion and then hands over to the queue, calling
 * itself with the time left over. Callbacks run in the middle of this and may call back into the
 * state, so the code changes its own data before firing and checks StillCurrent afterwards.
 */
#include "engine/anim/SkeletonAnimationState.h"

#include <cmath>

#include "engine/core/Debug.h"

namespace engine {

std::shared_ptr<TrackEntry> SkeletonAnimationState::MakeEntry(int track, std::string_view animationName,
                                                              bool loop) {
    auto e = std::make_shared<TrackEntry>();
    e->name_ = std::string(animationName);
    e->track_ = track;
    e->loop_ = loop;
    // A raw pointer into data_, which this state keeps alive; an entry held longer than the data
    // must not be asked for its animation. An unknown name leaves the duration at 0, which Advance
    // completes on the first step.
    e->animation_ = data_ ? data_->FindAnimation(animationName) : nullptr;
    if (e->animation_) {
        e->duration_ = e->animation_->duration;
    } else {
        Debug::LogWarning("Skeleton " + (data_ ? data_->name : std::string("(no data)")) +
                          ": no animation \"" + std::string(animationName) + "\"");
    }
    return e;
}

SkeletonAnimationState::Track& SkeletonAnimationState::TrackAt(int track) {
    if (track < 0) track = 0;
    // Growing may move the tracks, so a returned reference holds only until the next growth.
    if (static_cast<size_t>(track) >= tracks_.size()) tracks_.resize(static_cast<size_t>(track) + 1);
    return tracks_[static_cast<size_t>(track)];
}

std::shared_ptr<TrackEntry> SkeletonAnimationState::SetAnimation(int track, std::string_view animationName,
                                                                 bool loop) {
    if (track < 0) track = 0;
    auto e = MakeEntry(track, animationName, loop);
    std::shared_ptr<TrackEntry> old = TrackAt(track).current;
    TrackAt(track).queue.clear();
    // The new entry is in place before End fires, so an End callback that sets another animation
    // replaces this one instead of being overwritten by it.
    TrackAt(track).current = e;
    if (old) EndEntry(old);
    return e;
}

std::shared_ptr<TrackEntry> SkeletonAnimationState::AddAnimation(int track, std::string_view animationName,
                                                                 bool loop, float delay) {
    if (track < 0) track = 0;
    auto e = MakeEntry(track, animationName, loop);
    Track& t = TrackAt(track);
    const TrackEntry* prev = !t.queue.empty() ? t.queue.back().get() : t.current.get();
    e->delay_ = delay;
    // With nothing before it, startAt_ is a countdown rather than a time on the previous entry's
    // track.
    if (!prev) {
        e->startAt_ = delay > 0.0f ? delay : 0.0f;
        t.queue.push_back(e);
        return e;
    }
    if (delay > 0.0f) {
        e->startAt_ = delay;
    } else {
        // A looping entry of duration 2 at time 5 gives (floor(2.5) + 1) * 2 = 6; a delay of -0.5
        // then starts the new one at 5.5. An entry still queued has time 0, so its first run
        // counts.
        float end = prev->duration_;
        // A looping entry hands over at the end of the run it is in now.
        if (prev->loop_ && prev->duration_ > 0.0f)
            end = (std::floor(prev->time_ / prev->duration_) + 1.0f) * prev->duration_;
        e->startAt_ = end + delay;
        if (e->startAt_ < 0.0f) e->startAt_ = 0.0f;
    }
    t.queue.push_back(e);
    return e;
}

std::shared_ptr<TrackEntry> SkeletonAnimationState::GetCurrent(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<size_t>(track)].current;
}

void SkeletonAnimationState::ClearTrack(int track) {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return;
    auto old = tracks_[static_cast<size_t>(track)].current;
    // Emptied before End fires, so whatever the callback starts on this track stays.
    tracks_[static_cast<size_t>(track)] = Track{};
    if (old) EndEntry(old);
}

void SkeletonAnimationState::ClearTracks() {
    for (size_t i = 0; i < tracks_.size(); ++i) ClearTrack(static_cast<int>(i));
}

void SkeletonAnimationState::Fire(TrackEntry::Callback TrackEntry::*own,
                                  TrackEntry::Callback SkeletonAnimationState::*all,
                                  const std::shared_ptr<TrackEntry>& e) {
    // Copies: a callback may replace itself or the entry.
    auto a = (*e).*own;
    auto b = this->*all;
    // One try block covers both calls: if the entry's callback throws, the state's is skipped, and
    // the exception is logged instead of leaving Update.
    try {
        if (a) a(*e);
        if (b) b(*e);
    } catch (...) {
        Debug::LogException(std::current_exception(), "skeleton animation callback");
    }
}

void SkeletonAnimationState::EndEntry(const std::shared_ptr<TrackEntry>& e) {
    if (e->ended_) return;
    // Set before firing, so an End callback that leads back here does not fire End twice.
    e->ended_ = true;
    Fire(&TrackEntry::End, &SkeletonAnimationState::End, e);
}

bool SkeletonAnimationState::StillCurrent(size_t track, const std::shared_ptr<TrackEntry>& e) const {
    return track < tracks_.size() && tracks_[track].current == e && !e->ended_;
}

void SkeletonAnimationState::FireEvents(const std::shared_ptr<TrackEntry>& e, float from, float to) {
    if (!e->animation_ || e->animation_->events.empty() || to == from) return;
    // Played backwards, the times crossed are [to, from).
    const bool back = to < from;
    const float lo = back ? to : from, hi = back ? from : to;
    const float d = e->duration_;
    for (const auto& ev : e->animation_->events) {
        bool crossed;
        if (e->loop_ && d > 0.0f) {
            // Crossed when some run's copy of the event time lies in (lo, hi]; at most once an update.
            float k = std::floor((hi - ev.time) / d);
            float at = ev.time + k * d;
            // Backwards hi itself is excluded, so a copy exactly there gives way to the one a run
            // earlier.
            if (back && at >= hi) at -= d;
            crossed = back ? at >= lo : at > lo && at <= hi;
        } else {
            crossed = back ? ev.time >= lo && ev.time < hi : ev.time > lo && ev.time <= hi;
        }
        if (!crossed) continue;
        auto own = e->Event;
        auto all = Event;
        try {
            if (own) own(*e, ev);
            if (all) all(*e, ev);
        } catch (...) {
            Debug::LogException(std::current_exception(), "skeleton event callback");
        }
    }
}

void SkeletonAnimationState::Update(float dt) {
    // Goes by index and reads the size again each time, because a callback may add tracks.
    for (size_t i = 0; i < tracks_.size(); ++i) Advance(i, dt, 0);
}

void SkeletonAnimationState::Advance(size_t ti, float dt, int depth) {
    // The depth limit ends long chains of zero-length entries; those remaining go on in the next
    // update.
    if (ti >= tracks_.size() || depth > 16) return;
    if (!tracks_[ti].current) {
        auto& q = tracks_[ti].queue;
        if (q.empty()) return;
        // An empty track counts the first queued entry's delay down.
        std::shared_ptr<TrackEntry> next = q.front();
        next->startAt_ -= dt * timeScale_;
        if (next->startAt_ > 0.0f) return;
        float left = -next->startAt_;
        q.erase(q.begin());
        tracks_[ti].current = next;
        Advance(ti, left, depth + 1);
        return;
    }
    // This copy keeps the entry alive when a callback replaces it.
    std::shared_ptr<TrackEntry> e = tracks_[ti].current;
    if (!e->started_) {
        e->started_ = true;
        Fire(&TrackEntry::Start, &SkeletonAnimationState::Start, e);
        if (!StillCurrent(ti, e)) return;
    }
    const float step = dt * e->timeScale_ * timeScale_;
    // Read after Start has fired, so a track time set by that callback counts in this step.
    const float from = e->time_;
    const float d = e->duration_;
    e->time_ += step;
    // Backwards a run ends at 0: one that does not loop stops there, a looping one wraps.
    if (e->time_ < 0.0f) e->time_ = e->loop_ && d > 0.0f ? e->time_ - std::floor(e->time_ / d) * d : 0.0f;
    // Stays unwrapped so that the crossing remains visible: with d = 2, a looping step of -1 from
    // 0.5 leaves time_ at 1.5 but to at -0.5.
    const float to = from + step;
    FireEvents(e, from, to < 0.0f && !(e->loop_ && d > 0.0f) ? 0.0f : to);
    if (!StillCurrent(ti, e)) return;

    int completions = 0;
    if (d <= 0.0f) {
        // A zero-length entry completes once, even when it loops.
        completions = e->completedOnce_ ? 0 : 1;
    } else if (step < 0.0f) {
        completions = e->loop_ ? (std::floor(to / d) < std::floor(from / d) ? 1 : 0) : (from > 0.0f && to <= 0.0f ? 1 : 0);
    } else if (e->loop_) {
        completions = static_cast<int>(std::floor(to / d) - std::floor(from / d));
        if (completions > 1) completions = 1;  // a long frame over many short loops reports once
    } else {
        // Only the step that reaches d counts. The time runs on past d, which lets a queued entry
        // start later than the end.
        completions = from < d && to >= d ? 1 : 0;
    }
    if (completions > 0) {
        e->completedOnce_ = true;
        Fire(&TrackEntry::Complete, &SkeletonAnimationState::Complete, e);
        if (!StillCurrent(ti, e)) return;
    }

    // Fetched only now, since callbacks may have moved the tracks.
    auto& q = tracks_[ti].queue;
    if (!q.empty() && e->time_ >= q.front()->startAt_) {
        std::shared_ptr<TrackEntry> next = q.front();
        // The overshoot is in track time, and Advance will scale it again, so the scales are
        // divided out: time 2.3, start 2 and scale 2 leave 0.15 seconds. A product of 0 divides by
        // 1 instead.
        float left = (e->time_ - next->startAt_) /
                     (e->timeScale_ * timeScale_ != 0.0f ? e->timeScale_ * timeScale_ : 1.0f);
        q.erase(q.begin());
        tracks_[ti].current = next;
        EndEntry(e);
        Advance(ti, left, depth + 1);
    }
}

}  // namespace engine
