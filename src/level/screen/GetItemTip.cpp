/*
 * Plays a pick-up tip once and then removes it. AddGetItemTip builds the nodes and hands over the
 * sprite slots, Awake looks up the rest by path, and ShowGetItemTip sets the content and queues
 * one timed sequence. That sequence's callbacks start smaller ones for the text and for each
 * sprite. All of them are kept in _totalSequenceList, so OnDestroy can stop whatever still runs.
 * Positions pass through screen space, because the board, the target and the tip may lie under
 * different parents.
 */
#include "level/screen/GetItemTip.h"

#include <algorithm>

#include "board/core/LevelGameData.h"
#include "board/tray/TrayScreen.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "level/screen/GameTopBarNodes.h"

namespace tessavel {

namespace {

// Null in gives null out, so a missing parent needs no test of its own before the call.
engine::RectTransform* Rect(engine::Transform* t) { return dynamic_cast<engine::RectTransform*>(t); }

// `screen` in the local space of `rect`'s parent (the origin when there is none).
engine::Vector2 LocalInParent(engine::Transform* t, engine::Vector2 screen) {
    engine::Vector2 local;
    if (auto* parent = Rect(t ? t->parent() : nullptr))
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, screen, tray::UiCamera(), local);
    return local;
}

}  // namespace

// Adds a canvas group where a node has none, so the fades have something to work on. A missing
// child leaves its reference empty, and ShowGetItemTip skips the steps that need it.
void GetItemTip::Awake() {
    BaseMonoBehaviour::Awake();
    _canvasGroup = gameObject()->GetComponent<engine::CanvasGroup>();
    if (!_canvasGroup) _canvasGroup = gameObject()->AddComponent<engine::CanvasGroup>();
    if (engine::Transform* t = transform()->Find(kParticlePath)) _particleRoot = Rect(t);
    if (engine::Transform* t = transform()->Find(kCountPath)) {
        _getItemTipText = t->gameObject()->GetComponent<LocalizationText>();
        _tipCanvasGroup = t->gameObject()->GetComponent<engine::CanvasGroup>();
        if (!_tipCanvasGroup) _tipCanvasGroup = t->gameObject()->AddComponent<engine::CanvasGroup>();
    }
}

