// The kinds of value tween: plain values, rotations, text and shake/punch paths.
#include <algorithm>
#include <any>
#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Mathf.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenPlugins.h"

namespace engine::detail {

namespace {

// The product is taken in double, since a float cannot hold every large int, and rounds to nearest
// with halves away from zero: start 10, change -5 at 0.5 gives 7.
int Lerp(int start, int change, float f) {
    return start + static_cast<int>(std::lround(static_cast<double>(change) * f));
}
// The fraction is not clamped, so overshooting eases and incremental loops can pass the end: start
// 2, change 4 at 1.5 gives 8.
float Lerp(float start, float change, float f) {
    return start + change * f;
}
Vector2 Lerp(Vector2 start, Vector2 change, float f) {
    return start + change * f;
}
Vector3 Lerp(Vector3 start, Vector3 change, float f) {
    return start + change * f;
}
Color Lerp(Color start, Color change, float f) {
    return start + change * f;
}

// The Length overloads measure how far a value travels, which a speed-based tween divides by its
// speed. Converting to float first avoids overflow on the lowest int.
float Length(int change) {
    return std::fabs(static_cast<float>(change));
}
float Length(float change) {
    return std::fabs(change);
}
float Length(Vector2 change) {
    return change.magnitude();
}
float Length(Vector3 change) {
    return change.magnitude();
}
// Distance over all four channels, so a pure alpha fade has a length too.
float Length(Color change) {
    return std::sqrt(change.r * change.r + change.g * change.g + change.b * change.b + change.a * change.a);
}

// An int is whole already, so snapping changes nothing.
int Snap(int v) {
    return v;
}
// Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
float Snap(float v) {
    return std::round(v);
}
Vector2 Snap(Vector2 v) {
    return {std::round(v.x), std::round(v.y)};
}
Vector3 Snap(Vector3 v) {
    return {std::round(v.x), std::round(v.y), std::round(v.z)};
}
// Colours pass through unrounded, so snapping has no effect on a colour tween.
Color Snap(Color v) {
    return v;
}

// Keeps the axes that do not move at whatever value they hold now.
template <class T>
T Constrain(T moved, T /*current*/, int /*axes*/) {
    // Fallback for int and float, which have no separate axes.
    return moved;
}
// Bit 1 moves x and bit 2 moves y; zero means no restriction. With axes 2, moved (5, 7) over
// current (1, 2) gives (1, 7).
Vector2 Constrain(Vector2 moved, Vector2 current, int axes) {
    if (!axes) return moved;
    return {axes & 1 ? moved.x : current.x, axes & 2 ? moved.y : current.y};
}
// As for Vector2, with bit 4 for z.
Vector3 Constrain(Vector3 moved, Vector3 current, int axes) {
    if (!axes) return moved;
    return {axes & 1 ? moved.x : current.x, axes & 2 ? moved.y : current.y, axes & 4 ? moved.z : current.z};
}
Color Constrain(Color moved, Color current, int axes) {
    // Any non-zero mask means that the red, green and blue held now are kept.
    if (!axes) return moved;
    return current.WithAlpha(moved.a);  // alpha-only
}

// A From value given as another type: numbers for uniform vectors and for a colour's alpha.
template <class T>
bool FromAny(const std::any& v, const T& current, T& out) {
    // The exact type is tried first. The pointer form of any_cast gives null on a mismatch instead
    // of throwing, so the number types can be tried next; anything else returns false and leaves
    // out untouched.
    if (auto* p = std::any_cast<T>(&v)) {
        out = *p;
        return true;
    }
    float f;
    if (auto* i = std::any_cast<int>(&v))
        f = static_cast<float>(*i);
    else if (auto* x = std::any_cast<float>(&v))
        f = *x;
    else if (auto* d = std::any_cast<double>(&v))
        f = static_cast<float>(*d);
    else
        return false;
    // Chosen at compile time, because the last branch needs WithAlpha, which only a colour has
    // here. An int target rounds, so 2.6 becomes 3.
    if constexpr (std::is_same_v<T, int>)
        out = static_cast<int>(std::lround(f));
    else if constexpr (std::is_same_v<T, float>)
        out = f;
    else if constexpr (std::is_same_v<T, Vector2>)
        out = Vector2(f, f);
    else if constexpr (std::is_same_v<T, Vector3>)
        out = Vector3(f, f, f);
    else
        out = current.WithAlpha(f);
    return true;
}

// Interpolates from a start value by a stored change, so each update is one scaled addition. The
// start is read late, in Startup, unless FromValue has fixed it earlier.
template <class T>
class ValueTweener final : public TweenBase {
public:
    ValueTweener(std::function<T()> g, std::function<void(T)> s, T end, float dur, int axes)
        : TweenBase(false), getter_(std::move(g)), setter_(std::move(s)), end_(end), axes_(axes) {
        duration = dur;
    }

