#pragma once
// A pick-up tip over the board: "+n" with a row of item sprites that then fly to a target, shrink
// to its width and fade, after which the tip removes itself (1 s, plus 0.2 s per sprite beyond the
// first). Its parts are found by child path when it is made: "GetItem/ani_putpiece" (the burst
// behind it) and "GetItem/Count" (the text); the sprite slots are set by its builder. No screen
// shows one yet.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/BaseMonoBehaviour.h"
#include "base/data/ItemType.h"

namespace tessavel {

class GetItemTip : public BaseMonoBehaviour {
public:
    static constexpr const char* kSpriteAtlas = "SpriteAtlas/Game";
    static constexpr const char* kParticlePath = "GetItem/ani_putpiece";
    static constexpr const char* kCountPath = "GetItem/Count";
    static constexpr float kDrop = 50.0f;
    static constexpr float kBurstFrom = 200.0f, kBurstTo = 300.0f, kBurstSeconds = 0.2f;
    static constexpr float kFadeInSeconds = 0.5f, kFadeInPause = 0.3f;
    static constexpr float kTextFadeSeconds = 0.2f;
    static constexpr float kFlySeconds = 0.5f, kFlyStagger = 0.2f;
    static constexpr float kEndSeconds = 0.5f;

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::RectTransform> _particleRoot;
    engine::Ref<LocalizationText> _getItemTipText;
    engine::Ref<engine::CanvasGroup> _tipCanvasGroup;
    std::vector<engine::Ref<engine::RectTransform>> mSpriteRectTransforms;

    // Shows `count` sprites named `spriteName` (as many as there are slots at most) and "+count"
    // at the board view's place, then flies them to `worldPosition`, ending `endWidth` wide.
    void ShowGetItemTip(const std::string& spriteName, int count, ItemType itemType, engine::Vector3 worldPosition,
                        float endWidth);

    ItemType itemType() const { return _itemType; }
    // The slots shown by the last ShowGetItemTip.
    int activeSprites() const { return _activeSprites; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    ItemType _itemType = ItemType::Gold;
    int _activeSprites = 0;
    std::vector<engine::Sequence> _totalSequenceList;
};

// Adds a tip with `slots` sprite slots under `parent` and returns it.
GetItemTip* AddGetItemTip(engine::Transform* parent, int slots = 5);

}  // namespace tessavel
