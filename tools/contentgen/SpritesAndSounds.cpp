#include <algorithm>
#include <cmath>

#include "Art.h"
#include "Generators.h"

namespace contentgen {

const std::vector<SpriteSpec>& Sprites() {
    // Icons a player reads at a glance are emoji of the colour icon font (label = the emoji);
    // plates, frames and bars are drawn with cairo. The buttons carry no text of their own: the
    // templates lay their words over them.
    static const std::vector<SpriteSpec> sprites = {
        // The gift box's collect button: a plate with a check mark, no words to translate.
        {"Common/Button_Green", SpriteSpec::RoundedRect, 320, 120, 0x3fae49, "check"},
        {"Common/Button_Blue", SpriteSpec::RoundedRect, 320, 120, 0x3a7bd5, ""},
        {"Common/Button_Yellow", SpriteSpec::RoundedRect, 320, 120, 0xf2b632, ""},
        {"Common/Button_Grey", SpriteSpec::RoundedRect, 320, 120, 0x9a9a9a, ""},
        {"Common/Close", SpriteSpec::Cross, 96, 96, 0xd9534f, ""},
        {"Common/Back", SpriteSpec::Arrow, 96, 96, 0x5bc0de, ""},
        {"Common/Coin", SpriteSpec::Emoji, 170, 170, 0xf5c518, "\U0001FA99"},
        {"Common/Star", SpriteSpec::Emoji, 170, 170, 0xffd700, "\u2B50"},
        {"Common/Piece", SpriteSpec::Emoji, 170, 170, 0x8e6bbf, "\U0001F9E9"},
        {"Common/Hint", SpriteSpec::Emoji, 170, 170, 0x7ac943, "\U0001F4A1"},
        {"Common/Lock", SpriteSpec::Emoji, 170, 170, 0x6c757d, "\U0001F512"},
        {"Common/Settings", SpriteSpec::Emoji, 170, 170, 0x495057, "\u2699"},
        // The path's loading frame shows a large jigsaw piece (420 x 420): too large for an emoji.
        {"Common/PieceArt", SpriteSpec::Jigsaw, 360, 360, 0x8e6bbf, ""},
        {"Common/Gift", SpriteSpec::Emoji, 170, 170, 0xe83e8c, "\U0001F381"},
        {"Common/Panel_Bg", SpriteSpec::RoundedRect, 720, 720, 0xf8f1e4, ""},
        {"Common/Tray_Bg", SpriteSpec::RoundedRect, 256, 128, 0x2f3a4a, ""},
        {"Common/Progress_Bg", SpriteSpec::Bar, 600, 48, 0x343a40, ""},
        {"Common/Progress_Fill", SpriteSpec::Bar, 600, 48, 0x28a745, ""},
        {"Common/White", SpriteSpec::Square, 4, 4, 0xffffff, ""},
        // The ribbon along a finished border.
        {"Game/Ribbon", SpriteSpec::Svg, 768, 150, 0xf0c23a, "ribbon"},
        // The combo centre show's glows, one per count slot (1 to 5 and more).
        {"Game/ComboGlow_1", SpriteSpec::Star, 400, 400, 0x5af272, ""},
        {"Game/ComboGlow_2", SpriteSpec::Star, 400, 400, 0x7399ff, ""},
        {"Game/ComboGlow_3", SpriteSpec::Star, 400, 400, 0xbf66ff, ""},
        {"Game/ComboGlow_4", SpriteSpec::Star, 400, 400, 0xff9940, ""},
        {"Game/ComboGlow_5", SpriteSpec::Star, 400, 400, 0xff59d9, ""},
        // The task board's rows: a plate for an unfinished and for a finished task, drawn at the
        // row's size, and its progress bar.
        {"Common/TaskRow", SpriteSpec::RoundedRect, 960, 170, 0xfff6e6, ""},
        {"Common/TaskRowDone", SpriteSpec::RoundedRect, 960, 170, 0xe4f4d2, ""},
        {"Common/TaskBar_Bg", SpriteSpec::Bar, 406, 40, 0x6e5440, ""},
        {"Common/TaskBar_Fill", SpriteSpec::Bar, 406, 40, 0x45b94a, ""},
        // The reminders' small and large icons.
        {"Notification/icon_0", SpriteSpec::Emoji, 64, 64, 0x3a7bd5, "\U0001F9E9"},
        {"Notification/icon_1", SpriteSpec::Emoji, 160, 160, 0x8e6bbf, "\U0001F9E9"},
    };
    return sprites;
}

engine::PixelImage RenderSprite(const SpriteSpec& spec) {
    if (spec.shape == SpriteSpec::Emoji) return art::Emoji(spec.label, spec.width, spec.width / 16);
    if (spec.shape == SpriteSpec::Svg) return art::Svg(spec.label, spec.width, spec.height);
    art::Surface s(spec.width, spec.height);
    cairo_t* cr = s.cr();
    const double w = spec.width, h = spec.height, m = std::min(w, h);
    const art::Colour face = art::Hex(spec.rgb);
    switch (spec.shape) {
        case SpriteSpec::RoundedRect:
            art::Plate(cr, 2, 2, w - 4, h - 6, m * 0.24, face);
            if (spec.label == "check") {
                cairo_set_line_width(cr, m * 0.11);
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
                for (const double dy : {3.0, 0.0}) {
                    cairo_move_to(cr, w / 2 - m * 0.22, h / 2 + dy);
                    cairo_line_to(cr, w / 2 - m * 0.05, h / 2 + m * 0.16 + dy);
                    cairo_line_to(cr, w / 2 + m * 0.25, h / 2 - m * 0.18 + dy);
                    art::Set(cr, dy > 0 ? art::Shade(face, 0.6) : art::Colour{1, 1, 1, 1});
                    cairo_stroke(cr);
                }
            }
            break;
        case SpriteSpec::Bar:
            art::RoundRect(cr, 0, 0, w, h, h / 2);
            art::FillVertical(cr, art::Lighten(face, 0.3), art::Shade(face, 0.8), 0, h);
            cairo_new_path(cr);
            art::RoundRect(cr, h * 0.3, h * 0.12, w - h * 0.6, h * 0.3, h * 0.15);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
            cairo_fill(cr);
            break;
        case SpriteSpec::Cross:
        case SpriteSpec::Arrow: {
            cairo_arc(cr, w / 2, h / 2, m / 2 - 2, 0, 2 * art::kPi);
            art::Set(cr, art::Shade(face, 0.7));
            cairo_fill(cr);
            cairo_arc(cr, w / 2, h / 2 - 1, m / 2 - 6, 0, 2 * art::kPi);
            art::FillVertical(cr, art::Lighten(face, 0.25), face, 0, h);
            cairo_new_path(cr);
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_set_line_width(cr, m * 0.11);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            const double k = m * 0.2;
            if (spec.shape == SpriteSpec::Cross) {
                cairo_move_to(cr, w / 2 - k, h / 2 - k), cairo_line_to(cr, w / 2 + k, h / 2 + k);
                cairo_move_to(cr, w / 2 + k, h / 2 - k), cairo_line_to(cr, w / 2 - k, h / 2 + k);
            } else {
                cairo_move_to(cr, w / 2 + k, h / 2), cairo_line_to(cr, w / 2 - k, h / 2);
                cairo_move_to(cr, w / 2 - k * 0.1, h / 2 - k), cairo_line_to(cr, w / 2 - k, h / 2);
                cairo_line_to(cr, w / 2 - k * 0.1, h / 2 + k);
            }
            cairo_stroke(cr);
            break;
        }
        case SpriteSpec::Square:
            art::RoundRect(cr, 0, 0, w, h, w < 8 ? 0 : m * 0.12);
            art::Set(cr, face);
            cairo_fill(cr);
            break;
        case SpriteSpec::Star: {
            // A soft radial glow, round at any stretch: the combo show lays it along the board's
            // sides, the finish and level buttons behind a badge.
            cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, m / 2);
            cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.95);
            cairo_pattern_add_color_stop_rgba(g, 0.25, face.r, face.g, face.b, 0.8);
            cairo_pattern_add_color_stop_rgba(g, 1, face.r, face.g, face.b, 0);
            cairo_set_source(cr, g);
            cairo_paint(cr);
            cairo_pattern_destroy(g);
            break;
        }
        case SpriteSpec::Jigsaw: {
            // A jigsaw piece, lit from the top left, with a soft shadow.
            cairo_save(cr);
            cairo_translate(cr, 6, 10);
            art::Piece(cr, w * 0.46, h * 0.54, m * 0.58);
            cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
            cairo_fill(cr);
            cairo_restore(cr);
            art::Piece(cr, w * 0.46, h * 0.54, m * 0.58);
            art::FillVertical(cr, art::Lighten(face, 0.35), art::Shade(face, 0.8), h * 0.2, h * 0.9);
            cairo_set_line_width(cr, m * 0.025);
            art::Set(cr, art::Shade(face, 0.6));
            cairo_stroke(cr);
            art::Piece(cr, w * 0.46, h * 0.54, m * 0.42);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
            cairo_fill(cr);
            break;
        }
        case SpriteSpec::Emoji:
        case SpriteSpec::Svg:
            break;
    }
    return s.Image();
}

