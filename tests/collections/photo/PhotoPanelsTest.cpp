// The photo panels on stepped frames: the save panel's watermarked and plain saves into a recording
// gallery, its 2 s button lock, the close keeping a photo puzzle's picture and deleting any other
// level's, the watermark routine that gives up on a copy that never appears; the crop panel's
// placement, its flips and quarter turns as the view shows them, the corner drags' zoom and a done
// without a ticket.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <future>
#include <thread>

#include "../CollectionsFixture.h"
#include "base/data/ItemType.h"
#include "board/view/TouchZoom.h"
#include "collections/photo/CropImageUIPanel.h"
#include "collections/photo/PhotoContent.h"
#include "collections/photo/PhotoGameTools.h"
#include "collections/photo/SaveImageUIPanel.h"
#include "engine/assets/ImageCodec.h"
#include "engine/core/Behaviour.h"
#include "framework/EventName.h"
#include "gamedata/game/GameTestSupport.h"
#include "gamedata/game/LevelInfoData.h"
#include "persistence/FileConfig.h"
#include "persistence/FileUtility.h"
#include "platform/PhotoPicker.h"

namespace tessavel::testing {
namespace {

namespace fs = std::filesystem;

// A gallery that keeps what it is handed.
class RecordingGallery final : public platform::IPhotoPicker {
public:
    // Runs parallel to infos: entry i of both belongs to the same save.
    std::vector<std::string> saved;  // the sources, in order
    std::vector<engine::ImageInfo> infos;
    bool PermissionGranted(platform::MediaPermission) override { return true; }
    bool CanOpenSettings() override { return false; }
    void OpenSettings() override {}
    void Pick(platform::MediaKind, bool, PickDone done) override { done({}); }
    void TakePicture(PickDone done) override { done({}); }
    void RecordVideo(PickDone done) override { done({}); }
    platform::SaveAnswer SaveFile(const std::string& source, const std::string&, const std::string&) override {
        saved.push_back(source);
        auto bytes = FileUtility::ReadBytesFromFile(source);
        // The file is read during the call because the watermarked copy is deleted soon after the
        // save, when a test could no longer look at it.
        infos.push_back(bytes ? engine::ImageCodec::ReadInfo(*bytes).value_or(engine::ImageInfo{}) : engine::ImageInfo{});
        return {true, source, {}};
    }
    platform::SaveAnswer SaveBytes(const std::vector<std::uint8_t>&, const std::string&, const std::string&) override {
        return {};
    }
};

// An empty behaviour whose only use is to own a coroutine, so that the watermark routine can run
// without a panel.
struct RoutineHost : engine::Behaviour {};

// The picker and the tips are handed out as plain pointers to members of this fixture. They are
// installed after the base SetUp and taken back before the base TearDown, so nothing keeps a
// pointer to them once the fixture is gone.
class PhotoPanelsTest : public CollectionsFixture {
protected:
    void SetUp() override {
        CollectionsFixture::SetUp();
        // The templates have to be registered before the first ShowPanel of a photo panel.
        RegisterPhotoTemplates(engine::AssetStore::Instance());
        platform::PhotoPicker::Install(&gallery);
        GameDataServices::Instance().SetTips(&tips);
    }
    void TearDown() override {
        GameDataServices::Instance().SetTips(nullptr);
        platform::PhotoPicker::Install(nullptr);
        CollectionsFixture::TearDown();
    }
    // The level's normal-size picture on disk, one colour.
    static std::string WriteNormal(int levelId, int side = 256) {
        const auto image = engine::PixelImage::Blank(side, side, {30, 140, 60, 255});
        const engine::EncodeResult encoded = engine::ImageCodec::EncodeJpeg(image);
        const std::string path = FileConfig::GetLevelImagePersistentPath(levelId, false);
        // The level's folder may not exist yet in a fresh data directory, and the write below
        // needs it.
        fs::create_directories(fs::path(path).parent_path());
        EXPECT_TRUE(FileUtility::WriteBytesToFile(encoded.bytes, path));
        return path;
    }
    SaveImageUIPanel* OpenSave(int levelId) {
        auto* panel = dynamic_cast<SaveImageUIPanel*>(UIManager::Instance().ShowPanel(photo::kSaveImagePanelName, {}, false));
        EXPECT_TRUE(panel);
        // The panel learns its level from this event and not from ShowPanel, so the event has to
        // follow the opening. The wait afterwards gives it frames to take the picture in. A failed
        // cast is reported here and returned as null, because gtest's fatal checks work only in
        // void functions.
        if (panel) EventManager::Instance().FireValueEvent(EventName::NotifySaveImage, SaveImageData{levelId, {}});
        Wait(0.2f);
        return panel;
    }
    static void AddPhotoPuzzle(int id) {
        gdm().AddMyPhotoCreateData(std::make_shared<LevelInfoBaseData>(LevelInfoBaseData{id, 5, 0, 0, 0}));
    }
    static bool Open(const char* name) { return UIManager::Instance().CheckPanelIsShow(name); }
    // Steps frames no faster than the clock they claim while a worker writes the watermarked copy:
    // the routine gives the copy ten seconds of frame time, which stepping at full speed would
    // spend in a fraction of a real second on a busy machine.
    bool StepPacedUntil(const std::function<bool()>& done) {
        // The cap of 3600 frames turns a condition that never comes true into a failed check
        // instead of a hang. The condition is asked once more after the loop, so it must be free
        // to run repeatedly without side effects.
        for (int frame = 0; frame < 3600 && !done(); ++frame) {
            frames_.Step(kFrame);
            std::this_thread::sleep_for(std::chrono::duration<float>(kFrame));
        }
        return done();
    }

