#pragma once
// The end view of a finished run on the leaderboard screen: the final place on its badge, the tier
// change it earns with its trophies, the place's rewards in slots and the claim button. The claim
// pays the result at once (RankEnd.h); the flights that follow only show what was paid, and the
// screen closes after them.
#include <array>
#include <vector>

#include "base/const/AppConst.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "events/leaderboard/RankListItem.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/BaseMonoBehaviour.h"
#include "framework/widgets/GameToolsUi.h"

namespace tessavel {

class CoinBar;
class CoinEffect;

// One reward slot: an item icon with its count, or a frame in an avatar holder with its days.
class RankEndRewardItem : public BaseMonoBehaviour {
public:
    static constexpr float kFlightSeconds = 0.5f;
    engine::Ref<engine::Image> _rewardIconImage;
    engine::Ref<engine::RectTransform> _headBg;
    engine::Ref<engine::Image> _headImage, _headFrameImage;
    engine::Ref<engine::Text> countText;

    void SetData(const ItemStableData& data);
    // Flies the slot's icon to `end` (world); the zero vector only hides the slot.
    void StartFly(engine::Vector3 end, std::function<void()> callback);
    int GetItemId() const { return static_cast<int>(_data.Id); }
    int GetAwardCount() const { return _data.Count; }
    engine::RectTransform* GetIconTransform() const;
    // The part that flies: the holder for heads and frames, the icon for the rest.
    engine::RectTransform* FlyingPart() const;

protected:
    void OnDestroy() override;

private:
    ItemStableData _data{ItemType::Gold, 0};
    engine::AssetHandle<engine::Asset> _spriteHandle, _headFrameBgHandle;
};

class RankEndView : public BaseMonoBehaviour {
public:
    static constexpr float kBadgeFlashSeconds = 4.0f;
    static constexpr float kShineSeconds = 5.0f;

    engine::Ref<engine::Image> _rankEndBgImage;
    engine::Ref<engine::RectTransform> _rankEndAwardBg;
    engine::Ref<engine::Image> _rankEndAwardBgImage;
    std::array<engine::Ref<RankEndRewardItem>, 4> _rankEndAwardItems;
    engine::Ref<engine::RectTransform> _rankEndRankBg;
    engine::Ref<engine::Image> _rankEndRankBgImage, _rankEndRankImage;
    engine::Ref<engine::Text> _rankEndRankText;
    engine::Ref<RankShine> _rankEndRankSaoguang;
    engine::Ref<engine::Text> _rankEndTipText;
    engine::Ref<engine::RectTransform> _leftRankRoot, _leftRankParticle, _rightRankRoot, _rightRankParticle;
    engine::Ref<engine::Image> _leftRankImage, _rightRankImage, _arrowImage;
    engine::Ref<engine::Button> _claimBtn;
    engine::Ref<LocalizationText> _claimText;
    engine::Ref<RankShine> _shinyEffectForUgui;
    engine::Ref<engine::CanvasGroup> _claimCanvasGroup;
    // The coin bar that slides in from the top for the payout, and the burst that flies the coins
    // of the first slot into it.
    engine::Ref<engine::RectTransform> coinBarRoot;
    engine::Ref<CoinBar> _coinBarScript;
    engine::Ref<CoinEffect> _coinEffect;

    void LoadData(int rankIndex);
    void ReceiveAward();
    bool CanReceiveAward() const { return _canReceiveAward; }
    bool inReceiveAward() const { return _inReceiveAward; }
    int rankIndex() const { return _rankIndex; }
    int awardCount() const { return _awardCount; }
    // What the claim paid, for the flights and the frame panel.
    const std::vector<ItemStableData>& paid() const { return _paid; }
    void PlaySaoguang();
    void PlaySaoguangAnim();
    void RankEnd();

protected:
    void OnDestroy() override;

private:
    void ReceiveRewards(std::function<void()> after);
    void ShowCoinBar();
    void FlayCoin(engine::RectTransform* start, std::function<void()> done);
    void HideCoinBar(std::function<void()> callback);
    void FlyNext(std::size_t slot, std::function<void()> done);
    // Frame by frame until every flight has landed.
    void WaitLanded(std::function<void()> done);
    engine::Routine WaitLandedRoutine(std::function<void()> done);
    void OpenFramePanel();

    std::vector<ItemStableData> _shown;
    std::vector<ItemStableData> _paid;
    int _rankIndex = 0;
    int _awardCount = 0;
    bool _inReceiveAward = false;
    bool _canReceiveAward = false;
    int _pending = 0;
    BubbleAnimData _bubbleAnimData;
};

}  // namespace tessavel
