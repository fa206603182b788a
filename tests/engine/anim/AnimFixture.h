/*
 * Gives the animation tests a base class that raises the frame-time limit to ten seconds, so a
 * step of a whole second is not cut short, and collects every message other than a plain Log in
 * warnings. Both settings are static, so the destructor puts the earlier ones back.
 */
#pragma once
// A fresh world stepped with long frames allowed, the log captured.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

class AnimTest : public ::testing::Test {
protected:
    AnimTest() {
        previousMaxDelta_ = engine::Time::maximumDeltaTime();
        engine::Time::SetMaximumDeltaTime(10.0f);
        previousSink_ = engine::Debug::SetSink([this](engine::LogType type, std::string_view msg) {
            if (type != engine::LogType::Log) warnings.emplace_back(msg);
        });
    }
    ~AnimTest() override {
        // The sink captures this, so it must not stay installed once the fixture is gone.
        engine::Debug::SetSink(previousSink_);
        engine::Time::SetMaximumDeltaTime(previousMaxDelta_);
    }
    engine::GameObject* MakeUiObject(const char* name, engine::Transform* parent = nullptr) {
        return engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    }

    engine::testing::FrameStepper frames;
    std::vector<std::string> warnings;

private:
    engine::Debug::Sink previousSink_;
    float previousMaxDelta_ = 0.0f;
};
