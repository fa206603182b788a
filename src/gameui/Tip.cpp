/*
 * Plays the toast and builds its template. Each request first leaves only its own child active,
 * then sets the text if it has one, and ends in DoAnim, which turns the screen position into the
 * parent's space and plays rise, hold and leave as three sequences chained in a main one.
 * KillSequences clears whatever still runs, both before a new start and on destruction. The chain
 * ends by switching the toast's object off, so whoever shows it next must switch it on first.
 */
#include "gameui/Tip.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/ui/UIRoot.h"

namespace tessavel {

float Tip::HoldSeconds(TipShowTime showTime) {
    switch (showTime) {
        case TipShowTime::Short:
            return 0.5f;
        case TipShowTime::Middle:
            return 1.0f;
        case TipShowTime::Long:
            return 1.5f;
        case TipShowTime::MoreTong:
            return 2.0f;
    }
    return 1.0f;
}

// Copies character by character and skips the 'n' after a match. A lone backslash at the end is
// kept, because the bounds check comes before the look at the next character.
std::string Tip::WithLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out.push_back('\n');
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// A null `child` equals none of the four, so a request whose child is not wired hides them all
// rather than leaving the former message up.
void Tip::ShowOnly(engine::GameObject* child) {
    for (engine::GameObject* c :
         {_normalTip.get(), _networkTip.get(), _networkRetryTip.get(), _networkCustomTip.get()})
        if (c) c->SetActive(c == child);
}

void Tip::SetTip(std::string_view tipStr, TipShowTime showTime, engine::Vector2 screenPosition) {
    ShowOnly(_normalTip.get());
    if (_tip) _tip->SetText(WithLineBreaks(tipStr), true);
    DoAnim(showTime, screenPosition);
}

void Tip::ShowNetworkTIp(engine::Vector2 screenPosition) {
    ShowOnly(_networkTip.get());
    // The network messages take no duration from the caller: each holds for the middle time, 1 s.
    DoAnim(TipShowTime::Middle, screenPosition);
}

void Tip::ShowNetworkRetryTIp(engine::Vector2 screenPosition) {
    ShowOnly(_networkRetryTip.get());
    DoAnim(TipShowTime::Middle, screenPosition);
}

void Tip::ShowNetworkCustomTip(std::string_view tipStr, engine::Vector2 screenPosition) {
    ShowOnly(_networkCustomTip.get());
    if (_networkCustomTipText) _networkCustomTipText->SetText(WithLineBreaks(tipStr), true);
    DoAnim(TipShowTime::Middle, screenPosition);
}

void Tip::KillSequences() {
    // The main sequence is killed ahead of the three it chains, and each handle is cleared so that
    // none of the old run is kept for the next start.
    for (engine::Sequence* s : {&_mainSequence, &_sequence1, &_sequence2, &_sequence3}) {
        s->Kill();
        *s = nullptr;
    }
    // Tweens can also be found by their target; stopping them here keeps an old move or fade from
    // writing over the values the next start sets.
    engine::Tween::Kill(transform());
    if (_canvasGroup) engine::Tween::Kill(_canvasGroup.get());
}

void Tip::DoAnim(TipShowTime showTime, engine::Vector2 screenPosition) {
    // Stays at the parent's origin when the parent is not a RectTransform. Without a UIRoot the
    // conversion runs with a null camera.
    engine::Vector2 local{0, 0};
    auto* parent = dynamic_cast<engine::RectTransform*>(transform()->parent());
    if (parent) {
        UIRoot* root = UIRoot::Instance();
        const engine::Camera* camera = root ? root->Camera.get() : nullptr;
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, screenPosition, camera,
                                                                         local);
    }
    const float hold = HoldSeconds(showTime);
    KillSequences();

    engine::Transform* t = transform();
    const float x = local.x, y = local.y;
    // The start values are set after the kill, as a running tween would overwrite them. For a
    // local y of 0 the toast rises from -50 to 0 in 0.2 s, drifts on to 50 during the hold and
    // leaves towards 100 in another 0.2 s, so a Short tip takes 0.9 s in all.
    t->SetLocalPosition({x, y - kRise, 0});
    if (_canvasGroup) _canvasGroup->SetAlpha(0.0f);

