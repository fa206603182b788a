/*
 * Builds the node trees of two photo panels in code, one for cropping a picture and one for
 * previewing and saving it, and registers a builder for each with the asset store. The small
 * helpers at the top make the pictures and buttons both builders share. A builder adds the panel
 * component to the root and stores the nodes and components it creates in the panel's fields. It
 * attaches no button handlers and loads no player picture. Nodes are created back to front, so the
 * order of the calls is also the drawing order.
 */
#include "collections/photo/PhotoContent.h"

#include <string>

#include "board/view/TouchZoom.h"
#include "collections/photo/CropImageUIPanel.h"
#include "collections/photo/PhotoGameTools.h"
#include "collections/photo/SaveImageUIPanel.h"
#include "engine/assets/AssetStore.h"
#include "engine/text/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/CircleOutline.h"
#include "framework/widgets/TemplateParts.h"

namespace tessavel {

namespace {
using engine::Color;
using templateparts::ButtonOn;
using templateparts::Fill;
using templateparts::Localized;
using templateparts::Outlined;
using templateparts::Plain;

constexpr Color kWhite{1, 1, 1, 1};
// Alpha 0 but still a fill: CornerHandle uses it to give an invisible square something that
// receives touches.
constexpr Color kClear{1, 1, 1, 0};
constexpr Color kNight{0.09f, 0.1f, 0.13f, 1};
constexpr Color kVeil{0.03f, 0.03f, 0.05f, 0.8f};
// Height of the crop frame's centre. The scroll view, the turning copy and the cover must all use
// it, or the picture shown would no longer match the square outlined above it. The title and
// button rows are offset from it too.
constexpr float kFrameY = 80.0f;

// A missing sprite is tolerated: the node stays a plain white rectangle, still laid out and, with
// `raycast` set, still touchable. Preserving the aspect keeps a picture that is not square from
// stretching to its node.
engine::Image* Picture(engine::RectTransform* rt, SpriteKeeper* keeper, const std::string& key, bool raycast) {
    auto* image = Fill(rt, kWhite, raycast);
    if (engine::Sprite* s = keeper->Keep(key)) image->SetSprite(s);
    image->SetPreserveAspect(true);
    return image;
}
// Sliced drawing is switched on only together with a sprite, so one small button picture can
// stretch to a wide button without distorting its corners. Without the sprite a white block
// remains.
engine::Image* AtlasPicture(engine::RectTransform* rt, const char* sprite) {
    auto* image = Fill(rt, kWhite, true);
    if (engine::Sprite* s = SpriteAtlasDataManager::Instance().GetSprite("SpriteAtlas/Common", sprite)) {
        image->SetSprite(s);
        image->SetType(engine::Image::Type::Sliced);
    }
    return image;
}
// The background image is also the button's target, so the whole `size` reacts to touch. The text
// box is 40 narrower and 30 lower than the button, for example 380 x 120 inside 420 x 150, which
// keeps words off the rounded edge.
engine::Button* WordButton(const char* name, engine::RectTransform* parent, engine::Vector2 size,
                           engine::Vector2 at, const char* sprite, int key, Color outline) {
    auto* rt = RectNode(name, parent, size, at);
    auto* button = ButtonOn(rt, AtlasPicture(rt, sprite));
    auto* text = RectNode("Text", rt, {size.x - 40, size.y - 30});
    Localized(text, 54, kWhite, key);
    // Best fit lets long translations shrink, down to size 30, instead of spilling out of the box.
    // It needs the Text component, so it comes after Localized.
    if (auto* t = text->gameObject()->GetComponent<engine::Text>()) {
        t->SetResizeTextForBestFit(true);
        t->SetResizeTextMinSize(30);
    }
    Outlined(text, outline);
    return button;
}
engine::Button* IconButton(const char* name, engine::RectTransform* parent, engine::Vector2 at, SpriteKeeper* keeper,
                           const char* key) {
    auto* rt = RectNode(name, parent, {128, 128}, at);
    return ButtonOn(rt, Picture(rt, keeper, key, true));
}

// ---- The crop panel -----------------------------------------------------------------------------

// A white L of two bars at a frame corner, pointing into the frame; the handle's touch square is
// centred on the corner itself.
CropDrag* CornerHandle(engine::RectTransform* cover, photo::CropDragCornerType corner, float sx, float sy,
                       engine::Ref<engine::RectTransform>& point) {
    // Indexed by the enum's value, so this order must match CropDragCornerType: clockwise from the
    // left top.
    static const char* names[] = {"LeftTop", "RightTop", "RightBottom", "LeftBottom"};
    const float half = photo::kFrameSide / 2;
    auto* rt = RectNode(names[int(corner)], cover, {150, 150}, {sx * half, sy * half});
    // The invisible 150-unit square makes a far larger target for a finger than the thin bars
    // drawn on it.
    Fill(rt, kClear, true);
    auto* drag = rt->gameObject()->AddComponent<CropDrag>();
    drag->cropDragCornerType = corner;
    constexpr float kLength = 76, kThick = 12;
    // The signs turn one formula into four corners. For LeftTop (sx -1, sy 1) this bar is centred
    // 32 right of the corner and 6 below it, so it runs from 6 units outside the frame to 70
    // inside, 12 thick. The second bar mirrors that downwards.
    Fill(RectNode("Across", rt, {kLength, kThick}, {-sx * (kLength / 2 - kThick / 2), -sy * kThick / 2}), kWhite);
    Fill(RectNode("Down", rt, {kThick, kLength}, {-sx * kThick / 2, -sy * (kLength / 2 - kThick / 2)}), kWhite);
    point = rt;
    return drag;
}

// Layers from the back: touch area, picture, turning copy, cover with handles, then title and
// buttons. The cover has to come after the picture to veil it, and the buttons after the cover,
// since the veil reaches far beyond the screen.
engine::GameObject* BuildCropPanel(engine::Transform* parent) {
    auto* root = StretchedRectNode(photo::kCropPanelName, parent);
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    auto* panel = root->gameObject()->AddComponent<CropImageUIPanel>();
    panel->ShowUIStyle = UIStyle::Fade;
    panel->HideUIStyle = UIStyle::Fade;
    const float side = photo::kFrameSide;

    // One finger anywhere pans the picture, two zoom it.
    auto* area = StretchedRectNode("TouchArea", root);
    Fill(area, kNight, true);
    // No mask is added to the view, so the parts of the picture outside the frame stay visible
    // under the veil and the player sees what is being cut away.
    auto* view = RectNode("ScrollView", root, {side, side}, {0, kFrameY});
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetViewport(view);
    // Clamped movement stops the picture at the frame's edges, and without inertia it rests where
    // the finger leaves it.
    scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    scroll->SetInertia(false);
    auto* picture = RectNode("RawImage", view, {side, side});
    auto* raw = picture->gameObject()->AddComponent<engine::RawImage>();
    // The picture takes no touches itself, so a finger on it reaches the touch area behind, where
    // TouchZoom sits.
    raw->SetRaycastTarget(false);
    scroll->SetContent(picture);
    auto* zoom = area->gameObject()->AddComponent<TouchZoom>();
    // TouchZoom lives on the full-screen area but scales `picture` and works with the same scroll
    // rect, so both must be wired to the nodes made above.
    zoom->cropImage = true;
    zoom->target = picture;
    zoom->scrollRect = scroll;
    zoom->MinScale = photo::kMinZoom;
    zoom->MaxScale = photo::kMaxZoom;
    panel->_scrollRect = scroll;
    panel->_rawImageTransform = picture;
    panel->_srcRawImage = raw;
    panel->_touchZoom = zoom;

    // The square as it was, turning over the picture during a quarter turn.
    auto* turn = RectNode("RotateTemp", root, {side, side}, {0, kFrameY});
    auto* turnImage = StretchedRectNode("Image", turn);
    // Same size and centre as the scroll view, so the copy covers exactly the square it stands in
    // for. It ignores touches like the picture.
    panel->_tempRotateImage = turnImage->gameObject()->AddComponent<engine::RawImage>();
    panel->_tempRotateImage->SetRaycastTarget(false);
    panel->_rotateTempGameObject = turn->gameObject();

    // The frame: the veil around it (wide enough to cover the screen at a tenth of its size), its
    // border and thirds, and the corner handles.
    auto* coverRt = RectNode("CropCover", root, {side, side}, {0, kFrameY});
    auto* cover = coverRt->gameObject()->AddComponent<CropCover>();
    cover->_selfRectTransform = coverRt;
    constexpr float kFar = 24000;
    // Each veil is centred half its own length beyond the frame: with a side of 1024 the top one
    // sits at 512 + 12000 = 12512, which puts its lower edge exactly on the frame's upper edge.
    Fill(RectNode("VeilTop", coverRt, {kFar, kFar}, {0, side / 2 + kFar / 2}), kVeil);
    Fill(RectNode("VeilBottom", coverRt, {kFar, kFar}, {0, -side / 2 - kFar / 2}), kVeil);
    // Only as tall as the frame, because the top and bottom veils already cover the corners;
    // overlapping translucent fills would show as darker patches.
    Fill(RectNode("VeilLeft", coverRt, {kFar, side}, {-side / 2 - kFar / 2, 0}), kVeil);
    Fill(RectNode("VeilRight", coverRt, {kFar, side}, {side / 2 + kFar / 2, 0}), kVeil);
    for (int i = 1; i <= 2; ++i) {
        // For a side of 1024 the two lines fall at about -170.7 and 170.7, cutting the frame into
        // three equal parts each way.
        const float at = -side / 2 + side * float(i) / 3;
        Fill(RectNode("ThirdV", coverRt, {3, side}, {at, 0}), {1, 1, 1, 0.35f});
        Fill(RectNode("ThirdH", coverRt, {side, 3}, {0, at}), {1, 1, 1, 0.35f});
    }
    // The borders are 4 thick and centred 2 units inside the edge, so their outer side lies on the
    // crop boundary.
    Fill(RectNode("BorderTop", coverRt, {side, 4}, {0, side / 2 - 2}), kWhite);
    Fill(RectNode("BorderBottom", coverRt, {side, 4}, {0, -side / 2 + 2}), kWhite);
    Fill(RectNode("BorderLeft", coverRt, {4, side}, {-side / 2 + 2, 0}), kWhite);
    Fill(RectNode("BorderRight", coverRt, {4, side}, {side / 2 - 2, 0}), kWhite);
    using C = photo::CropDragCornerType;
    // Each call also writes the handle's node into the matching slot of `_cornerTransform`; the
    // slots follow the enum's order, and the signs give the corner's direction from the centre.
    CornerHandle(coverRt, C::LeftTop, -1, 1, cover->_cornerTransform[0]);
    CornerHandle(coverRt, C::RightTop, 1, 1, cover->_cornerTransform[1]);
    CornerHandle(coverRt, C::RightBottom, 1, -1, cover->_cornerTransform[2]);
    CornerHandle(coverRt, C::LeftBottom, -1, -1, cover->_cornerTransform[3]);
    panel->_cropOverImage = coverRt;

    auto* title = RectNode("Title", root, {960, 160}, {0, kFrameY + side / 2 + 190});
    Localized(title, 50, kWhite, kCropTitleKey);
    if (auto* t = title->gameObject()->GetComponent<engine::Text>()) {
        t->SetResizeTextForBestFit(true);
        t->SetResizeTextMinSize(30);
    }
    Outlined(title, {0.05f, 0.2f, 0.25f, 1}, 2);

    // Title, tools and bottom row hang off the frame's edges. With a side of 1024 their centres
    // are at 782, -582 and -782, within the 960 units above and below the middle of the canvas.
    auto* tools = RectNode("Tools", root, {1000, 140}, {0, kFrameY - side / 2 - 150});
    panel->_resetBtn = IconButton("ResetBtn", tools, {-330, 0}, keeper, "Sprites/Photo/Reset");
    panel->_leftRightBtn = IconButton("LeftRightBtn", tools, {-110, 0}, keeper, "Sprites/Photo/FlipLeftRight");
    panel->_upDownBtn = IconButton("UpDownBtn", tools, {110, 0}, keeper, "Sprites/Photo/FlipUpDown");
    panel->_rotateRightBtn = IconButton("RotateRightBtn", tools, {330, 0}, keeper, "Sprites/Photo/RotateRight");

    auto* bottom = RectNode("Bottom", root, {1000, 160}, {0, kFrameY - side / 2 - 350});
    panel->_cancelBtn = WordButton("CancelBtn", bottom, {420, 150}, {-240, 0}, "cm_btn_ash", kCropCancelKey,
                                   {0.3f, 0.3f, 0.32f, 1});
    panel->_doneBtn = WordButton("DoneBtn", bottom, {420, 150}, {240, 0}, "cm_btn_green", kCropDoneKey,
                                 {0.12f, 0.42f, 0.14f, 1});
    return root->gameObject();
}

// ---- The save panel -----------------------------------------------------------------------------

engine::CanvasGroup* Group(engine::RectTransform* rt) {
    // A canvas group fades everything below its node through one alpha, so a button and its label,
    // or a title and its outline, change together.
    return rt->gameObject()->AddComponent<engine::CanvasGroup>();
}

// Streamers and dots of confetti over the top of the screen, shown once the picture is saved.
engine::GameObject* Ribbon(engine::RectTransform* root) {
    auto* ribbon = RectNode("Caidai", root, {1080, 500}, {0, 700});
    static const Color colours[] = {{1, 0.42f, 0.36f, 1}, {1, 0.83f, 0.29f, 1}, {0.35f, 0.78f, 0.95f, 1},
                                    {0.55f, 0.85f, 0.4f, 1}, {0.8f, 0.55f, 1, 1}};
    // Multiplying the index by fixed numbers and taking the remainder scatters the bits without
    // randomness, so the pattern is the same each time. Bits 0 to 3 get x = -500, -111, 278 and
    // -333. Every third bit is a long streamer, the others square.
    for (int i = 0; i < 28; ++i) {
        const float x = -500 + float((i * 389) % 1000), y = -200 + float((i * 173) % 420);
        const bool streamer = i % 3 == 0;
        auto* bit = RectNode("Bit", ribbon, streamer ? engine::Vector2{14, 46} : engine::Vector2{20, 20}, {x, y});
        bit->SetLocalEulerAngles({0, 0, float((i * 47) % 180)});
        Fill(bit, colours[i % 5]);
    }
    // Starts hidden; the panel holds the returned object and decides when it appears.
    ribbon->gameObject()->SetActive(false);
    return ribbon->gameObject();
}

// The backdrop comes first, then the framed preview, title, confetti and buttons. The title and
// the confetti are built inactive, as they belong to the moment after saving.
engine::GameObject* BuildSavePanel(engine::Transform* parent) {
    auto* root = StretchedRectNode(photo::kSaveImagePanelName, parent);
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    auto* panel = root->gameObject()->AddComponent<SaveImageUIPanel>();
    panel->ShowUIStyle = UIStyle::Fade;
    panel->HideUIStyle = UIStyle::Fade;

    auto* top = StretchedRectNode("AnimBgTop", root);
    Fill(top, kNight, true);
    panel->_animBgTop = top;
    auto* bg = StretchedRectNode("BgRawImage", top);
    panel->_bgRawImage = bg->gameObject()->AddComponent<engine::RawImage>();
    panel->_bgRawImage->SetRaycastTarget(false);
    auto* mask = StretchedRectNode("BgMask", top);
    // The mask darkens the backdrop by 55 percent and takes touches, so nothing behind the panel
    // reacts to them.
    panel->_bgMask = Fill(mask, {0, 0, 0, 0.55f}, true);

    constexpr float kSide = 900;
    auto* iconRoot = RectNode("IconRoot", root, {kSide, kSide}, {0, 200});
    panel->_iconRoot = iconRoot;
    auto* iconTransform = RectNode("IconTransform", iconRoot, {kSide, kSide});
    panel->_iconTransform = iconTransform;
    // 24 larger than the picture and made before it, so 12 units show as a white rim on each side.
    Fill(RectNode("Border", iconTransform, {kSide + 24, kSide + 24}), kWhite);
    auto* icon = RectNode("Icon", iconTransform, {kSide, kSide});
    panel->_icon = icon->gameObject()->AddComponent<engine::RawImage>();
    panel->_icon->SetRaycastTarget(false);
    // The watermark as the saved picture will carry it, to the preview's scale.
    const float markScale = kSide / float(photo::kNormalSide);
    // With a 2048-pixel saved picture the scale is 900 / 2048, about 0.44, so a 400 x 100 mark
    // becomes roughly 176 x 44 here. Anchor and pivot are both the bottom right corner, which
    // keeps it flush there.
    auto* water = RectNode("WaterImageBg", iconTransform, {400 * markScale, 100 * markScale}, {0, 0}, {1, 0});
    water->SetPivot({1, 0});
    panel->_waterImageBg = water->gameObject()->AddComponent<engine::RawImage>();
    panel->_waterImageBg->SetRaycastTarget(false);
    auto* dark = StretchedRectNode("BgDark", icon);
    // Lies over the picture as its child; the panel can fade it through its own group to reveal
    // the preview.
    Fill(dark, {0.12f, 0.12f, 0.14f, 1});
    panel->_bgDarkCanvasGroup = Group(dark);
    panel->_loadingState = RectNode("LoadingState", icon, {0, 0});

    auto* title = RectNode("Title", root, {960, 140}, {0, 800});
    panel->_titleCanvasGroup = Group(title);
    auto* titleText = RectNode("Text", title, {960, 140});
    Localized(titleText, 64, kWhite, photo::kSavedTipKey);
    Outlined(titleText, {0.1f, 0.35f, 0.4f, 1}, 3);
    title->gameObject()->SetActive(false);
    panel->_caidai = Ribbon(root);

    auto* close = RectNode("CloseBtn", root, {100, 100}, {-450, 860});
    panel->_closeBtn = ButtonOn(close, Picture(close, keeper, "Sprites/Common/Close", true));

    auto* saveRoot = RectNode("SaveDirectoryBtnRoot", root, {640, 150}, {0, -480});
    panel->_saveDirectoryBtnCanvasGroup = Group(saveRoot);
    panel->_saveDirectoryBtn =
        WordButton("SaveDirectoryBtn", saveRoot, {640, 150}, {0, 0}, "cm_btn_yellow", kSaveKey, {0.6f, 0.36f, 0.05f, 1});
    auto* plainRoot = RectNode("RemoveWaterMaskBtnRoot", root, {640, 150}, {0, -670});
    panel->_removeWaterMaskBtnCanvasGroup = Group(plainRoot);
    panel->_removeWaterMaskBtn = WordButton("RemoveWaterMaskBtn", plainRoot, {640, 150}, {0, 0}, "cm_btn_green",
                                            kSaveNoLogoKey, {0.12f, 0.42f, 0.14f, 1});
    // Makes room for the video marker. The marker ends at x = -210, and the narrowed text, 480
    // wide and centred at 40, begins at -200. The path repeats the node names given above, so
    // renaming either one silently skips this step.
    if (auto* text = plainRoot->Find("RemoveWaterMaskBtn/Text")) {
        if (auto* rt = dynamic_cast<engine::RectTransform*>(text)) {
            rt->SetSizeDelta({480, 110});
            rt->SetAnchoredPosition({40, 0});
        }
    }
    auto* video = RectNode("Video", dynamic_cast<engine::RectTransform*>(panel->_removeWaterMaskBtn->transform()),
                           {80, 80}, {-250, 0});
    // Takes no touches, so a tap on the marker still presses the button under it.
    Picture(video, keeper, "Sprites/Home/VideoMarker", false);
    auto* tip = RectNode("TipBtn", root, {96, 96}, {400, -670});
    panel->_tipBtn = ButtonOn(tip, Picture(tip, keeper, "Sprites/HelpGame/Disc", true));
    // Tints the white disc made by Picture, which is the same Image the button uses.
    tip->gameObject()->GetComponent<engine::Image>()->SetColor({0.2f, 0.6f, 0.95f, 1});
    Plain(RectNode("Text", tip, {90, 90}), 60, kWhite)->SetText("?");

    // Checked first so that a missing watermark leaves the field null instead of asking the store
    // for an absent asset.
    panel->_waterMaskTexture2d = engine::AssetStore::Instance().Exists(photo::kWaterMarkKey)
                                     ? engine::AssetStore::Instance().Load<engine::Texture2D>(photo::kWaterMarkKey)
                                     : nullptr;
    return root->gameObject();
}

}  // namespace

// Only the builders are stored here, not panels. The key must be UIManager's prefix plus the
// panel's name, the same name the builder gives its root.
void RegisterPhotoTemplates(engine::AssetStore& store) {
    store.RegisterTemplate(std::string(UIManager::kTemplatePrefix) + photo::kCropPanelName, BuildCropPanel);
    store.RegisterTemplate(std::string(UIManager::kTemplatePrefix) + photo::kSaveImagePanelName, BuildSavePanel);
}

}  // namespace tessavel