    bool Startup() override {
        // Without a getter the tween starts from a default value.
        start_ = getter_ ? getter_() : T{};
        // GotoTime calls Startup at most once, so the offset is not added twice. A start of 3 with
        // a relative 2 ends at 5.
        if (isRelative) end_ = start_ + end_;
        // Held axes get the start value as their end, so their change is zero and they add nothing
        // to the length used for speed.
        end_ = Constrain(end_, start_, axes_);
        change_ = end_ - start_;
        ApplySpeed();
        return true;
    }

    // The value given as the end becomes the start, and the current value becomes the end.
    bool MakeFrom(bool relative) override { return FromValue(end_, relative); }

    bool MakeFromValue(const std::any& value, bool relative) override {
        T current = getter_ ? getter_() : T{};
        T from;
        // A value of an unsupported type leaves the tween as it was.
        if (!FromAny(value, current, from)) return false;
        return FromValue(from, relative);
    }

    bool FromValue(T given, bool relative) {
        // Once started, the start values are in use and can no longer be swapped.
        if (started) return false;
        T current = getter_ ? getter_() : T{};
        // With 10 held now, From 4 runs 4 to 10, and a relative 4 runs 14 to 10.
        T from = relative ? current + given : given;
        start_ = Constrain(from, current, axes_);
        end_ = current;
        change_ = end_ - start_;
        isRelative = false;
        ApplySpeed();
        // Makes GotoTime skip Startup, which would read back the value written on the next line
        // and take it as the start.
        valuesReady = true;
        // Writes the first state right away, without waiting for the first update or the delay.
        Apply(0, 0.0f, false);
        return true;
    }

