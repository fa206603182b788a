#include "events/leaderboard/RankListItem.h"

#include <memory>

#include "base/const/AppConst.h"
#include "engine/core/GameObject.h"
#include "events/leaderboard/RankManager.h"
#include "framework/EventName.h"
#include "framework/TimeUtility.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

namespace {

engine::Sprite* AtlasSprite(const char* atlas, const std::string& name) {
    return name.empty() ? nullptr : SpriteAtlasDataManager::Instance().GetSprite(atlas, name);
}

engine::Sprite* SpriteOf(const engine::AssetHandle<engine::Asset>& handle) {
    const auto& asset = handle.Result();
    return asset ? dynamic_cast<engine::Sprite*>(asset->object()) : nullptr;
}

template <class T>
void Show(const engine::Ref<T>& part, bool show) {
    if (part) part->gameObject()->SetActive(show);
}

int PromotionCoins(int tier) {
    const auto it = AppConst::RankPromotionAwardMap.find(static_cast<RankType>(tier));
    return it == AppConst::RankPromotionAwardMap.end() ? 0 : it->second.Count;
}

}  // namespace

// ---- The shine -------------------------------------------------------------------------------------

void RankShine::Play() {
    if (!_band || !gameObject()->activeInHierarchy()) return;
    const float half = static_cast<engine::RectTransform*>(transform())->rect().width * 0.5f + 120;
    engine::Tween::Kill(_band.get());
    _band->gameObject()->SetActive(true);
    _band->SetAnchoredPosition({-half, 0});
    engine::Ref<engine::RectTransform> band = _band;
    engine::Tween::DOAnchorPosX(_band.get(), half, kDuration)
        .SetEase(engine::Ease::InOutSine)
        .SetTarget(_band.get())
        .OnComplete([band] {
            if (band) band->gameObject()->SetActive(false);
        });
}

void RankShine::Park(float location) {
    if (!_band) return;
    engine::Tween::Kill(_band.get());
    const float half = static_cast<engine::RectTransform*>(transform())->rect().width * 0.5f + 120;
    _band->SetAnchoredPosition({-half + 2 * half * location, 0});
    // At its end the band is past the row's edge: nothing of it shows.
    _band->gameObject()->SetActive(location < 1);
}

void RankShine::OnDestroy() {
    if (_band) engine::Tween::Kill(_band.get());
    BaseMonoBehaviour::OnDestroy();
}

// ---- A row -----------------------------------------------------------------------------------------

void RankListItem::Start() {
    RecyclingListCell::Start();
    if (_awardBoxBtn)
        AddButtonClick(_awardBoxBtn.get(), [this] {
            EventManager::Instance().FireValueEvent<int>(EventName::ShowRankBoxAward, _index);
        });
}

void RankListItem::OnEnable() {
    RecyclingListCell::OnEnable();
    EventManager::Instance().RegisterEvent(EventName::UpdateRankSelfInfo, this,
                                           &RankListItem::OnUpdateRankSelfInfo);
}

void RankListItem::OnDisable() {
    EventManager::Instance().UnRegisterEvent(EventName::UpdateRankSelfInfo, this,
                                             &RankListItem::OnUpdateRankSelfInfo);
    RecyclingListCell::OnDisable();
}

void RankListItem::OnDestroy() {
    GameTools::ReleaseSprite(_headHandle);
    GameTools::ReleaseSprite(_headFrameHandle);
    if (_moveRoot) engine::Tween::Kill(_moveRoot.get());
    engine::Tween::Kill(this);
    RecyclingListCell::OnDestroy();
}

