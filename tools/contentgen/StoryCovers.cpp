/*
 * Paints the story map's pictures and returns them as named sprites, beside a small animation
 * description for the chapter-finished badge. A cover starts as a landscape rendered from a seed
 * that depends on the scene id alone, so a scene's before and after pictures share one view. The
 * before cover is then faded and dusted, the after cover keeps its colours and gains bunting and
 * flowers. The smaller lock, badge and button pictures are built from layered fills, where later
 * shapes cover earlier ones.
 */
#include "StoryCovers.h"

#include <algorithm>
#include <cmath>

#include "Generators.h"
#include "Raster.h"

namespace contentgen {

namespace {

// Clamps before the cast, because converting a float outside the byte's range is undefined. The
// fraction is cut, not rounded: 190.5 becomes 190.
uint8_t Clamp255(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f));
}

}  // namespace

std::string StoryCoverPath(int developerSceneId, bool decorated) {
    return std::string("Res/Textures/NotAtlas/StoryScrollMap/") + (decorated ? "SceneNew_" : "SceneOld_") +
           std::to_string(developerSceneId);
}

engine::PixelImage RenderStoryCover(int developerSceneId, bool decorated) {
    // The middle band of the chapter's square landscape, a daytime one (the landscape's own random
    // draw decides night or day: the next seed is taken until it is day).
    int seed = 500 + developerSceneId * 4;
    // Repeats the landscape's opening draws. The first is thrown away because the second one
    // decides, and 0.25 or more means day. The seed mix and the draw order here must match the
    // landscape's own, or the search would accept night scenes.
    while (true) {
        Random draw(0x7e55a7e1ull * 31 + static_cast<uint64_t>(seed));
        draw.Uniform();
        if (draw.Uniform() >= 0.25f) break;
        ++seed;
    }
    const engine::PixelImage scene = RenderScene(seed, kCoverWidth);
    Canvas canvas(kCoverWidth, kCoverHeight);
    // Centres the band by skipping equal heights above and below it in the square, which needs a
    // cover at least as wide as it is high.
    const int top = (kCoverWidth - kCoverHeight) / 2;
    // A reference to the canvas's own pixels, so the direct writes below and the later fills land
    // in one picture. The return hands out a copy, as the canvas ends with the function.
    engine::PixelImage& out = canvas.image();
    for (int y = 0; y < kCoverHeight; ++y) {
        for (int x = 0; x < kCoverWidth; ++x) {
            const uint8_t* s = &scene.data[((y + top) * scene.width + x) * 4];
            uint8_t* d = &out.data[(y * kCoverWidth + x) * 4];
            float r = s[0], g = s[1], b = s[2];
            if (!decorated) {
                // Before: washed out towards a dusty brown, a little darker.
                const float grey = 0.3f * r + 0.59f * g + 0.11f * b;
                // Each channel keeps 35% of its colour and takes 65% of the grey, which was
                // computed before any channel changed. Scaling and lifting then narrow the range:
                // black becomes (30, 22, 12) and white about (234, 220, 190), so blue loses the
                // most.
                r = (0.35f * r + 0.65f * grey) * 0.8f + 30;
                g = (0.35f * g + 0.65f * grey) * 0.78f + 22;
                b = (0.35f * b + 0.65f * grey) * 0.7f + 12;
            }
            d[0] = Clamp255(r);
            d[1] = Clamp255(g);
            d[2] = Clamp255(b);
            d[3] = 255;
        }
    }
    // A separate generator from the one in the seed search, seeded differently for the two states:
    // scene 1 uses 7920 decorated and 7921 undecorated.
    Random random(static_cast<uint64_t>(developerSceneId) * 7919u + (decorated ? 1 : 2));
    // The bunting, flowers and dust were laid out on a cover 320 wide.
    const float k = kCoverWidth / 320.0f;
    if (decorated) {
        // Bunting across the top and flowers along the bottom.
        const Rgb flags[] = {{0.93f, 0.33f, 0.36f}, {0.99f, 0.80f, 0.25f}, {0.35f, 0.70f, 0.95f}, {0.50f, 0.82f, 0.42f}};
        // Twelve flags run from 10k to 10k short of the right edge. Their string hangs 8k down at
        // both ends and nearly 18k in the middle, since y grows downwards, and each tip is 18k
        // lower still.
        for (int i = 0; i < 12; ++i) {
            const float x = 10 * k + i * (kCoverWidth - 20 * k) / 11.0f;
            const float sag = (8 + 10 * std::sin(3.14159f * i / 11.0f)) * k;
            const Rgb c = flags[i % 4];
            canvas.FillPolygon(
                {{x - 9 * k, sag}, {x + 9 * k, sag}, {x, sag + 18 * k}},
                engine::Color32(Clamp255(c.r * 255), Clamp255(c.g * 255), Clamp255(c.b * 255), 255));
        }
        // Five petals sit around each centre, and the yellow middle goes on last to cover where
        // they meet. Petals reach 5.8k from a centre that may be 4k from the border, so the fill
        // has to cope with circles crossing the edge.
        for (int i = 0; i < 26; ++i) {
            const float x = random.Uniform(4 * k, kCoverWidth - 4 * k);
            const float y = random.Uniform(kCoverHeight - 26 * k, kCoverHeight - 4 * k);
            const Rgb c = FromHsv(random.Uniform(), 0.6f, 1.0f);
            for (int p = 0; p < 5; ++p) {
                const float a = p * 6.2832f / 5;
                canvas.FillCircle(
                    x + 3.2f * k * std::cos(a), y + 3.2f * k * std::sin(a), 2.6f * k,
                    engine::Color32(Clamp255(c.r * 255), Clamp255(c.g * 255), Clamp255(c.b * 255), 255));
            }
            canvas.FillCircle(x, y, 2.0f * k, engine::Color32(255, 236, 120, 255));
        }
    } else {
        // Dust and a few cobweb-grey blotches.
        for (int i = 0; i < 40; ++i) {
            canvas.FillCircle(random.Uniform(0, kCoverWidth), random.Uniform(0, kCoverHeight),
                              random.Uniform(2, 7) * k, engine::Color32(90, 80, 70, 70));
        }
    }
    return out;
}

