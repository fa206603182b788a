#pragma once
// Downloads against a real HTTP server on 127.0.0.1: a served folder, a private HTTP client, the
// task queue's worker, and a pump that runs the per-frame steps in real time until a condition
// holds or a limit passes.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/HttpClient.h"
#include "framework/EventManager.h"
#include "framework/assets/DownloadSimpleManager.h"
#include "persistence/TaskManager.h"
#include "base/data/RecordCaches.h"
#include "support/HttpTestServer.h"
#include "support/TempDir.h"

namespace downloadtest {

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class DownloadFixture : public ::testing::Test {
protected:
    void SetUp() override {
        tessavel::EventManager::Instance().Destroy();
        tessavel::DownloadTaskCache::Clear();
        tessavel::TaskManager::Instance().ResetForTests();
        tessavel::TaskManager::Instance().Init();
        manager().ResetForTests();
        client = std::make_unique<engine::HttpClient>(32);
        manager().SetHttpClient(client.get());
        server = std::make_unique<engine::testing::HttpTestServer>(served.path());
    }
    void TearDown() override {
        manager().ResetForTests();
        // The client goes first: its idle connections would hold the server's shutdown.
        client.reset();
        server.reset();
        tessavel::TaskManager::Instance().ResetForTests();
        tessavel::EventManager::Instance().Destroy();
        tessavel::DownloadTaskCache::Clear();
    }
    static tessavel::DownloadSimpleManager& manager() { return tessavel::DownloadSimpleManager::Instance(); }

    // One frame of the steps that move a download along.
    virtual void Frame() {
        client->Poll();
        manager().Update();
        tessavel::TaskManager::Instance().Update();
    }
    bool PumpUntil(const std::function<bool()>& done,
                   std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            Frame();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }

    engine::testing::TempDir served;
    engine::testing::TempDir saved;
    std::unique_ptr<engine::HttpClient> client;
    std::unique_ptr<engine::testing::HttpTestServer> server;
};

}  // namespace downloadtest