    void Apply(int loop, float pos, bool) override {
        float f = LoopFraction(loop, pos);
        T v = Lerp(start_, change_, f);
        // Snapping comes before the constraint, so the axes that are held keep their exact values.
        if (snapping) v = Snap(v);
        // The target is read again on each update, so another tween can move the other axes at the
        // same time.
        if (axes_ && getter_) v = Constrain(v, getter_(), axes_);
        if (setter_) setter_(v);
    }

private:
    void ApplySpeed() {
        // A speed-based tween holds its speed in duration until this point: a change of 10 at
        // speed 5 becomes 2 seconds. Clearing the flag stops a second conversion. A tween inside a
        // sequence keeps its duration as it is.
        if (!isSpeedBased || parent) return;
        float speed = duration;
        duration = speed > 0.0f ? Length(change_) / speed : 0.0f;
        isSpeedBased = false;
    }

    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T start_{}, end_{}, change_{};
    int axes_ = 0;
};

// Runs between two given numbers and has no getter, so nothing is read from a target and the From
// conversions keep their base version, which refuses.
class FloatFromTo final : public TweenBase {
public:
    FloatFromTo(std::function<void(float)> s, float from, float to, float dur)
        : TweenBase(false), setter_(std::move(s)), from_(from), to_(to) {
        duration = dur;
    }
    bool Startup() override {
        // The end is an offset from the given start: from 2 with a relative 3 ends at 5.
        if (isRelative) to_ = from_ + to_;
        if (isSpeedBased && !parent) {
            // Turns speed into seconds as ValueTweener does; a speed of zero or less gives no
            // length.
            duration = duration > 0.0f ? std::fabs(to_ - from_) / duration : 0.0f;
            isSpeedBased = false;
        }
        return true;
    }
    void Apply(int loop, float pos, bool) override {
        float f = LoopFraction(loop, pos);
        float v = from_ + (to_ - from_) * f;
        if (snapping) v = std::round(v);
        if (setter_) setter_(v);
    }

private:
    std::function<void(float)> setter_;
    float from_, to_;
};

// Keeps the turn as Euler angles in degrees and builds a quaternion on each update. The start is
// held in both forms: the axis-add modes multiply onto the quaternion, the others add to the
// angles.
class RotationTweener final : public TweenBase {
public:
    RotationTweener(std::function<Quaternion()> g, std::function<void(Quaternion)> s, Vector3 end, float dur,
                    RotateMode mode)
        : TweenBase(false), getter_(std::move(g)), setter_(std::move(s)), end_(end), mode_(mode) {
        duration = dur;
    }
    bool Startup() override {
        startQ_ = getter_ ? getter_() : Quaternion::identity();
        startEuler_ = startQ_.eulerAngles();
        switch (mode_) {
            case RotateMode::Fast:
                if (isRelative) {
                    change_ = end_;
                } else {
                    // Takes the short way round on each axis: from 350 to 10 is 20 degrees, not
                    // the -340 of the plain difference that FastBeyond360 uses.
                    change_ = {Mathf::DeltaAngle(startEuler_.x, end_.x),
                               Mathf::DeltaAngle(startEuler_.y, end_.y),
                               Mathf::DeltaAngle(startEuler_.z, end_.z)};
                }
                break;
            case RotateMode::FastBeyond360:
                change_ = isRelative ? end_ : end_ - startEuler_;
                break;
            case RotateMode::WorldAxisAdd:
            case RotateMode::LocalAxisAdd:
                // The end value is the turn itself here, whether or not the tween is relative.
                change_ = end_;
                break;
        }
        if (isSpeedBased && !parent) {
            // Speed is in degrees per second over the length of the Euler change: 90 degrees about
            // one axis at 45 takes 2 seconds.
            duration = duration > 0.0f ? change_.magnitude() / duration : 0.0f;
            isSpeedBased = false;
        }
        return true;
    }
    bool MakeFrom(bool relative) override { return FromEuler(end_, relative); }
    bool MakeFromValue(const std::any& value, bool relative) override {
        // Only Euler angles are accepted; a single number is refused.
        auto* v = std::any_cast<Vector3>(&value);
        return v && FromEuler(*v, relative);
    }
    // From Euler angles back to the current rotation (the axis-add modes have no such start).
    bool FromEuler(Vector3 from, bool relative) {
        if (started || mode_ == RotateMode::LocalAxisAdd || mode_ == RotateMode::WorldAxisAdd) return false;
        Vector3 current = (getter_ ? getter_() : Quaternion::identity()).eulerAngles();
        startEuler_ = relative ? current + from : from;
        // Rebuilt from the new angles so that both forms of the start agree.
        startQ_ = Quaternion::Euler(startEuler_);
        if (mode_ == RotateMode::Fast) {
            // The change leads from the given angles to the current ones, chosen by mode in the
            // same way as in Startup.
            change_ = {Mathf::DeltaAngle(startEuler_.x, current.x),
                       Mathf::DeltaAngle(startEuler_.y, current.y),
                       Mathf::DeltaAngle(startEuler_.z, current.z)};
        } else {
            change_ = current - startEuler_;
        }
        isRelative = false;
        // Startup is skipped from now on, as it would read the From rotation back as the start.
        valuesReady = true;
        Apply(0, 0.0f, false);
        return true;
    }

