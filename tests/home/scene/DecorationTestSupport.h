#pragma once
// A chapter scene built in code for the decoration tests: a scene root carrying the manager, and
// decorations with one old and one new picture (each look under its look object, the new one
// hidden as in a scene asset), a red highlight and the buy button.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "home/HomeButtonsTestSupport.h"
#include "home/scene/DecorateBtnContent.h"
#include "home/scene/HGDecorateManager.h"
#include "home/scene/HGSingleDecoration.h"
#include "home/scene/SceneContent.h"

namespace tessavel::testing {

using Type = HelpGameDecorateType;

class NotEnoughTestPanel : public UIPanel {};

class DecorationSceneTest : public HomeButtonsTest {
protected:
    DecorationSceneTest() {
        engine::AssetStore& store = engine::AssetStore::Instance();
        RegisterHelpSceneEffectTemplates(store);
        RegisterDecorateBtnTemplates(store);
        store.RegisterTemplate("Main/NotEnoughPiecesUIPanel", [](engine::Transform* parent) {
            engine::RectTransform* rt = StretchedRectNode("NotEnoughPiecesUIPanel", parent);
            rt->gameObject()->AddComponent<NotEnoughTestPanel>();
            return rt->gameObject();
        });
        Progress().mCurrentHelpSceneId = 1;
        Progress().mHelpModule = true;
        scene_ = RectNode("HelpScene_1", canvasRect, {1080, 1920});
        manager_ = scene_->gameObject()->AddComponent<HGDecorateManager>();
    }
    ~DecorationSceneTest() override { ResU::ResetForTests(); }

    static engine::RawImage* Picture(engine::RectTransform* parent, const char* name, engine::Color32 colour) {
        engine::RectTransform* rt = RectNode(name, parent, {300, 200});
        auto* raw = rt->gameObject()->AddComponent<engine::RawImage>();
        raw->SetTexture(std::make_shared<engine::PixelTexture>(8, 8, colour));
        return raw;
    }
    // A decoration with one old and one new picture, an object of each look, a red highlight and
    // the buy button; not started until the next step.
    HGSingleDecoration* Decoration(int id, Type type = Type::Normal) {
        engine::RectTransform* root = RectNode(("Decoration_" + std::to_string(id)).c_str(), scene_, {400, 400});
        auto* d = root->gameObject()->AddComponent<HGSingleDecoration>();
        d->decorateType = type;
        d->sceneId = 1;
        d->decorationid = id;
        // As in a scene: each look's pictures lie under its look object; the new look starts hidden.
        engine::RectTransform* oldLook = RectNode("Old", root, {300, 200});
        engine::RectTransform* newLook = RectNode("New", root, {300, 200});
        newLook->gameObject()->SetActive(false);
        d->oldImageList.emplace_back(Picture(oldLook, "Picture", {120, 110, 100}));
        d->newImageList.emplace_back(Picture(newLook, "Picture", {200, 90, 60}));
        d->notDecoratedObjs.emplace_back(oldLook->gameObject());
        d->hadDecoratedObjs.emplace_back(newLook->gameObject());
        d->redRawImageList.emplace_back(Picture(root, "Red", {255, 0, 0}));
        auto made = engine::AssetStore::Instance().Load<engine::Template>(kDecorateBtnTemplate);
        engine::GameObject* button = made ? made->Instantiate(root) : nullptr;
        if (button) {
            auto* image = button->AddComponent<engine::Image>();
            auto* b = button->AddComponent<engine::Button>();
            b->SetTargetGraphic(image);
            d->decorationBtn = b;
        }
        manager_->decorationList.emplace_back(d);
        return d;
    }
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
    static bool OldShown(HGSingleDecoration* d) { return d->oldImageList[0]->gameObject()->activeInHierarchy(); }
    static bool NewShown(HGSingleDecoration* d) { return d->newImageList[0]->gameObject()->activeInHierarchy(); }
    size_t Plays(const std::string& key) { return soundTimes[key].size(); }

    // One look's four sound texts.
    static void SetSounds(DecorationTaskVo& vo, bool after, const char* names, const char* loops, const char* starts,
                          const char* intervals) {
        (after ? vo.SceneSoundAfter : vo.SceneSoundBefore) = names;
        (after ? vo.IsLoopAfter : vo.IsLoopBefore) = loops;
        (after ? vo.SoundBeginTImeAfter : vo.SoundBeginTImeBefore) = starts;
        (after ? vo.SoundLoopTImeAfter : vo.SoundLoopTImeBefore) = intervals;
    }
    static DecorationTaskVo Sounds(const char* names, const char* loops, const char* starts, const char* intervals,
                                   bool after) {
        DecorationTaskVo vo;
        vo.DecorateId = 1001;
        SetSounds(vo, after, names, loops, starts, intervals);
        return vo;
    }

    engine::RectTransform* scene_ = nullptr;
    HGDecorateManager* manager_ = nullptr;
};

}  // namespace tessavel::testing
