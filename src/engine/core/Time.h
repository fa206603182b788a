#pragma once
// Frame time. Every value comes from the application's clock, which tests replace with a manual one.
#include <cstdint>
#include <memory>

namespace engine {

class IClock {
public:
    virtual ~IClock() = default;
    // Seconds on a monotonic scale; only differences matter.
    virtual double Now() const = 0;
    // Waits until Now() reaches `t` (returns at once when it already has).
    virtual void SleepUntil(double t) = 0;
};

class SystemClock final : public IClock {
public:
    double Now() const override;
    void SleepUntil(double t) override;
};

// Time moves only when told; a wait on it moves it to the end of the wait at once.
class ManualClock final : public IClock {
public:
    double Now() const override { return now_; }
    void SleepUntil(double t) override {
        if (t > now_) now_ = t;
    }
    void Set(double t) { now_ = t; }
    void Advance(double dt) { now_ += dt; }

private:
    double now_ = 0.0;
};

class Time {
public:
    static float deltaTime() { return static_cast<float>(s_.deltaTime); }
    static double deltaTimeAsDouble() { return s_.deltaTime; }
    static float unscaledDeltaTime() { return static_cast<float>(s_.unscaledDeltaTime); }
    static float time() { return static_cast<float>(s_.time); }
    static double timeAsDouble() { return s_.time; }
    static float unscaledTime() { return static_cast<float>(s_.unscaledTime); }
    static double unscaledTimeAsDouble() { return s_.unscaledTime; }
    // Real seconds since start-up, read from the clock at the moment of the call.
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    static int frameCount() { return static_cast<int>(s_.frameCount); }
    static float timeScale() { return s_.timeScale; }
    static void SetTimeScale(float scale) { s_.timeScale = scale < 0.0f ? 0.0f : scale; }
    // Longest frame step that game time takes; longer real frames are cut to it.
    static float maximumDeltaTime() { return s_.maximumDeltaTime; }
    static void SetMaximumDeltaTime(float v) { s_.maximumDeltaTime = v; }

private:
    friend class Application;
    struct State {
        double deltaTime = 0.0;
        double unscaledDeltaTime = 0.0;
        double time = 0.0;
        double unscaledTime = 0.0;
        double startClock = 0.0;
        double lastClock = 0.0;
        int64_t frameCount = 0;
        float timeScale = 1.0f;
        float maximumDeltaTime = 1.0f / 3.0f;
        bool started = false;
    };
    static State s_;
};

}  // namespace engine