void GetItemTip::ShowGetItemTip(const std::string& spriteName, int count, ItemType itemType,
                                engine::Vector3 worldPosition, float endWidth) {
    using engine::Tween;
    _itemType = itemType;
    if (_getItemTipText) _getItemTipText->SetText("+" + std::to_string(count), false);
    engine::Sprite* sprite = SpriteAtlasDataManager::Instance().GetSprite(kSpriteAtlas, spriteName);
    _activeSprites = 0;
    // The number shown is the smaller of count and the slots: with 5 slots, a count of 3 shows
    // three sprites, and a count of 8 shows five while the text still says "+8". An empty slot
    // reference is skipped but uses up its index.
    for (size_t i = 0; i < mSpriteRectTransforms.size(); ++i) {
        engine::RectTransform* slot = mSpriteRectTransforms[i].get();
        if (!slot) continue;
        const bool shown = int(i) < count;
        slot->gameObject()->SetActive(shown);
        if (!shown) continue;
        ++_activeSprites;
        if (auto* image = slot->gameObject()->GetComponent<engine::Image>())
            if (sprite) image->SetSprite(sprite);
    }

    LevelGameData* level = CurrentLevelGameData();
    // Without a level or its board view the tip stays where its creator put it. Otherwise it sits
    // kDrop units below the board view's point, measured in its parent's space.
    if (level && level->GameViewTransform) {
        const engine::Vector2 local = LocalInParent(transform(), tray::ScreenOf(level->GameViewTransform.get()));
        transform()->SetLocalPosition({local.x, local.y - kDrop, 0});
    }
    if (engine::RectTransform* burst = _particleRoot.get()) {
        burst->SetLocalScale(engine::Vector3::one() * kBurstFrom);
        _totalSequenceList.push_back(Tween::Sequence().Append(Tween::DOScale(burst, kBurstTo, kBurstSeconds)));
    }
    if (_canvasGroup) _canvasGroup->SetAlpha(0);

    // The target is turned into a screen point now and into slot space only when the sprites
    // leave, by which time the tip has been moved to its place over the board.
    const engine::Vector2 endScreen = engine::RectTransformUtility::WorldToScreenPoint(tray::UiCamera(), worldPosition);
    // The callbacks run later, when the tip may be gone, so they hold a checked reference and not
    // a bare this.
    engine::Ref<GetItemTip> self(this);
    engine::Sequence seq = Tween::Sequence();
    // Phase 1: the tip fades in.
    if (_canvasGroup) seq.Append(Tween::DOFade(_canvasGroup.get(), 1.0f, kFadeInSeconds));
    seq.Join(Tween::Sequence().AppendInterval(kFadeInPause));
    // Phase 2: the text fades, the sprites fly one after the other.
    seq.AppendCallback([self, endScreen, endWidth] {
        if (!self) return;
        if (self->_tipCanvasGroup)
            self->_totalSequenceList.push_back(
                Tween::Sequence().Append(Tween::DOFade(self->_tipCanvasGroup.get(), 0.0f, kTextFadeSeconds)));
        // Counts only the sprites that fly, so hidden slots leave no gap in the stagger: the first
        // moves at once, the second after 0.2 s, the third after 0.4 s.
        int k = 0;
        for (auto& ref : self->mSpriteRectTransforms) {
            engine::RectTransform* slot = ref.get();
            if (!slot || !slot->gameObject()->activeSelf()) continue;
            // A slot's parent is the tip's root, so the end point is worked out in the tip's own
            // space, as DOLocalMove needs.
            const engine::Vector2 end = LocalInParent(slot, endScreen);
            const float width = slot->rect().width;
            // A 90 wide slot with an endWidth of 45 ends at scale 0.5. A slot with almost no width
            // keeps scale 1, which avoids a division by zero.
            const float scale = width > 1e-6f ? endWidth / width : 1.0f;
            engine::Ref<engine::RectTransform> target(slot);
            engine::Sequence fly = Tween::Sequence();
            fly.AppendInterval(kFlyStagger * float(k));
            fly.Append(Tween::DOLocalMove(slot, {end.x, end.y, 0}, kFlySeconds).SetEase(engine::Ease::OutCirc));
            fly.AppendCallback([target] {
                if (target) target->gameObject()->SetActive(false);
            });
            fly.Insert(0, Tween::DOScale(slot, scale, kFlySeconds));
            if (auto* image = slot->gameObject()->GetComponent<engine::Image>())
                fly.Insert(0, Tween::DOFade(image, 0.0f, kFlySeconds).SetEase(engine::Ease::InCirc));
            self->_totalSequenceList.push_back(fly);
            ++k;
        }
    });
    // Phase 3: the burst goes once the last sprite has set off, the tip half a second later.
    const int n = _activeSprites;
    // Three sprites wait 0.4 s here, so the burst goes 0.9 s after the start and the tip at 1.4 s,
    // just as the last sprite's 0.5 s flight ends. With one sprite or none there is no extra wait.
    if (n > 1) seq.AppendInterval(kFlyStagger * float(n - 1));
    seq.AppendCallback([self] {
        if (self && self->_particleRoot) self->_particleRoot->gameObject()->SetActive(false);
    });
    seq.AppendInterval(kEndSeconds);
    seq.AppendCallback([self] {
        if (self) engine::Destroy(self->gameObject());
    });
    _totalSequenceList.push_back(seq);
}

// The stored sequences animate this tip's own nodes, so they are stopped before the nodes go.
void GetItemTip::OnDestroy() {
    for (engine::Sequence& s : _totalSequenceList) s.Kill();
    _totalSequenceList.clear();
    BaseMonoBehaviour::OnDestroy();
}

GetItemTip* AddGetItemTip(engine::Transform* parent, int slots) {
    using namespace barnodes;
    if (!parent) return nullptr;
    auto* root = RectNode("GetItemTip", parent, {600, 240});
    Group(root);
    auto* item = RectNode("GetItem", root, {600, 240});
    // One unit square, so the burst's scale of 200 to 300 is also its size in the tip's units.
    auto* burst = RectNode("ani_putpiece", item, {1, 1});
    Fill(burst, {1, 0.9f, 0.4f, 0.5f});
    auto* count = RectNode("Count", item, {300, 80}, {0, 70});
    LocalLabel(count, 56, engine::Color::white());
    Group(count);
    std::vector<engine::Ref<engine::RectTransform>> slotList;
    const float step = 100.0f;
    for (int i = 0; i < std::max(0, slots); ++i) {
        const std::string name = "Sprite_" + std::to_string(i);
        // Centres the row on the tip: five slots stand at x -200, -100, 0, 100 and 200, and two at
        // -50 and 50.
        auto* slot = RectNode(name.c_str(), root, {90, 90}, {(float(i) - float(slots - 1) / 2) * step, -40});
        Fill(slot, engine::Color::white());
        slotList.emplace_back(slot);
    }
    // Added after the child nodes, because Awake looks them up by path. The slots are not looked
    // up and must be handed over before ShowGetItemTip is called.
    auto* tip = root->gameObject()->AddComponent<GetItemTip>();
    tip->mSpriteRectTransforms = std::move(slotList);
    return tip;
}

}  // namespace tessavel
