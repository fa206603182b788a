// The coin and star bars: the gold shown, the count-up on Gold only, a bar shown again mid count,
// the icon pulse and its restart, the click fit of its own button only, the "+" and fade, and the
// taps that open the shop and the not-enough-pieces panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/EventName.h"
#include "framework/ui/ButtonClick.h"
#include "gameui/rewards/CurrencyBars.h"
#include "gameui/rewards/RewardTestSupport.h"

namespace tessavel::testing {
namespace {

class CoinBarTest : public RewardTest {
protected:
    CoinBarTest() {
        // Set before the bar is made, so the bar comes up with 250 and the tests start from a
        // known number.
        SetGold(250);
        bar = Make(kCoinBarKey)->GetComponent<CoinBar>();
        Step();
    }
    // Puts a copy of the template under the canvas, or returns null when the key has no template.
    // The loaded template is released straight away, since the copy is what the test keeps.
    engine::GameObject* Make(std::string_view key) {
        auto tpl = engine::AssetStore::Instance().Load<engine::Template>(key);
        engine::GameObject* go = tpl ? tpl->Instantiate(canvasRect, false) : nullptr;
        if (tpl) engine::AssetStore::Instance().Release(tpl);
        return go;
    }
    std::string Shown() const { return bar->_coinText->text(); }
    // Relies on the label being bare digits; 1250 has to read "1250" with no separator.
    int ShownNumber() const { return std::stoi(Shown()); }
    float IconScale() const { return bar->_iconTransform->localScale().x; }
    static void Fire(ItemType type) {
        EventManager::Instance().FireValueEvent(EventName::UpdateItemCount, type);
    }

