// A chapter scene is a room being done up: a wall and a floor, and three decoration points that
// match the task table's rows of the chapter (point 1 the clean-up with a broom, point 2 a piece of
// furniture, point 3 the resident's new clothes). Each point has its old and its new look, each
// look a picture loaded by its binder (or, for the resident of chapters 1 and 2, a skeleton piece
// the game provides), a red highlight round the spot and a buy button. The talk point's bubble
// stands beside the resident.
//
// Node names carry the binders' keys: "Decoration_<n>/<Item>/Look/Picture" (the points are children
// of the scene's root) loads
// "Res/Textures/NotAtlas/HelpScene/HelpScene_<id>/<Item>_Picture".
#include "HelpSceneBundle.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/assets/ImageCodec.h"

namespace bundlegen {

namespace {

using nlohmann::json;

struct Rgb {
    uint8_t r, g, b;
};

// --- pictures ----------------------------------------------------------------------------------

class Picture {
public:
    Picture(int w, int h) {
        image_.width = w;
        image_.height = h;
        image_.data.assign(size_t(w) * size_t(h) * 4, 0);
    }
    void Rect(float x0, float y0, float x1, float y1, Rgb c, float radius = 0) {
        Fill([&](float x, float y) {
            const float cx = std::clamp(x, x0 + radius, x1 - radius), cy = std::clamp(y, y0 + radius, y1 - radius);
            return x >= x0 && x < x1 && y >= y0 && y < y1 && (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
        }, c);
    }
    void Circle(float cx, float cy, float r, Rgb c) {
        Fill([&](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }, c);
    }
    std::string Png() const {
        auto encoded = engine::ImageCodec::EncodePng(image_);
        return {encoded.bytes.begin(), encoded.bytes.end()};
    }

private:
    template <class Inside>
    void Fill(Inside inside, Rgb c) {
        for (int y = 0; y < image_.height; ++y)
            for (int x = 0; x < image_.width; ++x)
                if (inside(float(x) + 0.5f, float(y) + 0.5f)) {
                    uint8_t* p = &image_.data[(size_t(y) * size_t(image_.width) + size_t(x)) * 4];
                    p[0] = c.r;
                    p[1] = c.g;
                    p[2] = c.b;
                    p[3] = 255;
                }
    }
    engine::PixelImage image_;
};

// The chapter's palette: wall, floor and an accent, turning with the id.
struct Palette {
    Rgb wall, floor, accent;
};
Palette PaletteOf(int id) {
    static const Palette palettes[] = {
        {{236, 214, 182}, {158, 108, 68}, {70, 130, 180}},
        {{206, 228, 214}, {140, 100, 72}, {200, 90, 80}},
        {{226, 206, 232}, {120, 92, 80}, {230, 170, 60}},
        {{214, 222, 240}, {150, 120, 90}, {90, 160, 100}},
    };
    return palettes[(id - 1) % 4];
}

std::string Rubbish() {
    Picture p(520, 260);
    p.Rect(40, 120, 220, 240, {140, 120, 96}, 10);  // a box
    p.Rect(60, 100, 200, 130, {120, 100, 80}, 6);
    p.Circle(300, 200, 56, {150, 150, 150});        // dust heaps
    p.Circle(380, 214, 40, {130, 130, 130});
    p.Circle(460, 222, 30, {160, 160, 156});
    p.Rect(240, 60, 420, 90, {96, 70, 50}, 8);      // a broken plank
    return p.Png();
}

std::string Carpet(Palette pal) {
    Picture p(560, 240);
    p.Rect(0, 20, 560, 220, pal.accent, 40);
    p.Rect(26, 44, 534, 196, {244, 228, 193}, 28);
    p.Rect(54, 70, 506, 170, pal.accent, 18);
    for (int i = 0; i < 5; ++i) p.Circle(120.0f + 80.0f * float(i), 120, 16, {244, 228, 193});
    return p.Png();
}

std::string CrackedWall(Palette pal) {
    Picture p(380, 420);
    const Rgb patch{uint8_t(pal.wall.r * 0.8), uint8_t(pal.wall.g * 0.8), uint8_t(pal.wall.b * 0.8)};
    p.Rect(20, 40, 360, 400, patch, 20);
    for (int i = 0; i < 8; ++i) p.Rect(80.0f + 22.0f * float(i), 60.0f + 38.0f * float(i), 100.0f + 22.0f * float(i),
                                      74.0f + 38.0f * float(i), {110, 96, 86});
    return p.Png();
}

std::string Shelf(Palette pal) {
    Picture p(380, 420);
    p.Rect(10, 10, 370, 410, {122, 78, 44}, 12);
    for (int row = 0; row < 3; ++row) {
        const float top = 30.0f + 130.0f * float(row);
        p.Rect(30, top, 350, top + 110, {176, 128, 84}, 6);
        for (int b = 0; b < 6; ++b) {
            const Rgb book = b % 2 ? pal.accent : Rgb{220, 190, 90};
            p.Rect(44.0f + 50.0f * float(b), top + 20.0f + float(b % 3) * 8.0f, 82.0f + 50.0f * float(b), top + 108, book, 4);
        }
    }
    return p.Png();
}

// The resident, in work clothes or dressed up.
std::string Resident(Palette pal, bool dressed) {
    Picture p(260, 400);
    const Rgb skin{240, 200, 160};
    p.Circle(130, 80, 56, skin);
    p.Rect(86, 20, 174, 60, {90, 60, 40}, 20);  // hair
    const Rgb cloth = dressed ? pal.accent : Rgb{150, 140, 120};
    p.Rect(60, 140, 200, 320, cloth, 30);
    p.Rect(76, 320, 116, 396, {60, 60, 70}, 8);
    p.Rect(144, 320, 184, 396, {60, 60, 70}, 8);
    if (dressed) {
        p.Rect(100, 150, 160, 180, {250, 240, 220}, 8);  // collar
        p.Circle(130, 220, 10, {250, 220, 80});
        p.Circle(130, 262, 10, {250, 220, 80});
    }
    return p.Png();
}

// --- the prefab --------------------------------------------------------------------------------

json Rect(float w, float h, float x = 0, float y = 0) {
    return {{"sizeDelta", {w, h}}, {"anchoredPosition", {x, y}}};
}
json Stretch() {
    return {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}};
}
json Colour(Rgb c, float a = 1) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, a};
}
json Image(json colour, bool raycast = false) {
    return {{"type", "Image"}, {"fields", {{"color", colour}, {"raycastTarget", raycast}}}};
}
json Node(const std::string& name, json rect, json components = json::array(), json children = json::array()) {
    json n = {{"name", name}, {"rect", std::move(rect)}};
    if (!components.empty()) n["components"] = std::move(components);
    if (!children.empty()) n["children"] = std::move(children);
    return n;
}
void RefList(json& fields, const std::string& name, const std::vector<std::string>& paths) {
    fields[name + ".Count"] = int(paths.size());
    for (size_t i = 0; i < paths.size(); ++i) fields[name + "." + std::to_string(i)] = paths[i];
}