    RecordingGallery gallery;
    TestTips tips;
};

TEST_F(PhotoPanelsTest, TheWatermarkedSaveStampsTheCopyAndTheButtonsWaitTwoSeconds) {
    constexpr int kLevel = 1001;
    WriteNormal(kLevel);
    SaveImageUIPanel* panel = OpenSave(kLevel);
    ASSERT_TRUE(panel && panel->_waterMaskTexture2d);
    EXPECT_EQ(panel->_waterMaskTexture2d->width(), 400);
    EXPECT_EQ(panel->_waterMaskTexture2d->height(), 100);

    panel->OnSaveDirectoryClick();
    // The lock has to be on as soon as the click returns, because the two presses below come
    // before any frame is stepped.
    EXPECT_TRUE(panel->buttonsLocked());
    // Within the 2 s a press does nothing.
    panel->OnRemoveWaterMaskClick();
    panel->OnSaveDirectoryClick();
    ASSERT_TRUE(StepPacedUntil([&] { return panel->savedLook() != 0; }));
    // The value is 0 until a save has ended, then 1 for the watermarked picture and 2 for the
    // plain one.
    EXPECT_EQ(panel->savedLook(), 1);
    ASSERT_EQ(gallery.saved.size(), 1u);
    EXPECT_EQ(gallery.saved[0], photo::WaterMarkPath(FileConfig::GetLevelImagePersistentPath(kLevel, false)));
    // The copy keeps the size of the 256-pixel source: the stamp is drawn into it and doesn't
    // enlarge it.
    EXPECT_EQ(gallery.infos[0].width, 256);
    EXPECT_EQ(tips.lastTipKey(), 0) << "a save that went well shows no tip of its own";
    Wait(0.2f);
    EXPECT_FALSE(fs::exists(gallery.saved[0])) << "the temporary copy is deleted after the save";
    EXPECT_FALSE(Open(photo::kIgnoreTouchPanel));

    EXPECT_EQ(gallery.saved.size(), 1u);
    // The press on the plain save during the lock would have asked for a video, so a count of zero
    // shows that it was ignored, just as the single gallery entry shows it for the second
    // watermarked press.
    EXPECT_EQ(AppServices::Instance().testVideos().videos, 0);
    // Afterwards the plain save asks for its video.
    Wait(2.0f);
    EXPECT_FALSE(panel->buttonsLocked());
    EXPECT_FALSE(fs::exists(FileConfig::GetLevelImagePersistentPath(kLevel, false)))
        << "the watermarked save takes a downloaded picture away once read";
    // The watermarked save has removed the file, so the plain one needs it written again.
    WriteNormal(kLevel);
    panel->OnRemoveWaterMaskClick();
    EXPECT_EQ(AppServices::Instance().testVideos().videos, 1);
    EXPECT_EQ(AppServices::Instance().testVideos().lastTag, photo::kRvTag);
    EXPECT_EQ(AppServices::Instance().testVideos().lastPoint, photo::kRvPoint);
    // The watched video saves the picture itself, without the stamp.
    ASSERT_TRUE(StepUntil([&] { return panel->savedLook() == 2; }));
    ASSERT_EQ(gallery.saved.size(), 2u);
    EXPECT_EQ(gallery.saved[1], FileConfig::GetLevelImagePersistentPath(kLevel, false));
}

TEST_F(PhotoPanelsTest, TheCloseKeepsOnlyAPhotoPuzzlesPicture) {
    struct Case {
        const char* name;
        bool photoPuzzle;
        bool watermarked;
    };
    // All four pairings are run because the kind of level alone must decide whether the file
    // survives, whichever way it was saved.
    for (const Case& c : {Case{"photo puzzle, watermarked", true, true}, Case{"photo puzzle, plain", true, false},
                          Case{"other level, plain", false, false}, Case{"other level, watermarked", false, true}}) {
        SCOPED_TRACE(c.name);
        // The id by itself doesn't make a photo puzzle; the record added in the next step does.
        // Level 1002 gets none and so counts as any other level.
        const int level = c.photoPuzzle ? 410000000 : 1002;
        if (c.photoPuzzle) AddPhotoPuzzle(level);
        const std::string path = WriteNormal(level);
        SaveImageUIPanel* panel = OpenSave(level);
        ASSERT_TRUE(panel);
        if (c.watermarked)
            panel->OnSaveDirectoryClick();
        else
            panel->OnRemoveWaterMaskClick();
        ASSERT_TRUE(StepPacedUntil([&] { return panel->savedLook() != 0; }));
        EXPECT_EQ(panel->savedLook(), c.watermarked ? 1 : 2);
        Wait(0.2f);
        panel->StartCloseAnim();
        // The close is animated, so the panel still counts as shown for some frames after the
        // call. The file is checked only once it has gone.
        ASSERT_TRUE(StepUntil([&] { return !Open(photo::kSaveImagePanelName); }));
        Wait(0.1f);
        EXPECT_EQ(fs::exists(path), c.photoPuzzle);
        // The next photo puzzle case adds a record with the same id, so this one has to leave the
        // list first.
        if (c.photoPuzzle) gdm().RemoveMyPhotoLevel(level, false);
    }
}

TEST_F(PhotoPanelsTest, AWatermarkedCopyThatNeverAppearsFailsAfterTenSeconds) {
    const std::string path = WriteNormal(1003);
    const std::string temp = photo::WaterMarkPath(path);
    // The promise is never fulfilled, so its future never becomes ready. It has to outlive the
    // routine: destroying it would make the future ready with a broken_promise error and end the
    // wait early.
    std::promise<photo::WaterMarkCopy> never;
    std::shared_ptr<std::atomic<bool>> abandonedFlag;
    // Stands in for the worker that writes the copy. It captures locals by reference, so the
    // routine may run only while this test's variables are alive.
    photo::WaterMarkWriter writer = [&](std::string, engine::PixelImage, std::shared_ptr<std::atomic<bool>> abandoned) {
        // Something half-written is left where the copy goes; the routine must take it away.
        EXPECT_TRUE(FileUtility::WriteBytesToFile(std::vector<uint8_t>{1, 2, 3}, temp));
        // Keeping a share of the flag lets the test read it after the routine has let go of its
        // own.
        abandonedFlag = abandoned;
        return never.get_future();
    };
    engine::GameObject* go = engine::GameObject::Create("Host");
    auto* host = go->AddComponent<RoutineHost>();
    // Empty means that the routine hasn't answered yet, which is different from an answer of
    // false. The check after one second tests the first, the one after the timeout the second.
    std::optional<bool> answer;
    host->StartCoroutine(GameTools::AddWaterMarksToTexture(path, engine::PixelImage::Blank(4, 4, {255, 255, 255, 255}),
                                                           true, [&](bool ok) { answer = ok; }, writer));
    Wait(1.0f);
    EXPECT_TRUE(Open(photo::kIgnoreTouchPanel));
    EXPECT_FALSE(answer);
    // Together with the first second this makes 10.2 s of frame time, just past the limit of ten.
    // No real worker is involved, so the frames needn't be paced against the clock.
    Wait(9.2f);
    ASSERT_TRUE(answer);
    EXPECT_FALSE(*answer);
    EXPECT_EQ(tips.lastTipKey(), photo::kSaveFailedTipKey);
    EXPECT_FALSE(Open(photo::kIgnoreTouchPanel));
    EXPECT_FALSE(fs::exists(temp));
    ASSERT_TRUE(abandonedFlag);
    EXPECT_TRUE(abandonedFlag->load()) << "a late writer is told to take its copy away";
    EXPECT_TRUE(gallery.saved.empty());
    EXPECT_TRUE(fs::exists(path)) << "a photo puzzle's own picture stays";
    engine::DestroyImmediate(go);
}

// ---- The crop panel ---------------------------------------------------------------------------

class CropPanelTest : public PhotoPanelsTest {
protected:
    // Opens the panel first and then sends the picture by event, as a picked photo would arrive.
    // The shared pointer takes over the texture that FromImage returns. The result is null if the
    // panel is of another type, so callers assert on it.
    CropImageUIPanel* OpenCrop(int w, int h) {
        auto* panel = dynamic_cast<CropImageUIPanel*>(UIManager::Instance().ShowPanel(photo::kCropPanelName, {}, false));
        EXPECT_TRUE(panel);
        engine::PixelImage image = engine::PixelImage::Blank(w, h, {200, 60, 60, 255});
        std::shared_ptr<engine::Texture2D> picture(engine::Texture2D::FromImage(std::move(image)));
        EventManager::Instance().FireValueEvent(EventName::CropTexture, picture);
        Wait(0.1f);
        return panel;
    }
};

TEST_F(CropPanelTest, APickedPictureIsPlacedWithItsShorterSideAcrossTheFrame) {
    struct Case {
        int w, h;
        engine::Vector2 size;
        float factor;
    };
    // Both pictures have a shorter side of 200, so the factor is 200 / 1024 = 0.195 for each, and
    // 300 / 0.195 = 1536 lands on x or y depending on the orientation.
    for (const Case& c : {Case{300, 200, {1536, 1024}, 200 / 1024.0f}, Case{200, 300, {1024, 1536}, 200 / 1024.0f}}) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        CropImageUIPanel* panel = OpenCrop(c.w, c.h);
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->_rawImageTransform->sizeDelta(), c.size);
        EXPECT_FLOAT_EQ(panel->sizeFactor(), c.factor);
        EXPECT_EQ(panel->_touchZoom->MaxScale, 1000.0f);
        // A lower limit of 1 means that a pinch can't make the picture smaller than it was placed,
        // which would uncover part of the frame.
        EXPECT_EQ(panel->_touchZoom->MinScale, 1.0f);
        EXPECT_FLOAT_EQ(panel->_touchZoom->CurrScale(), 1.0f);
        // The panel is removed so that the next case opens one without the zoom and size of this
        // picture.
        UIManager::Instance().RemovePanel(photo::kCropPanelName, {}, false);
        Wait(0.1f);
    }
}

