// The generated chapter scenes, loaded as the scene screen loads them: chapter 1 from the shipped
// content folder and chapter 3 from its bundle on the content server. The scene binds its
// decorations to the chapter's rows, loads their pictures, offers the first button, sells the
// first decoration and shows its new look; offscreen pictures before and after are compared by
// sampled pixels.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/AssetBundles.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/assets/ResU.h"
#include "home/HomeButtonsTestSupport.h"
#include "home/scene/DecorateBtnContent.h"
#include "home/scene/HGDecorateManager.h"
#include "home/scene/HGSceneTalk.h"
#include "home/scene/SceneContent.h"
#include "support/TempDir.h"

namespace tessavel::testing {
namespace {

// Completed with a scene number, as in HelpScene_3, this serves both as the ResU load key and as
// the key the bundle download is asked for, so both sides must go on using the same string.
constexpr const char* kScenePrefix = "Assets/Res/Prefabs/UI/HelpScene/Scenes/HelpScene_";

// Open fills scene_, PicturesLoaded reads it and the destructor destroys it, so a test opens at
// most one scene through Open. A test that instantiates a scene by itself must also destroy it.
class ChapterSceneTest : public HomeButtonsTest {
protected:
    ChapterSceneTest() {
        engine::AssetStore& store = engine::AssetStore::Instance();
        // The component types and button and effect templates are registered before any test body
        // instantiates a scene prefab that may refer to them.
        RegisterHelpSceneComponents();
        RegisterSceneTalkComponents();
        RegisterDecorateBtnTemplates(store);
        RegisterHelpSceneEffectTemplates(store);
        EXPECT_TRUE(LoadShippedTasks());
        // The reload reports through a callback, so frames are stepped until it has fired; the
        // tests then start with the config in place.
        bool reloaded = false;
        GameDataManager::Instance().HelpGameConfig->ReloadConfig([&] { reloaded = true; });
        EXPECT_TRUE(StepUntil([&] { return reloaded; }));
    }
    ~ChapterSceneTest() override {
        // The scene goes before the loader is reset. scene_ is still null when a test never opened
        // one or its load failed.
        if (scene_) engine::DestroyImmediate(scene_->gameObject());
        ResU::ResetForTests();
    }

    // The scene made, bound, its pictures loaded and the chapter's buttons offered.
    HGDecorateManager* Open(int sceneId) {
        // The load answers at once, so a bundled scene must already be downloaded. The checks here
        // are EXPECT with an explicit return because gtest's ASSERT macros cannot be used in a
        // function that returns a value; callers assert on the null result.
        auto made = ResU::LoadAsset<engine::Template>(kScenePrefix + std::to_string(sceneId));
        EXPECT_NE(made, nullptr) << "scene " << sceneId;
        if (!made) return nullptr;
        engine::GameObject* go = made->Instantiate(canvasRect);
        scene_ = go->GetComponent<HGDecorateManager>();
        EXPECT_NE(scene_, nullptr);
        if (!scene_) return nullptr;
        // The argument only picks the prefab. The chapter the scene takes itself for comes from
        // the progress record, so a test sets mCurrentHelpSceneId before calling Open.
        scene_->curSceneId = Progress().mCurrentHelpSceneId;
        scene_->Preload(nullptr);
        Step();
        scene_->OnPreloadReady();
        // Waiting here keeps the "before" pixels from being sampled while a picture is still
        // missing.
        EXPECT_TRUE(StepUntil([&] { return PicturesLoaded(); }, 3.0f)) << "the old look's pictures";
        scene_->ShowNextDecorate(false);
        Advance(0.2f);
        return scene_.get();
    }
    // Only the old looks are examined, and a decoration with no old raw images counts as loaded.
    bool PicturesLoaded() const {
        for (const auto& d : scene_->decorationList)
            for (const auto& r : d->oldRawImageList)
                if (!r->rawImage || !r->rawImage->texture()) return false;
        return true;
    }
    engine::Color32 At(engine::Transform* t) const {
        const engine::Vector2 p = engine::RectTransformUtility::WorldToScreenPoint(nullptr, t->position());
        // ReadPixel counts rows from the opposite edge to the screen point's y, hence the flip: y
        // 0 reads row kHeight - 1, and y kHeight - 1 reads row 0.
        return offscreen->ReadPixel(int(p.x), kHeight - 1 - int(p.y));
    }
    // Sums the channel differences, ignoring alpha, so the result runs from 0 to 765. For example
    // (200,100,50) against (180,130,50) gives 20 + 30 + 0 = 50, which would not pass the tests'
    // threshold of 60.
    static int Distance(engine::Color32 a, engine::Color32 b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }

