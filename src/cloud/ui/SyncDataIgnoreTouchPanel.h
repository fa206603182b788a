#pragma once
// "SyncDataIgnoreTouchPanel": swallows every touch while a cloud write, delete or restore is on
// its way, with a loading mark that turns by 45 degrees clockwise every 0.1 s until the panel is
// destroyed. The back key does nothing while it is open.
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UIPanel.h"

namespace tessavel {

class SyncDataIgnoreTouchPanel : public UIPanel {
public:
    engine::Ref<engine::RectTransform> _loadingTransform;

    bool turning() const { return _animSequence.IsActive(); }

protected:
    void Start() override;
    void DoKeyBack(int64_t) override {}
    void OnDestroy() override;

private:
    engine::Sequence _animSequence;
};

}  // namespace tessavel