std::vector<WelcomeSprite> StoryMapSprites() {
    std::vector<WelcomeSprite> sprites;
    // Covers exist for scenes 1 and 2, undecorated first. Another scene needs this bound raised.
    for (int id = 1; id <= 2; ++id)
        for (bool decorated : {false, true})
            sprites.push_back({StoryCoverPath(id, decorated), RenderStoryCover(id, decorated)});
    const engine::Color32 white(255, 255, 255, 255);
    {
        // The padlock's shackle: a thick arch, open at the bottom.
        Canvas head(96, 80);
        head.FillRoundedRect(10, 6, 86, 80, 38, white);
        head.FillRoundedRect(26, 22, 70, 80, 22, engine::Color32(0, 0, 0, 0));
        // Opens the arch by zeroing alpha: above row 44 inside a circle of radius 22 around (48,
        // 44), from row 44 down across the full gap. With the outer radius of 38 this leaves a
        // band 16 thick. The 96 in the index is the canvas width and must change with it.
        for (int y = 22; y < 80; ++y)
            for (int x = 26; x < 70; ++x) {
                const float dx = x - 48.0f, dy = std::max(0.0f, 44.0f - y);
                if (dx * dx + dy * dy < 22.0f * 22.0f || y >= 44) head.image().data[(y * 96 + x) * 4 + 3] = 0;
            }
        sprites.push_back({"StoryScrollMap/Lock_Head", head.image()});
    }
    {
        Canvas body(120, 100);
        body.FillRoundedRect(2, 2, 118, 98, 18, engine::Color32(236, 178, 60, 255));
        body.FillRoundedRect(10, 10, 110, 40, 10, engine::Color32(250, 214, 110, 255));
        // The keyhole is a disc with a slot that starts inside it, so the two join without a seam.
        body.FillCircle(60, 54, 12, engine::Color32(96, 60, 24, 255));
        body.FillRoundedRect(54, 56, 66, 84, 4, engine::Color32(96, 60, 24, 255));
        sprites.push_back({"StoryScrollMap/Lock_Body", body.image()});
    }
    {
        // The done mark: a green disc with a white tick.
        Canvas done(112, 112);
        done.FillCircle(56, 56, 54, engine::Color32(255, 255, 255, 255));
        done.FillCircle(56, 56, 47, engine::Color32(74, 172, 84, 255));
        done.FillPolygon({{28, 58}, {40, 46}, {52, 62}, {80, 32}, {90, 44}, {52, 82}}, white);
        sprites.push_back({"StoryScrollMap/Done", done.image()});
    }
    {
        // The done badge: a gold rosette with ribbon tails.
        Canvas badge(140, 160);
        // Tails come first so that the rosette hides their upper ends.
        badge.FillPolygon({{40, 90}, {64, 90}, {56, 158}, {44, 144}, {30, 156}}, engine::Color32(214, 64, 72, 255));
        badge.FillPolygon({{76, 90}, {100, 90}, {110, 156}, {96, 144}, {84, 158}}, engine::Color32(214, 64, 72, 255));
        for (int p = 0; p < 16; ++p) {
            const float a = p * 6.2832f / 16;
            badge.FillCircle(70 + 50 * std::cos(a), 66 + 50 * std::sin(a), 14, engine::Color32(238, 176, 48, 255));
        }
        badge.FillCircle(70, 66, 50, engine::Color32(250, 206, 80, 255));
        badge.FillCircle(70, 66, 38, engine::Color32(255, 232, 140, 255));
        const float r1 = 28, r2 = 12;
        std::vector<std::pair<float, float>> star;
        // Ten corners, 36 degrees apart, alternate between radius 28 and 12 to make five points.
        // Starting at minus a quarter turn puts the first at (70, 38), straight up.
        for (int k = 0; k < 10; ++k) {
            const float a = -1.5708f + k * 3.14159f / 5;
            const float r = k % 2 == 0 ? r1 : r2;
            star.push_back({70 + r * std::cos(a), 66 + r * std::sin(a)});
        }
        badge.FillPolygon(star, engine::Color32(226, 120, 30, 255));
        sprites.push_back({"StoryScrollMap/FinishBadge", badge.image()});
    }
    {
        // The help button's arrow and the view button's eye, white to be tinted.
        Canvas play(96, 96);
        play.FillPolygon({{30, 18}, {80, 48}, {30, 78}}, white);
        sprites.push_back({"StoryScrollMap/Play", play.image()});
        Canvas eye(112, 80);
        eye.FillPolygon({{4, 40}, {30, 12}, {82, 12}, {108, 40}, {82, 68}, {30, 68}}, white);
        eye.FillCircle(56, 40, 22, engine::Color32(60, 90, 140, 255));
        eye.FillCircle(56, 40, 10, engine::Color32(20, 24, 40, 255));
        sprites.push_back({"StoryScrollMap/View", eye.image()});
    }
    {
        // A twinkle for the chapter-done bursts.
        Canvas spark(32, 32);
        spark.FillPolygon({{16, 0}, {20, 12}, {32, 16}, {20, 20}, {16, 32}, {12, 20}, {0, 16}, {12, 12}}, white);
        sprites.push_back({"StoryScrollMap/Spark", spark.image()});
    }
    return sprites;
}

TextFile StoryMapBadgeSkeletonFile() {
    // The image name has to equal the badge sprite's name above. The active animation runs once
    // for 0.8 seconds, while idle loops.
    return {"StoryScrollMap/FinishBadgeSkeleton.json",
            R"({"name": "finishbadge", "animations": [)"
            R"({"name": "active", "duration": 0.8, "loop": false, "image": "StoryScrollMap/FinishBadge"}, )"
            R"({"name": "idle", "duration": 1.0, "loop": true, "image": "StoryScrollMap/FinishBadge"}]})"
            "\n"};
}

}  // namespace contentgen
