#pragma once
// The board event's two award dialogs. "ChristmasSingleAwardUIPanel" pays a completed pass level's
// single reward in SetData, before anything shows, and on the claim (or the back key) flies an
// item to the claim button or bursts coins into its coin bar, which learns of them, together with
// the daily coin tasks, when the first coin lands. "MonopolyGameGetAwardUIPanel" shows a mini
// game's result ("+N", told by the value event "MonopolyGameGetAward") and pays nothing itself.
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/text/Shadow.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UIPanel.h"
#include "gameui/rewards/CoinEffect.h"
#include "gameui/rewards/CurrencyBars.h"

namespace tessavel {

class ChristmasSingleAwardUIPanel : public UIPanel {
public:
    static constexpr const char* kPanelName = "ChristmasSingleAwardUIPanel";
    static constexpr const char* kSound = "SoundCommon/FinishGetCoin";
    static constexpr int kTipKey = 4060026;
    static constexpr int kLastLevelsKey = 4060027;

    engine::Ref<engine::CanvasGroup> _fadeBg;
    engine::Ref<engine::CanvasGroup> _titleCanvasGroup;
    engine::Ref<engine::RectTransform> _tipTransform;
    engine::Ref<engine::Text> _contentText;
    engine::Ref<engine::CanvasGroup> _btnGroup;
    engine::Ref<engine::Button> _claimBtn;
    engine::Ref<engine::RectTransform> _itemIcon;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::Text> _itemCountText;
    engine::Ref<engine::GameObject> _itemParticle;
    engine::Ref<engine::RectTransform> _itemRotateLight;
    engine::Ref<engine::CanvasGroup> _coinBar;
    engine::Ref<CoinBar> _coinBarScript;
    engine::Ref<CoinEffect> _coinEffect;
    engine::Ref<engine::RectTransform> _centerTransform;

    // Pays the reward (saved at once) and starts the opening; `levelIndex` is the pass level just
    // completed.
    void SetData(int id, int count, int levelIndex);
    // The same for a reward its caller has paid already (with its own mark): shown, not paid.
    void ShowPaid(int id, int count, int levelIndex);
    // The claim button and the back key.
    void Claim();
    void ClosePanel();

    int awardId() const { return _awardId; }
    int awardCount() const { return _awardCount; }
    bool inAnim() const { return _inAnim; }

protected:
    void Start() override;
    void OnDestroy() override;
    void DoKeyBack(int64_t) override { Claim(); }

private:
    void PlayGetOtherAward();
    void PlayGetCoinAnim();
    void WaitHideClaimBtn();
    void CoinsLanded();
    bool HighQuality() const;

    int _awardId = 0;
    int _awardCount = 0;
    bool paidByCaller_ = false;
    bool _inAnim = false;
    bool _landed = false;
    bool _closed = false;
    std::vector<engine::Sequence> _totalSequenceList;
};

class MonopolyGameGetAwardUIPanel : public UIPanel {
public:
    static constexpr const char* kPanelName = "MonopolyGameGetAwardUIPanel";
    static constexpr const char* kSound = "SoundCommon/FinishGetCoin";

    engine::Ref<engine::CanvasGroup> _fadeBg;
    engine::Ref<engine::RectTransform> _tittleRoot;
    engine::Ref<engine::CanvasGroup> _titleCanvasGroup;
    engine::Ref<engine::Shadow> _titleCircleOutline;
    engine::Ref<engine::RectTransform> _coinRoot;
    engine::Ref<engine::Text> _getCoins;
    engine::Ref<engine::Button> _singleBtn;
    engine::Ref<engine::GameObject> _particles;
    engine::Ref<engine::RectTransform> _centerTransform;

    void OnGetAward(const int& amount);
    // The one button: collect, then close.
    void PlayGetCoinAnim();

    int willGetAward() const { return _willGetAward; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Close();
    int _willGetAward = 0;
    bool _collecting = false;
    bool _closed = false;
};

}  // namespace tessavel
