// A crop committed as a photo puzzle: both pictures written at the level's paths, the record at the
// front of the list and one ticket spent; the next free id; a write that fails leaves no files, no
// record and the ticket; without a ticket nothing is written.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/data/ItemType.h"
#include "collections/photo/PhotoCreation.h"
#include "engine/assets/ImageCodec.h"
#include "gamedata/game/GameDataFixture.h"
#include "gamedata/game/LevelInfoData.h"
#include "persistence/FileConfig.h"
#include "persistence/FileUtility.h"

namespace tessavel::testing {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh fixture with the game data started and one set of encoded pictures, so a
// test only has to set the tickets and the existing records before it commits.
class PhotoCreationTest : public GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        StartUp();
        // A fatal failure in SetUp makes gtest skip the test body, which is why the tests and
        // Tickets() can use UserData without checking it again.
        ASSERT_TRUE(gdm().UserData);
        engine::PixelImage source = engine::PixelImage::Blank(300, 200, engine::Color32{200, 40, 40, 255});
        photo::CropPlacement placement;
        placement.size = photo::PlacePicture(300, 200)->size;
        pictures_ = photo::EncodePhotoPictures(source, placement);
        ASSERT_TRUE(pictures_.ok()) << pictures_.error;
    }
    static int Tickets() { return gdm().UserData->GetItemCount(ItemType::CreatePhoto); }
    static void AddPhoto(int id) {
        auto record = std::make_shared<LevelInfoBaseData>();
        record->ID = id;
        record->LevelType = static_cast<int>(LevelType::MyPhoto);
        gdm().AddMyPhotoCreateData(record);
    }
    // A missing or unreadable file gives a default ImageInfo, so the caller's checks on type and
    // size fail with a message instead of the test stopping on an empty optional.
    static engine::ImageInfo InfoOf(const std::string& path) {
        auto bytes = FileUtility::ReadBytesFromFile(path);
        if (!bytes) return {};
        return engine::ImageCodec::ReadInfo(*bytes).value_or(engine::ImageInfo{});
    }

    photo::PhotoPictures pictures_;
};

TEST_F(PhotoCreationTest, ACreatedPuzzleHasBothPicturesItsRecordAndCostsOneTicket) {
    gdm().UserData->SetItemCount(ItemType::CreatePhoto, 2);
    // The ids end in 0 and 2, so the new puzzle has to take the gap at 410000001 and not the
    // number after the highest.
    AddPhoto(410000000);
    AddPhoto(410000002);
    const photo::CreatedPhoto created = photo::CommitPhotoPuzzle(pictures_);
    ASSERT_TRUE(created.ok()) << created.error;
    ASSERT_TRUE(created.record);
    EXPECT_EQ(created.record->ID, 410000001);
    EXPECT_EQ(created.record->LevelType, static_cast<int>(LevelType::MyPhoto));
    EXPECT_EQ(Tickets(), 1);
    ASSERT_FALSE(gdm().GetMyPhotoLevelList().empty());
    EXPECT_EQ(gdm().GetMyPhotoLevelList().front()->ID, 410000001);

    // The flag picks the file: false is the normal picture and true the little one. Their sizes
    // are fixed and don't depend on the 300 x 200 source.
    const engine::ImageInfo normal = InfoOf(FileConfig::GetLevelImagePersistentPath(410000001, false));
    const engine::ImageInfo little = InfoOf(FileConfig::GetLevelImagePersistentPath(410000001, true));
    EXPECT_EQ(normal.type, engine::ImageFileType::Jpeg);
    EXPECT_EQ(normal.width, 2048);
    EXPECT_EQ(normal.height, 2048);
    EXPECT_EQ(little.type, engine::ImageFileType::Jpeg);
    EXPECT_EQ(little.width, 600);
    EXPECT_EQ(little.height, 600);
}

TEST_F(PhotoCreationTest, AWriteThatFailsAddsNothingAndKeepsTheTicket) {
    gdm().UserData->SetItemCount(ItemType::CreatePhoto, 1);
    const std::string normalPath = FileConfig::GetLevelImagePersistentPath(410000000, false);
    const std::string littlePath = FileConfig::GetLevelImagePersistentPath(410000000, true);
    struct Case {
        const char* what;
        std::string blocked;  // a folder where this file should go
    };
    const Case cases[] = {{"the normal picture", normalPath}, {"the little picture", littlePath}};
    for (const Case& c : cases) {
        // A folder standing at the file's path makes opening it for writing fail, whatever rights
        // the test runs with.
        fs::create_directories(c.blocked);
        const photo::CreatedPhoto created = photo::CommitPhotoPuzzle(pictures_);
        EXPECT_EQ(created.result, photo::CreateResult::WriteFailed) << c.what;
        EXPECT_FALSE(created.record) << c.what;
        // The second case relies on this too: the ticket is set once before the loop, so a failed
        // commit that spent it would make the next one stop at NoTicket.
        EXPECT_EQ(Tickets(), 1) << c.what;
        EXPECT_TRUE(gdm().GetMyPhotoLevelList().empty()) << c.what;
        for (const std::string& path : {normalPath, littlePath}) {
            // The blocked path is skipped because the test's own folder exists there. The other
            // one matters most when that picture was written before the failure: it has to be
            // taken back.
            if (path != c.blocked) {
                EXPECT_FALSE(fs::exists(path)) << c.what << ": " << path;
            }
        }
        // The folder goes before the next case, so that only one of the two writes is blocked at a
        // time.
        fs::remove_all(c.blocked);
    }
}

TEST_F(PhotoCreationTest, WithoutATicketOrPicturesNothingIsWritten) {
    gdm().UserData->SetItemCount(ItemType::CreatePhoto, 0);
    // Each refusal has a single cause: good pictures without a ticket here, then a ticket without
    // pictures.
    EXPECT_EQ(photo::CommitPhotoPuzzle(pictures_).result, photo::CreateResult::NoTicket);
    gdm().UserData->SetItemCount(ItemType::CreatePhoto, 1);
    EXPECT_EQ(photo::CommitPhotoPuzzle(photo::PhotoPictures{}).result, photo::CreateResult::NoPictures);
    // With an empty list 410000000 is the id a commit would have taken, so this is the path where
    // a stray picture would show up.
    EXPECT_FALSE(fs::exists(FileConfig::GetLevelImagePersistentPath(410000000, false)));
    EXPECT_TRUE(gdm().GetMyPhotoLevelList().empty());
    EXPECT_EQ(Tickets(), 1);
}

}  // namespace
}  // namespace tessavel::testing
