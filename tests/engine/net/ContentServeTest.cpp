// The generated content folder served the way tests and the game's default setting use it.
#include <gtest/gtest.h>

#include "engine/io/Codec.h"
#include "engine/io/File.h"
#include "engine/io/Json.h"
#include "engine/net/HttpClient.h"
#include "support/HttpTestServer.h"
#include "support/TempDir.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

const std::string kContent = std::string(TESSAVEL_BINARY_DIR) + "/content";

TEST(ContentServeTest, GeneratedPicturesDownloadIntactOverHttpAndFile) {
    auto manifest = Json::ReadFile(kContent + "/manifest.json");
    // The content comes from a separate build target, so a missing or unreadable manifest skips
    // the test instead of failing it.
    if (!manifest) GTEST_SKIP() << "content not generated; build the tessavel_content target";
    testing::HttpTestServer server(kContent);
    testing::TempDir saves;
    HttpClient client;
    const std::vector<std::string> files = {"Tessavel/Image/DownLoad/NormalImage/1.jpg",
                                            "Tessavel/Image/DownLoad/LittleImage/1.jpg",
                                            "SoundCommon/Click.wav", "Sprites/Common/Coin.png"};
    std::vector<std::pair<std::string, HttpRequestPtr>> downloads;
    for (const auto& file : files) {
        // Each file is fetched twice, over HTTP and through a file link, into separate folders so
        // that neither copy can overwrite the other and hide a bad transfer.
        downloads.emplace_back(file, client.Download(server.Url(file), saves / ("http/" + file)));
        downloads.emplace_back(file,
                               client.Download("file://" + kContent + "/" + file, saves / ("file/" + file)));
    }
    ASSERT_TRUE(client.WaitAll(20s));
    for (auto& [file, request] : downloads) {
        SCOPED_TRACE(request->url());
        ASSERT_TRUE(request->succeeded()) << request->error();
        // The manifest lists its files under the same relative path that the URL uses.
        const auto& entry = (*manifest)["files"][file];
        // The two fallbacks differ on purpose: an unreadable download gives "" and an entry
        // without a hash gives "?", so two missing hashes can never compare equal.
        EXPECT_EQ(Md5::FileHex(request->savePath()).value_or(""), entry.value("md5", "?"));
        EXPECT_EQ(File::Size(request->savePath()).value_or(0), entry.value("size", 0u));
    }
}

}  // namespace
}  // namespace engine