    void Apply(int loop, float pos, bool) override {
        float f = LoopFraction(loop, pos);
        Vector3 turn = change_ * f;
        // Rounds the turn and not the resulting angle: from 10.5, a turn of 20.4 ends at 30.5.
        if (snapping) turn = {std::round(turn.x), std::round(turn.y), std::round(turn.z)};
        Quaternion q;
        switch (mode_) {
            case RotateMode::LocalAxisAdd:
                // Order matters: with the turn on the right it is about the object's own axes, on
                // the left, as below, about fixed outer axes.
                q = startQ_ * Quaternion::Euler(turn);
                break;
            case RotateMode::WorldAxisAdd:
                q = Quaternion::Euler(turn) * startQ_;
                break;
            default:
                // Angles are interpolated before the quaternion is built, so a change of 720 makes
                // two full turns, which blending two quaternions would lose.
                q = Quaternion::Euler(startEuler_ + turn);
                break;
        }
        if (setter_) setter_(q);
    }

private:
    std::function<Quaternion()> getter_;
    std::function<void(Quaternion)> setter_;
    Vector3 end_;
    RotateMode mode_;
    Quaternion startQ_;
    Vector3 startEuler_, change_;
};

// Splits UTF-8 text into visible characters and (with rich text) whole tags.
struct TextToken {
    // The bytes of one character, or of a whole tag with its brackets.
    std::string text;
    bool isTag;
};
std::vector<TextToken> Tokenize(const std::string& s, bool richText) {
    std::vector<TextToken> out;
    size_t i = 0;
    while (i < s.size()) {
        if (richText && s[i] == '<') {
            // An opening bracket with no closing one after it falls through and counts as an
            // ordinary character.
            size_t close = s.find('>', i + 1);
            if (close != std::string::npos) {
                out.push_back({s.substr(i, close - i + 1), true});
                i = close + 1;
                continue;
            }
        }
        // The lead byte tells the length: 0xC3 means 2 bytes. A stray continuation byte is taken
        // alone, so the loop still moves on. Tokens are code points, so a letter and a combining
        // mark after it count as two.
        size_t len = 1;
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0xF0)
            len = 4;
        else if (c >= 0xE0)
            len = 3;
        else if (c >= 0xC0)
            len = 2;
        // A character cut off at the end of the text takes the bytes that are left.
        len = std::min(len, s.size() - i);
        out.push_back({s.substr(i, len), false});
        i += len;
    }
    return out;
}

// Reveals the new text from the left, while the part still hidden is filled with random characters
// or with what remains of the old text.
class StringTweener final : public TweenBase {
public:
    StringTweener(std::function<std::string()> g, std::function<void(std::string)> s, std::string end,
                  float dur, bool rich, ScrambleMode mode, std::string chars)
        : TweenBase(false), getter_(std::move(g)), setter_(std::move(s)), end_(std::move(end)), rich_(rich) {
        duration = dur;
        // Picks the characters that hidden places are drawn from. None leaves the set empty, which
        // Apply reads as no scrambling; an empty custom set does the same.
        switch (mode) {
            case ScrambleMode::None:
                break;
            case ScrambleMode::All:
                chars_ = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
                break;
            case ScrambleMode::Uppercase:
                chars_ = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
                break;
            case ScrambleMode::Lowercase:
                chars_ = "abcdefghijklmnopqrstuvwxyz";
                break;
            case ScrambleMode::Numerals:
                chars_ = "0123456789";
                break;
            case ScrambleMode::Custom:
                chars_ = std::move(chars);
                break;
        }
    }
    bool Startup() override {
        std::string start = getter_ ? getter_() : std::string();
        // A relative text is appended, so the start text is part of what gets revealed.
        if (isRelative) end_ = start + end_;
        endTokens_ = Tokenize(end_, rich_);
        // Tags of the old text are dropped, since its characters are only used one by one as
        // filler.
        for (auto& t : Tokenize(start, rich_))
            if (!t.isTag) startChars_.push_back(std::move(t.text));
        visible_ = 0;
        for (auto& t : endTokens_) visible_ += t.isTag ? 0 : 1;
        if (isSpeedBased && !parent) {
            // Speed is in characters per second, tags not counted: 20 characters at 10 take 2
            // seconds.
            duration = duration > 0.0f ? static_cast<float>(visible_) / duration : 0.0f;
            isSpeedBased = false;
        }
        return true;
    }
    void Apply(int loop, float pos, bool) override {
        // Clamped, as an overshooting ease would ask for a negative or excessive number of
        // characters. Incremental loops show the same text each time, because the loop count is
        // not added.
        float f = Mathf::Clamp01(Fraction(loop, pos));
        // The small addition makes up for float error: a product of 2.99995 counts as 3 characters
        // and not 2.
        int shown =
            std::min(visible_, static_cast<int>(std::floor(static_cast<float>(visible_) * f + 1e-4f)));
        std::string out, tags;
        int seen = 0;
        // Tags met before the shown count is reached go straight out; later ones are collected and
        // appended. Four bold characters with 2 shown give the opening tag, 2 characters and the
        // closing tag.
        for (auto& t : endTokens_) {
            if (t.isTag) {
                (seen < shown ? out : tags) += t.text;
            } else if (seen < shown) {
                out += t.text;
                ++seen;
            } else {
                ++seen;
            }
        }
        // Tags of the part not shown yet stay, so the markup stays balanced.
        out += tags;
        if (!chars_.empty()) {
            auto& rng = TweenManager::Instance().random();
            // Both bounds are inclusive, hence the minus one, which would wrap around for an empty
            // set.
            std::uniform_int_distribution<size_t> pick(0, chars_.size() - 1);
            // Drawn anew on every update, so the hidden part flickers. It follows the closing tags
            // and stays unstyled.
            for (int i = shown; i < visible_; ++i) out += chars_[pick(rng)];
        } else {
            // Old characters keep their places, up to the length of the new text: "hello" turning
            // into "abc" with 1 shown reads "ael".
            const size_t tailEnd = std::min(startChars_.size(), static_cast<size_t>(visible_));
            for (size_t i = static_cast<size_t>(shown); i < tailEnd; ++i) out += startChars_[i];
        }
        if (setter_) setter_(out);
    }

private:
    std::function<std::string()> getter_;
    std::function<void(std::string)> setter_;
    std::string end_;
    bool rich_;
    // Empty means that hidden places show the old text.
    std::string chars_;
    std::vector<TextToken> endTokens_;
    std::vector<std::string> startChars_;
    // Characters in endTokens_ without the tags; the fraction is scaled by this.
    int visible_ = 0;
};

// A path of offsets from the start value, evenly spaced in time, back to zero at the end.
class PathTweener final : public TweenBase {
public:
    PathTweener(std::function<Vector3()> g, std::function<void(Vector3)> s, float dur, PathShape shape)
        : TweenBase(false), getter_(std::move(g)), setter_(std::move(s)), shape_(shape) {
        duration = dur;
    }
    bool Startup() override {
        start_ = getter_ ? getter_() : Vector3{};
        // Built once, at the start, so a shake's random path is the same in each loop.
        BuildPath();
        return true;
    }
    void Apply(int loop, float pos, bool) override {
        float f = Mathf::Clamp01(Fraction(loop, pos));
        // BuildPath leaves at least three points, so there are at least two segments and the
        // subtractions cannot wrap.
        const size_t segments = points_.size() - 1;
        float u = f * static_cast<float>(segments);
        // At fraction 1 the index would be one past the last segment, so it is held there and the
        // remainder becomes 1. With 5 segments, 0.5 gives 2.5: halfway between points 2 and 3.
        size_t i = std::min(static_cast<size_t>(u), segments - 1);
        Vector3 v = start_ + Vector3::LerpUnclamped(points_[i], points_[i + 1], u - static_cast<float>(i));
        if (snapping) v = {std::round(v.x), std::round(v.y), std::round(v.z)};
        if (setter_) setter_(v);
    }

private:
    void BuildPath() {
        // Vibrato counts segments per second: 10 over half a second gives 5. The minimum of 2
        // leaves room for one offset between the two zero points.
        int n = static_cast<int>(static_cast<float>(shape_.vibrato) * duration);
        if (n < 2) n = 2;
        points_.assign(1, Vector3{});
        if (shape_.punch) {
            for (int i = 1; i < n; ++i) {
                // Strength falls in equal steps: with 5 segments the four offsets have 1, 0.8, 0.6
                // and 0.4 of it.
                float amp = 1.0f - static_cast<float>(i - 1) / static_cast<float>(n);
                // Odd points go along the strength and even ones against it, scaled by elasticity.
                // With 5 segments and elasticity 0.5 the factors are 1, -0.4, 0.6 and -0.2; at
                // elasticity 0 it does not swing behind the start.
                points_.push_back(i % 2 == 1 ? shape_.strength * amp
                                             : shape_.strength * (-amp * shape_.elasticity));
            }
        } else {
            // Draws from the manager's shared generator, so the path depends on what was drawn
            // before it.
            auto& rng = TweenManager::Instance().random();
            std::uniform_real_distribution<float> unit(0.0f, 1.0f);
            const float spread = Mathf::Clamp(shape_.randomness, 0.0f, 180.0f);
            float angle = unit(rng) * 360.0f;
            for (int i = 1; i < n; ++i) {
                float amp = shape_.fadeOut ? 1.0f - static_cast<float>(i - 1) / static_cast<float>(n) : 1.0f;
                if (i > 1) {
                    float turn = shape_.harmonic ? spread * 0.25f : spread;
                    // Each point lies roughly opposite the last one, give or take the spread: 90
                    // turns by 90 to 270 degrees, or by 157.5 to 202.5 when harmonic.
                    angle += 180.0f + (unit(rng) * 2.0f - 1.0f) * turn;
                }
                float a = angle * Mathf::Deg2Rad;
                float z = shape_.ignoreZ ? 0.0f : (unit(rng) * 2.0f - 1.0f);
                Vector3 dir{std::cos(a), std::sin(a), z};
                // Scaled axis by axis, so a strength of zero on one axis keeps it still.
                points_.push_back(Vector3::Scale(dir, shape_.strength) * amp);
            }
        }
        // The closing zero offset brings the value back exactly to its start, whatever path came
        // before.
        points_.push_back(Vector3{});
    }

