#pragma once
// `tessavel --demo rewards`: a coin bar and a star bar over buttons that pay 100 gold with a coin
// burst, fly coins into the bar, spread coins in place and open the two award panels. Objects are
// named for scripts: "CoinBar", "StarBar", "PayBtn", "FlyBtn", "SpreadBtn", "ComboBtn",
// "PiecesBtn" (and "GiftBoxBtn" when a gift box is given); flying coins are "FlyCoin", flying award
// icons "AwardIcon".
#include <functional>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace tessavel {

inline constexpr int kRewardsDemoPay = 100;
inline constexpr int kRewardsDemoComboCount = 12;
inline constexpr int kRewardsDemoPiecesCount = 3;

// Builds the scene once `ready` answers true (the game data has started), at once without one.
// `openGiftBox`, when given, is what the gift-box button does, with the button's transform.
engine::GameObject* BuildRewardsDemo(std::function<bool()> ready = {},
                                     std::function<void(engine::Transform*)> openGiftBox = {});

}  // namespace tessavel