    _sequence1 = engine::Tween::Sequence();
    _sequence1.Append(engine::Tween::DOLocalMove(t, {x, y, 0}, kMoveSeconds));
    if (_canvasGroup) _sequence1.Join(engine::Tween::DOFade(_canvasGroup.get(), 1.0f, kMoveSeconds));
    _sequence2 = engine::Tween::Sequence();
    _sequence2.Append(engine::Tween::DOLocalMove(t, {x, y + kRise, 0}, hold));
    _sequence3 = engine::Tween::Sequence();
    _sequence3.Append(engine::Tween::DOLocalMove(t, {x, y + 2 * kRise, 0}, kMoveSeconds));
    if (_canvasGroup) _sequence3.Join(engine::Tween::DOFade(_canvasGroup.get(), 0.0f, kMoveSeconds));

    // The callback holds a Ref and tests it, so it does nothing if the object is gone when the
    // chain ends.
    engine::Ref<engine::GameObject> self(gameObject());
    _mainSequence = engine::Tween::Sequence();
    _mainSequence.Append(_sequence1).Append(_sequence2).Append(_sequence3).AppendCallback([self] {
        if (self) self->SetActive(false);
    });
}

void Tip::OnDestroy() {
    KillSequences();
}

namespace {

using engine::Vector2;

engine::RectTransform* Node(const char* name, engine::Transform* parent, Vector2 size) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    auto* rt = static_cast<engine::RectTransform*>(go->transform());
    rt->SetSizeDelta(size);
    return rt;
}

// A rounded-looking plate with one line of text; the text is localized when `key` is set.
LocalizationText* Plate(const char* name, engine::Transform* parent, int key) {
    engine::RectTransform* plate = Node(name, parent, {900, 140});
    auto* bg = plate->gameObject()->AddComponent<engine::Image>();
    bg->SetColor({0.12f, 0.12f, 0.14f, 0.86f});
    bg->SetRaycastTarget(false);
    engine::RectTransform* label = Node("Text", plate, {860, 120});
    auto* text = label->gameObject()->AddComponent<engine::Text>();
    text->SetFontSize(44);
    text->SetColor({1, 1, 1, 1});
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
    auto* localized = label->gameObject()->AddComponent<LocalizationText>();
    // Key 0 means no fixed wording: SetTip or ShowNetworkCustomTip sets the text later.
    if (key > 0) localized->SetKey(key);
    return localized;
}

}  // namespace

void RegisterTipTemplate(engine::AssetStore& store) {
    store.RegisterTemplate("Main/Tip", [](engine::Transform* parent) {
        engine::RectTransform* root = Node("Tip", parent, {900, 140});
        engine::GameObject* go = root->gameObject();
        auto* group = go->AddComponent<engine::CanvasGroup>();
        // The toast lies over other UI, and touches must pass through to what is below it; the
        // plates and labels turn off their own raycasts as well.
        group->SetBlocksRaycasts(false);
        LocalizationText* normal = Plate("NormalTip", root, 0);
        Plate("NetworkTip", root, kNetworkTipKey);
        Plate("NetworkRetryTip", root, kNetworkRetryTipKey);
        LocalizationText* custom = Plate("NetworkCustomTip", root, 0);
        auto* tip = go->AddComponent<Tip>();
        tip->_canvasGroup = group;
        // Plate answers the label's text, so the plate to show and hide is the label's parent.
        tip->_normalTip = normal->transform()->parent()->gameObject();
        // Looked up by the names given to Plate above; the two must change together.
        tip->_networkTip = root->Find("NetworkTip")->gameObject();
        tip->_networkRetryTip = root->Find("NetworkRetryTip")->gameObject();
        tip->_networkCustomTip = custom->transform()->parent()->gameObject();
        tip->_tip = normal;
        tip->_networkCustomTipText = custom;
        return go;
    });
}

}  // namespace tessavel
