#pragma once
// A fresh world and asset store over a temporary content folder, with every loader of this
// library's tables emptied; "Probes/<name>.skel.json" files load as counted Probe assets.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/AssetStore.h"
#include "framework/FrameworkFixture.h"
#include "framework/assets/AssetTypeOf.h"
#include "framework/assets/ObjectPoolManager.h"
#include "framework/assets/ResU.h"
#include "framework/assets/ResourceManager.h"
#include "framework/assets/ShaderManager.h"
#include "framework/assets/SpriteAssetLoaders.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "support/TempDir.h"

namespace assetstest {

struct Probe {
    std::string text;
};

inline int& ProbeReads() {
    static int n = 0;
    return n;
}

}  // namespace assetstest

template <>
struct tessavel::AssetTypeOf<assetstest::Probe> {
    static constexpr engine::AssetType type = engine::AssetType::Skeleton;
};

namespace assetstest {

class AssetsTest : public frameworktest::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        ResetAll();
        tessavel::RegisterSpriteAssetLoaders(store());
        store().RegisterLoader(engine::AssetType::Skeleton, [](const engine::AssetSource& s, std::string&) {
            ++ProbeReads();
            return engine::MakeBoxedAsset(std::make_shared<Probe>(Probe{s.bytes}));
        });
        ProbeReads() = 0;
        store().AddRoot(dir.path());
    }
    void TearDown() override {
        ResetAll();
        FrameworkTest::TearDown();
    }
    static void ResetAll() {
        tessavel::ResU::ResetForTests();
        tessavel::ResQueueU::ResetForTests();
        tessavel::ResUnloadMgr::ResetForTests();
        tessavel::ResourceManager::Inst().ResetForTests();
        tessavel::ObjectPoolManager::Instance().ResetForTests();
        tessavel::ShaderManager::Instance().ResetForTests();
        tessavel::SpriteAtlasDataManager::Instance().ResetForTests();
        engine::AssetStore::Instance().ResetForTests();
    }
    static engine::AssetStore& store() { return engine::AssetStore::Instance(); }

    // Writes a file under the content folder and reindexes it.
    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::path p = std::filesystem::path(dir.path()) / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
        store().Refresh();
    }
    // Steps frames until the asset store has delivered what was asked before.
    void Settle(int n = 3) { frames.StepFrames(n); }

    engine::testing::TempDir dir;
};

// The content the tools generate into the build tree.
inline std::string GeneratedContent() {
    return std::string(TESSAVEL_BINARY_DIR) + "/content";
}

}  // namespace assetstest
