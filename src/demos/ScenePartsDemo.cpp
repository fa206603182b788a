/*
 * Plays a small room scene over and over, to show pictures, a skeleton and an effect arriving
 * through their binders. The build function only makes the canvas and the host; the host's Update
 * does the rest. Once the data is ready it builds the backdrop and progress bar a single time,
 * then creates the scene. Each later frame checks whether the window's picture and the cat's
 * skeleton have arrived, starts both shows together, and replaces the whole scene when its time is
 * up.
 */
#include "demos/ScenePartsDemo.h"

#include <utility>

#include "engine/core/Time.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/RectNodes.h"
#include "home/scene/DecorationRenderers.h"
#include "home/scene/SceneBinders.h"
#include "home/scene/SceneWidgets.h"

namespace tessavel {

namespace {

using engine::Color;

// Seconds from one rebuild to the next. The time the parts take to arrive counts too, so a slow
// load shortens the show.
constexpr float kRebuildEvery = 4.0f;

engine::Image* Plain(engine::RectTransform* rt, Color color) {
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

// scene / element / holder / piece: the binders derive "HelpScene_1/<element>_<piece>".
engine::RectTransform* Piece(engine::Transform* scene, const char* element, const char* holder,
                             const char* piece, engine::Vector2 size, engine::Vector2 at) {
    // Only the outer element is positioned; the holder and the piece lie inside it at the same
    // size. The innermost node is returned, the one the binder goes on. With "Window" and
    // "Picture" the derived name is "HelpScene_1/Window_Picture", so the holder's name plays no
    // part, while renaming the others changes what is loaded.
    engine::RectTransform* e = RectNode(element, scene, size, at);
    return RectNode(piece, RectNode(holder, e, size), size);
}

class ScenePartsDemoHost final : public engine::Behaviour {
public:
    std::function<bool()> ready;

protected:
    void Update() override {
        // Polled each frame until ready. The flag is set before building, so the fixed parts are
        // made once while the scene is made many times.
        if (!built_) {
            if (ready && !ready()) return;
            built_ = true;
            BuildFixed();
            Rebuild();
        }
        clock_ += engine::Time::deltaTime();
        // The show starts once the window's picture and the cat's skeleton are there.
        const bool pictureThere = window_ && window_->rawImage && window_->rawImage->texture();
        // Searched for below the cat, since the show component sits on the holder and the binder
        // on the node inside it. Inactive children count as well.
        const bool skeletonThere = cat_ && cat_->GetComponentInChildren<engine::SkeletonGraphic>(true);
        // The flag lets the show start once per rebuild; without it both parts would be started
        // again every frame.
        if (!filling_ && pictureThere && skeletonThere) {
            filling_ = true;
            // An empty node whose presence under the canvas tells by name that the show has begun.
            // The next Rebuild removes it.
            RectNode("FillStarted", transform(), {1, 1});
            window_->PlayShow(HelpGameDecorateType::Normal, true, false);
            cat_->PlayShow(HelpGameDecorateType::Normal, true, false);
        }
        if (clock_ >= kRebuildEvery) Rebuild();
    }

private:
    // Created from back to front, as later siblings draw on top. The scene comes after these and
    // so covers them.
    void BuildFixed() {
        auto* root = static_cast<engine::RectTransform*>(transform());
        Plain(StretchedRectNode("Background", root), Color(0.93f, 0.88f, 0.80f, 1));
        // At 700 high around y -610 it spans -960 to -260, the bottom of a canvas 1920 high.
        Plain(RectNode("Floor", root, {1080, 700}, {0, -610}), Color(0.78f, 0.64f, 0.48f, 1));
        // The chapter's progress, as the scene screen shows it.
        engine::RectTransform* track = RectNode("Progress", root, {600, 48}, {0, 820});
        Plain(track, Color(0.25f, 0.2f, 0.18f, 0.85f));
        // Starts with no width and is held by its left edge, so that widening it grows the bar to
        // the right only.
        engine::RectTransform* fill = RectNode("Fill", track, {0, 36}, {10, 0}, {0, 0.5f});
        fill->SetPivot({0, 0.5f});
        fill->SetAnchoredPosition({10, 0});
        Plain(fill, Color(0.98f, 0.72f, 0.2f, 1));
        engine::RectTransform* label = RectNode("Rate", track, {200, 60}, {0, 64});
        auto* text = label->gameObject()->AddComponent<engine::Text>();
        text->SetFontSize(40);
        text->SetColor(Color(0.3f, 0.22f, 0.16f, 1));
        text->SetAlignment(engine::TextAnchor::MiddleCenter);
        text->SetRaycastTarget(false);
        auto* bar = track->gameObject()->AddComponent<HGProgressUI>();
        bar->progress = fill;
        bar->rateText = label->gameObject()->AddComponent<LocalizationText>();
        // Called last, when the bar has both the fill and the label it is to update.
        bar->refreshProgress(false);
    }

    // Resets the clock and the flag along with the objects, so the wait for the parts begins
    // afresh. The new scene must keep the name "HelpScene_1", as the binders build their names
    // from it.
    void Rebuild() {
        clock_ = 0;
        filling_ = false;
        if (engine::Transform* marker = transform()->Find("FillStarted"))
            engine::Destroy(marker->gameObject());
        if (scene_) engine::Destroy(scene_.get());
        engine::RectTransform* scene = StretchedRectNode("HelpScene_1", transform());
        scene_ = scene->gameObject();

        // The window fills in from the left; its picture comes through its binder.
        engine::RectTransform* window = Piece(scene, "Window", "Frame", "Picture", {512, 640}, {0, 250});
        auto* raw = window->gameObject()->AddComponent<engine::RawImage>();
        raw->SetRaycastTarget(false);
        window->gameObject()->AddComponent<BindHelpSceneRawImage>()->rawImage = raw;
        window_ = window->gameObject()->AddComponent<HGSingleRawImage>();
        // The show type and the two directions are set before Preload, so that it finds the
        // settings the show will use.
        window_->_showType = RawImagePlayShowType::UVFill;
        window_->uvFillStartDir = {1, 0};
        window_->uvFillEndDir = {1, 0};
        window_->Preload(nullptr);

        // Has a binder but no show component: it takes no part in the fill, and Update does not
        // wait for it.
        engine::RectTransform* rug = Piece(scene, "Rug", "Frame", "Picture", {480, 300}, {0, -420});
        auto* rugImage = rug->gameObject()->AddComponent<engine::RawImage>();
        rugImage->SetRaycastTarget(false);
        rug->gameObject()->AddComponent<BindHelpSceneRawImage>()->rawImage = rugImage;

        engine::RectTransform* cat = Piece(scene, "Cat", "Body", "Spine", {300, 300}, {-300, -600});
        cat->gameObject()->AddComponent<BindHelpSceneSpine>();
        // Goes on the holder, the parent of the node with the binder. PlayShow is called on this
        // component.
        cat_ = cat->parent()->gameObject()->AddComponent<HGSingleSpine>();

        // Update does not wait for the lamp's effect either, so the show can begin before it is
        // there.
        Piece(scene, "Lamp", "Fx", "Glow", {200, 200}, {320, -560})
            ->gameObject()
            ->AddComponent<BindHelpSceneParticle>();
    }

    bool built_ = false;
    bool filling_ = false;
    float clock_ = 0;
    // These three point into the current scene and are replaced at each rebuild. They are empty
    // before the first one, which is why Update tests them.
    engine::Ref<engine::GameObject> scene_;
    engine::Ref<HGSingleRawImage> window_;
    engine::Ref<HGSingleSpine> cat_;
};

}  // namespace

void BuildScenePartsDemo(std::function<bool()> ready) {
    engine::GameObject* canvasObj = engine::GameObject::CreateWith<engine::RectTransform>("ScenePartsDemo");
    canvasObj->AddComponent<engine::Canvas>();
    auto* scaler = canvasObj->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    // Expand keeps the whole 1080 x 1920 area in view on any screen shape; a wider or taller
    // window shows extra canvas around it.
    scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::Expand);
    if (!engine::EventSystem::current())
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    // The callback is assigned after the component is added, which is in time because it is first
    // read in Update.
    canvasObj->AddComponent<ScenePartsDemoHost>()->ready = std::move(ready);
}

}  // namespace tessavel