// "<Item>/Look/Picture": the look's holder (shown in one look only), the picture and its binder.
json PictureLook(const std::string& item, const std::string& at, float w, float h, float x, float y, bool active) {
    const std::string picture = at + "/" + item + "/Look/Picture";
    json components = json::array({{{"type", "RawImage"}, {"fields", {{"raycastTarget", false}}}},
                                   {{"type", "Animator"}},
                                   {{"type", "BindHelpSceneRawImage"}, {"fields", {{"rawImage", picture}}}}});
    json look = Node("Look", Rect(w, h), json::array(), json::array({Node("Picture", Rect(w, h), components)}));
    json holder = Node(item, Rect(w, h, x, y), json::array(), json::array({look}));
    holder["active"] = active;
    return holder;
}

// A skeleton piece the game provides under "HelpSceneRes/HelpScene_<id>/<Item>_Spine".
json SpineLook(const std::string& item, const std::string& at, float x, float y) {
    const std::string spine = at + "/" + item + "/Look/Spine";
    json components = json::array({{{"type", "BindHelpSceneSpine"}}, {{"type", "HGSingleSpine"}}});
    json look = Node("Look", Rect(300, 300), json::array(), json::array({Node("Spine", Rect(300, 300), components)}));
    json holder = Node(item, Rect(300, 300, x, y), json::array(), json::array({look}));
    holder["active"] = false;
    return holder;
}

