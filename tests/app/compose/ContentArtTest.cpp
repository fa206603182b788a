// The generated art and texts, as the composed game's templates show them: every template the game
// registers and every shipped chapter scene is built under a 1080 x 1920 canvas, and
// - each sprite an image of it shows exists, is not a single flat colour, and is not enlarged more
//   than 1.25 times at the size the template draws it (nine-sliced and tiled images stretch their
//   middle by design and are held only to their corners);
// - each text, with every line the three text tables give its key (and, for the chapter scenes'
//   bubbles and the dialogue panel, every line the chapters speak), lays out in its box at its
//   size without a line dropped.
// The chapter scenes' buy button is also held to the code-built one, so the two cannot drift.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/compose/ComposeGame.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Template.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UISystem.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/localization/LocalizationText.h"
#include "gamedata/game/GameDataManager.h"
#include "home/scene/HGSceneTalk.h"
#include "home/scene/HelpGameSceneUI.h"
#include "persistence/SaveFolder.h"
#include "platform/DeviceInfo.h"
#include "support/FakeDeviceInfo.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace tessavel {
namespace {

namespace fs = std::filesystem;

constexpr float kMostEnlarged = 1.25f;
// The chapter scenes shipped in the content folder (the others come in bundles of the same make).
const char* const kScenes[] = {"Res/Prefabs/UI/HelpScene/Scenes/HelpScene_1",
                               "Res/Prefabs/UI/HelpScene/Scenes/HelpScene_2"};

// key -> line, per language table.
using Table = std::map<int, std::string>;
std::vector<std::pair<std::string, Table>> Tables() {
    std::vector<std::pair<std::string, Table>> out;
    for (const char* language : {"English", "ChineseSimplified", "Arabic"}) {
        std::ifstream in(std::string(TESSAVEL_SOURCE_DIR "/assets/Config/Localization/") + language + ".txt");
        Table t;
        for (const auto& row : nlohmann::json::parse(in))
            t[row.at("Key").get<int>()] = row.at("Content").get<std::string>();
        out.push_back({language, std::move(t)});
    }
    return out;
}

std::string PathOf(const engine::Transform* t, const engine::Transform* root) {
    std::string path;
    for (; t && t != root; t = t->parent()) path = "/" + t->gameObject()->name() + path;
    return path;
}

// The size a node is drawn at on the canvas: its rectangle times the scales down from the root.
engine::Vector2 DrawnSize(const engine::RectTransform* rt, const engine::Transform* root) {
    engine::Vector2 size{rt->rect().width, rt->rect().height};
    for (const engine::Transform* t = rt; t && t != root; t = t->parent()) {
        size.x *= std::abs(t->localScale().x);
        size.y *= std::abs(t->localScale().y);
    }
    return size;
}

bool Flat(const engine::Sprite& sprite) {
    const engine::ITexture* tex = sprite.texture();
    if (!tex || !tex->pixels()) return true;
    const engine::Rect r = sprite.rect();
    const int x0 = int(r.x), w = int(r.width), h = int(r.height);
    // Rows from the top in memory; the rect's origin is at the bottom left.
    const int top = tex->height() - int(r.y) - h;
    const uint8_t* first = tex->pixels() + (size_t(top) * tex->width() + x0) * 4;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = tex->pixels() + (size_t(top + y) * tex->width() + x0 + x) * 4;
            if (!std::equal(p, p + 4, first)) return false;
        }
    return true;
}

class ContentArtTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Device::Install(&device_);
        frames_.emplace();
        std::string error;
        ASSERT_TRUE(SaveFolder::Prepare(data_.path(), &error)) << error;
        engine::Application::Instance().SetPersistentDataPath(data_.path());
        engine::UISystem::Instance().Install();
        GameDataManager::ApplyQualityTierEarly();
        ComposeGame({TESSAVEL_SOURCE_DIR "/assets", TESSAVEL_BINARY_DIR "/content"});
        ASSERT_TRUE(frames_->StepUntil([] { return GameStartUpOver(); }));
        canvas_ = engine::GameObject::CreateWith<engine::RectTransform>("ContentCanvas");
        canvas_->AddComponent<engine::Canvas>();
        // Inactive: the templates are built and measured, never started.
        holder_ = engine::GameObject::CreateWith<engine::RectTransform>("Holder");
        holder_->SetActive(false);
        auto* rt = static_cast<engine::RectTransform*>(holder_->transform());
        rt->SetParent(canvas_->transform(), false);
        rt->SetSizeDelta({1080, 1920});
    }
    void TearDown() override {
        if (canvas_) engine::DestroyImmediate(canvas_);
        DecomposeGame();
        ResetComposedSingletonsForTests();
        frames_.reset();
        platform::Device::Install(nullptr);
    }

    // Every template key worth building: the registered ones and the shipped scenes.
    std::vector<std::string> TemplateKeys() const {
        std::vector<std::string> keys = engine::AssetStore::Instance().RegisteredTemplateKeys();
        keys.insert(keys.end(), std::begin(kScenes), std::end(kScenes));
        return keys;
    }

    engine::GameObject* Build(const std::string& key) {
        auto tpl = engine::AssetStore::Instance().Load<engine::Template>(key);
        if (!tpl) return nullptr;
        kept_.push_back(tpl);
        return tpl->Instantiate(holder_->transform(), false);
    }

    platform::testing::FakeDeviceInfo device_;
    engine::testing::TempDir data_;
    std::optional<engine::testing::FrameStepper> frames_;
    engine::GameObject* canvas_ = nullptr;
    engine::GameObject* holder_ = nullptr;
    std::vector<std::shared_ptr<engine::Template>> kept_;
};

TEST_F(ContentArtTest, EverySpriteATemplateShowsExistsIsDrawnAndIsNotBlownUp) {
    engine::testing::LogCapture log;
    int images = 0;
    for (const std::string& key : TemplateKeys()) {
        SCOPED_TRACE(key);
        log.Clear();
        engine::GameObject* go = Build(key);
        ASSERT_NE(go, nullptr) << "the template builds";
        for (const std::string& w : log.Texts("missing sprite")) ADD_FAILURE() << w;
        // The keys the template's keepers hold, to name a sprite in a failure.
        std::map<const engine::Sprite*, std::string> names;
        for (SpriteKeeper* keeper : go->GetComponentsInChildren<SpriteKeeper>(true))
            for (const auto& [k, asset] : keeper->kept())
                names[dynamic_cast<const engine::Sprite*>(asset->object())] = k;
        for (engine::Image* image : go->GetComponentsInChildren<engine::Image>(true)) {
            const engine::Sprite* sprite = image->sprite();
            if (!sprite) continue;
            ++images;
            const std::string where = PathOf(image->transform(), holder_->transform());
            const std::string name = names.count(sprite) ? names[sprite] : "sprite \"" + sprite->name() + "\"";
            const engine::Rect r = sprite->rect();
            // A few pixels of one colour are a plain fill by design ("Sprites/Common/White").
            if (r.width > 8 && r.height > 8) {
                EXPECT_FALSE(Flat(*sprite)) << where << ": " << name << " is one flat colour";
            }
            if (image->type() == engine::Image::Type::Sliced || image->type() == engine::Image::Type::Tiled) continue;
            // A plain fill stretches by design; so does an effect's root, which takes its size from
            // wherever it is put (panels are measured on the screen they fill).
            if (r.width <= 8 || r.height <= 8) continue;
            if (image->gameObject() == go && key.rfind("Main/", 0) != 0) continue;
            auto* rt = dynamic_cast<engine::RectTransform*>(image->transform());
            if (!rt) continue;
            engine::Vector2 drawn = DrawnSize(rt, holder_->transform());
            if (image->preserveAspect() && r.width > 0 && r.height > 0) {
                const float fit = std::min(drawn.x / r.width, drawn.y / r.height);
                drawn = {r.width * fit, r.height * fit};
            }
            EXPECT_LE(drawn.x, r.width * kMostEnlarged + 0.5f)
                << where << ": " << name << " is " << r.width << " px wide, drawn " << drawn.x;
            EXPECT_LE(drawn.y, r.height * kMostEnlarged + 0.5f)
                << where << ": " << name << " is " << r.height << " px high, drawn " << drawn.y;
        }
        engine::DestroyImmediate(go);
    }
    EXPECT_GT(images, 100) << "the templates show their sprites";
}

