#pragma once
// A fresh world and an empty tween engine per test, with the log captured.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

class TweenTest : public ::testing::Test {
protected:
    TweenTest() {
        engine::detail::TweenManager::Instance().ResetForTests();
        // Tests step long frames; game time would cut them to a third of a second.
        previousMaxDelta_ = engine::Time::maximumDeltaTime();
        engine::Time::SetMaximumDeltaTime(10.0f);
        previousSink_ = engine::Debug::SetSink([this](engine::LogType type, std::string_view msg) {
            if (type != engine::LogType::Log) warnings.emplace_back(msg);
        });
    }
    ~TweenTest() override {
        engine::Debug::SetSink(previousSink_);
        engine::detail::TweenManager::Instance().ResetForTests();
        engine::Time::SetTimeScale(1.0f);
        engine::Time::SetMaximumDeltaTime(previousMaxDelta_);
    }

    engine::Transform* MakeNode(const char* name = "node") {
        return engine::GameObject::Create(name)->transform();
    }

    engine::testing::FrameStepper frames;
    std::vector<std::string> warnings;

private:
    engine::Debug::Sink previousSink_;
    float previousMaxDelta_ = 0.0f;
};
