#pragma once
// The background picker of the in-level screen: `ChangeGameBg` lays out one `GameBgCard` per
// background in its scroll list, one card a frame; a card shows the picture and strip colour of its
// background, carries the mark while that background is the player's, and picks it on a tap.
#include "engine/assets/AssetStore.h"
#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"

namespace tessavel {

class GameBgCard : public engine::Behaviour {
public:
    static constexpr const char* kTemplateKey = "Widgets/GameBgCard";

    // Shows background `index`: its picture, its strip colour and the mark when it is the player's.
    void SetIndex(int index);
    int Index() const { return _index; }
    // The mark shows while `data` is this card's background.
    void OnChangeBgCard(int data);

    engine::Image* image() const { return _image.get(); }
    engine::Image* bottom() const { return _bottom.get(); }
    engine::GameObject* selectState() const { return _selectState.get(); }
    engine::Button* button() const { return _btn.get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::Button> _btn;
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::Image> _bottom;
    engine::Ref<engine::GameObject> _selectState;
    int _index = 0;
};

class ChangeGameBg : public engine::Behaviour {
public:
    // Set by the picker's template.
    engine::Ref<engine::Button> _btn;
    engine::Ref<engine::ScrollRect> _scrollRect;

    bool Building() const { return !_building.IsDone(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine BuildCards();

    engine::AssetHandle<engine::Template> _loaderTabBtnHandle;
    engine::RoutineHandle _building;
};

// The code-built card template "Widgets/GameBgCard".
void RegisterGameBgTemplates(engine::AssetStore& store);
// The picker as the in-level screen lays it out: a panel with a horizontal card list and a close
// button, under `parent`.
ChangeGameBg* BuildChangeGameBg(engine::Transform* parent);

}  // namespace tessavel
