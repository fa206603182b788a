// The stage board's bundle: the board panel's prefab (header, paged list, the page template with
// nine level cells, three award cells, the top award skeleton), the cells' and the award's
// skeletons and the two frame pictures they show.
#include "CompBoardBundle.h"

#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/assets/ImageCodec.h"

namespace bundlegen {

namespace {

using nlohmann::json;

// These paths carry no extension because they serve two ends: the skeletons and the prefab refer
// to the asset by this name, while CompBoardBundleFiles adds ".png" or ".json" to name the file it
// returns. Renaming an asset here therefore changes both the reference and the file.
constexpr const char* kFrameCard = "Res/Textures/CompAllLevelGamePlay/stage_frame_img_01";
constexpr const char* kFrameBoard = "Res/Textures/CompAllLevelGamePlay/stage_frame_img_02";
constexpr const char* kCellSkeleton = "Spines/CompAllLevelGamePlay/CompSubItem";
constexpr const char* kTopSkeleton = "Spines/CompAllLevelGamePlay/TopAward";

// The JSON library turns a braced list into an object when its elements are pairs that start with
// a string, and into an array otherwise. That is why the same braces give an object here and plain
// number arrays for the sizes. No anchors are written, so a caller that needs an edge or a corner
// must use another form.
json Rect(std::initializer_list<float> size, std::initializer_list<float> at = {0, 0}) {
    return {{"sizeDelta", size}, {"anchoredPosition", at}};
}
// Anchors on opposite corners with a zero sizeDelta make the node exactly as large as its parent,
// whatever the parent's size.
json Stretch() {
    return {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}};
}
// Both anchors sit on the middle of the parent's top edge, so going down takes a negative y: the
// title at -110 stays 110 units under the header's top at any panel height.
json TopAnchored(std::initializer_list<float> size, std::initializer_list<float> at) {
    return {{"anchorMin", {0.5, 1}}, {"anchorMax", {0.5, 1}}, {"sizeDelta", size}, {"anchoredPosition", at}};
}
json Colour(float r, float g, float b, float a = 1) {
    return {r, g, b, a};
}
// Raycasts are off unless asked for, so a decorative picture laid over a button does not swallow
// its taps. The cell, the scroll area, the buttons and the panel's root pass true.
json Image(json colour, bool raycast = false) {
    return {{"type", "Image"}, {"fields", {{"color", colour}, {"raycastTarget", raycast}}}};
}
// Returns the whole component array, not one component as Image does, so it goes straight under
// "components" without further braces.
json Label(const std::string& text, int size, json colour) {
    return json::array({{{"type", "Text"},
                         {"fields", {{"text", text}, {"fontSize", size}, {"color", colour}, {"alignment", 4},
                                     {"raycastTarget", false}}}},
                        {{"type", "LocalizationText"}}});
}

// Expects i from 0 to 8, counted row by row from the top left. Cell 0 lands at (-310, 310), cell 5
// at (310, 0) and cell 8 at (310, -310). The step of 310 leaves 20 units between cells 290 wide.
json CellNode(int i) {
    const float x = float(i % 3 - 1) * 310.0f, y = float(1 - i / 3) * 310.0f;
    // Node paths start below the panel's root, so they hold while PageNode sits directly under it.
    // The names in these strings must match the children built further down, and the compiler
    // checks neither. _spineKey is the exception: it holds an asset path, not a node path.
    const std::string at = "Page/Cell_" + std::to_string(i);
    json fields = {{"_spineAnim", at + "/Frame"},
                   {"_spineKey", kCellSkeleton},
                   {"_icon", at + "/Icon"},
                   {"_shinyEffectForUgui", at + "/Icon/Shine"},
                   {"_bgDarkCanvasGroup", at + "/Icon/Veil"},
                   {"_loadingState", at + "/Icon/Loading"},
                   {"_inProgressCover", at + "/InProgress"},
                   {"_notStartCover", at + "/NotStart"},
                   {"_button", at},
                   {"_polaroid", at + "/Polaroid"}};
    // Veil, Loading and Shine hang under Icon, so they move and scale with the picture. NotStart
    // has Icon's size and covers it whole. InProgress is a strip along the icon's lower edge:
    // centred at -97 and 56 high, it ends at -125, half of the icon's 250. Shine starts inactive
    // and Polaroid starts at alpha 0.
    json children = json::array(
        {{{"name", "Frame"}, {"rect", Rect({290, 290})}, {"components", {{{"type", "SkeletonGraphic"},
                                                                            {"fields", {{"raycastTarget", false}}}}}}},
         {{"name", "Icon"},
          {"rect", Rect({250, 250})},
          {"components", {{{"type", "RawImage"}, {"fields", {{"raycastTarget", false}}}}}},
          {"children",
           {{{"name", "Veil"},
             {"rect", Stretch()},
             {"components", {Image(Colour(0.16f, 0.18f, 0.26f)), {{"type", "CanvasGroup"}}}}},
            {{"name", "Loading"}, {"rect", Rect({80, 80})}},
            {{"name", "Shine"},
             {"active", false},
             {"rect", Stretch()},
             {"components", {{{"type", "ShineSweep"}, {"fields", {{"raycastTarget", false}}}}}}}}}},
         {{"name", "InProgress"},
          {"rect", Rect({250, 56}, {0, -97})},
          {"components", {Image(Colour(0.98f, 0.62f, 0.18f, 0.92f))}},
          {"children", {{{"name", "Mark"}, {"rect", Rect({26, 26})}, {"components", {Image(Colour(1, 1, 1))}}}}}},
         {{"name", "NotStart"},
          {"rect", Rect({250, 250})},
          {"components", {Image(Colour(0.27f, 0.31f, 0.45f))}},
          {"children",
           {{{"name", "Lock"}, {"rect", Rect({64, 80})}, {"components", {Image(Colour(0.72f, 0.76f, 0.88f))}}}}}},
         {{"name", "Polaroid"},
          {"rect", Rect({270, 270})},
          {"components", {Image(Colour(1, 1, 1)), {{"type", "CanvasGroup"}, {"fields", {{"alpha", 0.0f}}}}}}}});
    // The almost clear image gives the button a touch area over the full 290 square. The child
    // graphics all have raycasts off, so a tap on the icon or a cover still reaches this node.
    return {{"name", "Cell_" + std::to_string(i)},
            {"rect", Rect({290, 290}, {x, y})},
            {"components", {Image(Colour(1, 1, 1, 0.01f), true), {{"type", "Button"}},
                            {{"type", "CompSubItem"}, {"fields", fields}}}},
            {"children", children}};
}

// Builds the page once, as an inactive template that the panel refers to through _compItem. The
// nodes and the field entries that point at them are made in the same loops, which keeps names and
// paths in step.
json PageNode() {
    json children = json::array();
    json fields = json::object();
    // A shelf line lies just under its row of cells. Row 0 is centred at 310 and ends at 165; its
    // line is centred at 150 and, being 12 high, starts at 156. The next lines come at -160 and
    // -470, the last still inside the page's lower edge at -500.
    for (int r = 0; r < 3; ++r) {
        const std::string name = "Line_" + std::to_string(r);
        children.push_back({{"name", name},
                            {"rect", Rect({980, 12}, {0, 310.0f - 310.0f * float(r) - 160.0f})},
                            {"components", {Image(Colour(0.55f, 0.38f, 0.22f))}}});
        // A list field is written flat, one key per element with its index as suffix;
        // _awardItems_0 to _awardItems_2 in the panel follow the same form.
        fields["_lineItem_" + std::to_string(r)] = "Page/" + name;
    }
    // The count is tied to CellNode's three columns and to the page's height: a tenth cell would
    // get y = -620, beyond the page's edge at -500.
    for (int i = 0; i < 9; ++i) {
        children.push_back(CellNode(i));
        fields["compSubItems_" + std::to_string(i)] = "Page/Cell_" + std::to_string(i);
    }
    // The size equals both the scroll area and the grid's cellSize in PanelPrefab, so one page
    // fills the view. Change the three together.
    return {{"name", "Page"},
            {"active", false},
            {"rect", Rect({1080, 1000})},
            {"components", {{{"type", "CompItem"}, {"fields", fields}}}},
            {"children", children}};
}

// No position is given because the HorizontalLayoutGroup on Awards places the items. Three of 150
// with two gaps of 20 take 490 of its 520 units. The "+0" is placeholder text, and the Got mark
// starts at alpha 0.
json AwardNode(int i) {
    const std::string at = "Header/Awards/Award_" + std::to_string(i);
    return {{"name", "Award_" + std::to_string(i)},
            {"rect", Rect({150, 150})},
            {"components",
             {Image(Colour(0.99f, 0.93f, 0.80f)),
              {{"type", "CompAwardItem"},
               {"fields", {{"_iconImage", at + "/Icon"}, {"_countText", at + "/Count"}, {"_getCanvasGroup", at + "/Got"}}}}}},
            {"children",
             {{{"name", "Icon"}, {"rect", Rect({110, 110}, {0, 12})}, {"components", {Image(Colour(1, 1, 1))}}},
              {{"name", "Count"}, {"rect", Rect({150, 44}, {0, -52})}, {"components", Label("+0", 34, Colour(0.42f, 0.24f, 0.1f))}},
              {{"name", "Got"},
               {"rect", Rect({120, 120})},
               {"components", {Image(Colour(0.24f, 0.7f, 0.35f, 0.9f)), {{"type", "CanvasGroup"}, {"fields", {{"alpha", 0.0f}}}}}}}}}};
}

// Joins the parts into one tree and returns it as JSON text. The field table comes first and
// refers to nodes by path, so moving or renaming a node below means editing its entry here as
// well.
std::string PanelPrefab() {
    const std::string H = "Header/";
    // The values are node paths, apart from _topSpineKey, which names the skeleton asset. The keys
    // are plain strings too, so a changed spelling still compiles.
    json panelFields = {{"_closeBtn", "Close"},
                        {"_btnLeft", "Left"},
                        {"_btnRight", "Right"},
                        {"_topLayoutElement", "TopSpacer"},
                        {"_bottomLayoutElement", "BottomSpacer"},
                        {"_topSpineAnim", H + "TopAward"},
                        {"_topSpineKey", kTopSkeleton},
                        {"_firstImage", H + "FirstCard/Picture"},
                        {"_FirstFadeImage", H + "FirstCard/PictureFade"},
                        {"_bgImage", "Bg"},
                        {"_bgForFadeImage", "BgFade"},
                        {"_stateText", H + "Title"},
                        {"_progressText", H + "Progress/Text"},
                        {"_awardHorizontalLayoutGroup", H + "Awards"},
                        {"_awardItems_0", H + "Awards/Award_0"},
                        {"_awardItems_1", H + "Awards/Award_1"},
                        {"_awardItems_2", H + "Awards/Award_2"},
                        {"_progressRectTransfrom", H + "Progress/Fill"},
                        {"_sliderBg", "SliderBg"},
                        {"_slider", "SliderBg/Slider"},
                        {"_rewardBoxRoot", "RewardBoxRoot"},
                        {"_scrollRectAuto", "Board/Scroll"},
                        {"_scrollGridLayoutGroup", "Board/Scroll/Content"},
                        {"_compItem", "Page"}};
    // The header spans the panel's width and hangs from its top edge, 560 units down. Its children
    // use TopAnchored and so keep their distance from that edge. Progress/Fill is anchored and
    // pivoted at its left end and starts with width 0, so setting a width moves just its right
    // end; the full bar is 502.
    json header = {
        {"name", "Header"},
        {"rect", {{"anchorMin", {0, 1}}, {"anchorMax", {1, 1}}, {"pivot", {0.5, 1}}, {"sizeDelta", {0, 560}}}},
        {"components", {Image(Colour(0.99f, 0.95f, 0.86f, 0.94f))}},
        {"children",
         {{{"name", "Title"}, {"rect", TopAnchored({700, 90}, {0, -110})}, {"components", Label("Stage", 66, Colour(0.45f, 0.25f, 0.1f))}},
          {{"name", "FirstCard"},
           {"rect", TopAnchored({190, 190}, {-400, -300})},
           {"components", {Image(Colour(0.55f, 0.38f, 0.22f))}},
           {"children",
            {{{"name", "Picture"}, {"rect", Rect({170, 170})}, {"components", {{{"type", "RawImage"}}}}},
             {{"name", "PictureFade"}, {"active", false}, {"rect", Rect({170, 170})}, {"components", {{{"type", "RawImage"}}}}}}}},
          {{"name", "TopAward"},
           {"rect", TopAnchored({190, 190}, {400, -300})},
           {"components", {{{"type", "SkeletonGraphic"}, {"fields", {{"raycastTarget", false}}}}}}},
          {{"name", "Progress"},
           {"rect", TopAnchored({502, 40}, {0, -230})},
           {"components", {Image(Colour(0.42f, 0.3f, 0.2f))}},
           {"children",
            {{{"name", "Fill"},
              {"rect", {{"anchorMin", {0, 0.5}}, {"anchorMax", {0, 0.5}}, {"pivot", {0, 0.5}}, {"sizeDelta", {0, 40}}}},
              {"components", {Image(Colour(0.36f, 0.78f, 0.33f))}}},
             {{"name", "Text"}, {"rect", Rect({502, 40})}, {"components", Label("0/9", 32, Colour(1, 1, 1))}}}}},
          {{"name", "Awards"},
           {"rect", TopAnchored({520, 150}, {0, -400})},
           {"components",
            {{{"type", "HorizontalLayoutGroup"},
              {"fields", {{"spacing", 20.0f}, {"childAlignment", 4}, {"childControlWidth", false},
                          {"childControlHeight", false}, {"childForceExpandWidth", false}, {"childForceExpandHeight", false}}}}}},
           {"children", {AwardNode(0), AwardNode(1), AwardNode(2)}}}}}};
    // The scroll area is 40 units lower than the board picture, which leaves 20 of frame above and
    // below. Content is pivoted at its left edge, so it grows to the right as it is widened for
    // more pages. The almost clear image with raycasts on lets a drag begin between the cells,
    // where nothing else takes the touch.
    json board = {
        {"name", "Board"},
        {"rect", Rect({1080, 1040}, {0, -200})},
        {"components", {{{"type", "Image"}, {"fields", {{"sprite", {{"asset", kFrameBoard}, {"type", "sprite"}}}, {"raycastTarget", false}}}}}},
        {"children",
         {{{"name", "Scroll"},
           {"rect", Rect({1080, 1000})},
           {"components",
            {Image(Colour(1, 1, 1, 0.01f), true), {{"type", "RectMask2D"}},
             {{"type", "ScrollRect_AutoAdsorption_Inertia"},
              {"fields", {{"content", "Board/Scroll/Content"}, {"viewport", "Board/Scroll"}, {"horizontal", true},
                          {"vertical", false}, {"movementType", 2}}}}}},
           {"children",
            {{{"name", "Content"},
              {"rect", {{"anchorMin", {0, 0.5}}, {"anchorMax", {1, 0.5}}, {"pivot", {0, 0.5}}, {"sizeDelta", {0, 1000}}}},
              {"components", {{{"type", "GridLayoutGroup"}, {"fields", {{"cellSize", {1080, 1000}}}}}}}}}}}}}};
    // Sits 150 units above the bottom edge, level with the Left and Right buttons. The inner
    // Slider starts as wide as its track, 600.
    json slider = {{"name", "SliderBg"},
                   {"rect", {{"anchorMin", {0.5, 0}}, {"anchorMax", {0.5, 0}}, {"sizeDelta", {600, 14}}, {"anchoredPosition", {0, 150}}}},
                   {"components", {Image(Colour(0.3f, 0.24f, 0.2f, 0.6f))}},
                   {"children", {{{"name", "Slider"}, {"rect", Rect({600, 14})}, {"components", {Image(Colour(0.99f, 0.8f, 0.3f))}}}}}};
    // The caller passes the rect because the buttons hang on different corners, with offsets
    // pointing inwards: 90 for Left, -90 for Right. The caption is a fixed symbol, so unlike Label
    // it gets no LocalizationText, and its raycasts are off so that the tap lands on the button.
    auto button = [](const char* name, json rect, json colour, const char* label) {
        return json{{"name", name},
                    {"rect", rect},
                    {"components", {Image(colour, true), {{"type", "Button"}}}},
                    {"children", {{{"name", "Label"}, {"rect", Stretch()},
                                   {"components", {{{"type", "Text"}, {"fields", {{"text", label}, {"fontSize", 48},
                                                                                  {"alignment", 4}, {"raycastTarget", false}}}}}}}}}};
    };
    // The root's own image takes raycasts, so a touch that misses the controls still ends on the
    // panel. Page must remain a direct child here, or the "Page/..." paths made by PageNode and
    // CellNode stop matching.
    json root = {
        {"name", "CompAllLevelGamePlayUIPanel"},
        {"rect", Stretch()},
        {"components", {Image(Colour(0.12f, 0.14f, 0.22f), true), {{"type", "CompAllLevelGamePlayUIPanel"}, {"fields", panelFields}}}},
        {"children",
         {{{"name", "Bg"}, {"rect", Stretch()}, {"components", {{{"type", "RawImage"}, {"fields", {{"color", Colour(0.5f, 0.5f, 0.56f)}}}}}}},
          {{"name", "BgFade"}, {"active", false}, {"rect", Stretch()}, {"components", {{{"type", "RawImage"}, {"fields", {{"color", Colour(0.5f, 0.5f, 0.56f)}}}}}}},
          {{"name", "TopSpacer"}, {"rect", Rect({0, 0})}, {"components", {{{"type", "LayoutElement"}}}}},
          {{"name", "BottomSpacer"}, {"rect", Rect({0, 0})}, {"components", {{{"type", "LayoutElement"}}}}},
          header,
          board,
          slider,
          button("Left", {{"anchorMin", {0, 0}}, {"anchorMax", {0, 0}}, {"sizeDelta", {110, 110}}, {"anchoredPosition", {90, 150}}},
                 Colour(0.99f, 0.8f, 0.3f), "<"),
          button("Right", {{"anchorMin", {1, 0}}, {"anchorMax", {1, 0}}, {"sizeDelta", {110, 110}}, {"anchoredPosition", {-90, 150}}},
                 Colour(0.99f, 0.8f, 0.3f), ">"),
          button("Close", {{"anchorMin", {1, 1}}, {"anchorMax", {1, 1}}, {"sizeDelta", {100, 100}}, {"anchoredPosition", {-80, -80}}},
                 Colour(0.86f, 0.33f, 0.3f), "X"),
          {{"name", "RewardBoxRoot"}, {"rect", Rect({10, 10})}},
          PageNode()}}};
    // The library keeps object keys sorted, so the same tree gives the same text on every run,
    // whatever order the fields were added in.
    return root.dump(1);
}

// Calls paint once per pixel with a pointer to its four bytes, the fourth being alpha. With w =
// 128, pixel (1, 2) starts at byte (2 * 128 + 1) * 4 = 1028. The callback must stay within those
// four bytes.
std::string Png(int w, int h, const std::function<void(int, int, uint8_t*)>& paint) {
    engine::PixelImage image;
    image.width = w;
    image.height = h;
    image.data.resize(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) paint(x, y, &image.data[(size_t(y) * size_t(w) + size_t(x)) * 4]);
    auto encoded = engine::ImageCodec::EncodePng(image);
    // The string is a byte container here: PNG data holds zero bytes, so it must be handled by
    // length and not as a C string.
    return {encoded.bytes.begin(), encoded.bytes.end()};
}

// A card frame: a warm border with rounded corners round a transparent window.
std::string CardFrame() {
    return Png(128, 128, [](int x, int y, uint8_t* p) {
        // Distance to a core square reaching 50 from the centre at 63.5; a limit of 13.5 rounds
        // the corners. Pixel (0, 64) gives exactly 13.5 and is kept, which is why the test is <=
        // and not <. Corner (0, 0) gives about 19.1 and drops out.
        const float dx = std::max(0.0f, std::abs(float(x) - 63.5f) - 50.0f);
        const float dy = std::max(0.0f, std::abs(float(y) - 63.5f) - 50.0f);
        const float outside = std::sqrt(dx * dx + dy * dy);
        // The window runs from 10 to 117 on both axes, leaving a border 10 pixels wide.
        const bool inWindow = std::abs(float(x) - 63.5f) < 54 && std::abs(float(y) - 63.5f) < 54;
        const bool shown = outside <= 13.5f && !inWindow;
        p[0] = 250;
        // The integer division makes eight bands of 16 rows, from 236 at the top to 208 at the
        // bottom, for a slight shade.
        p[1] = uint8_t(236 - (y / 16) * 4);
        p[2] = 200;
        p[3] = shown ? 255 : 0;
    });
}

// The board behind the pages: wood planks.
std::string BoardFrame() {
    return Png(128, 128, [](int x, int y, uint8_t* p) {
        // The rim is 6 pixels wide on all sides: 0 to 5 and 122 to 127.
        const bool edge = x < 6 || y < 6 || x > 121 || y > 121;
        const int plank = (y / 32) % 2;
        // Planks are 32 rows high and alternate between two tones. The x term adds a grain of 0 to
        // 8 that repeats every nine pixels; at most 176 + 14 + 8 = 198, so the byte cannot
        // overflow.
        p[0] = uint8_t(edge ? 120 : 176 + plank * 14 + (x * 7 % 9));
        p[1] = uint8_t(edge ? 78 : 124 + plank * 10);
        p[2] = uint8_t(edge ? 46 : 80 + plank * 6);
        p[3] = 255;
    });
}

// The stage award: a gift box.
std::string AwardBox() {
    return Png(128, 128, [](int x, int y, uint8_t* p) {
        const bool lid = y >= 30 && y < 50 && x >= 14 && x < 114;
        const bool body = y >= 50 && y < 118 && x >= 22 && x < 106;
        // The upright band crosses lid and body, the level one the lid alone; both are cut to the
        // box's shape.
        const bool ribbon = (x >= 58 && x < 70 && (lid || body)) || (y >= 36 && y < 44 && lid);
        // Two diamonds centred at x = 52 and 76. The y range cuts them off at 29, where the lid
        // begins on the next row.
        const bool bow = y >= 12 && y < 30 && (std::abs(x - 52) + std::abs(y - 22) < 12 || std::abs(x - 76) + std::abs(y - 22) < 12);
        uint8_t r = 0, g = 0, b = 0, a = 0;
        if (lid || body) r = 214, g = 62, b = 72, a = 255;
        // Must follow the red fill, since the ribbon lies inside the lid and body: pixel (64, 40)
        // is set red first and then gold. Pixels in none of the shapes keep alpha 0.
        if (ribbon || bow) r = 252, g = 206, b = 70, a = 255;
        p[0] = r;
        p[1] = g;
        p[2] = b;
        p[3] = a;
    });
}

// Describes a skeleton as a list of named, timed animations that all show the same still image and
// do not loop. Durations are floats widened to double in the JSON, so 2.667f comes out with more
// digits than written here.
std::string Skeleton(const char* name, const std::vector<std::pair<const char*, float>>& animations, const char* image) {
    json list = json::array();
    for (const auto& [animation, duration] : animations)
        list.push_back({{"name", animation}, {"duration", duration}, {"loop", false}, {"image", image}});
    return json{{"name", name}, {"animations", list}}.dump(1);
}

}  // namespace

