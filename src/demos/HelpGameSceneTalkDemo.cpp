/*
 * Plays a chapter's dialogues and photograph on a HelpGameSceneUI without anyone tapping.
 * BuildSceneTalkDemo assembles the screen and hands it to the host, whose Run coroutine waits for
 * the data, writes its own progress into GameDataManager, puts the scene in and then steps through
 * opening talk, end talk and photograph in that order. ReadThrough, run as a nested coroutine,
 * polls the screen's state and advances it through the screen's own click handler. The screen is
 * held by a Ref and tested again after waits, because it can be destroyed between frames.
 */
#include "demos/HelpGameSceneTalkDemo.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "demos/DemoScene.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"
#include "framework/DeviceClock.h"
#include "framework/LogUtility.h"
#include "framework/assets/ResU.h"
#include "framework/ui/BaseMonoBehaviour.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "gamedata/home/DecorationConfig.h"
#include "gamedata/home/HelpGameSaveData.h"
#include "home/scene/HelpGameSceneUI.h"
#include "home/scene/HelpGameSceneUIContent.h"
#include "home/storymap/StoryMapContent.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

namespace {

constexpr std::int64_t kReadyLimitMs = 60000;
constexpr int kChapter = 1;
constexpr float kReadSeconds = 1.0f;
constexpr float kShutterAfter = 2.0f;

class SceneTalkDemoHost final : public BaseMonoBehaviour {
public:
    std::function<bool()> ready;
    engine::Ref<HelpGameSceneUI> screen;

protected:
    void Start() override { StartCoroutine(Run()); }

private:
    // Leaves an empty 1 by 1 node under the demo's root; its name is the whole message.
    void Mark(const char* name) { RectNode(name, transform(), {1, 1}); }

    // Reads the open dialogue through: each line a second after it is typed.
    engine::Routine ReadThrough(const char* firstTyped) {
        // Keeps the marker to one per dialogue. The name parameter is a bare pointer kept across
        // suspensions, so callers must pass strings that live on, such as literals.
        bool marked = false;
        while (screen && screen->_curTalkIdx >= 0) {
            // A line counts as typed when its text tween has ended, the next button exists and
            // accepts clicks, and no talk coroutine is pending. Dropping one of these tests could
            // advance the dialogue in mid-animation.
            const bool typed = !screen->_textTween.IsActive() && screen->nextTalkBtn &&
                               screen->nextTalkBtn->interactable() && !screen->_showTalkCoroutine;
            if (!typed) {
                co_await engine::Wait::NextFrame();
                continue;
            }
            if (!marked) {
                Mark(firstTyped);
                marked = true;
            }
            // If a tap in this second has started another line, the check after it fails while
            // that line is being typed, and the loop goes back to waiting.
            co_await engine::Wait::Seconds(kReadSeconds);
            // A tap meanwhile may have moved on already.
            if (screen && !screen->_textTween.IsActive() && screen->nextTalkBtn->interactable())
                screen->OnNextTalkBtnClick();
        }
    }

    engine::Routine Run() {
        const std::int64_t startedMs = DeviceClock::Instance().SteadyMilliseconds();
        while (ready && !ready()) {
            if (DeviceClock::Instance().SteadyMilliseconds() - startedMs > kReadyLimitMs) {
                LogUtility::LogError("scene talk demo: the game data did not start");
                break;
            }
            co_await engine::Wait::NextFrame();
        }
        // Comes before the scene is instantiated and the talk is opened, so both start from the
        // finished chapter.
        SetProgress();
        // A scene already under the root is left alone, so two are not stacked.
        if (screen && screen->sceneRoot && screen->sceneRoot->childCount() == 0) {
            // The prefab name uses the id the config gives for the chapter. With no config the
            // chapter number itself is used, giving HelpScene_1.
            const int sceneId =
                GameDataManager::Instance().HelpGameConfig
                    ? GameDataManager::Instance().HelpGameConfig->GetDeveloperSceneIdByIndexSceneId(kChapter)
                    : kChapter;
            ResU::Instantiate(
                std::string("Assets/Res/Prefabs/UI/HelpScene/Scenes/HelpScene_") + std::to_string(sceneId),
                screen->sceneRoot.get());
        }
        co_await engine::Wait::Seconds(0.5f);
        // Without an opening dialogue the run stops here and no stage markers appear.
        if (!screen || !screen->ShowTalk(kChapter)) {
            LogUtility::LogError("scene talk demo: chapter 1 has no opening dialogue");
            co_return;
        }
        // Waits for the nested coroutine to finish; the loop after it then waits for the talk
        // panel's animation state to return to 0, so the end talk does not start over a closing
        // panel.
        co_await engine::Wait::For(StartCoroutine(ReadThrough("OpeningTyped")));
        while (screen && screen->_talkAnimState != 0) co_await engine::Wait::NextFrame();
        co_await engine::Wait::Seconds(0.5f);
        if (!screen) co_return;
        screen->ShowEndTalk();
        co_await engine::Wait::For(StartCoroutine(ReadThrough("EndTyped")));
        while (screen && !(screen->photographObj && screen->photographObj->activeSelf()))
            co_await engine::Wait::NextFrame();
        Mark("PhotoShown");
        co_await engine::Wait::Seconds(kShutterAfter);
        // The shutter may have been pressed by hand during the wait, so it is clicked only while
        // the frame is still up. The marker below is set in both cases.
        if (screen && screen->photographObj->activeSelf()) screen->OnPhotographBtnClick();
        Mark("PhotoTaken");
    }