void RankListItem::SetIndex(int index, const RankShowData& rankShowData, bool inRank, bool showLittleIndex,
                            bool normalData, const std::vector<RankShowData>* rankShowDataList) {
    const int tier = RankManager::Instance().RankType();
    const rank::RowLook look = rank::LookForRow(index, rankShowData, inRank, showLittleIndex, normalData,
                                                rankShowDataList, tier, PromotionCoins(tier));
    _index = look.index;
    _rankShowData = look.data;
    if (_bgImage) {
        _bgImage->SetSprite(AtlasSprite(rank::kAtlas, look.bgSprite));
        Show(_bgImage, !look.bgSprite.empty());
    }
    if (_comboBgImage && !look.keepComboTint) _comboBgImage->SetColor(look.comboTint);
    if (_rankImage) {
        _rankImage->SetSprite(AtlasSprite(rank::kAtlas, look.badgeSprite));
        _rankImage->SetColor(look.badgeSprite.empty() ? engine::Color{0, 0, 0, 0} : engine::Color::white());
    }
    const std::string number = std::to_string(_index);
    Show(_selfRankText, look.showRankText && look.self);
    Show(_otherRankText, look.showRankText && !look.self);
    if (look.showRankText) {
        if (look.self && _selfRankText) _selfRankText->SetText(number);
        if (!look.self && _otherRankText) _otherRankText->SetText(number);
    }
    if (_awardBoxImage) {
        Show(_awardBoxImage, !look.boxSprite.empty());
        if (!look.boxSprite.empty())
            _awardBoxImage->SetSprite(AtlasSprite(rank::kCommonAtlas, look.boxSprite));
    }
    Show(_awardCommonRoot, look.showCoins);
    if (_awardCommonText) _awardCommonText->SetText(look.coinsText);

    GameTools::ReleaseSprite(_headHandle);
    GameTools::ReleaseSprite(_headFrameHandle);
    _headHandle = GameTools::GetSprite("Head/head_" + std::to_string(_rankShowData.HeadId));
    _headFrameHandle = GameTools::GetSprite("Head/headFrame_" + std::to_string(_rankShowData.HeadFrameId));
    if (_headImage) _headImage->SetSprite(SpriteOf(_headHandle));
    if (_headFrameImage) {
        _headFrameImage->SetSprite(SpriteOf(_headFrameHandle));
        Show(_headFrameImage, true);
    }

    Show(_selfNameText, look.self);
    Show(_otherNameText, !look.self);
    Show(_selfComboCountText, look.self);
    Show(_otherComboCountText, !look.self);
    const std::string combo = std::to_string(_rankShowData.ComboCount);
    if (look.self) {
        if (_selfNameText) _selfNameText->SetText(_rankShowData.Name);
        if (_selfComboCountText) _selfComboCountText->SetText(combo);
    } else {
        if (_otherNameText) _otherNameText->SetText(_rankShowData.Name);
        if (_otherComboCountText) _otherComboCountText->SetText(combo);
    }

    if (_bgCanvasGroup) _bgCanvasGroup->SetAlpha(look.alpha);
    if (_moveRoot) {
        engine::Tween::Kill(_moveRoot.get());
        _moveRoot->SetAnchoredPosition({_moveRoot->anchoredPosition().x, 0});
    }
    if (_particle) _particle->gameObject()->SetActive(false);

    const bool readOut = GameDataManager::Instance().KeepGameData.ShowRankRefreshTime && !look.self;
    Show(_testTimeText, readOut);
    CancelInvoke(kRefreshInvoke);
    if (readOut) InvokeRepeating(kRefreshInvoke, &RankListItem::RefreshTime, 0.0f, 1.0f);

    if (_inSaoguang && _index < 4) return;
    CancelInvoke(kShineInvoke);
    if (!_inSaoguang && _index <= 3) {
        InvokeRepeating(kShineInvoke, &RankListItem::PlaySaoguangAnim, 0.5f, 5.0f);
        _inSaoguang = true;
    } else {
        _inSaoguang = false;
        if (_shinyEffectForUgui) _shinyEffectForUgui->Park(1);
    }
}

engine::Vector3 RankListItem::GetAwardBoxPosition() const {
    return _awardBoxImage ? _awardBoxImage->transform()->position() : engine::Vector3{0, 0, 0};
}

void RankListItem::SetVisible(bool visible) {
    if (_bgCanvasGroup) _bgCanvasGroup->SetAlpha(visible ? 1.0f : 0.0f);
}

void RankListItem::MoveAnchorTowardDown(float distance, float waitTime) {
    if (!_moveRoot) return;
    engine::Tween::Kill(_moveRoot.get());
    engine::Tween::DOAnchorPosY(_moveRoot.get(), -distance, 0.2f)
        .SetDelay(waitTime)
        .SetTarget(_moveRoot.get());
}

