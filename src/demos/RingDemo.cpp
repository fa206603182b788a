/*
 * Starts a single ring level without the usual screens: it fills in the level and its save record
 * by hand, gives them to the level session and fires the event that enters the game. The build
 * function makes the canvas, the hint button and a hidden banner, then adds a host whose coroutine
 * waits for the game data and finds the table row. The caller's done callback hears false from any
 * step that fails, or true once the level is in play. A win signal later brings up the banner.
 */
#include "demos/RingDemo.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "board/core/LevelGameData.h"
#include "board/core/LevelSignals.h"
#include "level/standin/TrayStandIn.h"
#include "demos/DemoScene.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/ui/RectNodes.h"
#include "base/data/CollectionCaches.h"
#include "gamedata/game/GameDataManager.h"
#include "level/session/LevelSession.h"

namespace tessavel {

namespace {

constexpr int kPictureSide = 1024;

// A picture whose every ring shows where it is turned: the colours go round the hue circle, with
// a bright spoke every 45 degrees and darker bands outwards.
engine::Texture2D* RingDemoPicture() {
    // Painted on the first call and kept for the life of the process. Callers get a pointer they
    // do not own, which stays valid after the level that uses it is gone.
    static std::unique_ptr<engine::Texture2D> picture = [] {
        auto t = std::make_unique<engine::Texture2D>(kPictureSide, kPictureSide);
        std::vector<engine::Color32> pixels(size_t(kPictureSide) * kPictureSide);
        const float c = kPictureSide / 2.0f;
        for (int y = 0; y < kPictureSide; ++y)
            for (int x = 0; x < kPictureSide; ++x) {
                // The half shifts the sample to the middle of the pixel. Pixel 511 gives -0.5 and
                // pixel 512 gives 0.5, so no pixel sits exactly on the centre, where there is no
                // angle.
                const float dx = float(x) + 0.5f - c, dy = float(y) + 0.5f - c;
                const float turn = (std::atan2(dy, dx) / 6.2831853f) + 0.5f;  // 0..1 round the centre
                // Each channel is the same cosine, shifted by a third of a turn and scaled to
                // 0..1. It repeats every whole turn, so the colours meet without a seam where turn
                // goes from 1 back to 0.
                auto wave = [turn](float phase) {
                    return 0.5f + 0.5f * std::cos(6.2831853f * (turn - phase));
                };
                const engine::Color hue(wave(0), wave(1.0f / 3), wave(2.0f / 3), 1);
                // The remainder is the signed distance to the nearest of eight even steps, from
                // -0.5 to 0.5. A limit of 0.04 of a 45 degree step makes a spoke 1.8 degrees to
                // either side. Straight right, turn is 0.5, times 8 is 4, the remainder is 0, and
                // the pixel lies on a spoke.
                const float spoke = std::fabs(std::remainder(turn * 8.0f, 1.0f)) < 0.04f ? 1.0f : 0.0f;
                // Brightness swings between 0.3 and 1 with the distance from the centre, one cycle
                // about every 151 pixels (24 times two pi).
                const float shade = 0.65f + 0.35f * std::cos(std::hypot(dx, dy) / 24.0f);
                auto channel = [&](float v) {
                    // A spoke can push the sum past 1, for instance 0.9 + 0.6 = 1.5. Without the
                    // limit the value would pass 255 and wrap to a dark one in the cast to eight
                    // bits.
                    return std::uint8_t(std::lround(255 * std::min(1.0f, v * shade + spoke * 0.6f)));
                };
                pixels[size_t(y) * kPictureSide + size_t(x)] =
                    engine::Color32(channel(hue.r), channel(hue.g), channel(hue.b), 255);
            }
        t->SetPixels32(pixels);
        t->Apply(false);
        t->SetName("RingDemoPicture");
        return t;
    }();
    return picture.get();
}

class RingDemoHost : public engine::Behaviour {
public:
    RingDemoOptions options;
    engine::Ref<engine::GameObject> wonBanner;

protected:
    void Start() override { StartCoroutine(Run()); }

private:
    engine::Routine Run();
    // Clears the callback after calling it, so the caller hears one result even if the in-play
    // signal is raised again.
    void Finish(bool built) {
        if (options.done) options.done(built);
        options.done = nullptr;
    }
};

// Each early exit reports false through Finish before it returns; a new one must do the same, or
// the caller is left waiting.
engine::Routine RingDemoHost::Run() {
    GameDataManager& data = GameDataManager::Instance();
    bool started = false;
    co_await WaitForGameData(options.ready, "Ring demo", &started);
    if (!started) {
        Finish(false);
        co_return;
    }
    const int type = RingDemoType(options.rings);
    // Checked before the cast to RingType below, so that -1 is never looked up in the table.
    if (type < 0) {
        LogUtility::LogError("Ring demo: no ring type has " + std::to_string(options.rings) + " rings");
        Finish(false);
        co_return;
    }
    std::optional<RingDifficultyData> row = data.GetRingDifficultyData(RingType(type));
    if (!row) {
        // A start-up that has not read the table yet.
        bool loaded = false;
        // The flag lives in the coroutine's frame, so the reference stays valid while the routine
        // is suspended. The wait works whether the callback runs at once or some frames later.
        data.LoadRingDifficultyConfigData([&loaded] { loaded = true; });
        co_await engine::Wait::Until([&loaded] { return loaded; });
        row = data.GetRingDifficultyData(RingType(type));
    }
    // The row may still be absent after the load. Its count is compared as well because the type
    // came from arithmetic on the ring count, not from the table.
    if (!row || row->RingCount != options.rings) {
        LogUtility::LogError("Ring demo: the table has no row of " + std::to_string(options.rings) +
                             " rings");
        Finish(false);
        co_return;
    }

    auto level = std::make_unique<LevelGameData>();
    level->ID = kRingDemoLevelId;
    level->ActivityLevelType = ActivityLevelType::Ring;
    level->RingDifficultyData = *row;
    auto record = std::make_unique<LevelGameSaveData>();
    record->ActivityLevelType = int(ActivityLevelType::Ring);
    record->LevelDifficultyType = type;
    record->MaxComboCount = row->RingCount;
    record->PieceDataMap = DictionaryCache::GetFreeDictionary<engine::Vector2, PieceGameData>(row->RingCount);
    // Start angles as the loading screen draws them for a level without a record.
    std::mt19937 random{options.seed ? *options.seed : std::random_device{}()};
    std::uniform_int_distribution<int> angle(0, 359);
    for (int i = 0; i < row->RingCount; ++i) {
        // Ring i is filed under the key (i, i), so ring 2 is at (2, 2). Its start angle, 0 to 359
        // whole degrees, travels in the y of Position while x stays 0.
        PieceGameData d;
        d.Position = {0, float(angle(random))};
        d.PieceState = int(PieceStateID::InBox);
        (*record->PieceDataMap)[engine::Vector2(float(i), float(i))] = std::move(d);
    }
    level->LevelGameSaveData = std::move(record);
    level->GameTexture = RingDemoPicture();
    // The session takes ownership of the level here, so the record, row and picture must all be in
    // place before this call.
    LevelSession::Instance().Begin(std::move(level));

    // The level's builder cuts the rings and opens the in-level panel, which shows them.
    engine::Ref<RingDemoHost> self(this);
    // The demo's one level: its subscriptions last as long as the process.
    static Subscription inPlay, won;
    // Subscribed before the enter event is fired below, so that a signal raised while it is
    // handled is not missed. The subscriptions are static and can outlive the host, hence the test
    // of self in both handlers.
    inPlay = LevelSignals::Instance().LevelInPlay.Subscribe([self](const LevelResult&) {
        if (self) self->Finish(true);
    });
    won = LevelSignals::Instance().CutBoardWon.Subscribe([self](const LevelResult&) {
        if (!self || !self->wonBanner) return;
        // Moved to the end of the siblings so that it draws over what was added to the canvas
        // after it.
        self->wonBanner->transform()->SetAsLastSibling();
        self->wonBanner->SetActive(true);
    });
    // Fired last, when the session already holds the level and both signals have their listeners.
    EventManager::Instance().FireValueEvent(EventName::WaitEnterGame, false);
}

// The top bar's hint button: the hint paid with an item or gold, as the top bar sends it.
void AddHintButton(engine::Transform* parent) {
    engine::RectTransform* rect = RectNode("HintButton", parent, {300, 120}, {0, -700});
    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    image->SetColor(engine::Color(0.93f, 0.62f, 0.2f, 1));
    auto* button = rect->gameObject()->AddComponent<engine::Button>();
    button->onClick().AddListener([] {
        // The user data is looked up at each tap, because the button is made before the game data
        // is known to be ready. Without it there is no hint, and the tap only logs.
        const UserData* user = GameDataManager::Instance().UserData.get();
        std::optional<HintData> hint = user ? TrayStandIn::HintRequest(*user) : std::nullopt;
        if (!hint) {
            LogUtility::Log("Hint: no hint item and not enough gold (the shop comes with level play)");
            return;
        }
        EventManager::Instance().FireValueEvent(EventName::HintPiece, *hint);
    });
    engine::RectTransform* label = StretchedRectNode("Text", rect);
    auto* text = label->gameObject()->AddComponent<engine::Text>();
    text->SetFontSize(44);
    text->SetColor(engine::Color(1, 1, 1, 1));
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
    text->SetText("Hint");
}

}  // namespace

int RingDemoType(int rings) {
    return rings >= 6 && rings <= 8 ? rings - 6 : -1;
}

void BuildRingDemo(RingDemoOptions options) {
    engine::GameObject* canvasObj = BuildDemoCanvas("RingDemoCanvas");
    auto* canvas = static_cast<engine::RectTransform*>(canvasObj->transform());
    AddHintButton(canvas);
    engine::RectTransform* won = RectNode("RingWon", canvas, {720, 140}, {0, 680});
    auto* wonImage = won->gameObject()->AddComponent<engine::Image>();
    wonImage->SetColor(engine::Color(0.3f, 0.75f, 0.35f, 1));
    wonImage->SetRaycastTarget(false);
    won->gameObject()->SetActive(false);
    // The options and banner are set after the component is added, so Start must not run inside
    // AddComponent.
    auto* host = canvasObj->AddComponent<RingDemoHost>();
    host->options = std::move(options);
    host->wonBanner = won->gameObject();
}

}  // namespace tessavel
