#pragma once
// One cell of the profile's grid: an avatar, or a frame on its plate, with the lock cover, the
// selection and in-use marks, the new-item red point and, for a frame that expires, its countdown
// ticking every second. A tap on a usable item proposes it to the profile; one on a locked item
// tells how to get it.
#include <vector>

#include "base/const/AppConst.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Object.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/BaseMonoBehaviour.h"

namespace tessavel {

class AvatorListCellView : public BaseMonoBehaviour {
public:
    static constexpr const char* kTimerInvoke = "UpdateTimeForHeadFrame";

    bool _showHead = true;
    AppHeadData _headData{};
    int _headIndex = -1;
    AppHeadFrameData _headFrameData{};
    int _headFrameIndex = -1;
    bool _unlocked = false;

    engine::Ref<engine::RectTransform> _selectRectTransform;
    engine::Ref<engine::RectTransform> _headBg;
    engine::Ref<engine::Image> _headFrameBgImage;
    engine::Ref<engine::Image> _headFrameImage;
    engine::Ref<engine::Image> _headImage;
    engine::Ref<engine::GameObject> _redPoint;
    engine::Ref<engine::Text> _redPointText;
    engine::Ref<engine::Button> _btn;
    engine::Ref<engine::Mask> _headFrameMask;
    engine::Ref<engine::RectTransform> _headFrameCoverTransform;
    engine::Ref<engine::RectTransform> _headCoverTransform;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::RectTransform> _inUseTransform;
    engine::Ref<engine::RectTransform> _timeRoot;
    engine::Ref<engine::Image> _timeIcon;
    engine::Ref<engine::Text> _timeText;

    void SetData(int index, const std::vector<AppHeadData>& headList, int defaultId);
    void SetData(int index, const std::vector<AppHeadFrameData>& headFrameList, int defaultId,
                 bool specialHeight);
    void SetAvailable(bool available);
    void UpdateRedPoint();
    void PlayNewParticle();
    void UpdateTimeForHeadFrame();

    int shownId() const { return _showHead ? _headData.Id : _headFrameData.Id; }
    bool countdownRunning() const { return IsInvoking(kTimerInvoke); }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnClick();
    void OnTempSelectHead(const int& id);
    void OnTempSelectHeadFrame(const int& id);
    void ShowSelected(bool selected);
    void LoadSprite(engine::Image* image, const std::string& key);
    void PlaceParts(bool specialHeight);

    engine::AssetHandle<engine::Asset> _spriteHandle;
};

}  // namespace tessavel