    // Chapter 1 with every decoration bought: the scene shows finished behind the dialogues.
    void SetProgress() {
        GameDataManager& data = GameDataManager::Instance();
        const HelpGameData* shown = data.HelpGameData();
        // Without progress data nothing is changed, and Run carries on with whatever is stored.
        if (!shown) {
            LogUtility::LogError("scene talk demo: no decoration progress");
            return;
        }
        // Edits a copy and hands it back whole, so fields not named below keep their values.
        HelpGameData progress = *shown;
        progress.mCurrentHelpSceneId = kChapter;
        // Gives 0 for chapter 1: the chapter is current and not yet counted as finished.
        progress.mMaxFinishHelpSceneId = kChapter - 1;
        progress.mHelpModule = true;
        // Starts from a fresh list, which drops earlier ids and makes sure there is one to push
        // into. It stays empty if the config or the chapter is missing.
        progress.mHadDecoratedIdList = std::vector<std::int32_t>{};
        if (data.HelpGameConfig)
            if (const HelpGameDecorationConfig* scene = data.HelpGameConfig->getScencefCfgBySceneId(kChapter))
                for (const DecorationTaskVo* vo : scene->helpGameDecorationVoList)
                    progress.mHadDecoratedIdList->push_back(vo->DecorateId);
        data.SetHelpGameData(progress);
        data.SetHadShowHelpSceneTalk(0);
    }
};

}  // namespace

void BuildSceneTalkDemo(std::function<bool()> ready) {
    RegisterStoryMapTemplates(engine::AssetStore::Instance());
    auto* canvasObject = BuildWidthScaledCanvas("SceneTalkDemo");
    auto* root = static_cast<engine::RectTransform*>(canvasObject->transform());
    if (!UIRoot::Instance()) canvasObject->AddComponent<UIRoot>();
    UIManager::Instance().SetRootCanvas(root);
    EnsureEventSystem();

    // The screen: the scene behind, the dialogue panel and the photograph frame over it.
    engine::RectTransform* screenRect = StretchedRectNode("HelpGameSceneUI", root);
    // Sibling order is drawing order: backdrop, then scene root, then the dialogue and photograph
    // parts built below.
    auto* backdrop = StretchedRectNode("Backdrop", screenRect)->gameObject()->AddComponent<engine::Image>();
    backdrop->SetColor(engine::Color(0.93f, 0.88f, 0.80f, 1));
    backdrop->SetRaycastTarget(false);
    engine::RectTransform* sceneRoot = StretchedRectNode("SceneRoot", screenRect);
    auto* screen = screenRect->gameObject()->AddComponent<HelpGameSceneUI>();
    screen->sceneRoot = sceneRoot;
    BuildSceneTalkPanel(screenRect, *screen);
    BuildScenePhotograph(screenRect, *screen);
    engine::UISystem::Instance().UpdateLayout();

    // The host is added last, when the screen it drives is complete; its two fields are filled
    // before Start needs them.
    auto* host = canvasObject->AddComponent<SceneTalkDemoHost>();
    host->ready = std::move(ready);
    host->screen = screen;
}

}  // namespace tessavel
