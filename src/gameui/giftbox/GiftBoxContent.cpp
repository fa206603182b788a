// The code-built reward view templates. Their look is ours; what the views rely on is the wiring:
// the icon and the count under the item part, the head background holding the avatar image, the
// frame and the frame piece, and an opacity group on the root.
#include "gameui/giftbox/GiftBoxContent.h"

#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/text/Shadow.h"
#include "engine/text/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/RectNodes.h"
#include "gameui/giftbox/RewardTips.h"
#include "gameui/giftbox/SingleReward.h"

namespace tessavel {

namespace {

using engine::Color;
using engine::Vector2;

// Adds an Image to the node and hands back a pointer the node's object owns. Raycasts are off so
// the picture doesn't catch taps meant for what lies beneath it, and the kept aspect means a
// sprite of another shape is fitted into the box rather than stretched.
engine::Image* Picture(engine::RectTransform* rt, Color tint = Color::white()) {
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    image->SetColor(tint);
    image->SetRaycastTarget(false);
    image->SetPreserveAspect(true);
    return image;
}

// Builds the node tree first and adds SingleReward last, so its fields can be pointed at finished
// children. Fields set by hand here must stay in step with the nodes: a new child is unknown to
// the view until it is wired below.
engine::GameObject* BuildSingleReward(engine::Transform* parent) {
    engine::RectTransform* view = RectNode("SingleReward", parent, {200, 200});
    engine::GameObject* go = view->gameObject();
    auto* group = go->AddComponent<engine::CanvasGroup>();
    engine::RectTransform* root = RectNode("Root", view, {200, 200});
    engine::RectTransform* item = RectNode("Item", root, {200, 200});
    // The head parts are nested under this background, so hiding it hides the avatar, frame and
    // piece together. The avatar is 130 wide in a 150 box, which leaves a border of (150 - 130) /
    // 2 = 10 on each side for the frame.
    engine::RectTransform* headBg = RectNode("HeadBg", item, {150, 150});
    Picture(headBg, {0.95f, 0.9f, 0.8f, 1});
    engine::Image* head = Picture(RectNode("Head", headBg, {130, 130}));
    engine::Image* frame = Picture(RectNode("HeadFrame", headBg, {150, 150}));
    engine::Image* framePiece = Picture(RectNode("HeadFramePiece", headBg, {150, 150}));
    engine::Image* icon = Picture(RectNode("Icon", item, {120, 120}, {0, 10}));
    engine::RectTransform* count = RectNode("Count", item, {220, 70}, {0, -80});
    auto* text = count->gameObject()->AddComponent<engine::Text>();
    text->SetFontSize(54);
    text->SetColor(Color::white());
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
    // A line is taller than the count's box (and the Christmas look's 90 more so): never cut it.
    text->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
    count->gameObject()->AddComponent<engine::Outline>()->SetEffectColor({0.35f, 0.15f, 0.05f, 1});
    // The references are assigned after AddComponent returns, so code that runs during the add
    // cannot rely on them yet.
    auto* reward = go->AddComponent<SingleReward>();
    reward->root = root;
    reward->itemObj = item->gameObject();
    reward->canvasGroup = group;
    reward->itemIconImg = icon;
    reward->itemNumText = text;
    // Picture's result was not kept for the background, so its image is looked up again here; the
    // lookup depends on that earlier Picture call.
    reward->_headBg = headBg->gameObject()->GetComponent<engine::Image>();
    reward->_headImage = head;
    reward->_headFrameImage = frame;
    reward->_headFramePieceImage = framePiece;
    return go;
}

engine::Text* Count(engine::RectTransform* rt, int size) {
    auto* text = rt->gameObject()->AddComponent<engine::Text>();
    text->SetFontSize(size);
    text->SetColor(engine::Color::white());
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
    text->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
    return text;
}

// The compact row counterpart of the single reward view: the same head nesting at a smaller size,
// but no opacity group on the root.
engine::GameObject* BuildOneRewardTip(engine::Transform* parent) {
    engine::RectTransform* row = RectNode("OneRewardTip", parent, {120, 150});
    engine::GameObject* go = row->gameObject();
    engine::RectTransform* headBg = RectNode("HeadBg", row, {100, 100}, {0, 20});
    Picture(headBg, {0.95f, 0.9f, 0.8f, 1});
    engine::Image* head = Picture(RectNode("Head", headBg, {86, 86}));
    engine::Image* frame = Picture(RectNode("HeadFrame", headBg, {100, 100}));
    engine::Image* framePiece = Picture(RectNode("HeadFramePiece", headBg, {100, 100}));
    engine::Image* icon = Picture(RectNode("Icon", row, {90, 90}, {0, 20}));
    // The marker sits in the row's top right corner: around centred pivots its right edge is 40 +
    // 20 = 60 and its top 55 + 20 = 75, exactly half of the 120 by 150 row. It is handed over as a
    // whole object so it can be switched on and off.
    engine::RectTransform* marker = RectNode("UnLimit", row, {40, 40}, {40, 55});
    Picture(marker, {0.3f, 0.75f, 1, 1});
    // Two count texts overlap, the outlined one 4 units lower. Both are left active here, so
    // choosing between them is up to the code that fills the row.
    engine::Text* plain = Count(RectNode("Count", row, {120, 50}, {0, -50}), 40);
    engine::Text* outlined = Count(RectNode("CountOutline", row, {120, 50}, {0, -54}), 40);
    outlined->gameObject()->AddComponent<engine::Outline>()->SetEffectColor({0.35f, 0.15f, 0.05f, 1});
    auto* tip = go->AddComponent<OneRewardTip>();
    tip->rewardIcon = icon;
    tip->_headBg = headBg->gameObject()->GetComponent<engine::Image>();
    tip->_headImage = head;
    tip->_headFrameImage = frame;
    tip->_headFramePieceImage = framePiece;
    tip->unLimitIon = marker->gameObject();
    tip->countText = plain;
    tip->countOutLineText = outlined;
    return go;
}

}  // namespace

// Component types are registered before the templates that carry them, so a clone can find its
// types. This one call also covers the panel and chest templates.
void RegisterGiftBoxTemplates(engine::AssetStore& store) {
    RegisterGiftBoxComponents();
    store.RegisterTemplate(kSingleRewardKey, BuildSingleReward);
    store.RegisterTemplate(kOneRewardTipKey, BuildOneRewardTip);
    RegisterGiftBoxPanelTemplates(store);
}

}  // namespace tessavel
