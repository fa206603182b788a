/*
 * Builds small piece layouts in a scene, exports them with GenerateRoundMaskData and reads back
 * the JSON template it writes. RoundData and the exporter do their work as frames are stepped, so
 * a test sets up the layout and its links first, then steps and inspects the result. The tests
 * cover positions and links, layouts that must be refused without touching the file, number
 * formatting under a comma locale, and the colouring of linked pieces on a click.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <locale>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "board/authoring/GenerateRoundMaskData.h"
#include "board/authoring/RoundData.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "support/TempDir.h"

namespace tessavel {
namespace {

namespace fs = std::filesystem;

// One piece as a test describes it; the id becomes the name of the piece's texture, not of its
// object.
struct PieceSpec {
    std::string id;
    engine::Vector2 local;  // from the layout's centre
    std::vector<std::string> links;
};

engine::RectTransform* Rect(const std::string& name, engine::Transform* parent, engine::Vector2 size) {
    auto* rt = static_cast<engine::RectTransform*>(
        engine::GameObject::CreateWith<engine::RectTransform>(name, parent)->transform());
    // With both anchors and the pivot in the middle, an anchored position is the offset from the
    // parent's centre, which is how PieceSpec gives it.
    rt->SetAnchorMin({0.5f, 0.5f});
    rt->SetAnchorMax({0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition({0, 0});
    return rt;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A layout of pieces under a root of the given size, below a plain parent, exported into a
// temporary folder with stepped frames.
class GenerateRoundMaskDataTest : public ::testing::Test {
protected:
    void SetUp() override { space_ = Rect("Space", nullptr, {4096, 4096}); }
    // The root and its pieces are created below space_, so this is the only object torn down here.
    void TearDown() override { engine::DestroyImmediate(space_->gameObject()); }

    engine::RectTransform* Layout(engine::Vector2 size) {
        root_ = Rect("Root", space_, size);
        return root_;
    }
    // Layout has to run first, because the piece is parented to root_. The object starts out as
    // "piece" with an empty label, so a test can see that the id was taken from the texture.
    // RoundData is added last, when the image, the button and the label already exist.
    RoundData* Piece(const PieceSpec& spec, engine::Vector2 size = {80, 60}) {
        auto* rt = Rect("piece", root_, size);
        rt->SetAnchoredPosition(spec.local);
        auto texture = std::make_shared<engine::Texture2D>(4, 4);
        texture->SetName(spec.id);
        rt->gameObject()->AddComponent<engine::RawImage>()->SetTexture(texture);
        rt->gameObject()->AddComponent<engine::Button>();
        Rect("Text_Id", rt, {80, 20})->gameObject()->AddComponent<engine::Text>();
        auto* data = rt->gameObject()->AddComponent<RoundData>();
        data->LinkIds = spec.links;
        return data;
    }
    // Adds the exporter for difficulty 1 and steps until it ends (at most a few frames).
    GenerateRoundMaskData* Export() {
        auto* exporter = root_->gameObject()->AddComponent<GenerateRoundMaskData>();
        exporter->LevelDifficultyType = 1;
        exporter->OutputFolder = out_.path();
        // The frame limit keeps an exporter that never finishes from hanging the test; the check
        // below then reports it.
        for (int i = 0; i < 10 && !exporter->finished(); ++i) frames_.Step();
        EXPECT_TRUE(exporter->finished());
        return exporter;
    }
    // The file name follows the difficulty that Export sets, and the folders lie below the
    // exporter's output folder.
    std::string Path() const { return out_ / "Assets/AssetBundles/Config/RoundMask/1.txt"; }
    nlohmann::json File() const { return nlohmann::json::parse(ReadText(Path())); }

    engine::testing::FrameStepper frames_;
    engine::testing::TempDir out_;
    engine::RectTransform* space_ = nullptr;
    engine::RectTransform* root_ = nullptr;
};

TEST_F(GenerateRoundMaskDataTest, MeasuresFromTheParentsBottomLeftAndNamesThePieceAfterItsTexture) {
    Layout({1024, 768});
    RoundData* piece = Piece({"B7", {-100, 50}, {}}, {120, 90});
    frames_.Step();
    EXPECT_EQ(piece->Id, "B7");
    EXPECT_EQ(piece->gameObject()->name(), "B7");
    EXPECT_EQ(piece->transform()->Find("Text_Id")->GetComponent<engine::Text>()->text(), "B7");
    // The bottom left of a 1024 by 768 root lies (-512, -384) from its centre, so a piece at
    // (-100, 50) measures 512 - 100 = 412 and 384 + 50 = 434.
    EXPECT_FLOAT_EQ(piece->Pos.x, 412);
    EXPECT_FLOAT_EQ(piece->Pos.y, 434);
    EXPECT_FLOAT_EQ(piece->GetWidth(), 120);
    EXPECT_FLOAT_EQ(piece->GetHeight(), 90);

    GenerateRoundMaskData* exporter = Export();
    ASSERT_TRUE(exporter->written()) << exporter->error();
    const nlohmann::json file = File();
    // Rows are keyed by the image position, the same text that the row repeats as ImagePos.
    ASSERT_TRUE(file.contains("412_434")) << file.dump();
    const auto& row = file["412_434"];
    EXPECT_EQ(row["Id"], "B7");
    EXPECT_EQ(row["ImagePos"], "412_434");
    EXPECT_EQ(row["Pos"], "-100_50");  // scale 1024 / 1024
    EXPECT_EQ(row["Scale"], 1.0);
    EXPECT_EQ(row["width"], 120.0);
    EXPECT_EQ(row["height"], 90.0);
    // The root is back at its own size.
    EXPECT_EQ(root_->localScale(), engine::Vector3(1, 1, 1));
}

TEST_F(GenerateRoundMaskDataTest, WritesLinksFromBothSidesInTheRootParentsSpace) {
    Layout({2048, 2048});
    RoundData* a = Piece({"A5", {-512, 0}, {"C5"}});
    Piece({"C5", {512.5f, -256.25f}, {"A5"}});
    // Only this piece gets border flags; the other one shows that an unset flag is written as
    // false.
    a->LeftBorder = true;
    a->BottomBorder = true;

    GenerateRoundMaskData* exporter = Export();
    ASSERT_TRUE(exporter->written()) << exporter->error();
    const nlohmann::json file = File();
    ASSERT_EQ(file.size(), 2u) << file.dump();
    const auto& ra = file["512_1024"];
    // Image positions are rounded down and stay at full scale: 1024 + 512.5 = 1536.5 gives 1536,
    // and 1024 - 256.25 = 767.75 gives 767. Pos keeps its fraction instead, 512.5 * 0.5 = 256.25.
    const auto& rc = file["1536_767"];
    EXPECT_EQ(ra["linkIds"], nlohmann::json::array({"C5"}));
    EXPECT_EQ(rc["linkIds"], nlohmann::json::array({"A5"}));
    // Home positions at half scale: 1024 / 2048.
    EXPECT_EQ(ra["Pos"], "-256_0");
    EXPECT_EQ(rc["Pos"], "256.25_-128.125");
    // A link is written as the linked piece's own Pos and, below, as its image position, so both
    // lists must match the values in the other row.
    EXPECT_EQ(ra["LinkPoses"], nlohmann::json::array({"256.25_-128.125"}));
    EXPECT_EQ(rc["LinkPoses"], nlohmann::json::array({"-256_0"}));
    EXPECT_EQ(ra["LinkImagePoses"], nlohmann::json::array({"1536_767"}));
    EXPECT_EQ(rc["LinkImagePoses"], nlohmann::json::array({"512_1024"}));
    EXPECT_EQ(ra["Scale"], 0.5);
    EXPECT_TRUE(ra["LeftBorder"].get<bool>());
    EXPECT_TRUE(ra["BottomBorder"].get<bool>());
    EXPECT_FALSE(ra["TopBorder"].get<bool>());
    EXPECT_FALSE(rc["LeftBorder"].get<bool>());
    EXPECT_EQ(root_->localScale(), engine::Vector3(1, 1, 1));
}

// A layout the exporter must refuse. The name becomes part of the test's name, so it may hold only
// letters and digits; errorPart is text that the error message has to contain.
struct BadLayout {
    const char* name;
    std::vector<PieceSpec> pieces;
    const char* errorPart;
};

class GenerateRoundMaskDataRefusalTest : public GenerateRoundMaskDataTest,
                                         public ::testing::WithParamInterface<BadLayout> {};

TEST_P(GenerateRoundMaskDataRefusalTest, StopsBeforeTheFileIsTouched) {
    // An existing file with known text is put in place first, so any write, even an empty one,
    // would show. The inner braces close the stream, which puts the text on disk before the export
    // starts.
    fs::create_directories(fs::path(Path()).parent_path());
    { std::ofstream(Path()) << "older template"; }
    Layout({1024, 1024});
    for (const PieceSpec& p : GetParam().pieces) Piece(p);

    GenerateRoundMaskData* exporter = Export();
    EXPECT_FALSE(exporter->written());
    EXPECT_NE(exporter->error().find(GetParam().errorPart), std::string::npos) << exporter->error();
    EXPECT_EQ(ReadText(Path()), "older template");
    EXPECT_EQ(root_->localScale(), engine::Vector3(1, 1, 1));
}

TEST_F(GenerateRoundMaskDataTest, ARefusedLayoutWritesNoFileWhereThereWasNone) {
    Layout({1024, 1024});
    // No piece is called Z9, so the link cannot be resolved and the export is refused.
    Piece({"B1", {0, 0}, {"Z9"}});
    EXPECT_FALSE(Export()->written());
    EXPECT_FALSE(fs::exists(Path()));
}

// UnknownLink asks for C1 where only C2 exists. SharedImageCell places both pieces at 512 after
// rounding down, from 512.4 and 512.9, and would give two rows the same key. SharedName has two
// textures called B1, which leaves a link to B1 ambiguous.
INSTANTIATE_TEST_SUITE_P(
    Cases, GenerateRoundMaskDataRefusalTest,
    ::testing::Values(BadLayout{"UnknownLink", {{"B1", {0, 0}, {"C1"}}, {"C2", {200, 0}, {"B1"}}}, "C1"},
                      // 0.4 and 0.9 both round down to the same image cell.
                      BadLayout{
                          "SharedImageCell", {{"B1", {0.4f, 0}, {}}, {"C1", {0.9f, 0.2f}, {}}}, "512_512"},
                      BadLayout{"SharedName", {{"B1", {0, 0}, {}}, {"B1", {300, 0}, {}}}, "B1"}),
    [](const auto& info) { return std::string(info.param.name); });

// A locale that writes 1,5 for one and a half.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST_F(GenerateRoundMaskDataTest, WritesPointsUnderACommaDecimalLocale) {
    // The new locale takes ownership of the facet, so nothing deletes it here. It affects C++
    // streams; the C library's number format is set separately below.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    // Copied into a string because a later setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string previousC = std::setlocale(LC_NUMERIC, nullptr);
    // Where the machine has such a locale, the C library's numbers use commas as well.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE"})
        if (std::setlocale(LC_NUMERIC, name)) break;

    Layout({1024, 1024});
    Piece({"B1", {-100.5f, 50.25f}, {"C1"}});
    Piece({"C1", {300.75f, 0}, {"B1"}});
    GenerateRoundMaskData* exporter = Export();

    // Both locales are restored before the first ASSERT, which would leave the function on failure
    // and carry the comma format into later tests.
    std::setlocale(LC_NUMERIC, previousC.c_str());
    std::locale::global(previous);
    ASSERT_TRUE(exporter->written()) << exporter->error();
    const std::string text = ReadText(Path());
    // Searches the raw text, since a comma inside a quoted position would still parse as JSON.
    EXPECT_EQ(text.find("-100,5"), std::string::npos);
    const nlohmann::json file = nlohmann::json::parse(text);
    // The key comes from 512 - 100.5 = 411.5 and 512 + 50.25 = 562.25, both rounded down, while
    // Pos keeps the fractions with a point.
    EXPECT_EQ(file["411_562"]["Pos"], "-100.5_50.25");
    EXPECT_EQ(file["411_562"]["LinkPoses"], nlohmann::json::array({"300.75_0"}));
    EXPECT_EQ(file["411_562"]["Scale"], 1.0);
}

TEST_F(GenerateRoundMaskDataTest, AClickColoursTheLinkedSiblingsBlueAndTheNextWhite) {
    Layout({1024, 1024});
    RoundData* a = Piece({"B1", {0, 0}, {"C1", "D1"}});
    RoundData* c = Piece({"C1", {200, 0}, {"B1"}});
    // D1 does not link back to B1, yet it has to turn blue as well: the colouring follows the
    // links of the clicked piece. E1 is linked to nothing and must stay white.
    RoundData* d = Piece({"D1", {-200, 0}, {}});
    RoundData* e = Piece({"E1", {0, 200}, {}});
    frames_.Step();  // names the objects and listens to the buttons
    auto colour = [](RoundData* p) { return p->GetComponent<engine::RawImage>()->color(); };

    a->GetComponent<engine::Button>()->onClick().Invoke();
    EXPECT_TRUE(a->selected());
    EXPECT_EQ(colour(c), engine::Color(0, 0, 1, 1));
    EXPECT_EQ(colour(d), engine::Color(0, 0, 1, 1));
    EXPECT_EQ(colour(e), engine::Color(1, 1, 1, 1));
    // The clicked piece keeps its own colour; its selection shows only in selected().
    EXPECT_EQ(colour(a), engine::Color(1, 1, 1, 1));

    // A second click on the same piece clears the selection and returns its linked pieces to
    // white.
    a->GetComponent<engine::Button>()->onClick().Invoke();
    EXPECT_FALSE(a->selected());
    EXPECT_EQ(colour(c), engine::Color(1, 1, 1, 1));
    EXPECT_EQ(colour(d), engine::Color(1, 1, 1, 1));
}

}  // namespace
}  // namespace tessavel
