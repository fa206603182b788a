/*
 * Checks how device figures become a tier from 0 (strongest) to 3 (weakest), and how that tier
 * picks the render size, quality level and vertical sync. The tables call the rating functions
 * directly with a fake device. Later tests place the component on a root object, install the fake
 * as the platform device and step frames by hand, because sizes take effect at the end of a frame.
 * The screen, the installed device and the two helpers under test hold state that outlives a test,
 * so the fixtures reset it around each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/startup/ChangeResolution.h"
#include "app/startup/DeviceHelper.h"
#include "app/startup/PerformanceMgr.h"
#include "app/startup/QualityCheck.h"
#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "gamedata/game/GameDataManager.h"
#include "platform/DeviceInfo.h"
#include "support/FakeDeviceInfo.h"

namespace tessavel {
namespace {

using Figures = platform::testing::DeviceFigures;

// A strong phone: every tier test passes.
Figures Strong() {
    Figures f;
    f.memory = 8192;
    f.frequency = 2800;
    f.cores = 8;
    f.graphics = 4096;
    f.desktop = false;
    f.processor = "arm64 Test";
    return f;
}

// Starts as the strong phone.
struct TierDevice : platform::testing::FakeDeviceInfo {
    // The figures belong to the base class, so they are assigned in the body; an initializer list
    // cannot reach them.
    TierDevice() { f = Strong(); }
};

// Figures that pass every test but the memory one of tier 0, so the chip rules apply (they need
// at most 2047 MB of graphics memory and 4096 MB of memory).
Figures MidPhone(std::string chip) {
    // These figures alone rate as tier 1. In the chip table an expected 1 therefore means that no
    // chip rule lowered the device, while 2 or 3 means that one did.
    Figures f = Strong();
    f.memory = 4096;
    f.graphics = 1024;
    f.chip = std::move(chip);
    return f;
}

// Takes the figures by value and the field as a pointer to member, so the shared baseline stays as
// it is and calls can be nested to change two fields.
Figures With(Figures f, int Figures::*field, int value) {
    f.*field = value;
    return f;
}

Figures Desktop(Figures f) {
    f.desktop = true;
    return f;
}

// Zero stands for a figure the device did not report.
Figures Unreported() {
    Figures f = Strong();
    f.memory = f.frequency = f.cores = f.graphics = 0;
    return f;
}

Figures Named(Figures f, std::string model, std::string name) {
    f.model = std::move(model);
    f.name = std::move(name);
    return f;
}

// The name becomes the last part of the test's name, so it must be unique within its table and
// made of letters, digits and underscores only.
struct TierCase {
    const char* name;
    Figures figures;
    int screenWidth;
    int tier;
};

class DeviceTierTest : public ::testing::TestWithParam<TierCase> {};

// The rating depends on the device and width passed in, so nothing has to be installed and no
// frame has to run.
TEST_P(DeviceTierTest, Rates) {
    TierDevice device;
    device.f = GetParam().figures;
    EXPECT_EQ(PerformanceMgr::RateDevice(device, GetParam().screenWidth), GetParam().tier);
}

const Figures kStrong = Strong();

// Most rows weaken one figure of the strong phone, so the result is the tier that figure allows.
// The pairs sit on the limits: width 550 gives 3, 551 to 721 gives 2, and 722 no longer lowers the
// tier. The worst figure decides: a desktop with unknown frequency but 2000 MB of memory still
// lands on 3.
INSTANTIATE_TEST_SUITE_P(
    Hardware, DeviceTierTest,
    ::testing::Values(
        TierCase{"StrongPhone", kStrong, 1080, 0}, TierCase{"Width550", kStrong, 550, 3},
        TierCase{"Width551", kStrong, 551, 2}, TierCase{"Width721", kStrong, 721, 2},
        TierCase{"Width722", kStrong, 722, 0},
        TierCase{"Memory2200", With(kStrong, &Figures::memory, 2200), 1080, 3},
        TierCase{"Memory2201", With(kStrong, &Figures::memory, 2201), 1080, 2},
        TierCase{"Memory2701", With(kStrong, &Figures::memory, 2701), 1080, 1},
        TierCase{"Memory4299", With(kStrong, &Figures::memory, 4299), 1080, 1},
        TierCase{"Memory4300", With(kStrong, &Figures::memory, 4300), 1080, 0},
        TierCase{"Frequency1700", With(kStrong, &Figures::frequency, 1700), 1080, 3},
        TierCase{"Frequency1900", With(kStrong, &Figures::frequency, 1900), 1080, 2},
        TierCase{"Frequency1999", With(kStrong, &Figures::frequency, 1999), 1080, 1},
        TierCase{"Frequency2000", With(kStrong, &Figures::frequency, 2000), 1080, 0},
        TierCase{"FourCores", With(kStrong, &Figures::cores, 4), 1080, 2},
        TierCase{"SevenCores", With(kStrong, &Figures::cores, 7), 1080, 1},
        TierCase{"Graphics256", With(kStrong, &Figures::graphics, 256), 1080, 3},
        TierCase{"Graphics260", With(kStrong, &Figures::graphics, 260), 1080, 2},
        TierCase{"Graphics2047", With(kStrong, &Figures::graphics, 2047), 1080, 1},
        // A phone that does not report its frequency is rated by the figure it gives: 0.
        TierCase{"PhoneWithUnknownFrequency", With(kStrong, &Figures::frequency, 0), 1080, 3},
        // A desktop's unreported figure passes; the others still count.
        TierCase{"DesktopWithUnknownFrequency", Desktop(With(kStrong, &Figures::frequency, 0)), 1080, 0},
        TierCase{"DesktopWithUnknownCores", Desktop(With(kStrong, &Figures::cores, 0)), 1080, 0},
        TierCase{"DesktopReportingNothing", Desktop(Unreported()), 1080, 0},
        TierCase{"DesktopUnknownFrequencyLowMemory",
                 Desktop(With(With(kStrong, &Figures::frequency, 0), &Figures::memory, 2000)), 1080, 3},
        TierCase{"DesktopNarrowWindow", Desktop(kStrong), 700, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Names can only worsen what the figures gave. Model names are compared whole and in any case, so
// "Redmi 7" drops the strong phone from 0 to 3 while "Redmi 7 Pro" leaves it at 0. With four cores
// the figures already say 2, and a listed model still takes that to 3.
INSTANTIATE_TEST_SUITE_P(
    Names, DeviceTierTest,
    ::testing::Values(TierCase{"ModelForcedLow", Named(kStrong, "Redmi 7", ""), 1080, 3},
                      TierCase{"ModelForcedLowAnyCase", Named(kStrong, "REALME c11", ""), 1080, 3},
                      TierCase{"ModelMustMatchWhole", Named(kStrong, "Redmi 7 Pro", ""), 1080, 0},
                      TierCase{"ModelForcedLowEvenFromTier2",
                               Named(With(kStrong, &Figures::cores, 4), "RMX2185", ""), 1080, 3},
                      TierCase{"NameForcedLow", Named(kStrong, "", "Lenovo Tab M10 HD"), 1080, 3},
                      // From tier 2 on, only the model is looked at.
                      TierCase{"NameNotLookedAtFromTier2",
                               Named(With(kStrong, &Figures::cores, 4), "", "Lenovo Tab M10 HD"), 1080, 2},
                      TierCase{"DeviceCodeForcedTier2", Named(kStrong, "", "lavender"), 1080, 2},
                      TierCase{"DeviceCodeComparedExactly", Named(kStrong, "", "Lavender"), 1080, 0},
                      TierCase{"NoNames", Named(kStrong, "", ""), 1080, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Two mechanisms are told apart here: family rules, which hold only within the memory limits, and
// a list of reported chip names, which has no such limits. GE8320 gets 3 from its family at 4096
// MB, but only 2 from the list at 4200 MB. Mali-G52 with 2048 MB of graphics memory is one past
// the family limit and not caught by the list, so its 4096 MB of memory leaves it at 1.
INSTANTIATE_TEST_SUITE_P(
    Chips, DeviceTierTest,
    ::testing::Values(TierCase{"PowerVrGe8", MidPhone("PowerVR Rogue GE8320"), 1080, 3},
                      TierCase{"PowerVrGe9", MidPhone("PowerVR Rogue GE9215"), 1080, 1},
                      TierCase{"PowerVrG5", MidPhone("PowerVR Rogue G5300"), 1080, 3},
                      TierCase{"PowerVrG6", MidPhone("PowerVR Rogue G6430"), 1080, 2},
                      TierCase{"PowerVrOther", MidPhone("PowerVR B-Series BXM-8-256"), 1080, 1},
                      TierCase{"Mali400", MidPhone("Mali-400 MP"), 1080, 2},
                      TierCase{"MaliT830", MidPhone("Mali-T830"), 1080, 2},
                      TierCase{"MaliG52", MidPhone("Mali-G52 MC2"), 1080, 2},
                      TierCase{"MaliG31", MidPhone("Mali-G31 MP2"), 1080, 2},
                      TierCase{"MaliG76", MidPhone("Mali-G76 MC4"), 1080, 1},
                      TierCase{"Adreno505", MidPhone("Adreno 505"), 1080, 2},
                      TierCase{"Adreno320", MidPhone("Qualcomm Adreno 320"), 1080, 2},
                      TierCase{"Adreno330", MidPhone("Qualcomm Adreno 330"), 1080, 1},
                      TierCase{"Adreno418", MidPhone("Qualcomm Adreno 418"), 1080, 2},
                      // The number is only read after a prefix, and needs both digits.
                      TierCase{"AdrenoAtTheStart", MidPhone("Adreno 306"), 1080, 1},
                      TierCase{"AdrenoTooShort", MidPhone("Qualcomm Adreno 32"), 1080, 1},
                      TierCase{"Adreno630", MidPhone("Adreno (TM) 630"), 1080, 1},
                      // Not matched by family, caught by the list of chips as reported.
                      TierCase{"AdrenoTm505ByList", MidPhone("Adreno (TM) 505"), 1080, 2},
                      TierCase{"MaliT820ByList", MidPhone("ARM Mali T820"), 1080, 2},
                      // With more memory the family rules are skipped; the list still applies.
                      TierCase{"Ge8320ByListWithMoreMemory",
                               With(MidPhone("PowerVR Rogue GE8320"), &Figures::memory, 4200), 1080, 2},
                      TierCase{"MaliG52WithMoreGraphicsMemory",
                               With(MidPhone("Mali-G52"), &Figures::graphics, 2048), 1080, 1},
                      TierCase{"DesktopDriver", Desktop(MidPhone("i915")), 1080, 1}),
    [](const auto& info) { return std::string(info.param.name); });

struct SizeCase {
    int tier, width, height, bestWidth, bestHeight;
};

// Tiers 1, 2 and 3 cap the width at 1080, 720 and 540, and the height follows in proportion: 3120
// * 720 / 1440 = 1560. A screen already narrower than the cap is never enlarged, so 480 x 800
// stays at tier 3. For 2401 the exact height would be 1600.67, which becomes 1600.
TEST(DeviceTierSettingsTest, RenderSizePerTier) {
    const SizeCase cases[] = {
        {0, 1440, 3120, 1440, 3120}, {1, 1440, 3120, 1080, 2340},
        {2, 1440, 3120, 720, 1560},  {3, 1440, 3120, 540, 1170},
        {3, 480, 800, 480, 800},     {2, 1080, 2401, 720, 1600},  // remainder dropped
        {1, 1080, 1920, 1080, 1920},
    };
    for (const SizeCase& c : cases) {
        const auto [w, h] = PerformanceMgr::BestSize(c.tier, c.width, c.height);
        EXPECT_EQ(w, c.bestWidth) << "tier " << c.tier << " " << c.width << "x" << c.height;
        EXPECT_EQ(h, c.bestHeight) << "tier " << c.tier << " " << c.width << "x" << c.height;
    }
}

// Quality 2 needs tier 0 or 1 and more than 3072 MB of memory: 3072 gives 0 and 3073 gives 2. A
// memory figure of 0 counts as enough on a desktop but not on a phone. Vertical sync depends on
// the tier alone.
TEST(DeviceTierSettingsTest, QualityLevelAndVerticalSyncPerTier) {
    TierDevice device;
    struct Case {
        int tier, memory;
        bool desktop;
        int quality, vsync;
    } cases[] = {
        {0, 4096, false, 2, 1}, {0, 3072, false, 0, 1}, {1, 3073, false, 2, 0}, {1, 3000, false, 0, 0},
        {2, 8192, false, 0, 2}, {3, 8192, false, 0, 2}, {1, 0, true, 2, 0},     {1, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        // Both fields are set for each row, because the one device is reused and would otherwise
        // carry over the last row's values.
        device.f.memory = c.memory;
        device.f.desktop = c.desktop;
        EXPECT_EQ(PerformanceMgr::QualityLevelFor(c.tier, device), c.quality) << c.tier << " " << c.memory;
        EXPECT_EQ(PerformanceMgr::VSyncCountFor(c.tier), c.vsync) << c.tier;
    }
}

TEST(DeviceTierSettingsTest, DescriptionNamesEachFigure) {
    TierDevice device;
    device.f = MidPhone("Mali-G52");
    const std::string line = PerformanceMgr::Describe(2, device);
    // The blank that ends each part is deliberate: it makes the whole value match, so "level:2 "
    // would not be found in "level:20 ". The order of the parts is left open.
    for (const char* part :
         {"level:2 ", "systemMemorySize:4096 ", "processorCount:8 ", "processorFrequency:2800 ",
          "graphicsDeviceName:Mali-G52 ", "graphicsMemorySize:1024 "})
        EXPECT_NE(line.find(part), std::string::npos) << part << " in " << line;
}

// ---- On the root ------------------------------------------------------------------------------

class PerformanceMgrTest : public ::testing::Test {
protected:
    // The reset screen is 1080 x 1920, which the tests below take as the start size. The device
    // has to be installed before a component is placed.
    void SetUp() override {
        engine::Screen::ResetForTests();
        platform::Device::Install(&device_);
    }
    // The engine's objects go first, while the fake is still installed. The installed pointer must
    // be cleared here because it refers to a member that dies with the fixture.
    void TearDown() override {
        engine::Application::Instance().ResetForTests();
        PerformanceMgr::ResetForTests();
        platform::Device::Install(nullptr);
        engine::Screen::ResetForTests();
    }
    PerformanceMgr* Place() { return engine::GameObject::Create("Root")->AddComponent<PerformanceMgr>(); }

    engine::testing::FrameStepper frames_;
    TierDevice device_;
};

// With 2000 MB the device is tier 3, so 1080 x 1920 becomes 540 x 960. The default size keeps the
// start values even after the screen has shrunk, which is what allows a return to them.
TEST_F(PerformanceMgrTest, AWeakDeviceDrawsSmallerFromTheEndOfTheFirstFrame) {
    device_.f = With(kStrong, &Figures::memory, 2000);
    PerformanceMgr* mgr = Place();
    frames_.Step();
    EXPECT_EQ(mgr->level(), 3);
    EXPECT_EQ(engine::Screen::width(), 540);
    EXPECT_EQ(engine::Screen::height(), 960);
    EXPECT_EQ(mgr->defaultScreenWidth(), 1080);
    EXPECT_EQ(mgr->defaultScreenHeight(), 1920);
    EXPECT_EQ(mgr->bestScreenWidth(), 540);
    EXPECT_EQ(mgr->bestScreenHeight(), 960);
    EXPECT_EQ(device_.applied.qualityLevel, 0);
    EXPECT_EQ(device_.applied.vSyncCount, 2);
    EXPECT_EQ(device_.keptOn, 1);
}

TEST_F(PerformanceMgrTest, AStrongDeviceKeepsTheScreen) {
    // An arbitrary value set beforehand, to show that applying quality and vertical sync leaves
    // the frame rate alone.
    device_.applied.targetFrameRate = 45;
    PerformanceMgr* mgr = Place();
    frames_.StepFrames(3);
    EXPECT_EQ(mgr->level(), 0);
    EXPECT_EQ(engine::Screen::width(), 1080);
    EXPECT_EQ(engine::Screen::height(), 1920);
    EXPECT_EQ(mgr->bestScreenWidth(), 1080);
    EXPECT_EQ(device_.applied.qualityLevel, 2);
    EXPECT_EQ(device_.applied.vSyncCount, 1);
    // What the device had applied before stays.
    EXPECT_EQ(device_.applied.targetFrameRate, 45);
}

// A request is only stored by the call; the end of the next frame applies it and clears it. Both
// dimensions must be given, so 0 x 700 leaves the screen at 1000 x 1000.
TEST_F(PerformanceMgrTest, ARequestedSizeIsSetAtTheEndOfTheFrameOnce) {
    PerformanceMgr* mgr = Place();
    frames_.Step();
    mgr->ChangeResolution(800, 600);
    // Still the old width: the call itself must not resize in the middle of a frame.
    EXPECT_EQ(engine::Screen::width(), 1080);
    frames_.Step();
    EXPECT_EQ(engine::Screen::width(), 800);
    EXPECT_EQ(engine::Screen::height(), 600);
    // Applied once: a size set since is not overwritten by the old request.
    engine::Screen::SetSize(1000, 1000);
    frames_.Step();
    EXPECT_EQ(engine::Screen::width(), 1000);
    // Half a size asks for nothing.
    mgr->ChangeResolution(0, 700);
    frames_.Step();
    EXPECT_EQ(engine::Screen::height(), 1000);
}

// Tier 2 turns 1080 x 1920 into 720 x 1280, and each click switches to the other of the two sizes.
// Two frames are stepped each time: the first applies the size at its end, and the second lets the
// label show it.
TEST_F(PerformanceMgrTest, TheDeveloperWidgetTogglesBetweenStartAndTierSizes) {
    device_.f = With(kStrong, &Figures::cores, 4);  // tier 2: 720 wide
    engine::GameObject* canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* widget = BuildChangeResolution(canvas->transform());
    Place();
    frames_.StepFrames(2);
    // The label is looked up by the name of its child object, so renaming that child in the
    // builder breaks this test.
    auto* text = widget->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>();
    EXPECT_EQ(text->text(), "720 1280");

    auto* button = widget->GetComponent<engine::Button>();
    button->onClick().Invoke();
    frames_.StepFrames(2);
    EXPECT_EQ(text->text(), "1080 1920");
    button->onClick().Invoke();
    frames_.StepFrames(2);
    EXPECT_EQ(text->text(), "720 1280");
}

TEST_F(PerformanceMgrTest, QualityCheckShowsItsObjectOnlyOnHighQuality) {
    for (auto [quality, active] : {std::pair{QualityType::High, true}, std::pair{QualityType::Low, false}}) {
        // Has to be set before the component is added: the object's active state is checked
        // straight afterwards, with no frame in between.
        GameDataManager::Instance().QualityType = quality;
        engine::GameObject* go = engine::GameObject::Create("Sparkle");
        go->AddComponent<QualityCheck>();
        EXPECT_EQ(go->activeSelf(), active);
    }
    // The game data outlives the test and the fixture does not reset it, so the low setting is put
    // back by hand.
    GameDataManager::Instance().QualityType = QualityType::Low;
}

// ---- Known low-end models ---------------------------------------------------------------------

class DeviceHelperTest : public ::testing::Test {
protected:
    // The model list, the flag for a received list and the remembered answer are static, so each
    // test has to start from a reset.
    void SetUp() override {
        DeviceHelper::ResetForTests();
        platform::Device::Install(&device_);
    }
    void TearDown() override {
        platform::Device::Install(nullptr);
        DeviceHelper::ResetForTests();
    }
    TierDevice device_;
};

TEST_F(DeviceHelperTest, ParsedListsTrimPartsAndDropEmptyOnes) {
    // A copy, taken before anything is parsed, since parsing can replace the list.
    const std::vector<std::string> builtIn = DeviceHelper::SpecialDeviceModels();
    struct Case {
        const char* text;
        std::vector<std::string> models;  // empty: the built-in list stays
    } cases[] = {
        {"Pixel 3a,moto g5", {"Pixel 3a", "moto g5"}},
        {"Pixel 3a,,moto g5", {"Pixel 3a", "moto g5"}},
        {"Pixel 3a,moto g5,", {"Pixel 3a", "moto g5"}},
        {" Pixel 3a , moto g5 ", {"Pixel 3a", "moto g5"}},
        {",Pixel 3a,Pixel 3a", {"Pixel 3a"}},
        {"", {}},
        {", ,,", {}},
    };
    // Duplicates collapse to one entry. Text without a single usable part, such as ", ,,", keeps
    // the built-in list, yet still counts as a received remote list.
    for (const Case& c : cases) {
        DeviceHelper::ResetForTests();
        DeviceHelper::ParseDevices(c.text);
        EXPECT_EQ(DeviceHelper::SpecialDeviceModels(), c.models.empty() ? builtIn : c.models)
            << '"' << c.text << '"';
        EXPECT_TRUE(DeviceHelper::ReceivedRemoteList()) << '"' << c.text << '"';
    }
}

// Matching asks whether the device's model contains a listed one, and every string contains the
// empty string. One empty part kept in the list would therefore mark each device as low-end,
// including one that reports no model.
TEST_F(DeviceHelperTest, ADoubleOrTrailingCommaDoesNotMakeEveryDeviceLowEnd) {
    for (const char* text : {"moto e13,,Infinix X6525D", "moto e13,", "moto e13, "}) {
        for (const char* model : {"Pixel 8", ""}) {
            // Needed on every pass, because the first answer after a parsed list is remembered and
            // would hide the later ones.
            DeviceHelper::ResetForTests();
            device_.f.model = model;
            DeviceHelper::ParseDevices(text);
            EXPECT_FALSE(DeviceHelper::IsLowEndDevice()) << '"' << text << "\" on \"" << model << '"';
        }
    }
}

// Before a remote list arrives, only a positive answer is remembered. The first "no" stays open,
// so the changed model is looked at again; the "yes" that follows outlasts both the new list and
// another change of model.
TEST_F(DeviceHelperTest, BeforeTheRemoteListTheAnswerFollowsTheBuiltInListOnEachCall) {
    device_.f.model = "Pixel 8";
    EXPECT_FALSE(DeviceHelper::IsLowEndDevice());
    // Worked out again: a model contained in the built-in list, in any case.
    device_.f.model = "MOTO E13 (2023)";
    EXPECT_TRUE(DeviceHelper::IsLowEndDevice());
    // Once low-end, it stays so, whatever the remote list says.
    DeviceHelper::ParseDevices("Galaxy Fold");
    device_.f.model = "Pixel 8";
    EXPECT_TRUE(DeviceHelper::IsLowEndDevice());
}

// After the remote list, a "no" is remembered as well: "Galaxy Fold 5" would match, but the
// question was already settled for the Lenovo model. The second half shows the same for a "yes",
// after a reset that clears the first answer.
TEST_F(DeviceHelperTest, TheFirstAnswerAfterTheRemoteListIsFinal) {
    device_.f.model = "Lenovo TB-X306F";
    DeviceHelper::ParseDevices("Galaxy Fold");
    // The remote list replaced the built-in one.
    EXPECT_FALSE(DeviceHelper::IsLowEndDevice());
    device_.f.model = "Galaxy Fold 5";
    EXPECT_FALSE(DeviceHelper::IsLowEndDevice());

    DeviceHelper::ResetForTests();
    device_.f.model = "Samsung Galaxy Fold";
    DeviceHelper::ParseDevices("galaxy fold");
    EXPECT_TRUE(DeviceHelper::IsLowEndDevice());
    device_.f.model = "Pixel 8";
    EXPECT_TRUE(DeviceHelper::IsLowEndDevice());
}

// The model matches only through the built-in list, so a positive answer proves that the empty
// value did not wipe it.
TEST_F(DeviceHelperTest, AnEmptyRemoteValueKeepsTheBuiltInList) {
    device_.f.model = "Samsung SM-A022F";
    DeviceHelper::ParseDevices("");
    EXPECT_TRUE(DeviceHelper::IsLowEndDevice());
}

}  // namespace
}  // namespace tessavel
