/*
 * Runs one difficulty card, which shows its piece count in one of two overlaid texts, plain or
 * chosen. Init stores the row and writes the count to both texts, a click sends the row's id as an
 * event, and Selected swaps the texts with a font-size tween. The card does not select itself on a
 * click; that waits for a call to Selected. The template builder at the end creates the objects
 * and hands them over through Assign, which has to happen before Start for the click to be hooked
 * up.
 */
#include "level/finish/DifficultyItem.h"

#include <functional>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "level/finish/DifficultyRules.h"

namespace tessavel {

void DifficultyItem::Assign(engine::CanvasGroup* group, engine::Button* button, engine::Text* number,
                            engine::Text* chosen) {
    _canvasGroup = group;
    _button = button;
    _numberText = number;
    _selectText = chosen;
}

void DifficultyItem::Start() {
    if (engine::Button* b = _button.get())
        AddButtonClick(b, [this] {
            // The id is read at the moment of the click, so a card given another row by Init sends
            // the new id without being hooked up again.
            EventManager::Instance().FireValueEvent<int>(EventName::ChangeDifficulty,
                                                         _levelDifficultyData.ID);
        });
}

void DifficultyItem::Init(const LevelDifficultyData& row) {
    _levelDifficultyData = row;
    // The number shown is the total of pieces: 6 rows by 8 columns gives "48".
    const std::string count = std::to_string(row.RowCount * row.ColumnCount);
    if (auto* t = _numberText.get()) t->SetText(count);
    if (auto* t = _selectText.get()) t->SetText(count);
}

void DifficultyItem::Selected(bool isSelected) {
    engine::Text* number = _numberText.get();
    engine::Text* chosen = _selectText.get();
    if (!number || !chosen) return;
    // A repeated state only sets which text is visible, with no new tween. Selecting a card that
    // is already selected therefore doesn't restart its growth.
    if (isSelected == _preSelect) {
        number->gameObject()->SetActive(!isSelected);
        chosen->gameObject()->SetActive(isSelected);
        return;
    }
    _preSelect = isSelected;
    // Stops a shrink still in progress, whose completion would otherwise hide the chosen text just
    // after the card was selected again.
    engine::Tween::Kill(chosen);
    engine::Ref<engine::Text> ref(chosen);
    // The tween reads its start size from the text, so one interrupted halfway continues from the
    // size on screen. The weak references let it outlive the texts without touching them.
    const std::function<int()> get = [ref] { return ref ? ref->fontSize() : 0; };
    const std::function<void(int)> set = [ref](int size) {
        if (auto* t = ref.get()) t->SetFontSize(size);
    };
    if (isSelected) {
        number->gameObject()->SetActive(false);
        chosen->gameObject()->SetActive(true);
        engine::Tween::To(get, set, kChosenFontSize, 0.2f).SetTarget(chosen);
    } else {
        engine::Ref<engine::Text> numberRef(number);
        // The chosen text stays visible while it shrinks to the plain size; only then do the two
        // swap, so the number doesn't jump in size.
        engine::Tween::To(get, set, kNumberFontSize, 0.1f).SetTarget(chosen).OnComplete([ref, numberRef] {
            if (auto* n = numberRef.get()) n->gameObject()->SetActive(true);
            if (auto* t = ref.get()) t->gameObject()->SetActive(false);
        });
    }
}

void DifficultyItem::SetOffset(float offset) {
    // The distance is signed and measured in the parent's space: with an offset of 300 and a card
    // at local x 280, CardAlpha gets 20. Call this again whenever the offset or the card's
    // position changes.
    if (auto* group = _canvasGroup.get())
        group->SetAlpha(difficulty::CardAlpha(offset - transform()->localPosition().x));
}

engine::Vector3 DifficultyItem::GetPosition() {
    // World space, unlike the local x that SetOffset uses.
    return transform()->position();
}

void DifficultyItem::SetSelectTextColor(engine::Color color) {
    if (auto* t = _selectText.get()) t->SetColor(color);
}

namespace {

engine::Text* CardText(const char* name, engine::Transform* parent, int size, engine::Color color) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    auto* rt = static_cast<engine::RectTransform*>(go->transform());
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({0, 0});
    auto* text = go->AddComponent<engine::Text>();
    text->SetFontSize(size);
    text->SetColor(color);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    // Overflow both ways lets the number grow past its rectangle when the font size is tweened.
    text->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    text->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
    // Leaves pointer hits to the card image behind, which is the button's target graphic.
    text->SetRaycastTarget(false);
    return text;
}

engine::GameObject* BuildDifficultyItem(engine::Transform* parent) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>("DifficultyItem", parent);
    static_cast<engine::RectTransform*>(go->transform())->SetSizeDelta({280, 280});
    auto* group = go->AddComponent<engine::CanvasGroup>();
    auto* card = go->AddComponent<engine::Image>();
    card->SetColor({1.0f, 0.98f, 0.93f, 1});
    auto* button = go->AddComponent<engine::Button>();
    button->SetTargetGraphic(card);
    auto* number =
        CardText("NumberText", go->transform(), DifficultyItem::kNumberFontSize, {0.45f, 0.38f, 0.32f, 1});
    auto* chosen =
        CardText("SelectText", go->transform(), DifficultyItem::kNumberFontSize, {0.93f, 0.47f, 0.18f, 1});
    // Both texts start at the plain size with this one hidden, the same state a finished deselect
    // leaves behind.
    chosen->gameObject()->SetActive(false);
    go->AddComponent<DifficultyItem>()->Assign(group, button, number, chosen);
    return go;
}

}  // namespace

void RegisterDifficultyItemTemplate() {
    engine::AssetStore::Instance().RegisterTemplate(DifficultyItem::kTemplateKey, BuildDifficultyItem);
}

}  // namespace tessavel
