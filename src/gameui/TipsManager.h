#pragma once
// The one toast of the app, made from "Main/Tip" under the root UI canvas the first time a toast is
// asked for. Only the request that started the template's load is shown once it arrives; requests
// made while it loads are dropped, and after a failed load no toast is shown. Main thread only.
#include <functional>
#include <string>
#include <string_view>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Template.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "framework/Singleton.h"
#include "gameui/Tip.h"
#include "gamedata/game/GameDataServices.h"

namespace tessavel {

class TipsManager final : public Singleton<TipsManager>, public ITips {
public:
    static constexpr const char* kTipKey = "Main/Tip";

    // Positions are in screen pixels; without one the toast stands at the screen centre.
    void ShowTip(const std::string& tipStr, TipShowTime showTime);
    void ShowTip(const std::string& tipStr, TipShowTime showTime, engine::Vector2 screenPosition);
    void ShowTip(int tipKey, TipShowTime showTime) override;
    void ShowTip(int tipKey, TipShowTime showTime, engine::Vector2 screenPosition);
    void ShowNetworkTip(engine::Vector2 screenPosition);
    void ShowNetworkRetryTip(engine::Vector2 screenPosition);
    void ShowNetworkCustomTip(const std::string& tipStr, engine::Vector2 screenPosition);
    void ShowNetworkCustomTip(int key, engine::Vector2 screenPosition);
    // Releases the template and forgets the toast (at shutdown).
    void OnDestroy();

    // What the facade and the libraries below it ask.
    void ShowNetworkTip(float screenPosition_x, float screenPosition_y) override {
        ShowNetworkTip(engine::Vector2{screenPosition_x, screenPosition_y});
    }
    void ShowTextTip(std::string_view text, TipShowTime time) override { ShowTip(std::string(text), time); }

    Tip* bottomTip() const { return _bottomTip.get(); }
    void ResetForTests() { OnDestroy(); }

private:
    friend class Singleton<TipsManager>;
    TipsManager() = default;

    void GetTip(const std::function<void()>& callback);
    void MakeTip();

    engine::Ref<Tip> _bottomTip;
    engine::AssetHandle<engine::Template> _loaderTipHandle;
};

}  // namespace tessavel
