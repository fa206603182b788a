/*
 * Sets up a whole library on stepped frames and offers helpers that open it, fill it and read back
 * what it shows. SetUp builds on the purchase fixture: it registers the panel templates, writes
 * each config file before the manager that loads it, steps frames until the load has called back,
 * and installs the picker. The tests then set flags and data, call Open, and read cells through
 * ShownLevels and events through Sent. The managers are singletons shared between tests, so SetUp
 * resets two of them and TearDown detaches what belongs to this fixture.
 */
#pragma once
// The library on stepped frames over the collections' purchase fixture: its templates, a table
// where the library opens at 11, the collections at 10 and the photo puzzles at 12 with the player at
// 12, a main path of ten levels (path rows by LevelList_6), plain panels standing for the shop and the
// crop panel, and the picker answering what the test queues.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "../CollectionsBuyFixture.h"
#include "collections/mypuzzle/MyPuzzleContent.h"
#include "collections/mypuzzle/MyPuzzleRules.h"
#include "collections/mypuzzle/MyPuzzleUIPanel.h"
#include "engine/core/Behaviour.h"
#include "framework/ManagerFrameDriver.h"
#include "framework/localization/LocalizationManager.h"
#include "platform/PhotoPicker.h"
#include "progression/ActivityManager.h"

namespace tessavel::testing {

// A gallery whose picks answer the path the test set (none: a cancel).
class QueuedPicker final : public platform::IPhotoPicker {
public:
    // Good for one pick: Pick uses it up, so a test sets it again before each click that should
    // find a file.
    std::optional<std::string> next;
    int picks = 0;
    bool PermissionGranted(platform::MediaPermission) override { return true; }
    bool CanOpenSettings() override { return false; }
    void OpenSettings() override {}
    // Answers before it returns, so the panel's handler runs inside the click that asked. A cancel
    // is an answer with no paths, and it is counted in picks as well.
    void Pick(platform::MediaKind, bool, PickDone done) override {
        ++picks;
        platform::PickAnswer answer;
        if (next) answer.paths.push_back(*next);
        // Cleared before done runs, so a handler that picks again at once gets a cancel and not
        // the same path.
        next.reset();
        done(answer);
    }
    void TakePicture(PickDone done) override { done({}); }
    void RecordVideo(PickDone done) override { done({}); }
    platform::SaveAnswer SaveFile(const std::string&, const std::string&, const std::string&) override {
        return {};
    }
    platform::SaveAnswer SaveBytes(const std::vector<std::uint8_t>&, const std::string&,
                                   const std::string&) override {
        return {};
    }
};

// Adds nothing to Behaviour; it exists because LoadData wants a component on a live object.
struct MyPuzzlePathHost : engine::Behaviour {};

class MyPuzzleFixture : public CollectionsBuyFixture {
protected:
    void SetUp() override {
        CollectionsBuyFixture::SetUp();
        engine::AssetStore& store = engine::AssetStore::Instance();
        RegisterMyPuzzleTemplates(store);
        for (const char* name : {mypuzzle::kShopPanelName, mypuzzle::kCropPanelName})
            store.RegisterTemplate(std::string("Main/") + name, [name](engine::Transform* p) {
                engine::GameObject* go = StretchedRectNode(name, p)->gameObject();
                go->AddComponent<CollectionsPlainPanel>();
                return go;
            });
        WriteContent(
            "Config/FunctionUnlock.txt",
            R"({"0": {"ShowLevel": 10, "UnlockLevel": 11}, "10": {"ShowLevel": 9, "UnlockLevel": 10},)"
            R"( "13": {"ShowLevel": 11, "UnlockLevel": 12}})");
        FunctionUnlcokManager::Instance().ResetForTests();
        FunctionUnlcokManager::Instance().SetMainPathIndex(&path);
        // Set before LoadConfig, and equal to the highest UnlockLevel in the table above.
        path.index = 12;
        bool loaded = false;
        // The load ends in a callback on some later frame, so the frames have to be stepped until
        // the flag turns.
        FunctionUnlcokManager::Instance().LoadConfig([&] { loaded = true; });
        ASSERT_TRUE(StepUntil([&] { return loaded; }));

        ActivityManager::Instance().ResetForTests();
        std::string list = "[";
        // The entry for i = 4 gets ID 7004 and LevelDifficulty 4 % 3 = 1; the comma goes before
        // each entry but the first.
        for (int i = 0; i < 10; ++i)
            list += std::string(i ? "," : "") + "{\"ID\":" + std::to_string(PathId(i)) +
                    ",\"LevelType\":6,\"CoinAward\":20,\"PieceAward\":3,\"LevelDifficulty\":" +
                    std::to_string(i % 3) + "}";
        WriteContent("Config/Levels/LevelList_6.txt", list + "]");
        host_ = engine::GameObject::Create("PathHost");
        bool pathLoaded = false;
        ActivityManager::Instance().LoadData(host_->AddComponent<MyPuzzlePathHost>(),
                                             [&] { pathLoaded = true; });
        ASSERT_TRUE(StepUntil([&] { return pathLoaded; }));
        // The picker is a member of this fixture and is installed by address, so TearDown must
        // take it out before the fixture goes.
        platform::PhotoPicker::Install(&picker);
        flags().HaveEnterMyPuzzle = true;
        LoadTexts();
    }
    // An English table of the texts the tests read.
    void LoadTexts() {
        WriteContent("Config/Localization/LocalizationList.txt",
                     R"([{"FileName": "English", "LocalizationType": 10, "ShowName": "English"}])");
        // The first literal needs the x delimiter: the text "Delete ({0})" contains a parenthesis
        // followed by a quote, which would end a plain raw string there. The three literals join
        // into one JSON array.
        WriteContent(
            "Config/Localization/English.txt",
            R"x([{"Key": 2010012, "Content": "Delete"}, {"Key": 2010013, "Content": "Delete ({0})"},)x"
            R"( {"Key": 2020001, "Content": "Collections you own are kept here"},)"
            R"( {"Key": 1000007, "Content": "Unlocks at level {0}"}, {"Key": 2000000, "Content": "Level {0}"}])");
        LocalizationManager& texts = LocalizationManager::Instance();
        // Both the chosen and the system language answer English and the setter drops its value,
        // so the table loaded does not depend on the machine running the tests.
        LocalizationManager::LanguageSettings settings;
        settings.getLanguage = [] { return LanguageCode::English; };
        settings.setLanguage = [](int) {};
        settings.systemLanguage = [] { return LanguageCode::English; };
        texts.SetLanguageSettings(settings);
        bool loaded = false;
        texts.LoadLocalizationFile([&] { loaded = true; });
        ASSERT_TRUE(StepUntil([&] { return loaded; }));
    }
    // Undoes SetUp from the last step back, with the base fixture last.
    void TearDown() override {
        platform::PhotoPicker::Install(nullptr);
        ActivityManager::Instance().ResetForTests();
        // Empty when an ASSERT ended SetUp before the host was created; TearDown runs even then.
        if (host_) engine::DestroyImmediate(host_.get());
        CollectionsBuyFixture::TearDown();
    }

