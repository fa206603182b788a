#pragma once
// A number that counts towards its target in about `_showTime` seconds whatever the distance,
// at least one step per frame.
#include "engine/core/Behaviour.h"
#include "engine/text/Text.h"

namespace tessavel {

class CountAnim : public engine::Behaviour {
public:
    void SetStartCount(int count);
    // A show time of zero or less jumps to the target at once.
    void SetTarget(int count);

    void SetShowText(engine::Text* text) { showText = text; }
    void SetShowTime(float seconds) { _showTime = seconds; }
    int currentCount() const { return _currCount; }
    int targetCount() const { return _targetCount; }

protected:
    void Update() override;

private:
    void Show();

    int _currCount = 0;
    int _targetCount = 0;
    float _addPerSecond = 0.0f;
    float _showTime = 0.5f;
    engine::Ref<engine::Text> showText;
};

}  // namespace tessavel