    CoinBar* bar = nullptr;
};

TEST_F(CoinBarTest, ShowsTheGoldAtOnceAndCountsUpOnGoldOnly) {
    ASSERT_TRUE(bar);
    EXPECT_EQ(Shown(), "250");
    // The gold changes first and the events follow. The wait after each unrelated item is longer
    // than the 0.5 s count, so a count-up started by mistake would have finished and shown 350.
    SetGold(350);
    for (ItemType other : {ItemType::Hint, ItemType::MonoType, ItemType::Magnet}) {
        Fire(other);
        Advance(0.6f);
        EXPECT_EQ(Shown(), "250") << "item " << int(other);
    }
    Fire(ItemType::Gold);
    // Halfway through the count the label must lie strictly between the two amounts, which rules
    // out a jump.
    Advance(0.25f);
    EXPECT_GT(ShownNumber(), 250);
    EXPECT_LT(ShownNumber(), 350);
    Advance(0.26f);
    EXPECT_EQ(Shown(), "350") << "the count-up takes its 0.5 s";
    // Down as well, when gold is spent.
    SetGold(300);
    Fire(ItemType::Gold);
    Advance(0.51f);
    EXPECT_EQ(Shown(), "300");
}

TEST_F(CoinBarTest, ABarShownAgainMidCountShowsTheFinalGold) {
    SetGold(1250);
    Fire(ItemType::Gold);
    Advance(0.2f);
    ASSERT_LT(ShownNumber(), 1250);
    // Hidden 0.2 s into the count to 1250, so an unfinished count is left behind when the bar
    // goes.
    bar->gameObject()->SetActive(false);
    // A hidden bar hears nothing.
    SetGold(1400);
    Fire(ItemType::Gold);
    Step();
    bar->gameObject()->SetActive(true);
    // No frame has passed since the bar was shown: showing it must write the current gold by
    // itself. The later wait checks that the interrupted count does not resume and write over it.
    EXPECT_EQ(Shown(), "1400");
    Advance(0.6f);
    EXPECT_EQ(Shown(), "1400");
}

TEST_F(CoinBarTest, CoinBarShowSetsTheNumberAtOnce) {
    // 77 is not the gold held, 250, so the label is shown to take the number it is given.
    EventManager::Instance().FireValueEvent(EventName::UpdateCoinBarShow, 77);
    EXPECT_EQ(Shown(), "77");
    bar->UpdateInitShow(12);
    EXPECT_EQ(Shown(), "12");
}

TEST_F(CoinBarTest, ThePulseShrinksAndReturnsAndANewOneRestartsIt) {
    // The rest scale is the icon's scale when the bar wakes, whatever the layout gave it.
    for (const float rest : {1.0f, 1.25f}) {
        SCOPED_TRACE(rest);
        // The fixture's bar has already woken with its own scale, so a new one is needed for each
        // rest scale. `bar` is pointed at it because the helpers read through that member.
        engine::DestroyImmediate(bar->gameObject());
        auto* holder = engine::GameObject::CreateWith<engine::RectTransform>("Holder", canvasRect);
        // Under an inactive holder the new bar does not wake when it is created. That leaves time
        // to set the icon's scale, which the bar reads when the holder is switched on.
        holder->SetActive(false);
        auto tpl = engine::AssetStore::Instance().Load<engine::Template>(kCoinBarKey);
        bar = tpl->Instantiate(holder->transform(), false)->GetComponent<CoinBar>();
        engine::AssetStore::Instance().Release(tpl);
        bar->_iconTransform->SetLocalScale({rest, rest, 1});
        holder->SetActive(true);
        ASSERT_FLOAT_EQ(bar->preScale(), rest);

        EventManager::Instance().FireNameEvent(EventName::FireCoinEffectSmallBigAnim);
        // The pulse shrinks to 0.8 of the rest scale in 1/12 s and grows back in 2/15 s. With a
        // rest scale of 1.25 the low point is 1.0. One more frame is added to the way back so that
        // the end is surely reached.
        Advance(1.0f / 12.0f);
        EXPECT_NEAR(IconScale(), 0.8f * rest, 0.01f);
        Advance(2.0f / 15.0f + kDt);
        EXPECT_NEAR(IconScale(), rest, 1e-4f);
        EXPECT_FALSE(bar->pulsing());

        EventManager::Instance().FireNameEvent(EventName::FireCoinEffectSmallBigAnim);
        // Less than the 1/12 s of shrinking, so the second pulse arrives while the first is still
        // on its way down.
        Advance(0.04f);
        const float midway = IconScale();
        ASSERT_LT(midway, rest);
        ASSERT_GT(midway, 0.8f * rest);
        EventManager::Instance().FireNameEvent(EventName::FireCoinEffectSmallBigAnim);
        // The new pulse shrinks from where the icon was; the old one would already be growing back.
        Advance(1.0f / 12.0f);
        EXPECT_NEAR(IconScale(), 0.8f * rest, 0.01f);
        Advance(2.0f / 15.0f + kDt);
        EXPECT_NEAR(IconScale(), rest, 1e-4f);
    }
}

TEST_F(CoinBarTest, ClickFitWidensBothSpacersForItsOwnButtonOnly) {
    engine::GameObject* stranger = engine::GameObject::CreateWith<engine::RectTransform>("Other", canvasRect);
    struct Case {
        const char* name;
        engine::GameObject* target;
        float width;
        // The rows run in order on one bar and build on each other: "another after" expects 15
        // because the row before it set that width.
        float expected;
    };
    const float before = bar->_leftFit->minWidth();
    const std::vector<Case> cases{{"another button", stranger, 14.0f, before},
                                  {"no button", nullptr, 14.0f, before},
                                  {"its own, pressed", bar->_bgBtn->gameObject(), 15.0f, 15.0f},
                                  {"another after", stranger, 3.0f, 15.0f},
                                  {"its own, released", bar->_bgBtn->gameObject(), 0.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventManager::Instance().FireValueEvent(
            EventName::UpdateClickFit, ClickFitData{engine::Ref<engine::GameObject>(c.target), c.width});
        EXPECT_FLOAT_EQ(bar->_leftFit->minWidth(), c.expected);
        EXPECT_FLOAT_EQ(bar->_rightFit->minWidth(), c.expected);
    }
}

TEST_F(CoinBarTest, TheAddSignAndTheFade) {
    // Kept so that showing the sign again can be checked to restore only its alpha and leave the
    // colour as it was.
    const engine::Color face = bar->_add->color();
    bar->UpdateAddIconShow(false);
    EXPECT_FLOAT_EQ(bar->_add->color().a, 0.0f);
    EXPECT_FALSE(bar->_bgBtn->IsInteractable());
    EXPECT_FALSE(bar->canShowBlack5Anim());
    bar->UpdateAddIconShow(true);
    EXPECT_FLOAT_EQ(bar->_add->color().a, 1.0f);
    EXPECT_FLOAT_EQ(bar->_add->color().g, face.g) << "shown again in its own colour";
    EXPECT_FLOAT_EQ(bar->_add->color().r, face.r);
    EXPECT_TRUE(bar->_bgBtn->IsInteractable());

    bar->UpdateVisibleWithAnim(false);
    // The fade takes 0.3 s, and the extra 0.01 s carries the clock past its end.
    Advance(0.31f);
    EXPECT_NEAR(bar->_canvasGroup->alpha(), 0.0f, 1e-4f);
    bar->UpdateVisibleWithAnim(true);
    // Fading in starts from the current alpha of 0, without a jump on the call itself. Half the
    // time later it must be part way.
    EXPECT_NEAR(bar->_canvasGroup->alpha(), 0.0f, 1e-4f);
    Advance(0.15f);
    EXPECT_GT(bar->_canvasGroup->alpha(), 0.0f);
    EXPECT_LT(bar->_canvasGroup->alpha(), 1.0f);
    Advance(0.16f);
    EXPECT_NEAR(bar->_canvasGroup->alpha(), 1.0f, 1e-4f);
}

TEST_F(CoinBarTest, TheHideEventsCancelTheOfferLoopWhenAllowed) {
    struct Case {
        std::string_view event;
        // Permission matters to ForceHideBlack5Anim alone: RemoveBlack5 cancels without it, and
        // ShowBlack5Anim cancels nothing even with it.
        bool allowHide;
        bool cancelled;
    };
    const std::vector<Case> cases{{EventName::ForceHideBlack5Anim, false, false},
                                  {EventName::ForceHideBlack5Anim, true, true},
                                  {EventName::RemoveBlack5, false, true},
                                  {EventName::ShowBlack5Anim, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.event) + (c.allowHide ? " allowed" : ""));
        engine::DestroyImmediate(bar->gameObject());
        // A new bar for each case, because permission given in one would carry over to the next.
        bar = Make(kCoinBarKey)->GetComponent<CoinBar>();
        if (c.allowHide) bar->SetCanHideBlack5Anim();
        // An empty call is scheduled under the loop's name. No frames are stepped before the
        // check, so its 5 s cannot run out and only the event can remove it.
        bar->Invoke(bars::kBlack5LoopInvoke, std::function<void()>([] {}), 5.0f);
        EventManager::Instance().FireNameEvent(c.event);
        EXPECT_EQ(bar->IsInvoking(bars::kBlack5LoopInvoke), !c.cancelled);
    }
}

TEST_F(CoinBarTest, ATapOpensTheShopAndPostsItsCheckOnceTheShopExists) {
    Count(EventName::ShopCheckTask);
    // No shop yet: the open fails, logged, and nothing is posted.
    bar->_bgBtn->onClick().Invoke();
    // Time for the failed open to be reported. The click sound still plays first, whether or not
    // the shop opens.
    Advance(0.1f);
    EXPECT_FALSE(errors.empty());
    EXPECT_TRUE(fired[std::string(EventName::ShopCheckTask)].empty());
    EXPECT_EQ(sounds.front(), BaseMonoBehaviour::kClickSound);

    // From here on the panel can be opened by name, so the same tap now succeeds.
    paneltest::RegisterPanel(bars::kShopPanel);
    bar->_bgBtn->onClick().Invoke();
    ASSERT_TRUE(StepUntil([&] { return UIManager::Instance().CheckPanelIsShow(bars::kShopPanel); }));
    // The check event may follow the panel by some frames; the wait also gives a second post the
    // chance to appear.
    Advance(0.1f);
    EXPECT_EQ(fired[std::string(EventName::ShopCheckTask)].size(), 1u);
}

// Builds on the coin bar's fixture so that both bars are on the canvas together, which the test of
// whose button was pressed needs.
class StarBarTest : public CoinBarTest {
protected:
    StarBarTest() {
        star = Make(kStarBarKey)->GetComponent<StarBar>();
        Step();
    }
    StarBar* star = nullptr;
};

TEST_F(StarBarTest, ShowsTheStarsRefreshesOnItsEventAndFitsItsOwnButton) {
    ASSERT_TRUE(star);
    const std::string shown = std::to_string(GameDataManager::Instance().StarCount());
    EXPECT_EQ(star->starCountText->text(), shown);
    // The right number is already on the label, so it is overwritten first; otherwise an event
    // that did nothing would pass.
    star->starCountText->SetText("stale");
    EventManager::Instance().FireNameEvent(QVObserver::Star_ShowChange);
    EXPECT_EQ(star->starCountText->text(), shown);

    EventManager::Instance().FireValueEvent(
        EventName::UpdateClickFit,
        ClickFitData{engine::Ref<engine::GameObject>(bar->_bgBtn->gameObject()), 9});
    EXPECT_NE(star->_leftFit->minWidth(), 9.0f) << "the coin bar's press is not the star bar's";
    EventManager::Instance().FireValueEvent(
        EventName::UpdateClickFit,
        ClickFitData{engine::Ref<engine::GameObject>(star->_btn->gameObject()), 9});
    EXPECT_FLOAT_EQ(star->_leftFit->minWidth(), 9.0f);
    EXPECT_FLOAT_EQ(star->_rightFit->minWidth(), 9.0f);

    // Hidden bars ignore the event, so the text written by hand has to stay.
    star->gameObject()->SetActive(false);
    star->starCountText->SetText("hidden");
    EventManager::Instance().FireNameEvent(QVObserver::Star_ShowChange);
    EXPECT_EQ(star->starCountText->text(), "hidden");
}

TEST_F(StarBarTest, ATapOpensTheNotEnoughPiecesPanelAndTellsItNoneAreMissing) {
    std::vector<int> missing;
    // Registered before the tap, so that the panel's opening message cannot be missed.
    EventManager::Instance().RegisterEvent<int>(
        EventName::NotifyNotEnoughPiecesState,
        Callback<const int&>::From([&](const int& n) { missing.push_back(n); }));
    paneltest::RegisterPanel(bars::kNotEnoughPiecesPanel);
    star->_btn->onClick().Invoke();
    // Waits for the message and not for the panel. When it arrives the panel must already be
    // showing, and the list must hold a single 0.
    ASSERT_TRUE(StepUntil([&] { return !missing.empty(); }));
    EXPECT_TRUE(UIManager::Instance().CheckPanelIsShow(bars::kNotEnoughPiecesPanel));
    EXPECT_EQ(missing, std::vector<int>{0});
}

}  // namespace
}  // namespace tessavel::testing
