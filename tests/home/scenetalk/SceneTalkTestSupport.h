#pragma once
// The scene screen's dialogue and photograph fixture: the story map's fixture (shipped tables and
// texts, the map's templates, stepped time) with a scene screen whose dialogue panel and
// photograph frame come from their builders, a scene root the dialogues zoom, the show animator,
// the two bars the photograph moves and a scene manager for the bubbles; the chapter scene the
// screen loads itself finds its components and effects.
#include <gtest/gtest.h>

#include <string>

#include "gamedata/seams/AppServices.h"
#include "engine/anim/Animator.h"
#include "framework/DelayTaskManager.h"
#include "home/scene/DecorateBtnContent.h"
#include "home/scene/HGDecorateManager.h"
#include "home/scene/HGSceneTalk.h"
#include "home/scene/HelpGameSceneServices.h"
#include "home/scene/HelpGameSceneUI.h"
#include "home/scene/HelpGameSceneUIContent.h"
#include "home/scene/SceneContent.h"
#include "home/storymap/StoryMapTestSupport.h"

namespace tessavel::testing {

class SceneScreenTest : public StoryMapTest {
protected:
    SceneScreenTest() {
        AppServices::Instance().SetAnalytics(&analytics);
        HelpGameSceneServices::Instance().InstallNeutral();
        // The screen loads the current chapter's scene when it first runs.
        RegisterHelpSceneComponents();
        RegisterSceneTalkComponents();
        RegisterDecorateBtnTemplates(engine::AssetStore::Instance());
        RegisterHelpSceneEffectTemplates(engine::AssetStore::Instance());
        engine::RectTransform* root = StretchedRectNode("HelpGameSceneUI", canvasRect);
        sceneRoot = StretchedRectNode("SceneRoot", root);
        engine::RectTransform* scene = StretchedRectNode("HelpScene_1", sceneRoot);
        manager = scene->gameObject()->AddComponent<HGDecorateManager>();
        topHub = RectNode("TopHub", root, {1080, 200}, {0, 860});
        bottomHub = RectNode("BottomHub", root, {1080, 300}, {0, -810});
        engine::RectTransform* show = StretchedRectNode("ShowAnim", root);
        screen = root->gameObject()->AddComponent<HelpGameSceneUI>();
        screen->sceneRoot = sceneRoot;
        screen->topHub = topHub;
        screen->bottomHub = bottomHub;
        screen->animator = show->gameObject()->AddComponent<engine::Animator>();
        screen->forbidTouchObj = RectNode("ForbidTouch", root, {10, 10})->gameObject();
        BuildSceneTalkPanel(root, *screen);
        BuildScenePhotograph(root, *screen);
        Step();
    }

    ~SceneScreenTest() override {
        AppServices::Instance().SetAnalytics(nullptr);
        HelpGameSceneServices::Instance().ResetForTests();
    }

    std::string Typed() const { return screen->talkContent->GetText(); }
    std::string Measured() const { return screen->talkContentTemp->GetText(); }
    static std::string Line(const char* key) { return LocalizationManager::Instance().GetLocalizationString(key); }
    bool PanelShown() const { return screen->talkObj->activeSelf(); }
    bool PanelAnimIn(const char* state) const {
        return screen->talkAnim->GetCurrentAnimatorStateInfo(0).IsName(state);
    }
    static size_t Pending() { return DelayTaskManager::Instance().Count(); }
    // Steps until the line in typing has been typed whole and its typing is over.
    bool StepUntilTyped(const char* key, float limit = 4.0f) {
        return StepUntil([&] { return Typed() == Line(key) && !screen->_textTween.IsActive(); }, limit);
    }

    engine::RectTransform* sceneRoot = nullptr;
    engine::RectTransform* topHub = nullptr;
    engine::RectTransform* bottomHub = nullptr;
    HGDecorateManager* manager = nullptr;
    HelpGameSceneUI* screen = nullptr;
    KeptAnalytics analytics;
};

}  // namespace tessavel::testing