void RankListItem::ShowParticle(engine::Transform* trans) {
    if (!trans) return;
    _particle = trans;
    trans->SetParent(transform(), true);
    trans->gameObject()->SetActive(true);
    trans->SetLocalPosition({0, 0, 0});
    CancelInvoke(kHideParticleInvoke);
    Invoke(kHideParticleInvoke, &RankListItem::HideParticle, 3.0f);
}

void RankListItem::HideParticle() {
    if (_particle) _particle->gameObject()->SetActive(false);
}

void RankListItem::ChangeIndex(int index, float time, bool eased) {
    engine::Ref<RankListItem> self = this;
    auto tween = engine::Tween::To([self] { return self ? self->_index : 0; },
                                   [self](int v) {
                                       if (!self) return;
                                       self->_index = v;
                                       if (self->_selfRankText)
                                           self->_selfRankText->SetText(std::to_string(v));
                                   },
                                   index, time);
    if (eased) tween.SetEase(engine::Ease::OutSine);
    tween.SetTarget(this);
}

void RankListItem::ChangeIndexTo(int index, float time) {
    ChangeIndex(index, time, true);
}

void RankListItem::ChangeIndexTo1(int index, float time) {
    ChangeIndex(index, time, false);
}

void RankListItem::RefreshTime() {
    if (!_testTimeText) return;
    const float left = RankManager::Instance().GetRefreshLeftTime(_rankShowData.Id).first;
    if (left == -2)
        _testTimeText->SetText("没有找到数据");
    else if (left == -1)
        _testTimeText->SetText("停止刷新");
    else
        _testTimeText->SetText(TimeUtility::FormatTime1(static_cast<std::int64_t>(left)));
}

void RankListItem::PlaySaoguangAnim() {
    if (_shinyEffectForUgui && _shinyEffectForUgui->gameObject()->activeInHierarchy())
        _shinyEffectForUgui->Play();
}

void RankListItem::OnUpdateRankSelfInfo(const EventObject&) {
    if (_rankShowData.Id != -1) return;
    const UserData* user = GameDataManager::Instance().UserData.get();
    if (!user) return;
    RankShowData data = _rankShowData;
    data.HeadId = user->HeadId;
    data.HeadFrameId = user->HeadFrameId;
    data.Name = user->UserName.value_or("");
    SetIndex(_index, data, false, false, false, nullptr);
}

// ---- Separators ------------------------------------------------------------------------------------

void RankListLine::SetIndex(int index) {
    engine::Color tint;
    if (_lineImage && rank::LineTint(index, RankManager::Instance().RankType(), &tint))
        _lineImage->SetColor(tint);
}

void RankListLineZone::SetIndex(int index) {
    const engine::Color line = rank::Hex(0xd5d8dd);
    if (_lineLeftImage) _lineLeftImage->SetColor(line);
    if (_lineRightImage) _lineRightImage->SetColor(line);
    const rank::ZoneLook look = rank::LookForZone(index);
    if (_text) {
        _text->SetKey(look.key);
        _text->SetColor(look.color);
    }
    if (_arrowImage) {
        _arrowImage->SetColor(look.color);
        _arrowImage->transform()->SetLocalEulerAngles({0, 0, look.arrowZ});
    }
}

// ---- The zone bubble -------------------------------------------------------------------------------

void RankLineTip::SetLineIndex(int newIndex, engine::Vector3 worldPosiiton) {
    _armed = false;
    const rank::TipLook look = rank::LookForTip(newIndex);
    if (_bgImage) _bgImage->SetSprite(AtlasSprite(rank::kAtlas, look.sprite));
    if (_text) _text->SetKey(look.key);
    engine::Transform* t = transform();
    if (engine::Transform* parent = t->parent()) {
        const engine::Vector3 local = parent->InverseTransformPoint(worldPosiiton);
        const engine::Vector3 at = t->localPosition();
        t->SetLocalPosition({at.x, local.y + 75, at.z});
    }
    engine::Tween::Kill(t);
    t->SetLocalScale({0, 0, 0});
    engine::Tween::DOScale(t, 1.0f, 0.2f).SetTarget(t);
}

void RankLineTip::Update() {
    // The touch that closed the last guide may still be down when the bubble appears: only the
    // next touch hides it.
    if (!GameTools::TouchScreen()) {
        _armed = true;
        return;
    }
    if (!_armed) return;
    engine::Tween::Kill(transform());
    gameObject()->SetActive(false);
}

}  // namespace tessavel
