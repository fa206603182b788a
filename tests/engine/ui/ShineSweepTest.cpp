/*
 * Checks a band of light that sweeps across a rectangle, at three levels: the mesh it builds, the
 * timing of Play, and pixels read back from an offscreen backend. Location is the one value that
 * ties them together: it runs from 0 to 1, Play advances it with the frames, and the band's centre
 * and mesh follow from it. At both ends the band lies wholly outside the rectangle, so its mesh is
 * empty. Tests that play a sweep must step frames; the mesh tests read the result straight after a
 * setter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "UITestSupport.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ShineSweep.h"

using engine::Color;
using engine::Color32;
using engine::ShineSweep;
using engine::Vector2;

namespace {

// A 400x200 band rectangle at (100, 100) on a 1080x1920 canvas.
struct ShineFixture {
    ShineFixture() {
        shine = ui.MakeRect("Shine", nullptr, {100, 100}, {400, 200})->gameObject()->AddComponent<ShineSweep>();
    }
    // The extent of the band's mesh along x, and its brightest vertex's alpha.
    struct Extent {
        // The bounds start inside out, so the first vertex replaces both. With no vertices they
        // keep these values and mean nothing, which is why empty has to be checked first.
        float minX = 1e9f, maxX = -1e9f;
        int peakAlpha = 0;
        float peakX = 0;
        bool empty = true;
    };
    Extent MeshExtent() {
        Extent e;
        for (const auto& v : shine->GetMesh().vertices()) {
            e.empty = false;
            e.minX = std::min(e.minX, v.position.x);
            e.maxX = std::max(e.maxX, v.position.x);
            // A strict comparison keeps the first of several equally bright vertices, and leaves
            // peakX at 0 if none has any alpha.
            if (v.color.a > e.peakAlpha) e.peakAlpha = v.color.a, e.peakX = v.position.x;
        }
        return e;
    }
    uitest::UIFixture ui;
    // Belongs to its game object in the fixture's world, so it must not be used once ui is gone.
    ShineSweep* shine;
};

TEST(ShineSweep, LocationMovesTheBandAcrossAndNothingShowsAtEitherEnd) {
    ShineFixture f;
    f.shine->SetAngle(0);  // upright: band coordinates are plain x
    f.shine->SetWidth(0.25f);  // 100 wide
    // The centre starts half a band before the left edge and ends half a band past the right: -50
    // + location * (400 + 100). At 0.25 that is -50 + 125 = 75.
    struct Case {
        float location;
        bool visible;
        float centre;  // the band's middle in own space (the rect spans 0..400)
    } cases[] = {
        {0.0f, false, -50.0f}, {0.25f, true, 75.0f}, {0.5f, true, 200.0f},
        {0.75f, true, 325.0f}, {1.0f, false, 450.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        f.shine->SetLocation(c.location);
        EXPECT_NEAR(f.shine->BandCenterX(), c.centre, 0.01f);
        auto e = f.MeshExtent();
        EXPECT_EQ(!e.empty, c.visible);
        if (!c.visible) continue;
        // Clipped to the rectangle, the middle brightest, the edges clear.
        EXPECT_GE(e.minX, -0.01f);
        EXPECT_LE(e.maxX, 400.01f);
        EXPECT_NEAR(e.peakX, c.centre, 0.01f);
        // Half the width of 100 lies on either side of the centre: at 0.25 the mesh runs from 25
        // to 125.
        EXPECT_NEAR(e.minX, std::max(0.0f, c.centre - 50), 0.01f);
        EXPECT_NEAR(e.maxX, std::min(400.0f, c.centre + 50), 0.01f);
    }
}

TEST(ShineSweep, SettersClampAndATiltedBandStaysInsideTheRectangle) {
    ShineFixture f;
    f.shine->SetLocation(3.0f);
    EXPECT_EQ(f.shine->location(), 1.0f);
    f.shine->SetLocation(-1.0f);
    EXPECT_EQ(f.shine->location(), 0.0f);
    f.shine->SetAngle(90);
    // An angle out of range is held at the limit, not refused or wrapped.
    EXPECT_EQ(f.shine->angle(), ShineSweep::kMaxAngle);
    f.shine->SetWidth(0);
    // A width of 0 is raised to something positive, so the band never has zero width.
    EXPECT_GT(f.shine->width(), 0.0f);

    f.shine->SetAngle(30);
    f.shine->SetWidth(0.3f);
    for (float loc : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f}) {
        f.shine->SetLocation(loc);
        const auto& mesh = f.shine->GetMesh();
        // Without this check an empty mesh would pass the bounds below, as the loop would test
        // nothing.
        ASSERT_FALSE(mesh.vertices().empty()) << loc;
        for (const auto& v : mesh.vertices()) {
            EXPECT_GE(v.position.x, -0.01f);
            EXPECT_LE(v.position.x, 400.01f);
            EXPECT_GE(v.position.y, -0.01f);
            EXPECT_LE(v.position.y, 200.01f);
        }
    }
    // Tilted, the band reaches the corners only at the far ends of the sweep: at 0 and 1 nothing shows.
    f.shine->SetLocation(0);
    EXPECT_TRUE(f.shine->GetMesh().vertices().empty());
    f.shine->SetLocation(1);
    EXPECT_TRUE(f.shine->GetMesh().vertices().empty());
}

TEST(ShineSweep, PlaySweepsFromStartToEndOnceAndReportsTheEnd) {
    ShineFixture f;
    // Starts from the far end, so that the 0 read after Play proves it rewound the sweep.
    f.shine->SetLocation(1);
    int finished = 0;
    f.shine->Play(0.5f, [&] { ++finished; });
    EXPECT_TRUE(f.shine->isPlaying());
    EXPECT_EQ(f.shine->location(), 0.0f);
    float last = 0;
    float centreBefore = f.shine->BandCenterX();
    f.ui.frames.Step(0.1f);
    // Progress is linear in time: 0.1 of 0.5 seconds is 0.2.
    EXPECT_NEAR(f.shine->location(), 0.2f, 1e-4f);
    EXPECT_GT(f.shine->BandCenterX(), centreBefore);
    for (int i = 0; i < 3; ++i) {
        last = f.shine->location();
        f.ui.frames.Step(0.1f);
        EXPECT_GT(f.shine->location(), last);
    }
    EXPECT_EQ(finished, 0);
    // 0.4 seconds have gone, so this step overruns the end by 0.1. The location must stop at
    // exactly 1, and the callback fires in the same step.
    f.ui.frames.Step(0.2f);
    EXPECT_EQ(f.shine->location(), 1.0f);
    EXPECT_FALSE(f.shine->isPlaying());
    EXPECT_EQ(finished, 1);
    f.ui.frames.Step(0.1f);
    EXPECT_EQ(finished, 1);

    // A replay restarts from 0; a location set by hand stops the sweep without reporting its end.
    f.shine->Play(1.0f, [&] { finished += 10; });
    f.ui.frames.Step(0.1f);
    f.shine->SetLocation(0.5f);
    // Longer than the 0.9 seconds the sweep had left, so it would have ended by now had it still
    // been running.
    f.ui.frames.StepSeconds(2.0f);
    EXPECT_EQ(f.shine->location(), 0.5f);
    EXPECT_EQ(finished, 1);
}

TEST(ShineSweep, HidingTheBandEndsTheSweepOffTheFarEdge) {
    ShineFixture f;
    int finished = 0;
    f.shine->Play(1.0f, [&] { ++finished; });
    f.ui.frames.Step(0.3f);
    // Takes effect at once, with no frame between. Parking the location at 1 means that showing
    // the object again does not bring back a band stuck halfway.
    f.shine->gameObject()->SetActive(false);
    EXPECT_FALSE(f.shine->isPlaying());
    EXPECT_EQ(f.shine->location(), 1.0f);
    f.shine->gameObject()->SetActive(true);
    f.ui.frames.StepSeconds(1.0f);
    // Cut short by hiding, the sweep does not report an end, neither then nor after it is shown
    // again.
    EXPECT_EQ(finished, 0);
}

TEST(ShineSweep, TheBandLightsWhatLiesUnderItOnlyWhereItIs) {
    uitest::UIFixture ui;
    engine::Screen::SetSize(108, 192);
    auto* scaler = ui.canvasObject->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    // A screen a tenth of the reference size gives a scale of 0.1, so the layout keeps its
    // 1080x1920 units while few pixels are drawn.
    scaler->SetReferenceResolution({1080, 1920});
    auto backend = std::make_unique<engine::OffscreenBackend>(108, 192);
    // Ownership moves to the UI system below; this raw pointer is kept for reading pixels and is
    // good only while the system holds the backend.
    auto* offscreen = backend.get();
    ASSERT_TRUE(offscreen->valid());
    engine::UISystem::Instance().SetBackend(std::move(backend));
    engine::UISystem::Instance().SetClearColor(Color::black());
    // Takes canvas units with y up and reads pixels counted from the top: (500, 300) becomes pixel
    // (50, 162).
    auto at = [&](float x, float y) { return offscreen->ReadPixel(int(x / 10), int((1920 - y) / 10)); };

    ui.MakeImage("Badge", nullptr, {100, 100}, {800, 400}, Color(0.2f, 0.2f, 0.6f));
    auto* shine = ui.MakeRect("Shine", nullptr, {100, 100}, {800, 400})->gameObject()->AddComponent<ShineSweep>();
    shine->SetAngle(0);
    shine->SetWidth(0.2f);
    shine->SetBrightness(1.0f);
    shine->SetLocation(0.5f);  // middle at x 500
    ui.frames.Step();
    // The band is 0.2 * 800 = 160 wide and covers 420 to 580, so x 500 is at its middle and x 200
    // is well clear of it.
    Color32 lit = at(500, 300), plain = at(200, 300);
    EXPECT_GT(lit.r, plain.r + 150);
    EXPECT_GT(lit.b, plain.b);
    // The badge's own red, 0.2 * 255 = 51, untouched by the band.
    EXPECT_NEAR(plain.r, 51, 3);
    EXPECT_NEAR(at(500, 50).r, 0, 3);  // below the rectangle: nothing drawn

    shine->SetLocation(1.0f);
    ui.frames.Step();
    // With the band past the edge, the spot that was lit shows the plain badge again.
    EXPECT_NEAR(at(500, 300).r, plain.r, 3);
}

}  // namespace
