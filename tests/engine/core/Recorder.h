#pragma once
// A behaviour that writes every life-cycle call to a shared log, and runs an action set for a call.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace coretest {

struct CallLog {
    std::vector<std::string> calls;
    // Actions keyed "<id>.<Call>", run right after the call is logged.
    std::map<std::string, std::function<void()>> actions;

    void On(const std::string& key, std::function<void()> fn) { actions[key] = std::move(fn); }
    void Add(const std::string& id, const char* call) {
        std::string key = id + "." + call;
        calls.push_back(key);
        if (auto it = actions.find(key); it != actions.end()) {
            auto fn = it->second;  // an action may replace itself
            fn();
        }
    }
    std::string Joined() const {
        std::string out;
        for (auto& c : calls) out += (out.empty() ? "" : " ") + c;
        return out;
    }
    // The log since the last Take, and clears it.
    std::string Take() {
        std::string out = Joined();
        calls.clear();
        return out;
    }
};

class Recorder : public engine::Behaviour {
public:
    Recorder(CallLog& log, std::string id, bool perFrame = true)
        : log_(log), id_(std::move(id)), perFrame_(perFrame) {}
    const std::string& id() const { return id_; }

protected:
    void Awake() override { log_.Add(id_, "Awake"); }
    void OnEnable() override { log_.Add(id_, "OnEnable"); }
    void Start() override { log_.Add(id_, "Start"); }
    void Update() override {
        if (perFrame_) log_.Add(id_, "Update");
    }
    void LateUpdate() override {
        if (perFrame_) log_.Add(id_, "LateUpdate");
    }
    void OnDisable() override { log_.Add(id_, "OnDisable"); }
    void OnDestroy() override { log_.Add(id_, "OnDestroy"); }
    void OnApplicationPause(bool paused) override { log_.Add(id_, paused ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationFocus(bool focused) override { log_.Add(id_, focused ? "Focus(true)" : "Focus(false)"); }
    void OnApplicationQuit() override { log_.Add(id_, "Quit"); }
    void OnTransformParentChanged() override { log_.Add(id_, "ParentChanged"); }

private:
    CallLog& log_;
    std::string id_;
    bool perFrame_;
};

}  // namespace coretest