// The buy button: an icon plate "BG1" with "Icon" and the price tag "BG2" under the scaled "Root".
json BuyButton(const std::string& at, float x, float y) {
    const std::string self = at + "/DecorateBtn";
    json bg1 = Node("BG1", Rect(160, 160, 0, 22), json::array({Image({1.0, 0.97, 0.9, 1})}),
                    json::array({Node("Icon", Rect(112, 112), json::array({Image({1, 1, 1, 1})}))}));
    json price = Node("Price", Rect(90, 50),
                      json::array({{{"type", "Text"},
                                    {"fields", {{"text", ""}, {"fontSize", 38}, {"color", {1, 1, 1, 1}},
                                                {"alignment", 4}, {"raycastTarget", false}}}}}));
    json bg2 = Node("BG2", Rect(130, 56, 0, -82), json::array({Image({0.85, 0.45, 0.25, 1})}), json::array({price}));
    json root = Node("Root", Rect(180, 220), json::array(), json::array({bg1, bg2}));
    json btn = Node("DecorateBtn", Rect(180, 220, x, y),
                    json::array({Image({1, 1, 1, 0}, true),
                                 {{"type", "Button"}, {"fields", {{"targetGraphic", {{"path", self}, {"component", "Image"}}}}}},
                                 {{"type", "HGDecorateBtn"},
                                  {"fields", {{"rootTransform", self + "/Root"},
                                              {"iconImg", self + "/Root/BG1/Icon"},
                                              {"priceText", self + "/Root/BG2/Price"}}}}}),
                    json::array({root}));
    btn["active"] = false;
    return btn;
}

json RedHighlight(float w, float h, float x, float y) {
    json red = Node("Red", Rect(w + 24, h + 24, x, y), json::array({Image({0.95, 0.15, 0.15, 0.35})}));
    red["active"] = false;
    return red;
}

struct Point {
    int number;
    int type;  // as in the task table: 3 broom, 1 furniture, 2 clothes
    std::string oldItem, newItem;
    float x, y, w, h;
    bool newIsSpine;
};

json Decoration(int sceneId, const Point& p, const std::string& at) {
    json children = json::array();
    children.push_back(PictureLook(p.oldItem, at, p.w, p.h, 0, 0, true));
    children.push_back(p.newIsSpine ? SpineLook(p.newItem, at, 0, 0) : PictureLook(p.newItem, at, p.w, p.h, 0, 0, false));
    children.push_back(RedHighlight(p.w, p.h, 0, 0));
    // A glint on the finished piece: the fuller one on high-tier devices.
    json sparkles = json::array();
    for (const char* tier : {"Sparkle_high", "Sparkle_low"}) {
        const bool high = tier[8] == 'h';
        json dots = json::array();
        for (int i = 0; i < (high ? 5 : 2); ++i)
            dots.push_back(Node("Dot", Rect(18, 18, -p.w * 0.4f + float(i) * p.w * 0.2f, p.h * 0.45f),
                                json::array({Image({1, 0.95, 0.6, 0.9})})));
        json s = Node(tier, Rect(p.w, p.h), json::array(), dots);
        s["active"] = false;
        children.push_back(s);
    }
    children.push_back(BuyButton(at, 0, -p.h / 2 + 40));
    json fields = {{"decorateType", p.type}, {"sceneId", sceneId}, {"decorationid", sceneId * 1000 + p.number},
                   {"decorationBtn", at + "/DecorateBtn"}};
    const std::string oldPicture = at + "/" + p.oldItem + "/Look/Picture";
    const std::string newLook = at + "/" + p.newItem;
    RefList(fields, "oldImageList", {oldPicture});
    RefList(fields, "oldBindRawImageList", {oldPicture});
    if (p.newIsSpine) {
        RefList(fields, "newSpineList", {newLook + "/Look/Spine"});
        RefList(fields, "newBindSpineList", {newLook + "/Look/Spine"});
    } else {
        RefList(fields, "newImageList", {newLook + "/Look/Picture"});
        RefList(fields, "newBindRawImageList", {newLook + "/Look/Picture"});
    }
    RefList(fields, "redRawImageList", {at + "/Red"});
    RefList(fields, "notDecoratedObjs", {at + "/" + p.oldItem});
    RefList(fields, "hadDecoratedObjs", {newLook, at + "/Sparkle_high", at + "/Sparkle_low"});
    return Node("Decoration_" + std::to_string(p.number), Rect(p.w, p.h, p.x, p.y),
                json::array({{{"type", "HGSingleDecoration"}, {"fields", fields}}}), children);
}

// The talk point's bubble beside the resident: "HelpSceneTalk/Root" is what shows while it speaks.
json TalkBubble(int sceneId, float x, float y) {
    const std::string at = "Talk";
    json text = Node("Text", Rect(300, 110),
                     json::array({{{"type", "Text"},
                                   {"fields", {{"text", ""}, {"fontSize", 34}, {"color", {0.2, 0.16, 0.12, 1}},
                                               {"alignment", 4}, {"raycastTarget", false}}}},
                                  {{"type", "LocalizationText"}}}));
    json root = Node("Root", Rect(340, 150, 0, 160), json::array({Image({1, 1, 1, 0.95})}), json::array({text}));
    json talk = Node("HelpSceneTalk", Rect(340, 150), json::array(), json::array({root}));
    json button = Node("TalkButton", Rect(200, 300), json::array({Image({1, 1, 1, 0}, true), {{"type", "HGSceneTalkButton"}}}));
    return Node("Talk", Rect(340, 300, x, y),
                json::array({{{"type", "HGSceneTalk"},
                              {"fields", {{"decorateType", 4}, {"sceneId", sceneId}, {"decorationid", sceneId * 1000 + 90},
                                          {"clickBtn", at + "/TalkButton"}, {"content", at + "/HelpSceneTalk/Root/Text"},
                                          {"root", at + "/HelpSceneTalk/Root"}}}}}),
                json::array({talk, button}));
}

