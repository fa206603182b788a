#pragma once
// The tile tests' level: a tile-swap level built from a difficulty row the test writes, its tiles
// from the pool on the board layer of a board view 1024 units wide at the centre of a 1080 x 1920
// overlay canvas (one unit a screen pixel), on stepped frames with the UI's raycasts. Sounds and the saves of the
// level record are observed; the hand guide is a fake that creates its panel at once and closes
// it when told.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "board/core/BoardCoreServices.h"
#include "board/core/BoardPlayServices.h"
#include "board/core/PieceEffectServices.h"
#include "board/modes/TukuaiBgItem.h"
#include "board/modes/TukuaiBox.h"
#include "board/modes/TukuaiPiece.h"
#include "board/modes/TukuaiTilePool.h"
#include "gamedata/board/tables/TukuaiSlots.h"
#include "board/view/GameView.h"
#include "board/support/BoardFixture.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UISystem.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/assets/SpriteAssetLoaders.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIRoot.h"
#include "framework/ui/UiServices.h"
#include "level/session/LevelSession.h"

namespace tessavel::testing {

class CountingSounds final : public IUiSounds {
public:
    void PlaySound(const std::string& key, bool) override { ++played[key]; }
    std::map<std::string, int> played;
};

class FakeHandGuide final : public IFirstLevelHandGuide {
public:
    void Open(std::function<void()> created, std::function<void()> closedCallback) override {
        ++opened;
        onClosed = std::move(closedCallback);
        if (created) created();
    }
    // The panel closes: by Close, or by the player (what the test calls).
    void Close() override {
        ++closed;
        if (auto done = std::move(onClosed)) done();
    }
    int opened = 0, closed = 0;
    std::function<void()> onClosed;
};

class TukuaiFixture : public BoardFixture {
protected:
    static constexpr int kScreenWidth = 1080, kScreenHeight = 1920;
    static constexpr int kLevelId = 46046;

    void SetUp() override {
        BoardFixture::SetUp();
        engine::UISystem::Instance().ResetForTests();
        engine::UISystem::Instance().Install();
        engine::Screen::SetSize(kScreenWidth, kScreenHeight);
        engine::Input::ResetForTests();
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        ASSERT_TRUE(Run(&GameDataManager::LoadAccountData));
        ASSERT_TRUE(Run(&GameDataManager::LoadLevelSaveData));
        BoardCoreServices::Instance().InstallNeutral();
        BoardCoreServices::Instance().SetVariantPieces(&tilePool);
        BoardPlayServices::Instance().InstallNeutral();
        PieceEffectServices::Instance().InstallNeutral();
        UiServices::Instance().SetSounds(&sounds);
        TukuaiModeServices::Instance().SetHandGuide(&guide);
        RegisterTukuaiTemplates(engine::AssetStore::Instance());
        SpriteAtlasDataManager::Instance().ResetForTests();
        RegisterSpriteAssetLoaders(engine::AssetStore::Instance());
        engine::Texture2D::RegisterAssetLoader(engine::AssetStore::Instance());
        gdm().QualityType = QualityType::High;
        board = RectNode("TukuaiBoard", canvas, {1024, 1024});
        checkWin = EventManager::Handler::From([this](const EventObject&) { ++checkWins; });
        EventManager::Instance().RegisterEvent(EventName::CheckWin, checkWin);
    }
    void TearDown() override {
        EventManager::Instance().UnRegisterEvent(EventName::CheckWin, checkWin);
        engine::Input::ResetForTests();
        Leave();
        UiServices::Instance().SetSounds(nullptr);
        TukuaiModeServices::Instance().ResetForTests();
        SpriteAtlasDataManager::Instance().ResetForTests();
        PieceEffectServices::Instance().ResetForTests();
        UIRoot::ResetForTests();
        engine::UISystem::Instance().ResetForTests();
        BoardFixture::TearDown();
    }

    // A square row of 3 x 3 tiles of 336 (the slot layout of ID 5, layout 1).
    static TukuaiDifficultyData SquareRow() {
        TukuaiDifficultyData row;
        row.ID = 5;
        row.LayoutType = 1;
        row.TotalCount = 9;
        row.TemplateName = {"square_336"};
        row.ImageSizeWidth = {336};
        row.ImageSizeHeight = {336};
        row.TouchSizeWidth = {336};
        row.TouchSizeHeight = {336};
        row.UseTemplatePieceCount = {9};
        return row;
    }
    // A row of two templates: codes 1 and 2, `a` and `b` tiles.
    static TukuaiDifficultyData TwoTemplateRow(TukuaiType shape, int a, int b) {
        TukuaiDifficultyData row;
        row.ID = 0;
        row.LayoutType = 0;
        row.TotalCount = a + b;
        row.TemplateName = {"1_168x112", "2_168x112"};
        row.ImageSizeWidth = {168, 168};
        row.ImageSizeHeight = {112, 112};
        row.TouchSizeWidth = {160, 160};
        row.TouchSizeHeight = {104, 104};
        row.UseTemplatePieceCount = {a, b};
        (void)shape;
        return row;
    }

