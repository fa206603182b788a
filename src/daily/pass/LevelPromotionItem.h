#pragma once
// One milestone row of the level pass panel: its coins, its progress (bar, "p/n" and the levels
// it asks for), its wait-to-claim or claimed view, and its lock until the round is bought. A tap
// claims a reached milestone after the purchase, else explains with a tip and points at the
// purchase button.
#include <string>

#include "engine/core/Object.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/BaseMonoBehaviour.h"

namespace tessavel {

class LevelPromotionItem : public BaseMonoBehaviour {
public:
    static constexpr float ProgressMinLength = 37;

    engine::Ref<engine::GameObject> _normalBg;
    engine::Ref<engine::GameObject> _completeBg;
    engine::Ref<engine::Button> _normalBtn;
    engine::Ref<engine::Button> _claimBtn;
    engine::Ref<engine::Image> _goldImage;
    engine::Ref<engine::Image> _eventItemImage;  // only on the row with the event item
    engine::Ref<engine::GameObject> _waitClaimView;
    engine::Ref<engine::GameObject> _inProgressView;
    engine::Ref<engine::GameObject> _completeView;
    engine::Ref<engine::Text> _inProgressContentText;
    engine::Ref<engine::RectTransform> _progressBar;
    engine::Ref<engine::Text> _progressText;
    engine::Ref<engine::RectTransform> _star;
    engine::Ref<engine::RectTransform> _goldAnchor;
    engine::Ref<engine::RectTransform> _eventItemAnchor;
    engine::Ref<engine::Text> _awardText;
    engine::Ref<engine::RectTransform> _completeStateMark;
    engine::Ref<engine::GameObject> _darkCover;
    engine::Ref<engine::CanvasGroup> _darkCoverGroup;
    engine::Ref<engine::GameObject> _lockRoot;
    engine::Ref<engine::CanvasGroup> _lockGroup;
    engine::Ref<engine::Image> _lockBgImage;
    engine::Ref<engine::GameObject> _claimAnimRoot;
    float ProgressMaxLength = 406;

    void SetData(int index, bool canShowCompelteDark);
    void GetAward();
    // The lock fades away (after the purchase).
    void RemoveLock();
    void PlayWaitClaimAnim();
    void StopWaitClaimAnim();

    int index() const { return _index; }
    engine::RectTransform* starAnchor() const { return _star.get(); }
    engine::RectTransform* goldAnchor() const { return _goldAnchor.get(); }
    engine::RectTransform* eventItemAnchor() const { return _eventItemAnchor.get(); }
    engine::GameObject* lockRoot() const { return _lockRoot.get(); }

protected:
    void Start() override;
    // The event item's picture, or no item where no event pays one.
    void ShowEventItem();

private:
    void OnClaimClick();
    void OnNormalClick();

    int _index = 0;
    bool _wired = false;
    std::string _eventItemKey;  // the event item's picture shown, empty for none
};

}  // namespace tessavel