std::string ScenePrefab(int id, const std::vector<Point>& points) {
    const Palette pal = PaletteOf(id);
    json room = json::array();
    room.push_back(Node("Wall", Stretch(), json::array({Image(Colour(pal.wall))})));
    json floorRect = {{"anchorMin", {0, 0}}, {"anchorMax", {1, 0}}, {"sizeDelta", {0, 760}}, {"anchoredPosition", {0, 380}}};
    room.push_back(Node("Floor", floorRect, json::array({Image(Colour(pal.floor))})));
    json skirting = {{"anchorMin", {0, 0}}, {"anchorMax", {1, 0}}, {"sizeDelta", {0, 30}}, {"anchoredPosition", {0, 760}}};
    room.push_back(Node("Skirting", skirting, json::array({Image({0.96, 0.94, 0.9, 1})})));
    for (int i = 0; i < 5; ++i)  // floorboards
        room.push_back(Node("Board", Rect(1080, 4, 0, -960 + 150 * float(i + 1)),
                            json::array({Image({0, 0, 0, 0.12})})));
    room.push_back(Node("WindowFrame", Rect(300, 380, 300, 520), json::array({Image(Colour({250, 248, 240}))}),
                        json::array({Node("Sky", Rect(260, 340), json::array({Image({0.62, 0.83, 0.96, 1})}))})));
    // The decoration points are the root's own children, after the room they furnish.
    json children = json::array({Node("Room", Stretch(), json::array(), room)});
    std::vector<std::string> paths;
    for (const Point& p : points) {
        const std::string at = "Decoration_" + std::to_string(p.number);
        children.push_back(Decoration(id, p, at));
        paths.push_back(at);
    }
    const Point& resident = points.back();
    children.push_back(TalkBubble(id, resident.x - 60, resident.y + 260));
    children.push_back(Node("RoleAnchor", Rect(10, 10, resident.x, resident.y)));

    json fields = {{"DecorateRootNode", "."}, {"roleSingleDecoration", paths.back()}};
    RefList(fields, "decorationList", paths);
    RefList(fields, "talkList", {"Talk"});
    RefList(fields, "roleChangeParticleList", {"RoleAnchor"});
    json root = {{"name", "HelpScene_" + std::to_string(id)},
                 {"rect", Stretch()},
                 {"components", json::array({{{"type", "HGDecorateManager"}, {"fields", fields}}})},
                 {"children", children}};
    return root.dump(1);
}

}  // namespace

std::vector<SceneFile> HelpSceneFiles(int sceneId) {
    const Palette pal = PaletteOf(sceneId);
    // Chapters 1 and 2 dress their resident as the game's own skeleton pieces ("Cat", "Bird").
    const std::string spine = sceneId == 1 ? "Cat" : sceneId == 2 ? "Bird" : "";
    const std::vector<Point> points = {
        {1, 3, "Rubbish", "Carpet", 0, -620, 560, 260, false},
        {2, 1, "Crack", "Shelf", -260, 200, 380, 420, false},
        {3, 2, "Resident", spine.empty() ? "Dressed" : spine, 250, -150, 260, 400, !spine.empty()},
    };
    const std::string folder = "Res/Textures/NotAtlas/HelpScene/HelpScene_" + std::to_string(sceneId) + "/";
    std::vector<SceneFile> files = {
        {"Res/Prefabs/UI/HelpScene/Scenes/HelpScene_" + std::to_string(sceneId) + ".prefab.json",
         ScenePrefab(sceneId, points)},
        {folder + "Rubbish_Picture.png", Rubbish()},
        {folder + "Carpet_Picture.png", Carpet(pal)},
        {folder + "Crack_Picture.png", CrackedWall(pal)},
        {folder + "Shelf_Picture.png", Shelf(pal)},
        {folder + "Resident_Picture.png", Resident(pal, false)},
    };
    if (spine.empty()) files.push_back({folder + "Dressed_Picture.png", Resident(pal, true)});
    return files;
}

}  // namespace bundlegen
