#include "events/leaderboard/RankEndView.h"
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "events/leaderboard/RankEnd.h"
#include "events/leaderboard/RankManager.h"
#include "events/leaderboard/RankRules.h"
#include "framework/DateTime.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/StringFormat.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/UIManager.h"
#include "gamedata/seams/GameToolsEvents.h"
#include "gameui/giftbox/FlyRewardGiftBoxAndOpen.h"

namespace tessavel {

namespace {

constexpr const char* kBadgeFlashInvoke = "PlaySaoguang";
constexpr const char* kShineInvoke = "PlaySaoguangAnim";

std::string Text(int key) {
    return LocalizationManager::Instance().GetLocalizationString(key);
}

engine::Sprite* AtlasSprite(const char* atlas, const std::string& name) {
    return SpriteAtlasDataManager::Instance().GetSprite(atlas, name);
}

engine::Sprite* SpriteOf(const engine::AssetHandle<engine::Asset>& handle) {
    const auto& asset = handle.Result();
    return asset ? dynamic_cast<engine::Sprite*>(asset->object()) : nullptr;
}

template <class T>
void Show(const engine::Ref<T>& part, bool show) {
    if (part) part->gameObject()->SetActive(show);
}

std::string Trophy(int n) {
    return "ranking_icon_trophy_0" + std::to_string(n);
}

// The end view's plates by tier.
constexpr std::uint32_t kTierTint[4] = {0xffede7, 0xebf6fb, 0xfff2de, 0xfcf1fc};

}  // namespace

// ---- A reward slot ---------------------------------------------------------------------------------

void RankEndRewardItem::SetData(const ItemStableData& data) {
    _data = data;
    GameTools::ReleaseSprite(_spriteHandle);
    GameTools::ReleaseSprite(_headFrameBgHandle);
    const bool head = data.Id == ItemType::Head || data.Id == ItemType::HeadFrame;
    Show(_rewardIconImage, !head);
    Show(_headBg, head);
    if (head) {
        if (data.Id == ItemType::HeadFrame) {
            _headFrameBgHandle = GameTools::GetSprite("Head/head_frame_bg");
            _spriteHandle = GameTools::GetSprite("Head/headFrame_" + std::to_string(data.Count));
            if (_headImage) {
                _headImage->SetColor({1, 1, 1, 1});
                _headImage->SetSprite(SpriteOf(_headFrameBgHandle));
            }
            if (_headFrameImage) _headFrameImage->SetSprite(SpriteOf(_spriteHandle));
            Show(_headFrameImage, true);
            if (countText) countText->SetText(Format(Text(rank::kDaysLeftKey), rank::kPodiumFrameDays));
        } else {
            _spriteHandle = GameTools::GetSprite("Head/head_" + std::to_string(data.Count));
            if (_headImage) {
                _headImage->SetColor({1, 1, 1, 1});
                _headImage->SetSprite(SpriteOf(_spriteHandle));
            }
            Show(_headFrameImage, false);
            if (countText) countText->SetText(Text(rank::kHeadKeyForEver));
        }
        return;
    }
    if (_rewardIconImage) {
        const bool coins = data.Id == ItemType::Gold;
        const std::string name = coins ? "Icon1" : "GamePropIconLittle" + std::to_string(int(data.Id));
        _rewardIconImage->SetSprite(AtlasSprite(rank::kCommonAtlas, name));
        _rewardIconImage->SetNativeSize();
        const float scale = coins ? 0.48f : 1.0f;
        _rewardIconImage->transform()->SetLocalScale({scale, scale, 1});
    }
    if (countText) countText->SetText("+" + std::to_string(data.Count));
}

engine::RectTransform* RankEndRewardItem::GetIconTransform() const {
    return _rewardIconImage ? static_cast<engine::RectTransform*>(_rewardIconImage->transform()) : nullptr;
}

engine::RectTransform* RankEndRewardItem::FlyingPart() const {
    const bool head = _data.Id == ItemType::Head || _data.Id == ItemType::HeadFrame;
    return head ? _headBg.get() : GetIconTransform();
}

void RankEndRewardItem::StartFly(engine::Vector3 end, std::function<void()> callback) {
    Show(countText, false);
    if (end.x == 0 && end.y == 0 && end.z == 0) {
        Show(_rewardIconImage, false);
        Show(_headBg, false);
        return;
    }
    engine::RectTransform* flying = FlyingPart();
    if (!flying) {
        if (callback) callback();
        return;
    }
    engine::Ref<engine::RectTransform> part = flying;
    engine::Tween::Kill(flying);
    engine::Tween::DOMove(flying, end, kFlightSeconds)
        .SetEase(engine::Ease::InCirc)
        .SetTarget(flying)
        .OnComplete([part, callback = std::move(callback)] {
            if (part) part->gameObject()->SetActive(false);
            if (callback) callback();
        });
    engine::Tween::DOScale(flying, 0.2f, kFlightSeconds).SetEase(engine::Ease::InCirc).SetTarget(flying);
}

void RankEndRewardItem::OnDestroy() {
    if (engine::RectTransform* part = FlyingPart()) engine::Tween::Kill(part);
    GameTools::ReleaseSprite(_spriteHandle);
    GameTools::ReleaseSprite(_headFrameBgHandle);
    BaseMonoBehaviour::OnDestroy();
}

// ---- The view --------------------------------------------------------------------------------------

void RankEndView::LoadData(int rankIndex) {
    RankManager& rank = RankManager::Instance();
    const int tier = std::clamp(rank.RankType(), 0, rank::kTopTier);
    _rankIndex = rankIndex;
    if (_rankEndBgImage)
        _rankEndBgImage->SetSprite(
            AtlasSprite(rank::kAtlas, "ranking_frame_second_0" + std::to_string(tier + 1)));

    _shown = rank::EndRewards(rankIndex, tier);
    _awardCount = int(_shown.size());
    const bool rewarded = rankIndex >= 1 && rankIndex <= rank::kPromotionPlace;
    if (_claimText) _claimText->SetKey(rewarded ? rank::kClaimKey : rank::kOkKey);
    // Without rewards the place block takes the reward block's room.
    Show(_rankEndAwardBg, rewarded);
    for (std::size_t i = 0; i < _rankEndAwardItems.size(); ++i) {
        RankEndRewardItem* slot = _rankEndAwardItems[i].get();
        if (!slot) continue;
        slot->gameObject()->SetActive(i < _shown.size());
        if (i < _shown.size()) slot->SetData(_shown[i]);
    }

    const bool podium = rankIndex >= 1 && rankIndex <= 3;
    if (_rankEndRankImage)
        _rankEndRankImage->SetSprite(
            AtlasSprite(rank::kAtlas, "ranking_badge_0" + std::to_string(podium ? rankIndex : 4)));
    Show(_rankEndRankText, !podium);
    if (_rankEndRankText) _rankEndRankText->SetText(std::to_string(rankIndex));
    Show(_rankEndRankSaoguang, podium);
    if (podium) InvokeRepeating(kBadgeFlashInvoke, &RankEndView::PlaySaoguang, 0.0f, kBadgeFlashSeconds);

    const engine::Color tint = rank::Hex(kTierTint[tier]);
    if (_rankEndRankBgImage) _rankEndRankBgImage->SetColor(tint);
    if (_rankEndAwardBgImage) _rankEndAwardBgImage->SetColor(tint);

    const rank::EndTip tip = rank::EndTipFor(rankIndex, tier);
    if (_rankEndTipText) _rankEndTipText->SetText(Text(tip.firstKey) + "\n" + Text(tip.secondKey));
    if (_leftRankImage) _leftRankImage->SetSprite(AtlasSprite(rank::kAtlas, Trophy(tip.leftTrophy)));
    const bool change = tip.rightTrophy != 0;
    Show(_arrowImage, change);
    Show(_rightRankRoot, change);
    if (change && _rightRankImage)
        _rightRankImage->SetSprite(AtlasSprite(rank::kAtlas, Trophy(tip.rightTrophy)));
    // The tier given up is drawn smaller and without its sparkle.
    if (tip.up && _leftRankRoot) {
        _leftRankRoot->SetLocalScale({0.84f, 0.84f, 1});
        Show(_leftRankParticle, false);
    }
    if (tip.down && _rightRankRoot) {
        _rightRankRoot->SetLocalScale({0.84f, 0.84f, 1});
        Show(_rightRankParticle, false);
    }
    // A fall turns the arrow round.
    if (_arrowImage) _arrowImage->transform()->SetLocalEulerAngles({0, 0, tip.down ? 180.0f : 0.0f});

    if (_claimBtn) {
        RemoveButtonClick(_claimBtn.get());
        AddButtonClick(_claimBtn.get(), [this] { ReceiveAward(); });
    }
    _canReceiveAward = true;
    if (_shinyEffectForUgui) _shinyEffectForUgui->Park(1);
    if (rewarded) InvokeRepeating(kShineInvoke, &RankEndView::PlaySaoguangAnim, 0.3f, kShineSeconds);

    const std::int64_t startTime = rank.StartTime();
    const int count = rank.TotalComboCount();
    const int place = rank.NowRankIndex();
    const int levels = rank.GetTotalCompleteCount();
    GameTools::PreSendEvent([&](EventParameters& params, StringBuilder&) {
        const DateTime start = DateTime::FromMilliseconds(startTime);
        char date[16];
        std::snprintf(date, sizeof date, "%04d%02d%02d", start.Year(), start.Month(), start.Day());
        params["date"] = date;
        params["stage"] = std::to_string(tier + 1);
        params["count"] = std::to_string(count);
        params["rank"] = std::to_string(place);
        params["puzzle_num"] = std::to_string(levels);
        GameTools::LogNameValueEvent("combo_end", params, false);
    });
}

void RankEndView::PlaySaoguang() {
    if (_rankEndRankSaoguang) _rankEndRankSaoguang->Play();
}

void RankEndView::PlaySaoguangAnim() {
    if (_shinyEffectForUgui) _shinyEffectForUgui->Play();
}

void RankEndView::ReceiveAward() {
    if (_inReceiveAward || !_canReceiveAward) return;
    _inReceiveAward = true;
    CancelInvoke(kShineInvoke);
    // Everything the place earns is paid and saved here, before anything flies: a stop during the
    // flights leaves the player paid once, with the run already closed.
    _paid = rank::ClaimRunEnd(_rankIndex);
    if (_paid.empty()) {
        RankEnd();
        return;
    }
    const bool frame = _paid.back().Id == ItemType::HeadFrame;
    engine::Ref<RankEndView> self = this;
    ReceiveRewards([self, frame] {
        if (!self) return;
        if (frame)
            self->OpenFramePanel();
        else
            self->RankEnd();
    });
}

void RankEndView::ReceiveRewards(std::function<void()> after) {
    UIManager::Instance().ShowPanel(rank::kIgnoreTouchPanel, {}, false);
    engine::Ref<RankEndView> self = this;
    DelayToDo(0.5f, [self, after = std::move(after)]() mutable {
        if (!self) return;
        self->FlyNext(0, [self, after = std::move(after)] {
            UIManager::Instance().RemovePanel(rank::kIgnoreTouchPanel, {}, false);
            if (self && after) after();
        });
    });
}

void RankEndView::FlyNext(std::size_t slot, std::function<void()> done) {
    // The slots fly one after the other to the claim button, 0.2 s apart; the last arrival ends it.
    if (slot >= _shown.size() || slot >= _rankEndAwardItems.size() || !_rankEndAwardItems[slot]) {
        if (_claimBtn) {
            engine::Tween::DOScale(_claimBtn->transform(), 0.2f, 0.2f).SetTarget(_claimBtn->transform());
        }
        engine::Ref<RankEndView> self = this;
        DelayToDo(0.5f, [self, done = std::move(done)]() mutable {
            if (self) self->WaitLanded(std::move(done));
        });
        return;
    }
    RankEndRewardItem* item = _rankEndAwardItems[slot].get();
    const engine::Vector3 end = _claimBtn ? _claimBtn->transform()->position() : engine::Vector3{0, 0, 0};
    ++_pending;
    engine::Ref<RankEndView> self = this;
    auto landed = [self] {
        if (!self) return;
        --self->_pending;
        if (self->_claimBtn) {
            GameTools::StopBubbleAnim(self->_claimBtn->transform(), self->_bubbleAnimData, 1.0f);
            self->_bubbleAnimData = GameTools::PlayBubbleAnim(self->_claimBtn->transform(), 0, 1, true, 1);
        }
    };
    item->StartFly(end, landed);
    if (end.x == 0 && end.y == 0 && end.z == 0) landed();
    DelayToDo(0.2f, [self, slot, done = std::move(done)]() mutable {
        if (self) self->FlyNext(slot + 1, std::move(done));
    });
}

void RankEndView::WaitLanded(std::function<void()> done) {
    if (_pending <= 0) {
        if (done) done();
        return;
    }
    engine::Ref<RankEndView> self = this;
    DoNextFrame([self, done = std::move(done)]() mutable {
        if (self) self->WaitLanded(std::move(done));
    });
}

void RankEndView::OpenFramePanel() {
    GetHeadAndFrameData data;
    data.itemType = _paid.back().Id;
    data.Id = _paid.back().Count;
    engine::Ref<RankEndView> self = this;
    auto end = [self] {
        if (self) self->RankEnd();
    };
    // The frame is already the player's: the panel only shows it (and a failed open goes on).
    UIManager::Instance().ShowPanelAsync(
        giftbox::kHeadAndFramePanel, {}, true, {}, end,
        [data](UIPanel*) {
            EventManager::Instance().FireValueEvent(EventName::UpdateGetHeadAndFrameData, data);
        },
        {}, end);
}

void RankEndView::RankEnd() {
    if (!_canReceiveAward) return;
    _canReceiveAward = false;
    EventManager::Instance().FireNameEvent(EventName::ForceExitRank);
}

void RankEndView::OnDestroy() {
    CancelInvoke(kBadgeFlashInvoke);
    CancelInvoke(kShineInvoke);
    if (_claimBtn) GameTools::StopBubbleAnim(_claimBtn->transform(), _bubbleAnimData, 1.0f);
    BaseMonoBehaviour::OnDestroy();
}

}  // namespace tessavel
