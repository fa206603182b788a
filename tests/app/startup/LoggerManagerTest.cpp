/*
 * Drives the file logger through a real temporary folder and compares the resulting log text byte
 * for byte. The fixture points the application's data path at that folder, collects error messages
 * through its own debug sink, and puts the shared path, sink and clock back after each test. Each
 * test fixes the device clock before it writes, since both the file name and the line stamps come
 * from it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/startup/LoggerManager.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"
#include "framework/DateTime.h"
#include "framework/DeviceClock.h"
#include "support/TempDir.h"

namespace tessavel {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps line ends as they are on disk. A missing file gives an empty string, so a
// comparison fails with a readable difference instead of an exception.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class LoggerManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousPath_ = engine::Application::Instance().persistentDataPath();
        engine::Application::Instance().SetPersistentDataPath(dir_.path());
        previousSink_ = engine::Debug::SetSink([this](engine::LogType type, std::string_view message) {
            // Other log types are dropped here, so the counts in the tests are of errors alone.
            // The view is copied into a string because it need not outlive the call.
            if (type == engine::LogType::Error) errors_.emplace_back(message);
        });
        logger_ = engine::GameObject::Create("Logger")->AddComponent<LoggerManager>();
    }
    void TearDown() override {
        engine::Application::Instance().ResetForTests();
        LoggerManager::ResetForTests();
        // The installed sink captures this fixture, so it has to be replaced before the fixture is
        // destroyed.
        engine::Debug::SetSink(previousSink_);
        engine::Application::Instance().SetPersistentDataPath(previousPath_);
        DeviceClock::Instance().ResetForTests();
    }
    // The device clock at a local time, in a zone two hours east of UTC.
    static void At(int year, int month, int day, int hour, int minute, int second) {
        // 23:59:30 local becomes 21:59:30 UTC with an offset of 120 minutes, so a stamp taken in
        // UTC would differ from the expected text.
        const int64_t local = DateTime(year, month, day, hour, minute, second).Milliseconds();
        DeviceClock::Instance().SetFixedForTests(local - 2 * 3600 * 1000, 120);
    }
    fs::path Logs() const { return fs::path(dir_.path()) / "Logs"; }

    engine::testing::FrameStepper frames_;
    engine::testing::TempDir dir_;
    std::string previousPath_;
    engine::Debug::Sink previousSink_;
    std::vector<std::string> errors_;
    LoggerManager* logger_ = nullptr;
};

TEST_F(LoggerManagerTest, LinesAfterMidnightStayInTheFirstDaysFile) {
    At(2026, 12, 28, 23, 59, 30);
    logger_->WriteToFile("Log", "before midnight");
    At(2026, 12, 29, 0, 0, 5);
    logger_->WriteToFile("Error", "after midnight");

    EXPECT_EQ(logger_->logFilePath(), (Logs() / "log_2026-12-28.txt").string());
    EXPECT_EQ(Read(Logs() / "log_2026-12-28.txt"),
              "[2026-12-28 23:59:30] Log before midnight\n[2026-12-29 00:00:05] Error after midnight\n");
    EXPECT_FALSE(fs::exists(Logs() / "log_2026-12-29.txt"));
    EXPECT_TRUE(errors_.empty());
}

TEST_F(LoggerManagerTest, AppendsToTheDaysFileFromAnEarlierRun) {
    At(2026, 3, 5, 9, 4, 0);
    fs::create_directories(Logs());
    // The temporary stream closes at the end of this statement, so the earlier line is on disk
    // before the logger appends.
    std::ofstream(Logs() / "log_2026-03-05.txt") << "[2026-03-05 08:00:00] Log earlier\n";
    logger_->WriteToFile("Warning", "again");
    EXPECT_EQ(Read(Logs() / "log_2026-03-05.txt"),
              "[2026-03-05 08:00:00] Log earlier\n[2026-03-05 09:04:00] Warning again\n");
}

TEST_F(LoggerManagerTest, ALineThatCannotBeWrittenIsReportedOnceAndDropped) {
    At(2026, 12, 28, 10, 0, 0);
    // A file where the folder should be.
    std::ofstream(Logs()) << "in the way";
    logger_->WriteToFile("Log", "lost");
    ASSERT_EQ(errors_.size(), 1u);
    // A result of 0 from rfind starting at 0 means the message begins with this prefix; the
    // system's own error text after it may vary.
    EXPECT_EQ(errors_[0].rfind("LoggerManager: Failed to write log to file. Error: ", 0), 0u) << errors_[0];
    EXPECT_EQ(logger_->logFilePath(), "");

    fs::remove(Logs());
    // The failed attempt left no path behind, so this write sets up the folder and file afresh.
    // The lost line is not replayed.
    logger_->WriteToFile("Log", "kept");
    EXPECT_EQ(errors_.size(), 1u);
    EXPECT_EQ(Read(Logs() / "log_2026-12-28.txt"), "[2026-12-28 10:00:00] Log kept\n");
}

TEST_F(LoggerManagerTest, AFileThatCannotBeOpenedIsReportedOncePerLine) {
    At(2026, 12, 28, 10, 0, 0);
    fs::create_directories(Logs() / "log_2026-12-28.txt");  // a folder in the file's place
    logger_->WriteToFile("Log", "first");
    EXPECT_EQ(errors_.size(), 1u);
    // The path is still blocked, so a second line adds a second error.
    logger_->WriteToFile("Log", "second");
    ASSERT_EQ(errors_.size(), 2u);
    EXPECT_NE(errors_[1].find("log_2026-12-28.txt"), std::string::npos) << errors_[1];
}

}  // namespace
}  // namespace tessavel