    // Buys the first decoration with the stars its price needs, as the scene screen goes on.
    void BuyFirst(HGDecorateManager* m) {
        HGSingleDecoration* first = m->decorationList[0].get();
        // The stars come before the click, since the purchase has to be affordable when the button
        // is pressed.
        SetStars(10, 10);
        first->onDecorationClicked();
        // The test itself makes the calls that follow a purchase: hide the button, play the
        // action, load the new look. The two seconds then give the loading and the change of look
        // time to finish.
        m->HideCurDecorationBtn(2, first->decorationid, false);
        m->PlayDecorationAction(first->decorationid);
        first->PreloadBeforShow();
        Advance(2.0f);
    }

    engine::Ref<HGDecorateManager> scene_;
};

TEST_F(ChapterSceneTest, ShippedChapterOneSellsItsFirstDecorationAndShowsTheNewLook) {
    Progress().mCurrentHelpSceneId = 1;
    Progress().mHelpModule = true;
    HGDecorateManager* m = Open(1);
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->decorationList.size(), 3u);
    HGSingleDecoration* first = m->decorationList[0].get();
    EXPECT_EQ(first->decorationid, 1001);
    EXPECT_EQ(first->decorateType, HelpGameDecorateType::Besom);
    EXPECT_EQ(m->decorationList[2]->decorateType, HelpGameDecorateType::RoleCloth);
    ASSERT_EQ(m->talkDic.count(1090), 1u) << "the bubble under its row";
    EXPECT_TRUE(first->decorationBtn->gameObject()->activeSelf()) << "the first button is offered";
    EXPECT_FALSE(m->decorationList[1]->decorationBtn->gameObject()->activeSelf()) << "needs the first";
    EXPECT_EQ(m->GetGuideFingerBtn(), first->decorationBtn.get());
    ASSERT_EQ(first->decorateBtnScript->costCount(), DecorationTaskCFG::getVo(1001)->CostStarNumber);

    // The transform is kept so that both samples are taken at the same decoration; At uses its
    // position only, whether or not the old image is still shown.
    engine::Transform* spot = first->oldImageList[0]->transform();
    // A zero-length step runs a frame without moving time on, so the shot and the samples show the
    // state just reached.
    frames.Step(0.0f);
    Shot("chapter1-before.png");
    const engine::Color32 before = At(spot);
    // The wall is the control sample: it must match exactly afterwards, which rules out a change
    // of the whole picture as the reason the spot differs.
    const engine::Color32 wall = At(m->transform()->Find("Room/Wall"));

