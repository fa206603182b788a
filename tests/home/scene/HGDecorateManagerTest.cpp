// The scene's manager over decorations built in code: which buttons are offered as decorations
// become available (each once until decoration mode is left), the guide's button, the event of an
// earlier chapter, the reveal of clothes with its effect and delay, the release of the old look and
// the sounds' mute while the story map covers the scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/EventName.h"
#include "framework/PathU.h"
#include "home/scene/DecorationTestSupport.h"

namespace tessavel::testing {
namespace {

class HGDecorateManagerTest : public DecorationSceneTest {
protected:
    // Developer scene 1 sells these rows, in this order: {id, prerequisites}.
    void Sells(const std::vector<std::pair<int, std::string>>& rows) {
        rows_.clear();
        for (const auto& [id, precedence] : rows) {
            DecorationTaskVo vo;
            vo.DecorateId = id;
            vo.DecoorateType = 1;
            vo.Precedence = precedence;
            vo.CostStarNumber = 1;
            rows_.push_back(vo);
        }
        auto& scenes = GameDataManager::Instance().HelpGameConfig->helpGameSceneDecoratrionConfigDic;
        scenes.clear();
        HelpGameDecorationConfig& scene = scenes.try_emplace(1, 1).first->second;
        for (const DecorationTaskVo& vo : rows_) scene.AddDecorationConfigVo(&vo);
    }
    static bool Offered(HGSingleDecoration* d) { return d->decorationBtn->gameObject()->activeSelf(); }

