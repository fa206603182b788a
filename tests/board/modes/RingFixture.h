#pragma once
// The ring tests' level: a ring level built from a difficulty row the test writes, its rings from
// the pool under a layer of the tile fixture's 1024-unit board at the centre of a 1080 x 1920 overlay
// canvas (one unit a screen pixel, the rings' centre at (540, 960)), on stepped frames with the
// UI's raycasts. Sounds, the particle events and the win checks are counted; the level record's
// saves are read back.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "TukuaiFixture.h"
#include "board/modes/RingPiece.h"
#include "board/modes/RingPieces.h"
#include "level/session/LevelSession.h"

namespace tessavel::testing {

class RingFixture : public TukuaiFixture {
protected:
    static constexpr int kLevelId = 47047;
    // A ring's start record: locked, or free at an angle.
    static constexpr float kLocked = -1.0f;
    inline static const engine::Vector2 kCentre{540, 960};

    void SetUp() override {
        TukuaiFixture::SetUp();
        RegisterRingTemplates(engine::AssetStore::Instance());
        layer = StretchedRectNode("Rings", board);
        placeRing =
            EventManager::ValueHandler<engine::Ref<RingPiece>>::From([this](const engine::Ref<RingPiece>& r) {
                if (!r || !placeRings) return;
                r->transform()->SetParent(layer, true);
                r->RectParent = layer;
            });
        EventManager::Instance().RegisterEvent(EventName::PlaceRingGameView, placeRing);
        particle = EventManager::ValueHandler<int>::From([this](const int& i) { particles.push_back(i); });
        EventManager::Instance().RegisterEvent(EventName::ShowRingComplateParticle, particle);
    }
    void TearDown() override {
        EventManager::Instance().UnRegisterEvent(EventName::PlaceRingGameView, placeRing);
        EventManager::Instance().UnRegisterEvent(EventName::ShowRingComplateParticle, particle);
        TukuaiFixture::TearDown();
    }

    // A row whose rings have these touch bands; each image is as wide as twice its outer radius.
    static RingDifficultyData Row(const std::vector<std::pair<int, int>>& bands) {
        RingDifficultyData row;
        row.ID = 0;
        row.RingCount = int(bands.size());
        for (auto [inner, outer] : bands) {
            row.ImageWidth.push_back(2 * outer);
            row.ImageHeight.push_back(2 * outer);
            row.TouchMinSize.push_back(inner);
            row.TouchMaxSize.push_back(outer);
        }
        return row;
    }
    // Four rings of mid radius 100, 200, 300 and 400 (tolerances 20, 15.67, 11.33 and 7).
    static RingDifficultyData FourRings() { return Row({{50, 150}, {150, 250}, {250, 350}, {350, 450}}); }

    // The level in play with ring i free at angles[i] (or locked: kLocked), every ring loaded.
    LevelGameData* MakeLevel(const RingDifficultyData& row, const std::vector<float>& angles) {
        Leave();
        LevelSaveDataMgr::RemoveLevelSaveDataFile(kLevelId);
        particles.clear();
        checkWins = 0;
        sounds.played.clear();
        auto level = std::make_unique<LevelGameData>();
        level->ID = kLevelId;
        level->ActivityLevelType = ActivityLevelType::Ring;
        level->RingDifficultyData = row;
        auto record = std::make_unique<LevelGameSaveData>();
        record->ActivityLevelType = int(ActivityLevelType::Ring);
        record->MaxComboCount = row.RingCount;
        record->PieceDataMap =
            DictionaryCache::GetFreeDictionary<engine::Vector2, PieceGameData>(int(angles.size()));
        for (size_t i = 0; i < angles.size(); ++i) {
            PieceGameData d;
            const bool locked = angles[i] == kLocked;
            d.Position = locked ? engine::Vector2(1, 0) : engine::Vector2(0, angles[i]);
            d.PieceState = int(locked ? PieceStateID::Complete : PieceStateID::InBox);
            (*record->PieceDataMap)[Key(int(i))] = std::move(d);
        }
        level->LevelGameSaveData = std::move(record);
        LevelGameData* lv = level.get();
        LevelSession::Instance().Begin(std::move(level));
        for (size_t i = 0; i < angles.size(); ++i) {
            const int w = row.ImageWidth[i], h = row.ImageHeight[i];
            (*lv->PieceTextureMap)[std::to_string(i)] = std::make_unique<engine::Texture2D>(w, h);
            engine::GameObject* go = ObjectPoolManager::Instance().GetObj(kRingPieceTemplate, kRingPiecePool);
            RingPiece* ring = go ? go->GetComponent<RingPiece>() : nullptr;
            EXPECT_TRUE(ring);
            if (!ring) return nullptr;
            ring->LevelData = &lv->LevelGameSaveData->PieceDataMap->at(Key(int(i)));
            ring->Index = int(i);
            (*lv->RingPieceTable)[Key(int(i))] = ring;
        }
        ForEachRing(lv, [](RingPiece* r) { r->LoadPiece(); });
        // What the board view does with a reopened level: finished rings are hidden.
        ForEachRing(lv, [](RingPiece* r) {
            if (r->IsComplete()) r->gameObject()->SetActive(false);
        });
        frames_.Step();
        return lv;
    }

    static RingPiece* Ring(int i) { return FindRing(CurrentLevelGameData(), i); }
    static bool Locked(int i) { return Ring(i) && Ring(i)->IsComplete(); }
    // The screen point at radius r and angle degrees from the rings' centre.
    static engine::Vector2 OnScreen(float r, float degrees) {
        return kCentre + GameTools::GetPositionInRing(r, degrees);
    }
    static void SetAngle(RingPiece* r, float degrees) {
        r->rawIcon->transform()->SetLocalEulerAngles({0, 0, degrees});
    }
    // Ring i at angle a, pressed on its band and let go without moving.
    static void ReleaseAt(int i, float a) {
        RingPiece* r = Ring(i);
        ASSERT_TRUE(r);
        SetAngle(r, a);
        const float mid =
            float(r->difficultyRow().TouchMinSize[size_t(i)] + r->difficultyRow().TouchMaxSize[size_t(i)]) /
            2;
        engine::PointerEventData e = At(OnScreen(mid, 30));
        r->OnBeginDrag(e);
        ASSERT_TRUE(r->dragSelf());
        r->OnEndDrag(e);
    }
    // The level record as the next reopening reads it, once the save has been written.
    std::unique_ptr<LevelGameSaveData> ReadBack(int levelId = kLevelId) {
        gdm().FlushPendingSaves();
        if (!StepUntil([levelId] { return LevelSaveDataMgr::CheckHaveLevelSaveData(levelId); }))
            return nullptr;
        return ReadBoard(levelId);
    }

    EventManager::ValueHandler<engine::Ref<RingPiece>> placeRing;
    EventManager::ValueHandler<int> particle;
    std::vector<int> particles;
    // Whether the fixture plays the board view's part (the demo's real view plays it instead).
    bool placeRings = true;
};

}  // namespace tessavel::testing
