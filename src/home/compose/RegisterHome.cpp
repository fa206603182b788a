#include "home/compose/RegisterHome.h"

#include "engine/assets/AssetStore.h"
#include "framework/Composition.h"
#include "home/HelpGameServiceModel.h"
#include "home/HomeDecorationContent.h"
#include "home/HomePanelContent.h"
#include "home/HomePanelServices.h"
#include "home/HomePopActions.h"
#include "home/scene/DecorateBtnContent.h"
#include "home/scene/HGSceneTalk.h"
#include "home/scene/HelpGameSceneUI.h"
#include "home/scene/HelpGameSceneUIContent.h"
#include "home/scene/SceneContent.h"
#include "home/storymap/RingListComponents.h"
#include "home/storymap/StoryMapContent.h"
#include "gamedata/game/GameDataServices.h"

namespace tessavel {

void RegisterHome(Composition& c) {
    c.Subsystem("home");
    engine::AssetStore& store = engine::AssetStore::Instance();
    // The home screen with its decoration scene screen.
    RegisterHomePanelTemplate(store, {},
                              [](engine::Transform* panel) -> IHomeSceneScreen* { return BuildHelpGameSceneUI(panel); });
    // The decoration entrance and star counter, and a chapter scene's buy button with its effects.
    RegisterHomeDecorationTemplates(store);
    RegisterDecorateBtnTemplates(store);
    // The chapter scenes' speech bubbles and the story map's list, as their prefabs name them.
    RegisterSceneTalkComponents();
    RegisterRingListComponents();
    // The chapter scenes' components for their prefabs, and their effect and binder templates.
    RegisterHelpSceneComponents();
    RegisterHelpSceneEffectTemplates(store);
    // The story map panel, its cards and their padlock.
    RegisterStoryMapTemplates(store);
    // The decoration scene screen's effects and the chapter reward box.
    RegisterHelpGameSceneUITemplates(store);

    // The home's feature pop-ups: the features still to come have their actions here; the daily-task
    // board's check with them.
    HomePanelServices& services = HomePanelServices::Instance();
    services.SetFeaturePops(&c.Make<HomePopActions>());
    HomePopActions::AddTo(services.popActions());
    c.OnDecompose([] { HomePanelServices::Instance().popActions().Clear(); });
    // The decoration story's model restores after the main path's (slot order), so its chapter
    // repair sees the restored path index.
    GameDataServices::Instance().cloudSave().RegisterServiceModel(ServiceModelSlot::HelpGame,
                                                                  &c.Make<HelpGameServiceModel>());
}

}  // namespace tessavel