const std::vector<SoundSpec>& Sounds() {
    static const std::vector<SoundSpec> sounds = {
        {"SoundCommon/Click", {1200}, 0.05f, 0.5f},
        // The house ads' jingle as a full-screen ad opens.
        {"Ads/House/Jingle", {784, 988, 1175, 1568, 1175, 1568}, 0.09f, 0.45f},
        {"SoundCommon/Close", {700, 500}, 0.06f, 0.5f},
        // A page of the dig screen's book turning: a soft rising swish.
        {"SoundCommon/Flag", {330, 440, 587}, 0.05f, 0.35f},
        {"SoundCommon/PopUp", {600, 900}, 0.06f, 0.5f},
        {"SoundCommon/PiecePlace", {520, 780}, 0.05f, 0.6f},
        {"SoundCommon/PieceWrong", {220, 180}, 0.08f, 0.5f},
        {"SoundCommon/Coin", {988, 1319}, 0.07f, 0.5f},
        {"SoundCommon/Success", {523, 659, 784, 1047}, 0.12f, 0.5f},
        {"SoundCommon/Fail", {392, 330, 262}, 0.15f, 0.5f},
        {"SoundCommon/Reward", {659, 784, 988, 1319}, 0.09f, 0.5f},
        {"SoundCommon/ShinyStar", {1568, 2093, 2637}, 0.06f, 0.4f},
        // The merge boards: a quick tap, a gold collected, two items merging, a star for the book
        // and a reward item flying in.
        {"SoundCommon/UIClickFastSound", {1400}, 0.035f, 0.45f},
        {"SoundCommon/CoinGetSound", {1319, 1760}, 0.05f, 0.5f},
        {"SoundCommon/Flop", {392, 294}, 0.05f, 0.55f},
        {"SoundCommon/StarAddSound", {1175, 1568, 2349}, 0.05f, 0.4f},
        {"MainScene/SFX_StarFly", {880, 1319, 1760}, 0.045f, 0.4f},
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
        {"SoundCommon/Fireworks", {196, 1568, 2093, 1760}, 0.05f, 0.45f},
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
         0.25f},        // The daily calendar: a card flying into or out of the deck's box.
        {"SoundCommon/FlyTicket", {1319, 1760}, 0.04f, 0.35f},
        // The merge boards: rewards counting out, a bubble popping, a bubble bought.
        {"CoinCountSound", {1047, 1319, 1568}, 0.045f, 0.35f},
        {"FishClickSound", {1400, 700}, 0.035f, 0.4f},
        {"PaySuccessSound", {784, 1047, 1319, 1568}, 0.07f, 0.45f},
        // The board's special slots: the mini games' music, the bubbles' start and pop, the cards' flip
        // and the winning triple, the event card's turn.
        {"Monopoly/AddressableAsset/MiniGameSettleCDN/Sounds/MiniGame_Pop_BGM",
         {392, 494, 587, 494, 440, 554, 659, 554, 392, 494, 587, 784},
         0.3f,
         0.22f},
        {"Monopoly/AddressableAsset/ShootBubble/sounds/bubbles_begin", {880, 1175, 1568, 2093}, 0.05f, 0.4f},
        {"Monopoly/AddressableAsset/Audio/InMerge/Pop_Break", {1760, 2349}, 0.03f, 0.45f},
        {"Monopoly/AddressableAsset/TreasureHouseCDN/Sounds/Flop", {660, 990}, 0.04f, 0.45f},
        {"Monopoly/AddressableAsset/TreasureHouseCDN/Sounds/Flop3", {784, 988, 1175, 1568}, 0.08f, 0.5f},
        {"Monopoly/AddressableAsset/AudioCDN/QuestionMark_Flop", {523, 784, 1047}, 0.06f, 0.45f},
        // The board screen: the rolling die, a step of the token, the chest of a filled level.
        {"Monopoly/AddressableAsset/AudioCDN/Dice_Roll", {330, 392, 349, 440, 392, 523}, 0.05f, 0.4f},
        {"Monopoly/AddressableAsset/Audio/InMerge/collectionNum", {1175, 1568}, 0.035f, 0.3f},
        {"Monopoly/AddressableAsset/Audio/InMerge/Task_AllRewardOpen", {523, 659, 784, 1047, 1319, 1568}, 0.07f, 0.45f},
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
