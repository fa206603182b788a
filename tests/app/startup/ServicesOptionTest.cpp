// The game's --services option refuses a link that would send analytics in the clear, before the
// game starts; tests/app/scripts' "services" run has it with a server beside the game.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "support/TempDir.h"

namespace tessavel {
namespace {

TEST(ServicesOptionTest, RefusesLinksThatAreNotHttpsOrLoopback) {
    engine::testing::TempDir dir;
    struct Case {
        const char* value;
        const char* says;
    } cases[] = {
        {"http://services.example.org", "--services must be https"},
        {"ftp://127.0.0.1/", "--services must be https"},
        {"", "--services needs a URL"},
    };
    for (const auto& c : cases) {
        const std::string out = dir / "out.txt";
        const std::string command = std::string(TESSAVEL_EXE) + " --headless --frames 1 --data-dir '" +
                                    dir.path() + "/save' --services '" + c.value + "' > '" + out + "' 2>&1";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << command;
        EXPECT_EQ(WEXITSTATUS(status), 2) << command;
        std::ifstream in(out);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace tessavel