TEST_F(CropPanelTest, FlipsAndTurnsShowOnTheViewAsTheCutReadsThem) {
    enum Step { LeftRight, UpDown, Turn, Reset };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // The cases mix flips with turns because that is where the order counts: after a single flip,
    // a turn applied the wrong way round would look anticlockwise.
    for (const Case& c : {Case{"turn", {Turn}}, Case{"flip, turn", {LeftRight, Turn}},
                          Case{"up-down, turn, turn", {UpDown, Turn, Turn}}, Case{"both flips, turn", {LeftRight, UpDown, Turn}},
                          Case{"flip, reset, turn", {LeftRight, Reset, Turn}}}) {
        SCOPED_TRACE(c.name);
        CropImageUIPanel* panel = OpenCrop(300, 200);
        ASSERT_TRUE(panel);
        for (Step s : c.steps) {
            if (s == LeftRight) panel->OnFlip(true);
            if (s == UpDown) panel->OnFlip(false);
            if (s == Turn) panel->OnRotate();
            if (s == Reset) panel->OnReset();
            EXPECT_TRUE(panel->lockAction());
            // Each step is animated and holds the lock meanwhile. The wait outlasts the animation,
            // so the next step isn't started while the panel is still locked.
            Wait(0.6f);
            EXPECT_FALSE(panel->lockAction());
            EXPECT_TRUE(panel->_cropOverImage->gameObject()->activeSelf());
        }
        // The view's rotation maps its axes where the cut's matrix says.
        const engine::Quaternion q = panel->_scrollRect->transform()->localRotation();
        const photo::ViewTurn& t = panel->turn();
        // Both transforms are linear, so agreeing on the two unit axes means agreeing on every
        // point of the picture.
        for (const engine::Vector2 v : {engine::Vector2{1, 0}, engine::Vector2{0, 1}}) {
            // A quaternion can't mirror, but half a turn about an axis lying in the screen has the
            // same effect on x and y. That is how a flip can be compared with the flat ViewTurn,
            // with z left out.
            const engine::Vector3 seen = q * engine::Vector3{v.x, v.y, 0};
            const engine::Vector2 want = t.Apply(v);
            EXPECT_NEAR(seen.x, want.x, 1e-3);
            EXPECT_NEAR(seen.y, want.y, 1e-3);
        }
        EXPECT_FALSE(panel->_rotateTempGameObject->activeSelf()) << "the turn overlay is put away";
        UIManager::Instance().RemovePanel(photo::kCropPanelName, {}, false);
        Wait(0.1f);
    }
}