    // The level ID at a place on the main path, counted from 0: PathId(5) is 7005.
    static int PathId(int index) { return 7000 + index; }

    // Shows the library and steps 0.1 s so that its first frames have run before the test looks. A
    // panel of another type fails the test and comes back as null.
    MyPuzzleUIPanel* Open() {
        auto* panel =
            dynamic_cast<MyPuzzleUIPanel*>(UIManager::Instance().ShowPanel(mypuzzle::kPanelName, {}, false));
        EXPECT_TRUE(panel);
        Wait(0.1f);
        return panel;
    }
    // Unlike the overload without arguments, this opens nothing and only asks whether the named
    // panel is shown.
    static bool Open(const char* name) { return UIManager::Instance().CheckPanelIsShow(name); }
    // IDs start from the same first ID on every call, so a second call repeats the earlier ones.
    // AddPhotos(2) and then AddPhotos(3) leaves three photos, as the refresh test expects, not
    // five.
    void AddPhotos(int count) {
        const int first = FileConfig::GetMyPhotoLevelStartId();
        for (int i = 0; i < count; ++i)
            gdm().AddMyPhotoCreateData(
                std::make_shared<LevelInfoBaseData>(LevelInfoBaseData{first + i, 5, 0, 0, 0}));
    }
    // The levels the list's rows on screen show, row by row; -1 for an empty cell.
    static std::vector<int> ShownLevels(MyPuzzleUIPanel* panel) {
        std::vector<int> ids;
        RecyclingList* list = panel->_myPuzzleList->_scroller.get();
        for (int row = 0; row < list->numberOfCells(); ++row) {
            auto* bar = dynamic_cast<LevelListBarView*>(list->GetCellViewAtDataIndex(row));
            // A row without a live cell view is skipped and leaves no entry, so positions in the
            // result match the data only while the rows start from the top.
            if (!bar) continue;
            for (int i = 0; i < bar->perRowCount(); ++i) {
                LevelListCellView* cell = bar->cells()[size_t(i)].get();
                ids.push_back(cell && cell->level() ? cell->level()->ID : -1);
            }
        }
        return ids;
    }
    // Finds the first event of that name, or null if none was sent.
    static const KeptAnalytics::Sent* Sent(const KeptAnalytics& analytics, const std::string& name) {
        for (const auto& sent : analytics.sent())
            if (sent.name == name) return &sent;
        return nullptr;
    }

    QueuedPicker picker;
    engine::Ref<engine::GameObject> host_;
};

}  // namespace tessavel::testing