// Builds the files in memory as pairs of path and content; nothing is written to disk here. The
// stage_award picture is spelled out in both skeletons that show it and again, with its extension,
// as a file, so a rename must touch all three.
std::vector<BundleFile> CompBoardBundleFiles() {
    return {
        {"Main/CompAllLevelGamePlayUIPanel.prefab.json", PanelPrefab()},
        {std::string(kCellSkeleton) + ".json",
         Skeleton("CompSubItem", {{"idle", 2.667f}, {"idle2", 5.667f}, {"Shake1", 3.333f}, {"Shake2", 3.333f}}, kFrameCard)},
        {std::string(kTopSkeleton) + ".json", Skeleton("TopAward", {{"active", 1.0f}}, "Res/Textures/CompAllLevelGamePlay/stage_award")},
        {std::string(kFrameCard) + ".png", CardFrame()},
        {std::string(kFrameBoard) + ".png", BoardFrame()},
        {"Res/Textures/CompAllLevelGamePlay/stage_award.png", AwardBox()},
        // The reward box the gift-box panel flies in and opens.
        {"MergeResources/Prefabs/Animations/MergeBox4.json",
         Skeleton("MergeBox4", {{"active", 0.4f}, {"Open", 0.3f}, {"Open_1", 0.5f}, {"light", 1.0f}},
                  "Res/Textures/CompAllLevelGamePlay/stage_award")},
    };
}

}  // namespace bundlegen