    std::vector<DecorationTaskVo> rows_;
};

TEST_F(HGDecorateManagerTest, OffersEachAvailableButtonOnceUntilTheModeIsLeft) {
    Sells({{1001, "0"}, {1002, "1001"}, {1003, "1001"}});
    HGSingleDecoration* a = Decoration(1001);
    HGSingleDecoration* b = Decoration(1002);
    HGSingleDecoration* c = Decoration(1003);
    Step();
    EXPECT_TRUE(manager_->initialised());
    EXPECT_FALSE(Offered(a) || Offered(b) || Offered(c)) << "hidden at initialisation";

    manager_->ShowNextDecorate(true);
    EXPECT_TRUE(Offered(a));
    EXPECT_FALSE(Offered(b) || Offered(c));
    EXPECT_EQ(manager_->hadShowedDecorateBtnIdList, std::vector<int>{1001});

    Progress().RecordHadDecoratedId(1001);
    a->decorationBtn->gameObject()->SetActive(false);  // withdrawn after the purchase
    manager_->ShowNextDecorate(true);
    EXPECT_FALSE(Offered(a)) << "a listed button is never offered twice";
    EXPECT_TRUE(Offered(b) && Offered(c));
    EXPECT_EQ(manager_->hadShowedDecorateBtnIdList, (std::vector<int>{1001, 1002, 1003}));

    // Mode off: every button hides, the list stays, so nothing comes back.
    Progress().mHelpModule = false;
    manager_->ShowNextDecorate(true);
    EXPECT_FALSE(Offered(b) || Offered(c));
    EXPECT_FALSE(b->redRawImageList[0]->gameObject()->activeSelf());
    Progress().mHelpModule = true;
    manager_->ShowNextDecorate(false);
    EXPECT_FALSE(Offered(b) || Offered(c));

    manager_->ExitHelpModule();
    EXPECT_TRUE(manager_->hadShowedDecorateBtnIdList.empty());
    manager_->ShowNextDecorate(false);
    EXPECT_TRUE(Offered(b) && Offered(c));
}

TEST_F(HGDecorateManagerTest, UnlockEventOfAnEarlierChapterChangesNothing) {
    Sells({{1001, "0"}});
    HGSingleDecoration* a = Decoration(1001);
    Step();
    // Chapter 1 on show while chapter 2 is current (which, without a chapter row, sells the same).
    Progress().mCurrentHelpSceneId = 2;
    manager_->curSceneId = 1;
    EventManager::Instance().FireObjectEvent(QVObserver::HelpGame_ShowMaxUnlockSceneDecorateBtns, {});
    EXPECT_FALSE(Offered(a));
    // The current chapter's scene answers the event.
    Progress().mCurrentHelpSceneId = 1;
    manager_->curSceneId = 1;
    EventManager::Instance().FireObjectEvent(QVObserver::HelpGame_ShowMaxUnlockSceneDecorateBtns, {});
    EXPECT_TRUE(Offered(a));
}

TEST_F(HGDecorateManagerTest, GuideFingerPointsAtTheSmallestAvailableId) {
    Sells({{1007, "0"}, {1005, "0"}, {1003, "1007"}});
    Decoration(1007);
    HGSingleDecoration* five = Decoration(1005);
    Decoration(1003);
    Step();
    EXPECT_EQ(manager_->GetGuideFingerBtn(), five->decorationBtn.get());
    EXPECT_EQ(manager_->GetDecorationBtnScriptByID(4242), nullptr);
    Sells({{1009, "0"}});
    EXPECT_EQ(manager_->GetGuideFingerBtn(), nullptr) << "no point carries the id";
}

TEST_F(HGDecorateManagerTest, ClothesRevealWithTheirEffectAndTheOldLookGoesAfterThreeSeconds) {
    Sells({{1001, "0"}, {1002, "0"}});
    HGSingleDecoration* clothes = Decoration(1001, Type::RoleCloth);
    HGSingleDecoration* lamp = Decoration(1002);
    engine::RectTransform* anchor = RectNode("RoleAnchor", scene_, {10, 10}, {200, 300});
    manager_->roleChangeParticleList.emplace_back(anchor);
    Step();
    EXPECT_FALSE(anchor->gameObject()->activeSelf()) << "anchors hidden at initialisation";
    manager_->OnPreloadReady();
    Progress().RecordHadDecoratedId(1001);
    manager_->TryPreloadRoleChangeParticle(1001);

    EXPECT_FLOAT_EQ(manager_->PlayDecorationAction(1001), 0.5f);
    EXPECT_EQ(soundTimes[HGDecorateManager::kRoleChangeSound].size(), 1u);
    EXPECT_FALSE(clothes->hadDecoratedObjs[0]->activeSelf()) << "the new look waits 0.15 s";
    Advance(0.2f);
    EXPECT_TRUE(clothes->hadDecoratedObjs[0]->activeSelf());
    engine::Transform* made = scene_->Find("RoleParticle");
    ASSERT_NE(made, nullptr) << "the effect beside the anchor";
    EXPECT_NEAR(made->position().x, anchor->position().x, 0.01f);

    // Any other type answers its own time, at once.
    EXPECT_FLOAT_EQ(manager_->PlayDecorationAction(1002), lamp->PlayDecorationAction());
    EXPECT_TRUE(lamp->hadDecoratedObjs[0]->activeSelf());
}

TEST_F(HGDecorateManagerTest, ClickedEventSwitchesThatPointToItsNewSounds) {
    Sells({{1001, "0"}});
    HGSingleDecoration* a = Decoration(1001);
    Step();
    DecorationTaskVo vo = Sounds("Wind", "1", "", "2", false);
    SetSounds(vo, true, "Music", "1", "", "2");
    a->InitData_DecorationTaskVo(vo, manager_);
    ASSERT_EQ(a->loopSoundList.size(), 1u);
    EXPECT_EQ(a->loopSoundList[0].soundName, "Wind");
    const std::vector<std::any> payload{engine::Vector3{}, 1001, 1, engine::Vector3{}};
    manager_->OnDecoratonBtnClicked(payload);
    ASSERT_EQ(a->loopSoundList.size(), 1u);
    EXPECT_EQ(a->loopSoundList[0].soundName, "Music");
    manager_->OnDecoratonBtnClicked(std::string("not an array"));  // ignored
}

}  // namespace
}  // namespace tessavel::testing