    std::function<Vector3()> getter_;
    std::function<void(Vector3)> setter_;
    PathShape shape_;
    Vector3 start_;
    std::vector<Vector3> points_;
};

// Changes no value and exists for its timing: GotoTime still runs its callbacks. With the default
// settings it has no length and completes on the first update that reaches the end of its delay.
class CallTween final : public TweenBase {
public:
    CallTween() : TweenBase(false) {}
    void Apply(int, float, bool) override {}
};

}  // namespace

template <class T>
TweenBase* MakeValueTween(std::function<T()> getter, std::function<void(T)> setter, T end, float duration,
                          int axes) {
    // The manager owns the new tween and the returned pointer is only borrowed; it stays valid
    // until the tween is killed and then freed.
    return TweenManager::Instance().Create<ValueTweener<T>>(std::move(getter), std::move(setter), end,
                                                            duration, axes);
}
// The template body and ValueTweener are local to this source file, so each value type must be
// instantiated here; using another type elsewhere would fail to link.
template TweenBase* MakeValueTween<int>(std::function<int()>, std::function<void(int)>, int, float, int);
template TweenBase* MakeValueTween<float>(std::function<float()>, std::function<void(float)>, float, float,
                                          int);
template TweenBase* MakeValueTween<Vector2>(std::function<Vector2()>, std::function<void(Vector2)>, Vector2,
                                            float, int);
