#pragma once
// The toast: one of four children shown (a text, the no-network message, the network-retry
// message, a network message with a text), risen in, held and faded out. A new request restarts the
// animation with its own text; there is never a queue.
#include <string>
#include <string_view>

#include "engine/assets/AssetStore.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/localization/LocalizationText.h"
#include "gamedata/game/GameDataServices.h"

namespace tessavel {

// The fixed wording of the two network messages.
inline constexpr int kNetworkTipKey = 1000026;
inline constexpr int kNetworkRetryTipKey = 1000027;

class Tip : public engine::Behaviour {
public:
    static constexpr float kMoveSeconds = 0.2f;
    static constexpr float kRise = 50.0f;
    // How long the toast stays readable between its rise and its leave; 1 s for any other value.
    static float HoldSeconds(TipShowTime showTime);
    // Each two-character backslash-n pair as a line break.
    static std::string WithLineBreaks(std::string_view text);

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::GameObject> _normalTip;
    engine::Ref<engine::GameObject> _networkTip;
    engine::Ref<engine::GameObject> _networkRetryTip;
    engine::Ref<engine::GameObject> _networkCustomTip;
    engine::Ref<LocalizationText> _tip;
    engine::Ref<LocalizationText> _networkCustomTipText;

    void SetTip(std::string_view tipStr, TipShowTime showTime, engine::Vector2 screenPosition);
    void ShowNetworkTIp(engine::Vector2 screenPosition);
    void ShowNetworkRetryTIp(engine::Vector2 screenPosition);
    void ShowNetworkCustomTip(std::string_view tipStr, engine::Vector2 screenPosition);
    void DoAnim(TipShowTime showTime, engine::Vector2 screenPosition);

protected:
    void OnDestroy() override;

private:
    void ShowOnly(engine::GameObject* child);
    void KillSequences();

    engine::Sequence _mainSequence;
    engine::Sequence _sequence1;
    engine::Sequence _sequence2;
    engine::Sequence _sequence3;
};

// Registers the code-built "Main/Tip": the toast with its four children.
void RegisterTipTemplate(engine::AssetStore& store);

}  // namespace tessavel