TEST_F(CropPanelTest, ACornerReleasedZoomsThePictureIntoTheShrunkenFrame) {
    CropImageUIPanel* panel = OpenCrop(300, 200);
    ASSERT_TRUE(panel);
    auto* cover = panel->_cropOverImage->gameObject()->GetComponent<CropCover>();
    ASSERT_TRUE(cover);
    auto& events = EventManager::Instance();
    // Released without a move: zoom 1, the picture keeps its size.
    events.FireValueEvent(EventName::CropBeginDrag, photo::CropDragCornerType::LeftTop);
    // The frame scale is still 1 here, so the zoom is 1 / 1 and the picture's scale must not
    // change.
    events.FireObjectEvent(EventName::CropOnEndDrag, {});
    Wait(0.3f);
    EXPECT_FLOAT_EQ(panel->_rawImageTransform->localScale().x, 1.0f);
    // Dragged onto its opposite corner: the frame stops at a tenth, the picture zooms by ten.
    events.FireValueEvent(EventName::CropBeginDrag, photo::CropDragCornerType::LeftTop);
    // A reference to the live frame, so min() and max() below are read during the drag that has
    // just begun. It is valid only while the panel is open.
    const photo::CropFrame& frame = cover->frame();
    // For LeftTop the anchor is the right-bottom corner. Dragging exactly onto it isn't beyond it,
    // so the step counts, with a distance of 0 that is raised to the smallest scale of 0.1.
    events.FireValueEvent(EventName::CropOnDrag, photo::CornerAnchor(photo::CropDragCornerType::LeftTop, frame.min(), frame.max()));
    EXPECT_NEAR(panel->_cropOverImage->localScale().x, 0.1f, 1e-5);
    events.FireObjectEvent(EventName::CropOnEndDrag, {});
    EXPECT_TRUE(panel->lockAction());
    Wait(0.3f);
    EXPECT_FALSE(panel->lockAction());
    EXPECT_NEAR(panel->_rawImageTransform->localScale().x, 10.0f, 1e-3);
    // The pinch zoom has to take over the new scale as well, or the next touch would start from 1
    // and make the picture jump.
    EXPECT_NEAR(panel->_touchZoom->CurrScale(), 10.0f, 1e-3);
    EXPECT_NEAR(panel->_cropOverImage->localScale().x, 1.0f, 1e-5) << "the frame springs back";
    // While locked the handles refuse drags.
    panel->OnFlip(true);
    events.FireValueEvent(EventName::CropBeginDrag, photo::CropDragCornerType::RightBottom);
    // The flip just above has locked the panel, so the begin event must be turned down and leave
    // no drag open behind it.
    EXPECT_FALSE(cover->frame().dragging());
    Wait(0.6f);
}