    // The level in play with tile i standing in slot slotOf[i] (complete where they agree) on its
    // board view, every tile loaded and the view's slot backgrounds laid.
    LevelGameData* MakeLevel(TukuaiType shape, const TukuaiDifficultyData& row, const std::vector<int>& slotOf) {
        auto level = std::make_unique<LevelGameData>();
        level->ID = kLevelId;
        level->ActivityLevelType = ActivityLevelType::Tukuai;
        level->TukuaiDifficultyData = row;
        auto record = std::make_unique<LevelGameSaveData>();
        record->ActivityLevelType = int(ActivityLevelType::Tukuai);
        record->TukuaiLevelType = int(shape);
        record->MaxComboCount = int(slotOf.size());
        record->PieceDataMap = DictionaryCache::GetFreeDictionary<engine::Vector2, PieceGameData>(int(slotOf.size()));
        for (size_t i = 0; i < slotOf.size(); ++i) {
            PieceGameData d;
            d.Position = {float(slotOf[i]), float(slotOf[i])};
            d.PieceState = int(slotOf[i] == int(i) ? PieceStateID::Complete : PieceStateID::Normal);
            (*record->PieceDataMap)[Key(int(i))] = std::move(d);
        }
        level->LevelGameSaveData = std::move(record);
        LevelGameData* lv = level.get();
        LevelSession::Instance().Begin(std::move(level));
        // The board view of this level; an earlier level's stays, asleep, with the tiles it held.
        if (view) view->gameObject()->SetActive(false);
        view = GameView::Create(board, *lv, {1024, 1024});
        layer = view->boardLayer();
        for (size_t i = 0; i < slotOf.size(); ++i) {
            const auto [t, k] = GetTemplateIndexAndSubTemplateIndex(row, int(i));
            (void)k;
            const int w = shape == TukuaiType::Square ? row.ImageSizeWidth[0] : row.ImageSizeWidth[size_t(t)];
            const int h = shape == TukuaiType::Square ? row.ImageSizeHeight[0] : row.ImageSizeHeight[size_t(t)];
            (*lv->PieceTextureMap)[std::to_string(i)] = std::make_unique<engine::Texture2D>(w, h);
            engine::GameObject* go = ObjectPoolManager::Instance().GetObj(kTukuaiPieceTemplate, kTukuaiPiecePool);
            TukuaiPiece* tile = go ? go->GetComponent<TukuaiPiece>() : nullptr;
            EXPECT_TRUE(tile);
            if (!tile) return nullptr;
            go->SetName("Tukuai_" + std::to_string(i));
            tile->LevelData = &lv->LevelGameSaveData->PieceDataMap->at(Key(int(i)));
            tile->Index = int(i);
            (*lv->TukuaiPieceTable)[Key(int(i))] = tile;
        }
        for (auto& [key, ref] : *lv->TukuaiPieceTable) ref->LoadPiece();
        view->LoadTukuaiBg();
        frames_.Step();
        return lv;
    }

    static engine::Vector2 Key(int i) { return {float(i), float(i)}; }
    static TukuaiPiece* Tile(int i) {
        LevelGameData* lv = CurrentLevelGameData();
        if (!lv || !lv->TukuaiPieceTable) return nullptr;
        auto* found = lv->TukuaiPieceTable->find(Key(i));
        return found ? found->get() : nullptr;
    }
    static int SlotOf(int i) { return Tile(i) ? Tile(i)->Slot() : -1; }
    static bool Complete(int i) { return Tile(i) && Tile(i)->IsComplete(); }
    // The screen point (origin bottom left) of a transform's pivot.
    static engine::Vector2 Screen(const engine::Transform* t) {
        return engine::RectTransformUtility::WorldToScreenPoint(nullptr, t->position());
    }
    static engine::Vector2 Local(const TukuaiPiece* t) {
        const engine::Vector3 p = t->transform()->localPosition();
        return {p.x, p.y};
    }
    static engine::Vector2 SlotCentre(const TukuaiPiece* t) {
        const engine::Vector3 p = t->GetLocalSavePosition();
        return {p.x, p.y};
    }
    static bool Near(engine::Vector2 a, engine::Vector2 b, float tolerance = 0.5f) {
        return (a - b).magnitude() <= tolerance;
    }
    static engine::PointerEventData At(engine::Vector2 screen) {
        engine::PointerEventData e;
        e.position = screen;
        return e;
    }
    // A finger tap as the event system reports it: one finger down during the handler.
    static void Tap(TukuaiPiece* t) {
        engine::PointerEventData e = At(Screen(t->transform()));
        t->OnPointerClick(e);
    }
    void StepSeconds(float seconds) { frames_.StepFrames(int(std::ceil(seconds * 60.0f))); }
    int Combo() const {
        LevelGameData* lv = CurrentLevelGameData();
        return lv && lv->LevelGameSaveData ? lv->LevelGameSaveData->TempComboCount : -1;
    }
    int Played(const std::string& key) const {
        auto it = sounds.played.find(key);
        return it == sounds.played.end() ? 0 : it->second;
    }

    TukuaiTilePool tilePool;
    CountingSounds sounds;
    FakeHandGuide guide;
    engine::RectTransform* board = nullptr;
    // The board view of the latest level and its board layer, where the tiles lie.
    engine::Ref<GameView> view;
    engine::RectTransform* layer = nullptr;
    EventManager::Handler checkWin;
    int checkWins = 0;
};

}  // namespace tessavel::testing
