/*
 * Moves a shown integer towards a target: SetTarget fixes a signed speed from the distance, and
 * Update applies it per frame until both counts match.
 */
#include "framework/ui/CountAnim.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/Time.h"

namespace tessavel {

void CountAnim::SetStartCount(int count) {
    _currCount = _targetCount = count;
    _addPerSecond = 0.0f;
    Show();
}

void CountAnim::SetTarget(int count) {
    _targetCount = count;
    if (_showTime <= 0.0f) {
        _currCount = count;
        _addPerSecond = 0.0f;
        Show();
        return;
    }
    // From 0 to 100 in 0.5 s gives 200 per second. The difference is taken in long long because
    // two ints can lie further apart than an int holds.
    float speed = static_cast<float>(std::abs(static_cast<long long>(count) - _currCount)) / _showTime;
    _addPerSecond = count > _currCount ? speed : (count < _currCount ? -speed : 0.0f);
}

void CountAnim::Update() {
    if (_currCount == _targetCount) return;
    float step = _addPerSecond * engine::Time::deltaTime();
    if (_currCount < _targetCount) {
        // Rounding up turns a step of 0.2 into 1; cut to an integer it would be 0 and the count
        // would stall.
        long long next = _currCount + static_cast<long long>(std::ceil(step));
        _currCount = static_cast<int>(next > _targetCount ? _targetCount : next);
    } else {
        long long next =
            _currCount + static_cast<long long>(_addPerSecond > 0.0f ? std::ceil(step) : std::floor(step));
        _currCount = static_cast<int>(next < _targetCount ? _targetCount : next);
    }
    Show();
}

void CountAnim::Show() {
    if (engine::Text* text = showText.get()) text->SetText(std::to_string(_currCount));
}

}  // namespace tessavel