// Lays `line` out as `text` would show it; false when a line is dropped.
bool Fits(engine::Text& text, const std::string& line, int fontSize, std::string* why) {
    auto* rt = static_cast<engine::RectTransform*>(text.transform());
    engine::TextGenerationSettings s = text.GetGenerationSettings({rt->rect().width, rt->rect().height});
    if (fontSize > 0) s.fontSize = fontSize;
    engine::TextGenerator generator;
    if (!generator.Populate(line, s)) return true;  // no font: nothing to lay out
    if (generator.characterCountVisible() >= int(line.size())) return true;
    std::ostringstream o;
    o << "\"" << line << "\" at " << s.fontSize << " in " << rt->rect().width << " x " << rt->rect().height
      << " shows " << generator.characterCountVisible() << " of " << line.size() << " bytes";
    *why = o.str();
    return false;
}

TEST_F(ContentArtTest, EveryTextOfTheTemplatesAndScenesFitsItsBox) {
    const auto tables = Tables();
    // What the chapter scenes speak: the talk points' lines in their bubbles (loud), and every
    // dialogue line in the dialogue panel.
    std::vector<int> talkKeys = {1100211, 1100212, 1100241, 1100242};
    std::vector<int> dialogKeys;
    for (int key = 1100231; key <= 1100239; ++key) dialogKeys.push_back(key);
    int laidOut = 0;
    for (const std::string& key : TemplateKeys()) {
        SCOPED_TRACE(key);
        engine::GameObject* go = Build(key);
        ASSERT_NE(go, nullptr);
        for (engine::Text* text : go->GetComponentsInChildren<engine::Text>(true)) {
            const std::string where = PathOf(text->transform(), holder_->transform());
            // A box a layout group sizes has no size until the template is shown: nothing to hold.
            const engine::Rect box = static_cast<engine::RectTransform*>(text->transform())->rect();
            if (box.width <= 0 || box.height <= 0) continue;
            struct Case {
                std::string line;
                int size;
            };
            std::vector<Case> cases;
            if (!text->text().empty()) cases.push_back({text->text(), 0});
            auto* local = text->gameObject()->GetComponent<LocalizationText>();
            auto addKeys = [&](const std::vector<int>& keys, int size) {
                for (const auto& [language, table] : tables)
                    for (int k : keys)
                        if (auto it = table.find(k); it != table.end()) cases.push_back({it->second, size});
            };
            if (local && !local->key().empty() &&
                std::all_of(local->key().begin(), local->key().end(), [](char c) { return c >= '0' && c <= '9'; }))
                addKeys({std::stoi(local->key())}, 0);
            // The scene bubble's text speaks the talk lines at its loud size.
            if (where.ends_with("/HelpSceneTalk/Root/Text")) addKeys(talkKeys, HGSceneTalk::kLoudFontSize);
            if (where.ends_with("/TalkPanel/Box/Content")) addKeys(dialogKeys, 0);
            // The buy button's price: at most two digits.
            if (where.ends_with("/BG2/Price")) cases.push_back({"99", 0});
            for (const Case& c : cases) {
                ++laidOut;
                std::string why;
                EXPECT_TRUE(Fits(*text, c.line, c.size, &why)) << where << ": " << why;
            }
        }
        engine::DestroyImmediate(go);
    }
    EXPECT_GT(laidOut, 100) << "the templates carry their texts";
}

// The chapter scenes' buy button is the code-built template's tree: the same nodes at the same
// sizes, and its price may overflow its box the same way.
TEST_F(ContentArtTest, TheScenesBuyButtonIsTheCodeBuiltOne) {
    engine::GameObject* built = Build("HelpScene/HGDecorateBtn");
    engine::GameObject* scene = Build(kScenes[0]);
    ASSERT_NE(built, nullptr);
    ASSERT_NE(scene, nullptr);
    engine::Transform* a = built->transform()->Find("Root");
    engine::Transform* b = scene->transform()->Find("Decoration_1/DecorateBtn/Root");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    auto shape = [](engine::Transform* root) {
        std::map<std::string, std::string> nodes;
        for (engine::RectTransform* rt : root->gameObject()->GetComponentsInChildren<engine::RectTransform>(true)) {
            std::ostringstream o;
            o << rt->sizeDelta().x << "x" << rt->sizeDelta().y << " at " << rt->anchoredPosition().x << ","
              << rt->anchoredPosition().y;
            if (auto* t = rt->gameObject()->GetComponent<engine::Text>())
                o << " text " << t->fontSize() << " overflow " << int(t->verticalOverflow());
            nodes[PathOf(rt, root)] = o.str();
        }
        return nodes;
    };
    EXPECT_EQ(shape(a), shape(b));
}

}  // namespace
}  // namespace tessavel