TEST_F(CropPanelTest, DoneWithoutATicketMakesNothingAndKeepsThePanel) {
    gdm().UserData->SetItemCount(ItemType::CreatePhoto, 0);
    CropImageUIPanel* panel = OpenCrop(300, 200);
    ASSERT_TRUE(panel);
    // The count is compared with its value before the attempt, so the test doesn't depend on an
    // empty list.
    const size_t before = gdm().GetMyPhotoLevelList().size();
    panel->OnDone();
    // OnDone returns while the work is still going on, with touches blocked meanwhile. Both checks
    // have to come before any frame is stepped.
    EXPECT_TRUE(panel->creating());
    EXPECT_TRUE(Open(photo::kIgnoreTouchPanel));
    ASSERT_TRUE(StepUntil([&] { return !panel->creating(); }));
    EXPECT_EQ(tips.lastTipKey(), photo::kCreateFailedKey);
    // The touch blocker must also go away on failure; left open, it would keep the player from
    // using the panel that stays on screen.
    EXPECT_FALSE(Open(photo::kIgnoreTouchPanel));
    EXPECT_TRUE(Open(photo::kCropPanelName));
    EXPECT_EQ(gdm().GetMyPhotoLevelList().size(), before);
    EXPECT_FALSE(fs::exists(FileConfig::GetLevelImagePersistentPath(410000000, false)));
}

}  // namespace
}  // namespace tessavel::testing
