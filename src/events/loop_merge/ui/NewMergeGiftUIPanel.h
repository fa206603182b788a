#pragma once
// The merge event's gift packs: the same box packs as the box shop in a fixed layout of two or
// three cards under the theme's title and a countdown to the event's end (the panel closes when
// it runs out). The celebration and dessert themes grow their three cards in with a stamp.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShineSweep.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/BaseMonoBehaviour.h"
#include "framework/ui/UIPanel.h"

namespace tessavel {

class LoopActivityThemeHeader;

namespace newmergegift {
inline constexpr const char* kPanelName = "NewMergeGiftUIPanel";
inline constexpr const char* kChild2 = "Assets/Prefabs/NewMergeGiftUIChild_2";
inline constexpr const char* kChild3 = "Assets/Prefabs/NewMergeGiftUIChild_3";
inline constexpr const char* kChild3New = "Assets/Prefabs/NewMergeGiftUIChild_3_New";
inline constexpr const char* kTitlePrefix = "Assets/Prefabs/NewMergeGiftUITitle_";
inline constexpr const char* kStampSound = "SoundGame/CheckComplete";
// The content template of the theme; none outside the merge themes.
const char* ContentFor(int themeId);
// The countdown's warning colour and its outline in the last day.
struct Warning {
    const char* colour;
    const char* outline;
};
Warning WarningFor(int themeId);
}  // namespace newmergegift

// The cards of the gift packs: card 1 the starter pack, 2 the deluxe pack, 3 (when the template
// has it) the ultimate pack.
class NewMergeGiftUIChild final : public BaseMonoBehaviour {
public:
    struct Card {
        engine::Ref<engine::Image> bg;
        engine::Ref<engine::Image> icon;
        engine::Ref<engine::Text> boxCount;
        engine::Ref<engine::Text> goldCount;
        engine::Ref<engine::Text> price;
        engine::Ref<engine::Text> oldPrice;
        engine::Ref<LocalizationText> discount;
        engine::Ref<engine::Button> buy;
    };
    std::array<Card, 3> _cards;
    std::array<engine::Ref<engine::ShineSweep>, 2> _shines;
    // The intro's card rectangles ("R1" to "R3") and the stamp (celebration and dessert).
    std::array<engine::Ref<engine::RectTransform>, 3> _introRects;
    engine::Ref<engine::GameObject> _stamp;

    void StartChild(int themeId);
    void UpdateShow();
    void Release();
    void PlaySaoguangAnim();
    void Buy(int card);
    bool stampShown() const { return _stamp && _stamp->activeSelf(); }
    int stampSounds() const { return _stampSounds; }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void OnDestroy() override;

private:
    engine::Sprite* Keep(const std::string& relative);
    void PlayIntro();
    std::vector<std::pair<std::string, std::shared_ptr<engine::Asset>>> _sprites;
    int _stampSounds = 0;
};

// The celebration and dessert themes' own title: its picture and the header with the countdown.
class NewMergeGiftUITitle final : public engine::Behaviour {
public:
    engine::Ref<engine::Image> bgImage;
    engine::Ref<LoopActivityThemeHeader> loopActivityThemeHeader;
    void VisitFields(engine::FieldVisitor& v) override;
};

class NewMergeGiftUIPanel final : public UIPanel {
public:
    engine::Ref<engine::Button> _closeBtn;
    engine::Ref<engine::CanvasGroup> _closeBtnCanvasGroup;
    engine::Ref<engine::RectTransform> _animRoot;
    engine::Ref<engine::Image> _titleImage;
    engine::Ref<engine::Image> _cutdownBgImage;
    engine::Ref<engine::Image> _bgImage;
    engine::Ref<LocalizationText> _cutdownText;
    engine::Ref<engine::Transform> _timePointer;

    void ClosePanel();
    void UpdateTime();
    NewMergeGiftUIChild* content() const { return _content.get(); }
    // The hearts or petals round the title, null for a theme without.
    engine::GameObject* titleEffect() const { return _titleEffect.get(); }
    int themeId() const { return _themeId; }
    engine::Color countdownColour() const;
    std::string countdownShown() const;

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void DoKeyBack(std::int64_t) override { ClosePanel(); }

private:
    void OnRefreshIap(const EventObject&);
    void OnCloseAtOnce(const EventObject&);
    engine::Sprite* Keep(const std::string& relative);

    int _themeId = 0;
    bool _closed = false;
    engine::Color _warning;
    engine::Color _warningOutline;
    std::shared_ptr<engine::Template> _contentTemplate;
    std::shared_ptr<engine::Template> _titleTemplate;
    std::shared_ptr<engine::Template> _titleEffectTemplate;
    engine::Ref<engine::GameObject> _titleEffect;
    std::string _contentKey, _titleKey;
    engine::Ref<NewMergeGiftUIChild> _content;
    std::vector<std::pair<std::string, std::shared_ptr<engine::Asset>>> _sprites;
};

void RegisterNewMergeGiftComponents();

}  // namespace tessavel
