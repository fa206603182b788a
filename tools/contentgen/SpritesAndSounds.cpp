#include <cmath>

#include "Generators.h"
#include "Raster.h"

namespace contentgen {
namespace {

engine::Color32 Colour(uint32_t rgb, uint8_t a = 255) {
    return engine::Color32(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                           static_cast<uint8_t>(rgb), a);
}

}  // namespace

const std::vector<SpriteSpec>& Sprites() {
    static const std::vector<SpriteSpec> sprites = {
        {"Common/Button_Green", SpriteSpec::RoundedRect, 320, 120, 0x3fae49, "OK"},
        {"Common/Button_Blue", SpriteSpec::RoundedRect, 320, 120, 0x3a7bd5, "GO"},
        {"Common/Button_Yellow", SpriteSpec::RoundedRect, 320, 120, 0xf2b632, "BUY"},
        {"Common/Button_Grey", SpriteSpec::RoundedRect, 320, 120, 0x9a9a9a, "NO"},
        {"Common/Close", SpriteSpec::Circle, 96, 96, 0xd9534f, "X"},
        {"Common/Back", SpriteSpec::Circle, 96, 96, 0x5bc0de, "-"},
        {"Common/Coin", SpriteSpec::Circle, 96, 96, 0xf5c518, "C"},
        {"Common/Star", SpriteSpec::Star, 96, 96, 0xffd700, ""},
        {"Common/Piece", SpriteSpec::Square, 96, 96, 0x8e6bbf, "P"},
        {"Common/Hint", SpriteSpec::Circle, 96, 96, 0x7ac943, "?"},
        {"Common/Lock", SpriteSpec::Square, 96, 96, 0x6c757d, "L"},
        {"Common/Settings", SpriteSpec::Circle, 96, 96, 0x495057, "S"},
        {"Common/Gift", SpriteSpec::Square, 128, 128, 0xe83e8c, "GIFT"},
        {"Common/Panel_Bg", SpriteSpec::RoundedRect, 256, 256, 0xf8f1e4, ""},
        {"Common/Tray_Bg", SpriteSpec::RoundedRect, 256, 128, 0x2f3a4a, ""},
        {"Common/Progress_Bg", SpriteSpec::RoundedRect, 256, 40, 0x343a40, ""},
        {"Common/Progress_Fill", SpriteSpec::RoundedRect, 256, 40, 0x28a745, ""},
        {"Common/White", SpriteSpec::Square, 4, 4, 0xffffff, ""},
        // The ribbon along a finished border.
        {"Game/Ribbon", SpriteSpec::RoundedRect, 512, 48, 0xf0c23a, ""},
        // The combo centre show's glows, one per count slot (1 to 5 and more).
        {"Game/ComboGlow_1", SpriteSpec::Star, 256, 256, 0x5af272, ""},
        {"Game/ComboGlow_2", SpriteSpec::Star, 256, 256, 0x7399ff, ""},
        {"Game/ComboGlow_3", SpriteSpec::Star, 256, 256, 0xbf66ff, ""},
        {"Game/ComboGlow_4", SpriteSpec::Star, 256, 256, 0xff9940, ""},
        {"Game/ComboGlow_5", SpriteSpec::Star, 256, 256, 0xff59d9, ""},
        // The reminders' small and large icons.
        {"Notification/icon_0", SpriteSpec::Circle, 64, 64, 0x3a7bd5, "T"},
        {"Notification/icon_1", SpriteSpec::RoundedRect, 192, 192, 0x8e6bbf, "T"},
    };
    return sprites;
}

engine::PixelImage RenderSprite(const SpriteSpec& spec) {
    Canvas canvas(spec.width, spec.height);
    float w = static_cast<float>(spec.width), h = static_cast<float>(spec.height);
    engine::Color32 fill = Colour(spec.rgb);
    engine::Color32 edge = Colour(((spec.rgb >> 1) & 0x7f7f7f));
    switch (spec.shape) {
        case SpriteSpec::RoundedRect:
            canvas.FillRoundedRect(0, 0, w, h, std::min(w, h) * 0.25f, edge);
            canvas.FillRoundedRect(4, 4, w - 4, h - 8, std::min(w, h) * 0.22f, fill);
            break;
        case SpriteSpec::Circle:
            canvas.FillCircle(w / 2, h / 2, std::min(w, h) / 2 - 1, edge);
            canvas.FillCircle(w / 2, h / 2, std::min(w, h) / 2 - 6, fill);
            break;
        case SpriteSpec::Square:
            canvas.FillRoundedRect(0, 0, w, h, std::min(w, h) * 0.12f, w < 8 ? fill : edge);
            if (w >= 8) canvas.FillRoundedRect(4, 4, w - 4, h - 4, std::min(w, h) * 0.1f, fill);
            break;
        case SpriteSpec::Star: {
            std::vector<std::pair<float, float>> points;
            for (int i = 0; i < 10; ++i) {
                float r = (i % 2 == 0 ? 0.48f : 0.2f) * std::min(w, h);
                float a = -1.5707963f + i * 3.14159265f / 5;
                points.push_back({w / 2 + r * std::cos(a), h / 2 + r * std::sin(a)});
            }
            canvas.FillPolygon(points, fill);
            break;
        }
    }
    if (!spec.label.empty()) {
        int scale = std::max(2, static_cast<int>(std::min(h * 0.5f / 5, w * 0.7f / (4 * spec.label.size()))));
        canvas.DrawLabel(spec.label, w / 2, h / 2, scale, engine::Color32(255, 255, 255, 255));
    }
    return canvas.image();
}

const std::vector<SoundSpec>& Sounds() {
    static const std::vector<SoundSpec> sounds = {
        {"SoundCommon/Click", {1200}, 0.05f, 0.5f},
        // The house ads' jingle as a full-screen ad opens.
        {"Ads/House/Jingle", {784, 988, 1175, 1568, 1175, 1568}, 0.09f, 0.45f},
        {"SoundCommon/Close", {700, 500}, 0.06f, 0.5f},
        {"SoundCommon/PopUp", {600, 900}, 0.06f, 0.5f},
        {"SoundCommon/PiecePlace", {520, 780}, 0.05f, 0.6f},
        {"SoundCommon/PieceWrong", {220, 180}, 0.08f, 0.5f},
        {"SoundCommon/Coin", {988, 1319}, 0.07f, 0.5f},
        {"SoundCommon/Success", {523, 659, 784, 1047}, 0.12f, 0.5f},
        {"SoundCommon/Fail", {392, 330, 262}, 0.15f, 0.5f},
        {"SoundCommon/Reward", {659, 784, 988, 1319}, 0.09f, 0.5f},
        // The board's finished frame or picture, and the finish picture's shutter.
        {"SoundGame/GameFinish", {523, 784, 1047, 1568}, 0.1f, 0.5f},
        {"SoundCommon/Camera", {2000, 1200}, 0.03f, 0.4f},
        // The chapter-end photograph's shutter: a click and its spring back.
        {"MainScene/SFX_HelpGameCamera", {2400, 900, 1800}, 0.035f, 0.45f},
        {"SoundCommon/SelectDifficulty", {880, 1175}, 0.04f, 0.45f},
        // The board: a group that fits, a piece that turns.
        {"SoundGame/CheckComplete", {784, 1175}, 0.06f, 0.6f},
        // The level-complete screen: its fanfare, and the chime of a perfect combo run.
        {"SoundGame/FinishSuccess", {523, 659, 784, 1047, 1319}, 0.11f, 0.5f},
        {"SoundGame/SFX_shopBuySuccess", {1047, 1319, 1568, 2093}, 0.06f, 0.45f},
        {"SoundGame/ClickRotate", {880}, 0.04f, 0.5f},
        {"SoundGame/CoinDrop", {1568, 1319, 1760}, 0.05f, 0.5f},
        // The combo counts, a step higher along the bar, and the combo bar's magnet.
        {"SoundGame/combo_1", {523, 659}, 0.06f, 0.5f},
        {"SoundGame/combo_2", {587, 740}, 0.06f, 0.5f},
        {"SoundGame/combo_3", {659, 831}, 0.06f, 0.5f},
        {"SoundGame/combo_4", {698, 880}, 0.06f, 0.5f},
        {"SoundGame/combo_5", {784, 988}, 0.06f, 0.5f},
        {"SoundGame/combo_6", {880, 1109}, 0.06f, 0.5f},
        {"SoundGame/combo_7", {988, 1245}, 0.06f, 0.5f},
        {"SoundGame/combo_8", {1047, 1319}, 0.06f, 0.5f},
        {"SoundGame/combo_9", {1175, 1480}, 0.06f, 0.5f},
        {"SoundGame/combo_10", {1319, 1661, 1976}, 0.06f, 0.5f},
        {"SoundGame/Electric", {1900, 2100, 1900, 2300, 1900, 2100}, 0.03f, 0.3f},
        {"SoundGame/Magnet", {392, 523, 784}, 0.08f, 0.5f},
        {"SoundCommon/FinishGetCoin", {784, 988, 1175}, 0.07f, 0.5f},
        {"SoundCommon/UnlockPuzzle", {523, 784, 1175}, 0.06f, 0.5f},
        {"SoundCommon/CollectTicket", {880, 1109, 1319, 1760}, 0.06f, 0.5f},
        // The gift box: the chest landing, opening and each reward popping out.
        {"MainScene/Area_Chest_Fly_Land", {330, 262}, 0.07f, 0.55f},
        {"MainScene/Area_Chest_Open", {523, 659, 784, 1047, 1319}, 0.06f, 0.5f},
        {"MainScene/SFX_PropAppear", {1175, 1568}, 0.04f, 0.45f},
        // A decoration's done burst and the chapter progress bar filling.
        {"MainScene/Area_Particle", {1319, 1760, 2093}, 0.05f, 0.4f},
        {"MainScene/Area_Progress_Bar_fill", {440, 554, 659, 880}, 0.06f, 0.4f},
        // A purchase on the decoration scene: each star striking the button, the light flying
        // to the progress bar.
        {"MainScene/SFX_StarHit", {1760, 2349}, 0.03f, 0.4f},
        {"MainScene/SFX_LightFly", {659, 880, 1175, 1568}, 0.05f, 0.35f},
        // A room's own sounds (the table names them without their folder): the ambience before
        // its clean-up, the tidy flourish and the chime after it.
        {"MainScene/Room_Ambience", {196, 247, 294, 247}, 0.12f, 0.3f},
        {"MainScene/Room_Tidy", {659, 784, 988}, 0.06f, 0.45f},
        {"MainScene/Room_Chime", {1319, 1047}, 0.08f, 0.4f},
        // The story map: the chapter-done sparkle and the padlock opening.
        {"MainScene/Story_Particle", {1568, 1976, 2349, 2637}, 0.05f, 0.4f},
        {"MainScene/Story_Unlock", {392, 587, 784}, 0.07f, 0.5f},
        {"Music/Home",
         {262, 330, 392, 330, 294, 349, 440, 349, 247, 294, 392, 294, 262, 330, 392, 523},
         0.5f,
         0.25f},
        // The start-up's music for the main scene.
        {"SoundCommon/3",
         {262, 330, 392, 330, 294, 349, 440, 349, 247, 294, 392, 294, 262, 330, 392, 523},
         0.5f,
         0.25f},
        {"Music/Game",
         {220, 262, 330, 262, 196, 247, 294, 247, 175, 220, 262, 220, 196, 247, 294, 392},
         0.5f,
         0.25f},
    };
    return sounds;
}

std::vector<uint8_t> RenderWav(const SoundSpec& spec) {
    constexpr int kRate = 44100;
    const int perNote = static_cast<int>(spec.noteSeconds * kRate);
    const int samples = perNote * static_cast<int>(spec.notes.size());
    std::vector<uint8_t> out;
    out.reserve(44 + static_cast<size_t>(samples) * 2);
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto put16 = [&](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    put32(36 + static_cast<uint32_t>(samples) * 2);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(16), put16(1), put16(1), put32(kRate), put32(kRate * 2), put16(2), put16(16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put32(static_cast<uint32_t>(samples) * 2);
    double phase = 0;
    for (size_t n = 0; n < spec.notes.size(); ++n) {
        for (int i = 0; i < perNote; ++i) {
            float t = static_cast<float>(i) / perNote;
            // Short attack and release keep note boundaries from clicking.
            float env = std::min({1.0f, t * 20.0f, (1.0f - t) * 8.0f});
            phase += 2 * 3.14159265358979 * spec.notes[n] / kRate;
            float s =
                static_cast<float>(std::sin(phase) * 0.8 + std::sin(2 * phase) * 0.2) * env * spec.volume;
            put16(
                static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32000))));
        }
    }
    return out;
}

}  // namespace contentgen
