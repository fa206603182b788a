/*
 * Turns a JSON description into animations and looks them up by name. FromJson checks each
 * animation completely before adding it, and the first error gives up the whole asset with a
 * reason. Lookups scan the list in order, and AnimationDuration builds on FindAnimation.
 */
#include "engine/anim/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {

const SkeletonAnimation* SkeletonData::FindAnimation(std::string_view animationName) const {
    for (const auto& a : animations)
        if (a.name == animationName) return &a;
    // A found pointer points into the vector, so adding or removing animations can invalidate it.
    return nullptr;
}

float SkeletonData::AnimationDuration(std::string_view animationName) const {
    const SkeletonAnimation* a = FindAnimation(animationName);
    return a ? a->duration : 0.0f;
}

std::shared_ptr<SkeletonData> SkeletonData::FromJson(std::string_view text, const ImageLoader& images,
                                                     std::string* error) {
    using nlohmann::json;
    auto fail = [&](std::string why) -> std::shared_ptr<SkeletonData> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    // With exceptions turned off, malformed text comes back as a discarded value, tested next.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return fail("not a JSON object");
    auto data = std::make_shared<SkeletonData>();
    if (doc.contains("name") && doc["name"].is_string()) data->name = doc["name"].get<std::string>();
    // The conditional makes a temporary copy that the const reference keeps alive. A missing list
    // becomes a null value and fails the array check.
    const json& list = doc.contains("animations") ? doc["animations"] : json();
    if (!list.is_array()) return fail("\"animations\" must be a list");
    for (const auto& a : list) {
        if (!a.is_object() || !a.contains("name") || !a["name"].is_string())
            return fail("an animation needs a \"name\"");
        SkeletonAnimation anim;
        anim.name = a["name"].get<std::string>();
        // Looks only at animations already added, so the second of two equal names is the one
        // reported.
        if (data->FindAnimation(anim.name)) return fail("animation \"" + anim.name + "\" is defined twice");
        if (!a.contains("duration") || !a["duration"].is_number())
            return fail("animation \"" + anim.name + "\" needs a duration");
        anim.duration = a["duration"].get<float>();
        // Zero is allowed: such an animation completes on its first step.
        if (!std::isfinite(anim.duration) || anim.duration < 0.0f)
            return fail("animation \"" + anim.name + "\" has a bad duration");
        // A flag of the wrong type is ignored and leaves false, whereas events of the wrong type
        // fail the load.
        if (a.contains("loop") && a["loop"].is_boolean()) anim.loop = a["loop"].get<bool>();
        if (a.contains("image") && a["image"].is_string()) {
            anim.imageKey = a["image"].get<std::string>();
            // The key is kept even without a loader; image then stays null and SkeletonGraphic
            // passes over it.
            if (images) anim.image = images(anim.imageKey);
        }
        if (a.contains("events")) {
            if (!a["events"].is_array()) return fail("\"events\" must be a list");
            for (const auto& e : a["events"]) {
                if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("time") ||
                    !e["time"].is_number())
                    return fail("an event needs a \"name\" and a \"time\"");
                const float time = e["time"].get<float>();
                // A time beyond the float range would read as infinite: the event could never fire.
                if (!std::isfinite(time))
                    return fail("animation \"" + anim.name + "\" has an event with a bad time");
                anim.events.push_back({e["name"].get<std::string>(), time});
            }
            // Events are fired in list order, and the stable sort keeps those with equal times as
            // the data listed them.
            std::stable_sort(anim.events.begin(), anim.events.end(),
                             [](auto& x, auto& y) { return x.time < y.time; });
        }
        data->animations.push_back(std::move(anim));
    }
    return data;
}

}  // namespace engine
