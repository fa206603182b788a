#pragma once
// The leaderboard's rows and separators. RankListItem draws one place of the board (the podium
// style for 1 to 3 with medal and reward box, the list style with the number and, up to place 30,
// the promotion coins), in the player's look for the player's record; it serves the scroll list's
// cells, the podium and the pinned copies alike. RankListLine is the thin line between two places,
// RankListLineZone the promotion or demotion border, RankLineTip the bubble over the player's row
// that names the zone the player stands in.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "events/leaderboard/RankData.h"
#include "events/leaderboard/RankRules.h"
#include "framework/EventManager.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/RecyclingList.h"
#include "framework/widgets/GameToolsUi.h"

namespace tessavel {

// A highlight band that sweeps once across its parent per Play and can be parked at a location
// from 0 (start) to 1 (end, out of sight).
class RankShine : public BaseMonoBehaviour {
public:
    static constexpr float kDuration = 0.8f;
    engine::Ref<engine::RectTransform> _band;

    void Play();
    void Park(float location);

protected:
    void OnDestroy() override;
};

class RankListItem : public RecyclingListCell {
public:
    static constexpr const char* kShineInvoke = "PlaySaoguangAnim";
    static constexpr const char* kRefreshInvoke = "RefreshTime";
    static constexpr const char* kHideParticleInvoke = "HideParticle";

    engine::Ref<engine::CanvasGroup> _bgCanvasGroup;
    engine::Ref<engine::RectTransform> _moveRoot;
    engine::Ref<engine::Image> _bgImage;
    engine::Ref<RankShine> _shinyEffectForUgui;
    engine::Ref<engine::Image> _rankImage;
    engine::Ref<engine::Text> _selfRankText, _otherRankText;
    engine::Ref<engine::Image> _headImage, _headFrameImage;
    engine::Ref<engine::Text> _selfNameText, _otherNameText;
    engine::Ref<engine::Image> _comboBgImage;
    engine::Ref<engine::Text> _selfComboCountText, _otherComboCountText;
    engine::Ref<engine::Image> _awardBoxImage;
    engine::Ref<engine::Button> _awardBoxBtn;
    engine::Ref<engine::RectTransform> _awardCommonRoot;
    engine::Ref<engine::Text> _awardCommonText;
    engine::Ref<engine::Text> _testTimeText;

    void SetIndex(int index, const RankShowData& rankShowData, bool inRank, bool showLittleIndex,
                  bool normalData, const std::vector<RankShowData>* rankShowDataList);
    int GetIndex() const { return _index; }
    RankShowData GetRankShowData() const { return _rankShowData; }
    engine::Vector3 GetAwardBoxPosition() const;
    void SetVisible(bool visible);
    void MoveAnchorTowardDown(float distance, float waitTime);
    void ShowParticle(engine::Transform* trans);
    void HideParticle();
    void ChangeIndexTo(int index, float time);
    void ChangeIndexTo1(int index, float time);
    void RefreshTime();
    void PlaySaoguangAnim();
    bool inSaoguang() const { return _inSaoguang; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnUpdateRankSelfInfo(const EventObject&);
    void ChangeIndex(int index, float time, bool eased);

    int _index = 0;
    RankShowData _rankShowData;
    engine::AssetHandle<engine::Asset> _headHandle, _headFrameHandle;
    engine::Ref<engine::Transform> _particle;
    bool _inSaoguang = false;
};

class RankListLine : public RecyclingListCell {
public:
    engine::Ref<engine::Image> _lineImage;
    void SetIndex(int index);
};

class RankListLineZone : public RecyclingListCell {
public:
    engine::Ref<engine::Image> _lineLeftImage, _lineRightImage;
    engine::Ref<LocalizationText> _text;
    engine::Ref<engine::Image> _arrowImage;
    void SetIndex(int index);
};

class RankLineTip : public BaseMonoBehaviour {
public:
    engine::Ref<engine::Image> _bgImage;
    engine::Ref<LocalizationText> _text;
    void SetLineIndex(int newIndex, engine::Vector3 worldPosiiton);

protected:
    void Update() override;

private:
    bool _armed = false;
};

}  // namespace tessavel