template TweenBase* MakeValueTween<Vector3>(std::function<Vector3()>, std::function<void(Vector3)>, Vector3,
                                            float, int);
template TweenBase* MakeValueTween<Color>(std::function<Color()>, std::function<void(Color)>, Color, float,
                                          int);

TweenBase* MakeFloatFromTo(std::function<void(float)> setter, float from, float to, float duration) {
    // Both ends are fixed by the caller, so no getter is passed.
    return TweenManager::Instance().Create<FloatFromTo>(std::move(setter), from, to, duration);
}

TweenBase* MakeRotationTween(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter,
                             Vector3 endEuler, float duration, RotateMode mode) {
    return TweenManager::Instance().Create<RotationTweener>(std::move(getter), std::move(setter), endEuler,
                                                            duration, mode);
}

TweenBase* MakeStringTween(std::function<std::string()> getter, std::function<void(std::string)> setter,
                           std::string end, float duration, bool richText, ScrambleMode mode,
                           std::string chars) {
    // The custom characters are used only in Custom mode and ignored in the others.
    return TweenManager::Instance().Create<StringTweener>(
        std::move(getter), std::move(setter), std::move(end), duration, richText, mode, std::move(chars));
}

TweenBase* MakePathTween(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
                         PathShape shape) {
    // The shape is stored now, but the points are made at the start, from the duration the tween
    // has by then.
    return TweenManager::Instance().Create<PathTweener>(std::move(getter), std::move(setter), duration,
                                                        shape);
}

TweenBase* MakeCallTween() {
    return TweenManager::Instance().Create<CallTween>();
}

}  // namespace engine::detail
