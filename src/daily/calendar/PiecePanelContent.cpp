// The month picture's two panels, code-built: a dimmed background, the ribbon title, the picture in
// its frame with a cover over each quarter (one a piece, in the order the marks pay them) and the
// tip below; the new-piece panel adds the arriving piece, its sparks and the finale's label, heart
// and frame light.
#include <string>

#include "daily/calendar/CalendarContent.h"
#include "daily/calendar/DailyPiecePanels.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "framework/assets/SkeletonFromStore.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/RectNodes.h"
#include "framework/widgets/CircleOutline.h"
#include "gameui/rewards/RewardContent.h"

namespace tessavel {

namespace {

using engine::Color;

// Everything square in the picture is derived from this side: 800 gives quarters of 400, a frame
// of 860, an arriving piece of 440 and a border of 940.
constexpr float kPictureSide = 800;
const Color kWhite{1, 1, 1, 1};

// The sprite goes through the panel's own keeper. Raycasts are off unless asked for, so decoration
// does not take a tap meant for the background; here only the close button asks for them.
engine::Image* Picture(engine::RectTransform* rt, SpriteKeeper* keeper, const std::string& key, bool raycast = false) {
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    image->SetColor(kWhite);
    image->SetRaycastTarget(raycast);
    image->SetSprite(keeper->Keep(key));
    return image;
}
engine::CanvasGroup* Group(engine::RectTransform* rt, float alpha = 1) {
    auto* group = rt->gameObject()->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(alpha);
    return group;
}
// The object is switched off only after its component and skeleton data are set, so each skeleton
// starts hidden and has to be activated before it shows.
engine::SkeletonGraphic* Skeleton(const char* name, engine::Transform* parent, engine::Vector2 size, const char* key) {
    auto* rt = RectNode(name, parent, size);
    auto* graphic = rt->gameObject()->AddComponent<engine::SkeletonGraphic>();
    graphic->SetRaycastTarget(false);
    SetSkeletonFromStore(graphic, key);
    rt->gameObject()->SetActive(false);
    return graphic;
}
// With loop off this is one short burst: 50 a second for 0.5 seconds is about 25 sparks, and with
// a lifetime of 0.8 the last are gone about 1.3 seconds after the start.
void TuneSparks(engine::ParticleSettings& s) {
    s.loop = false;
    s.duration = 0.5f;
    s.rate = 50;
    s.lifetime = 0.8f;
    s.speed = 240;
    s.speedRandom = 90;
    s.size = 26;
    s.endSize = 0.2f;
}

// The quarter of the picture piece i covers: 0 top left, 1 top right, 2 bottom left, 3 bottom right.
engine::Vector2 QuarterCentre(int i) {
    // A quarter is 400 wide, so its centre lies 200 from the picture's centre on each axis. Piece
    // 2 is even and not below 2, which gives (-200, -200), the bottom left.
    const float q = kPictureSide / 4;
    return {i % 2 == 0 ? -q : q, i < 2 ? q : -q};
}

// What both panels share; the root carries the panel's opacity group.
DailyPiecePictureViews BuildPicture(engine::RectTransform* root, SpriteKeeper* keeper, engine::Button** bgButton) {
    // Siblings draw in the order they are made, so the dimmed background has to come first, and
    // inside the icon the dark layer lies over the picture and the covers over both.
    // tipCanvasGroup is not filled here; each panel builder makes its own tip and sets it.
    DailyPiecePictureViews v;
    auto* bg = StretchedRectNode("Bg", root);
    auto* dim = bg->gameObject()->AddComponent<engine::Image>();
    dim->SetColor({0.08f, 0.05f, 0.12f, 0.82f});
    // The full-screen image takes raycasts so that taps stop at the panel, and so that the
    // optional button below has something to be hit through.
    dim->SetRaycastTarget(true);
    v.bgCanvasGroup = Group(bg);
    // A null bgButton means the background only blocks taps. The show panel passes null and has a
    // close button instead.
    if (bgButton) {
        *bgButton = bg->gameObject()->AddComponent<engine::Button>();
        (*bgButton)->SetTargetGraphic(dim);
    }

    auto* title = RectNode("Title", root, {760, 200}, {0, 640});
    Picture(title, keeper, "Daily/PieceTitle");
    v.tittleRoot = title;
    v.titleCanvasGroup = Group(title);

    // The frame is 60 wider than the picture, which leaves a rim of 30 on each side. Picture,
    // covers, positions and border are all children of this node, so they move and fade with it.
    auto* icon = RectNode("Icon", root, {kPictureSide + 60, kPictureSide + 60}, {0, 60});
    Picture(icon, keeper, "Daily/PieceFrame");
    v.iconRoot = icon;
    v.iconRootCanvasGroup = Group(icon);
    auto* picture = RectNode("Picture", icon, {kPictureSide, kPictureSide});
    // No texture is set here; the image is handed out in the views, empty.
    v.iconImage = picture->gameObject()->AddComponent<engine::RawImage>();
    v.iconImage->SetRaycastTarget(false);
    auto* dark = RectNode("Dark", icon, {kPictureSide, kPictureSide});
    auto* darkImage = dark->gameObject()->AddComponent<engine::Image>();
    darkImage->SetColor({0.2f, 0.18f, 0.24f, 1});
    darkImage->SetRaycastTarget(false);
    // The dark layer has its own group, so it can fade while the icon around it keeps its opacity.
    v.bgDarkCanvasGroup = Group(dark);
    auto* masks = RectNode("Masks", icon, {kPictureSide, kPictureSide});
    // The index ties three things together: the place in v.masks, the quarter and the cover
    // sprite. Changing the loop's order would uncover the wrong quarter for a piece.
    for (int i = 0; i < 4; ++i) {
        const std::string name = "Mask" + std::to_string(i);
        auto* mask = RectNode(name.c_str(), masks, {kPictureSide / 2, kPictureSide / 2}, QuarterCentre(i));
        Picture(mask, keeper, "Daily/PieceCover" + std::to_string(i));
        v.masks.push_back(mask);
    }
    return v;
}

engine::Text* TipText(engine::RectTransform* tip, int size) {
    auto* text = tip->gameObject()->AddComponent<engine::Text>();
    text->SetFontSize(size);
    text->SetColor(kWhite);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
    text->gameObject()->AddComponent<CircleOutline>()->SetEffectColor({0.35f, 0.2f, 0.45f, 1});
    return text;
}

// The views are gathered in a local struct and handed over in one Assign at the end, when each
// pointer has been filled in.
engine::GameObject* BuildGetPiecePanel(engine::Transform* parent) {
    auto* root = StretchedRectNode(DailyGetDailyPieceUIPanel::kPanelName, parent);
    Group(root);
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    DailyGetPieceViews v;
    v.picture = BuildPicture(root, keeper, &v.bgBtn);
    engine::RectTransform* icon = v.picture.iconRoot;
    // Positions has the size, parent and centre of Masks, so position i lies exactly over cover i.
    auto* places = RectNode("Positions", icon, {kPictureSide, kPictureSide});
    for (int i = 0; i < 4; ++i) {
        const std::string name = "Position" + std::to_string(i);
        v.positions.push_back(RectNode(name.c_str(), places, {kPictureSide / 2, kPictureSide / 2}, QuarterCentre(i)));
    }
    // The piece reaches 20 past its quarter on each side. It shares a parent with the positions,
    // so their local positions can be used for it without conversion.
    v.pieceSkeletonGraphic = Skeleton("Piece", places, {kPictureSide / 2 + 40, kPictureSide / 2 + 40}, "Daily/PieceSkeleton");
    engine::GameObject* sparks = BuildParticleEffect("PieceParticle", places, TuneSparks, {1, 0.95f, 0.6f, 1}, {1, 0.7f, 0.3f, 0});
    sparks->SetActive(false);
    // The cast is unchecked and relies on BuildParticleEffect giving its object a RectTransform.
    v.pieceParticle = static_cast<engine::RectTransform*>(sparks->transform());
    v.borderSkeletonGraphic = Skeleton("Border", icon, {kPictureSide + 140, kPictureSide + 140}, "Daily/BorderSkeleton");

    auto* label = RectNode("Label", root, {720, 190}, {0, -460});
    v.labelRectMask2d = label->gameObject()->AddComponent<engine::RectMask2D>();
    // The third padding value is the right side. At 720, the label's full width, it clips
    // everything away; at 360 the left half shows and at 0 the whole label, so lowering it reveals
    // the label from left to right.
    v.labelRectMask2d->SetPadding({0, 0, 720, 0});
    v.labelSkeletonGraphic = Skeleton("LabelSkeleton", label, {720, 190}, "Daily/LabelSkeleton");
    v.labelOutLine = v.labelSkeletonGraphic->gameObject()->AddComponent<CircleOutline>();
    v.labelOutLine->SetEffectColor({1, 0.95f, 0.7f, 0.9f});
    v.heardSkeletonGraphic = Skeleton("Heart", root, {220, 220}, "Daily/HeartSkeleton");
    // The heart and its sparks below use the same point, so the burst comes from the heart; move
    // both together.
    v.heardSkeletonGraphic->transform()->SetLocalPosition({340, 420, 0});
    engine::GameObject* heartSparks = BuildParticleEffect("HeartParticle", root, TuneSparks, {1, 0.5f, 0.6f, 1}, {1, 0.3f, 0.4f, 0});
    heartSparks->transform()->SetLocalPosition({340, 420, 0});
    heartSparks->SetActive(false);
    v.heardParticle = static_cast<engine::RectTransform*>(heartSparks->transform());

    // The tip: the pieces earned of the month's four.
    auto* tip = RectNode("Tip", root, {900, 100}, {0, -460});
    // The tip starts fully transparent, while its object stays active, so raising the group's
    // alpha is enough to show it.
    v.picture.tipCanvasGroup = Group(tip, 0);
    v.tipText = TipText(tip, 54);

    auto* panel = root->gameObject()->AddComponent<DailyGetDailyPieceUIPanel>();
    panel->Assign(v);
    return root->gameObject();
}

// This panel only looks at the picture, so it has no positions, piece, sparks or finale, and
// BuildPicture supplies all but the tip and the close button.
engine::GameObject* BuildShowPiecePanel(engine::Transform* parent) {
    auto* root = StretchedRectNode(DailyShowPieceUIPanel::kPanelName, parent);
    Group(root);
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    DailyShowPieceViews v;
    v.picture = BuildPicture(root, keeper, nullptr);
    auto* tip = RectNode("Tip", root, {940, 200}, {0, -500});
    v.picture.tipCanvasGroup = Group(tip, 0);
    v.tipText = TipText(tip, 46);
    tip->gameObject()->AddComponent<LocalizationText>();
    auto* close = RectNode("CloseBtn", root, {120, 120}, {430, 760});
    // This picture must take raycasts, since it is the graphic the close button is hit through.
    auto* closeImage = Picture(close, keeper, "Sprites/Common/Close", true);
    v.closeBtn = close->gameObject()->AddComponent<engine::Button>();
    v.closeBtn->SetTargetGraphic(closeImage);
    auto* panel = root->gameObject()->AddComponent<DailyShowPieceUIPanel>();
    panel->Assign(v);
    return root->gameObject();
}

}  // namespace

// Only the builder functions are stored here. Each key is "Main/" and a panel name, so renaming a
// panel means changing its key too.
void RegisterDailyPieceTemplates(engine::AssetStore& store) {
    store.RegisterTemplate("Main/DailyGetDailyPieceUIPanel", BuildGetPiecePanel);
    store.RegisterTemplate("Main/DailyShowPieceUIPanel", BuildShowPiecePanel);
}

}  // namespace tessavel
