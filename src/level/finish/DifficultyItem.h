#pragma once
// One difficulty card of the dialog's strip ("Widgets/DifficultyItem"): its piece count, small while
// the card is not chosen and large while it is, faded by its distance from the strip's centre. A
// tap asks the strip to scroll to it ("ChangeDifficulty").
#include "engine/core/Object.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ui/BaseMonoBehaviour.h"
#include "framework/ui/widgets/Carousels.h"
#include "gamedata/game/DifficultyTables.h"

namespace tessavel {

class DifficultyItem : public BaseMonoBehaviour, public IAutoAdsorptionBase {
public:
    static constexpr const char* kTemplateKey = "Widgets/DifficultyItem";
    static constexpr int kChosenFontSize = 140;
    static constexpr int kNumberFontSize = 100;

    // Copies the row (the caller found it) and writes its piece count into both texts.
    void Init(const LevelDifficultyData& row);
    void Selected(bool isSelected);
    void SetOffset(float offset) override;
    engine::Vector3 GetPosition() override;
    void SetSelectTextColor(engine::Color color);
    LevelDifficultyType GetDifficultyType() const { return LevelDifficultyType(_levelDifficultyData.ID); }

    void Assign(engine::CanvasGroup* group, engine::Button* button, engine::Text* number,
                engine::Text* chosen);
    engine::CanvasGroup* canvasGroup() const { return _canvasGroup.get(); }
    engine::Button* button() const { return _button.get(); }
    engine::Text* numberText() const { return _numberText.get(); }
    engine::Text* selectText() const { return _selectText.get(); }

protected:
    void Start() override;

private:
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Text> _numberText;
    engine::Ref<engine::Text> _selectText;
    LevelDifficultyData _levelDifficultyData;
    bool _preSelect = false;
};

// Registers the code-built card template.
void RegisterDifficultyItemTemplate();

}  // namespace tessavel
