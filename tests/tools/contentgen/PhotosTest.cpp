/*
 * Checks the path a wallpaper takes from its folder to a level: matching its licence to the texts
 * that ship with it, scanning the collection, rendering the two square sizes and writing the
 * credits table. The scanning tests build a small collection on disk, run the scan once it is
 * complete and compare the photographs and warnings it returns. Rendering starts from a scanned
 * photograph and reads its file again, so a file that changes in between matters. The licence and
 * credits tests need no files.
 */
#include "Photos.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "Fixtures.h"
#include "support/TempDir.h"

namespace contentgen {
namespace {

namespace fs = std::filesystem;
using engine::Color32;
using namespace contentgen::testing;

TEST(LicenseFilesTest, ShipsTheTextsOfTheKnownLicences) {
    struct Case {
        std::string license;
        std::vector<std::string> files;
    };
    // The LGPL version 3 builds on the GPL version 3, so both texts are needed. The lists are
    // compared in order, LGPL first.
    const std::vector<std::string> lgpl = {"LGPL-3.txt", "GPL-3.txt"};
    // Letter case and surrounding spaces do not matter, but the version does: CC-BY-SA-3.0 must
    // not be given the 4.0 text. An empty list means the licence is not known.
    const Case cases[] = {
        {"LGPLv3", lgpl},
        {"LGPL-3.0", lgpl},
        {"lgpl-3.0-or-later", lgpl},
        {"CC-BY-SA-4.0", {"CC-BY-SA-4.0.txt"}},
        {" cc-by-sa-4.0 ", {"CC-BY-SA-4.0.txt"}},
        {"CC-BY-SA-3.0", {}},
        {"GPL-2+", {}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(LicenseFilesFor(c.license), c.files) << '"' << c.license << '"';
}

class FindPhotosTest : public ::testing::Test {
protected:
    // Declared before root, which is initialised from its path. The root folder itself is not made
    // here; one test relies on it being absent.
    engine::testing::TempDir temp;
    fs::path root = fs::path(temp.path()) / "wallpapers";

    fs::path Images(const std::string& folder) { return root / folder / "contents" / "images"; }
};

TEST_F(FindPhotosTest, ReadsEachFolderInTheFixedOrderThenTheOthersByName) {
    // Known folders given out of their order, and two the order does not know.
    for (const std::string name : {"Zeta", "Path", "Alpha", "FallenLeaf"}) {
        WriteFile(root / name / "metadata.json", MetadataJson(name + " title", {"Ann", "Bo"}, "LGPLv3"));
        WritePng(Images(name) / "4x3.png", Solid(4, 3, Color32(1, 2, 3, 255)));
    }
    // The older desktop-entry form of the metadata. The translated Name[de] line follows the plain
    // one and must not replace it.
    WriteFile(root / "SafeLanding" / "metadata.desktop",
              "[Desktop Entry]\nName=Safe Landing\nName[de]=Sichere Landung\n"
              "X-KDE-PluginInfo-Author=Lou D\nX-KDE-PluginInfo-License=CC-BY-SA-4.0\n");
    WriteJpeg(Images("SafeLanding") / "8x8.jpg", Solid(8, 8, Color32(9, 9, 9, 255)));

    const PhotoScan scan = FindPhotos(root);
    // The streamed part is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(scan.warnings.empty()) << scan.warnings.front();
    std::vector<std::string> folders;
    for (const Photo& p : scan.photos) folders.push_back(p.folder);
    // The first three follow the fixed order; Alpha and Zeta are unknown to it and come by name,
    // although Zeta was written first.
    EXPECT_EQ(folders, (std::vector<std::string>{"SafeLanding", "FallenLeaf", "Path", "Alpha", "Zeta"}));

    ASSERT_EQ(scan.photos.size(), 5u);
    const Photo& desktop = scan.photos[0];
    EXPECT_EQ(desktop.title, "Safe Landing");
    EXPECT_EQ(desktop.author, "Lou D");
    EXPECT_EQ(desktop.license, "CC-BY-SA-4.0");
    EXPECT_EQ(desktop.licenseFiles, std::vector<std::string>{"CC-BY-SA-4.0.txt"});
    const Photo& json = scan.photos[1];
    EXPECT_EQ(json.title, "FallenLeaf title");  // the untranslated name
    // Several authors are joined with a comma and a space.
    EXPECT_EQ(json.author, "Ann, Bo");
    EXPECT_EQ(json.license, "LGPLv3");
    EXPECT_EQ(json.licenseFiles, (std::vector<std::string>{"LGPL-3.txt", "GPL-3.txt"}));
}

TEST_F(FindPhotosTest, TakesTheLargestPictureAndCreditsTheFileBehindALink) {
    WriteFile(root / "Kite" / "metadata.json", MetadataJson("Kite", {"Ann"}, "LGPLv3"));
    // Names that claim sizes they do not have: the headers decide.
    WriteJpeg(Images("Kite") / "5000x5000.jpg", Solid(20, 10, Color32(1, 1, 1, 255)));
    // The largest by real size: 60 x 40, against 50 x 30 and the 20 x 10 file whose name claims
    // 5000 x 5000.
    WritePng(Images("Kite") / "big.png", Solid(60, 40, Color32(2, 2, 2, 255)));
    WriteJpeg(Images("Kite") / "wide.jpg", Solid(50, 30, Color32(3, 3, 3, 255)));
    WriteFile(Images("Kite") / "notes.txt", "not a picture");
    // Begins like a PNG but has no readable header, so it has to be passed over without spoiling
    // the folder.
    WriteFile(Images("Kite") / "broken.png", "\x89PNG broken");
    // The target is relative to the link's own folder. The link's name sorts before big.png and
    // leads to the same 60 x 40 picture, so a scan that kept the path as found could credit the
    // link.
    fs::create_symlink("big.png", Images("Kite") / "0-link.png");

    const PhotoScan scan = FindPhotos(root);
    ASSERT_EQ(scan.photos.size(), 1u);
    EXPECT_EQ(scan.photos[0].image.filename(), "big.png");
    EXPECT_EQ(scan.photos[0].width, 60);
    EXPECT_EQ(scan.photos[0].height, 40);
}

TEST_F(FindPhotosTest, LeavesOutFoldersItCannotCredit) {
    struct Case {
        std::string folder, metadata, warning;
        // Only the NoPicture row overrides this; the others have a picture, so their metadata
        // alone is the reason for leaving them out.
        bool picture = true;
    };
    const Case cases[] = {
        {"NoLicence", MetadataJson("T", {"Ann"}, ""), "no licence"},
        {"Closed", MetadataJson("T", {"Ann"}, "All rights reserved"), "All rights reserved"},
        {"NoAuthor", MetadataJson("T", {}, "LGPLv3"), "no author"},
        {"Garbled", "{not json", "not valid JSON"},
        {"NoPicture", MetadataJson("T", {"Ann"}, "LGPLv3"), "no readable", false},
    };
    for (const Case& c : cases) {
        WriteFile(root / c.folder / "metadata.json", c.metadata);
        if (c.picture)
            WritePng(Images(c.folder) / "4x4.png", Solid(4, 4, Color32(1, 2, 3, 255)));
        else
            fs::create_directories(Images(c.folder));
    }
    fs::create_directories(Images("NoMetadata"));
    // Built outside the table because the loop above gives each of its folders a metadata.json.
    WritePng(Images("NoMetadata") / "4x4.png", Solid(4, 4, Color32(1, 2, 3, 255)));
    WriteFile(root / "Good" / "metadata.json", MetadataJson("Good", {"Ann"}, "CC-BY-SA-4.0"));
    WritePng(Images("Good") / "4x4.png", Solid(4, 4, Color32(1, 2, 3, 255)));

    const PhotoScan scan = FindPhotos(root);
    ASSERT_EQ(scan.photos.size(), 1u);
    EXPECT_EQ(scan.photos[0].folder, "Good");
    // One warning for each bad folder: five from the table and one for NoMetadata. The good folder
    // must add none.
    ASSERT_EQ(scan.warnings.size(), std::size(cases) + 1);
    // Both texts have to be in the same warning, so a reason given for another folder does not
    // count.
    auto warned = [&](const std::string& folder, const std::string& text) {
        for (const std::string& w : scan.warnings)
            if (w.find(folder) != std::string::npos && w.find(text) != std::string::npos) return true;
        return false;
    };
    for (const Case& c : cases) EXPECT_TRUE(warned(c.folder, c.warning)) << c.folder;
    EXPECT_TRUE(warned("NoMetadata", "no metadata"));
}

TEST_F(FindPhotosTest, AMissingOrEmptyCollectionGivesOneWarning) {
    // Nothing has made the root folder yet, so this scan sees a missing collection.
    PhotoScan missing = FindPhotos(root);
    EXPECT_TRUE(missing.photos.empty());
    ASSERT_EQ(missing.warnings.size(), 1u);
    EXPECT_NE(missing.warnings[0].find(root.string()), std::string::npos);

    fs::create_directories(root / "NotAWallpaper");
    // Now the root exists but its one folder has neither metadata nor pictures. That still gives a
    // single warning in all.
    PhotoScan empty = FindPhotos(root);
    EXPECT_TRUE(empty.photos.empty());
    EXPECT_EQ(empty.warnings.size(), 1u);
}

TEST_F(FindPhotosTest, RenderPhotoMakesBothSizesOrSaysWhy) {
    WriteFile(root / "Cups" / "metadata.json", MetadataJson("Cups", {"Ann"}, "LGPLv3"));
    WriteJpeg(Images("Cups") / "pic.jpg", Solid(90, 60, Color32(10, 120, 230, 255)));
    PhotoScan scan = FindPhotos(root);
    ASSERT_EQ(scan.photos.size(), 1u);

    // The source is 90 x 60, so the large square has to be scaled up and the little one down.
    PhotoPictures made = RenderPhoto(scan.photos[0], 128, 32);
    ASSERT_EQ(made.error, "");
    EXPECT_EQ(made.normal.width, 128);
    EXPECT_EQ(made.normal.height, 128);
    EXPECT_EQ(made.little.width, 32);
    EXPECT_EQ(made.little.height, 32);
    // The small tolerance allows for JPEG loss in the fixture.
    EXPECT_NEAR(made.little.At(16, 16).b, 230, 4);

    // The file went bad after the scan.
    WriteFile(scan.photos[0].image, "\xFF\xD8 damaged");
    made = RenderPhoto(scan.photos[0], 128, 32);
    EXPECT_NE(made.error, "");
    EXPECT_TRUE(made.normal.empty());
}

TEST(CreditsMarkdownTest, EscapesTableCells) {
    Photo photo;
    photo.folder = "F";
    photo.image = "/x/F/contents/images/a.jpg";
    // An unescaped bar would start a new table cell, and the line break in the author would end
    // the row.
    photo.title = "A | B";
    photo.author = "C\nD";
    photo.license = "LGPLv3";
    photo.licenseFiles = {"LGPL-3.txt"};
    // Level 4 is the only photograph among 5 levels, which leaves 5 - 1 = 4 generated ones for the
    // closing sentence.
    const std::string md = CreditsMarkdown({{4, photo}}, 5);
    // The doubled backslash is one in the output: the bar becomes "\|" and the line break becomes
    // a space.
    EXPECT_NE(md.find("| 4 | A \\| B | C D | LGPLv3 ([LGPL-3.txt](licenses/LGPL-3.txt)) |"),
              std::string::npos)
        << md;
    EXPECT_NE(md.find("other 4 level pictures are generated"), std::string::npos) << md;
}

}  // namespace
}  // namespace contentgen