    BuyFirst(m);
    EXPECT_TRUE(Progress().IsDecorationFinished(1001));
    EXPECT_FALSE(first->notDecoratedObjs[0]->activeSelf()) << "the rubbish is gone";
    ASSERT_FALSE(first->newRawImageList.empty());
    EXPECT_TRUE(first->newImageList[0]->gameObject()->activeInHierarchy());
    ASSERT_TRUE(first->newRawImageList[0]->rawImage->texture()) << "the new picture loaded";
    m->ShowNextDecorate(true);
    Advance(0.6f);
    EXPECT_TRUE(m->decorationList[1]->decorationBtn->gameObject()->activeSelf()) << "the next one is offered";
    frames.Step(0.0f);
    Shot("chapter1-after.png");
    const engine::Color32 after = At(spot);
    EXPECT_GT(Distance(before, after), 60) << "the spot shows another picture";
    EXPECT_EQ(Distance(wall, At(m->transform()->Find("Room/Wall"))), 0) << "the room stays as it was";
}

TEST_F(ChapterSceneTest, BundledChapterThreeLoadsFromItsBundle) {
    engine::testing::TempDir cache;
    engine::AssetBundles& bundles = engine::AssetStore::Instance().bundles();
    bundles.SetCacheFolder(cache.path());
    bundles.SetContentUrl("file://" + std::string(TESSAVEL_BINARY_DIR) + "/content/Tessavel/AssetBundle/Release/1");
    auto catalog = bundles.LoadCatalog();
    // Succeeded is read only once the catalog is done, because && stops at a timed-out wait.
    ASSERT_TRUE(StepUntil([&] { return catalog.IsDone(); }) && catalog.Succeeded());
    const std::string key = kScenePrefix + std::string("3");
    // If the scene were also in the shipped content, Open could succeed without the bundle and the
    // test would prove nothing.
    ASSERT_FALSE(engine::AssetStore::Instance().Exists(key)) << "not shipped";
    auto download = bundles.Download(key);
    ASSERT_TRUE(StepUntil([&] { return download.IsDone(); }) && download.Succeeded());

    Progress().mCurrentHelpSceneId = 3;
    Progress().mHelpModule = true;
    HGDecorateManager* m = Open(3);
    ASSERT_NE(m, nullptr);
    HGSingleDecoration* first = m->decorationList[0].get();
    EXPECT_EQ(first->decorationid, 3001);
    EXPECT_TRUE(first->decorationBtn->gameObject()->activeSelf());
    frames.Step(0.0f);
    Shot("chapter3-before.png");
    const engine::Color32 before = At(first->oldImageList[0]->transform());
    BuyFirst(m);
    frames.Step(0.0f);
    Shot("chapter3-after.png");
    EXPECT_GT(Distance(before, At(first->oldImageList[0]->transform())), 60);
}

// Which looks of chapter 1's points are asked for in advance, seen on the binders the preload
// reached (a binder derives its key on first use).
TEST_F(ChapterSceneTest, PreloadLevelsFollowTheChapterTheTierAndWhatIsBought) {
    struct Case {
        const char* name;
        // The chapter the player has reached, and the chapter whose scene is being preloaded.
        int current, shown;
        QualityType tier;
        // old / new look asked for, per point 1001 (bought), 1002 (available), 1003 (neither)
        bool old1, new1, old2, new2, old3, new3;
    };
    // In the current chapter a bought point needs only its new look, an available one needs both,
    // and one that is neither needs its old look, plus the new one on the high tier. An earlier
    // chapter asks for new looks alone, even for 1002 and 1003, which are not in the bought list.
    const Case cases[] = {
        {"current chapter, low tier", 1, 1, QualityType::Low, false, true, true, true, true, false},
        {"current chapter, high tier", 1, 1, QualityType::High, false, true, true, true, true, true},
        {"an earlier chapter on show", 2, 1, QualityType::Low, false, true, false, true, false, true},
    };
    auto made = ResU::LoadAsset<engine::Template>(kScenePrefix + std::string("1"));
    ASSERT_NE(made, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameDataManager::Instance().QualityType = c.tier;
        Progress().mCurrentHelpSceneId = c.current;
        Progress().mHadDecoratedIdList = std::vector<int>{1001};
        // Each case gets a fresh instance, because a key derived in one case would stay on its
        // binders and be taken for a request in the next.
        engine::GameObject* go = made->Instantiate(canvasRect);
        auto* m = go->GetComponent<HGDecorateManager>();
        m->curSceneId = c.shown;
        m->Preload(nullptr);
        // Only the first binder is looked at, and an empty list counts as not asked for.
        auto asked = [](const auto& binders) { return !binders.empty() && binders[0] && !binders[0]->fullPath.empty(); };
        // A new look may be a picture or a spine, so a request on either kind counts.
        auto newAsked = [&](HGSingleDecoration* d) { return asked(d->newBindRawImageList) || asked(d->newBindSpineList); };
        HGSingleDecoration* p1 = m->decorationList[0].get();
        HGSingleDecoration* p2 = m->decorationList[1].get();
        HGSingleDecoration* p3 = m->decorationList[2].get();
        EXPECT_EQ(asked(p1->oldBindRawImageList), c.old1);
        EXPECT_EQ(newAsked(p1), c.new1);
        EXPECT_EQ(asked(p2->oldBindRawImageList), c.old2);
        EXPECT_EQ(newAsked(p2), c.new2);
        EXPECT_EQ(asked(p3->oldBindRawImageList), c.old3);
        EXPECT_EQ(newAsked(p3), c.new3);
        // This instance never enters scene_, so the fixture's destructor would not remove it.
        engine::DestroyImmediate(go);
        Step();
    }
}

}  // namespace
}  // namespace tessavel::testing
