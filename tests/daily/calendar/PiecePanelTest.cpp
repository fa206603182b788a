// The month picture's two panels on stepped frames: the covers of each piece count, the first and
// the fourth piece's arrival (the fourth's finale closing the panel by itself), the show panel's
// text by month, closing refused until allowed, and the opener's callback when they go.
#include <gtest/gtest.h>

#include "daily/calendar/CalendarProgressFixture.h"
#include "framework/StringFormat.h"

namespace tessavel::testing {
namespace {

// Shows one of the two picture panels through UIManager, sends it a piece record by event, then
// steps frames by hand and compares covers, texts, alphas and the close count with what that
// moment should give. The record goes out after ShowPanel, so the panel is there to hear it. Panel
// time advances as frames_ is stepped, so the waits within a test add up: 0.85 s and then 0.5 s
// means 1.35 s. The close callback writes to the fixture, which must therefore outlive the panel.
class PiecePanelTest : public CalendarProgressFixture {
protected:
    // A panel still open goes while the fixture can still hear its close callback.
    void TearDown() override {
        // Both names are removed whichever the test opened, so a test that stopped at a failed
        // ASSERT leaves no panel behind.
        for (const char* name : {DailyGetDailyPieceUIPanel::kPanelName, DailyShowPieceUIPanel::kPanelName})
            UIManager::Instance().RemovePanel(name, {}, false);
        // The removal and its callback get three frames to finish before the base fixture takes
        // its own state down.
        for (int i = 0; i < 3; ++i) frames_.Step(kFrame);
        CalendarProgressFixture::TearDown();
    }
    // The result is null when the panel can't be shown or has another type. EXPECT_TRUE doesn't
    // stop the test, so callers assert on the pointer before using it. One frame has already
    // passed on return.
    template <class Panel>
    Panel* OpenPiecePanel(DailyGetDailyPieceData record) {
        auto* panel = dynamic_cast<Panel*>(
            UIManager::Instance().ShowPanel(Panel::kPanelName, {}, false, {}, [this] { ++closed; }));
        EXPECT_TRUE(panel);
        EventManager::Instance().FireValueEvent(EventName::DailyGetDailyPieceData, record);
        frames_.Step(kFrame);
        return panel;
    }
    // One flag for each mask, in the panel's own order; true means that piece is still hidden.
    static std::vector<bool> Covers(const DailyPiecePanelBase* panel) {
        std::vector<bool> shown;
        for (auto* mask : panel->pictureViews().masks) shown.push_back(mask->gameObject()->activeSelf());
        return shown;
    }
    // Steps whole frames until the time is covered. The 1e-4 slack keeps rounding in the summed
    // float from adding one frame too many.
    void Wait(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) frames_.Step(kFrame);
    }

    int closed = 0;
};

TEST_F(PiecePanelTest, TheFirstPieceUncoversItsQuarterAndThenMayBeClosed) {
    auto* panel = OpenPiecePanel<DailyGetDailyPieceUIPanel>({500202604, 1, 0, 0});
    ASSERT_TRUE(panel);
    // The record counts the arriving piece, so with a count of 1 even the first cover is still on
    // until the piece lands.
    EXPECT_EQ(Covers(panel), (std::vector<bool>{true, true, true, true}));
    EXPECT_FALSE(panel->finale());
    Wait(0.85f);
    EXPECT_EQ(Covers(panel), (std::vector<bool>{false, true, true, true}));
    EXPECT_TRUE(panel->views().pieceSkeletonGraphic->gameObject()->activeSelf());
    // Not yet: a tap and the back key are refused before 1.3 s.
    panel->TryClose();
    panel->OnKeyBack(1000);
    EXPECT_FALSE(panel->canClose());
    Wait(0.5f);
    EXPECT_TRUE(panel->canClose());
    EXPECT_FALSE(panel->views().pieceSkeletonGraphic->gameObject()->activeSelf());
    EXPECT_TRUE(panel->views().pieceParticle->gameObject()->activeSelf());
    EXPECT_GT(panel->pictureViews().tipCanvasGroup->alpha(), 0.5f);
    EXPECT_EQ(sounds.Count(DailyPiecePanelBase::kPieceSound), 1);
    panel->TryClose();
    // An accepted close takes the permission away at once, while the panel is still leaving, so a
    // second tap can't start another close.
    EXPECT_FALSE(panel->canClose());
    ASSERT_TRUE(StepUntil([] { return !IsOpen(DailyGetDailyPieceUIPanel::kPanelName); }));
    EXPECT_EQ(closed, 1);
}

TEST_F(PiecePanelTest, TheFourthPiecePlaysTheFinaleAndClosesByItself) {
    auto* panel = OpenPiecePanel<DailyGetDailyPieceUIPanel>({500202604, 4, 0, 0});
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->finale());
    // Three pieces were there before; the last cover waits for the fourth to land.
    EXPECT_EQ(Covers(panel), (std::vector<bool>{false, false, false, true}));
    const float padding = panel->views().labelRectMask2d->padding().z;
    EXPECT_GT(padding, 0);
    Wait(0.85f);
    EXPECT_EQ(Covers(panel), (std::vector<bool>{false, false, false, false}));
    Wait(1.1f);  // 1.95 s: the label wiped in, its right padding gone
    EXPECT_TRUE(panel->views().labelSkeletonGraphic->gameObject()->activeSelf());
    EXPECT_LT(panel->views().labelRectMask2d->padding().z, padding);
    Wait(0.4f);  // 2.35 s
    EXPECT_TRUE(panel->views().heardSkeletonGraphic->gameObject()->activeSelf());
    EXPECT_FALSE(panel->canClose());
    panel->TryClose();
    Wait(1.4f);  // 3.75 s
    EXPECT_TRUE(IsOpen(DailyGetDailyPieceUIPanel::kPanelName));
    EXPECT_TRUE(panel->views().borderSkeletonGraphic->gameObject()->activeSelf());
    // The tip never shows for the last piece, and nobody closes the panel: it goes at about 5.5 s.
    EXPECT_FLOAT_EQ(panel->pictureViews().tipCanvasGroup->alpha(), 0.0f);
    EXPECT_FALSE(panel->canClose());
    Wait(1.5f);  // 5.25 s
    EXPECT_TRUE(IsOpen(DailyGetDailyPieceUIPanel::kPanelName));
    // 5.85 s in total, past the panel's own close at about 5.5 s.
    Wait(0.6f);
    EXPECT_FALSE(IsOpen(DailyGetDailyPieceUIPanel::kPanelName));
    for (int i = 0; i < 5; ++i) frames_.Step(kFrame);
    EXPECT_EQ(closed, 1);
}

TEST_F(PiecePanelTest, TheShowPanelCoversThePiecesNotEarned) {
    const struct {
        // Here the number is the index of the last earned piece, counted from 0, not a count as in
        // the other panel: -1 is none, 1 uncovers the first two and 3 uncovers the whole picture.
        int pieceCount;
        std::vector<bool> covers;
    } cases[] = {{-1, {true, true, true, true}}, {1, {false, false, true, true}}, {3, {false, false, false, false}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pieceCount);
        auto* panel = OpenPiecePanel<DailyShowPieceUIPanel>({500202604, c.pieceCount, 2026, 4});
        ASSERT_TRUE(panel);
        EXPECT_EQ(Covers(panel), c.covers);
        const bool all = c.pieceCount == 3;
        // With every mark reached: the picture's own name above it, and no title.
        EXPECT_EQ(panel->pictureViews().tittleRoot->gameObject()->activeSelf(), !all);
        const std::string tip(panel->views().tipText->text());
        if (all)
            EXPECT_EQ(tip, Text(2260400));
        else
            EXPECT_EQ(tip, Format(Text(DailyShowPieceUIPanel::kTipKey), Text(2260400)));
        // Removing the panel through the manager doesn't wait for canClose, and its callback still
        // runs, which is why closed reaches 3 after the loop.
        UIManager::Instance().RemovePanel(DailyShowPieceUIPanel::kPanelName, {}, false);
        for (int i = 0; i < 3; ++i) frames_.Step(kFrame);
    }
    EXPECT_EQ(closed, 3);
}

TEST_F(PiecePanelTest, TheShowPanelNamesOnlyTheMonthsOf2026ThatHaveAName) {
    const struct {
        int year, month;
        std::string name;
    } cases[] = {{2026, 5, Text(2260500)}, {2026, 10, ""}, {2027, 5, ""}};
    // If the May text were empty, the three cases would expect the same tip and prove nothing.
    ASSERT_FALSE(cases[0].name.empty());
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month));
        // The picture id stays the same in the three cases, so the name has to follow the year and
        // month.
        auto* panel = OpenPiecePanel<DailyShowPieceUIPanel>({500202605, 0, c.year, c.month});
        ASSERT_TRUE(panel);
        EXPECT_EQ(std::string(panel->views().tipText->text()), Format(Text(DailyShowPieceUIPanel::kTipKey), c.name));
        UIManager::Instance().RemovePanel(DailyShowPieceUIPanel::kPanelName, {}, false);
        for (int i = 0; i < 3; ++i) frames_.Step(kFrame);
    }
}

TEST_F(PiecePanelTest, TheShowPanelRefusesToCloseBeforeItAllows) {
    auto* panel = OpenPiecePanel<DailyShowPieceUIPanel>({500202604, 0, 2026, 4});
    ASSERT_TRUE(panel);
    Wait(0.5f);
    panel->OnKeyBack(1000);
    panel->views().closeBtn->Press();
    // 0.8 s in total: the refused key and press weren't kept for later, or the panel would be
    // closing by now.
    Wait(0.3f);
    EXPECT_TRUE(IsOpen(DailyShowPieceUIPanel::kPanelName));
    EXPECT_EQ(closed, 0);
    Wait(0.1f);
    ASSERT_TRUE(panel->canClose());
    panel->views().closeBtn->Press();
    EXPECT_FALSE(panel->canClose());
    ASSERT_TRUE(StepUntil([] { return !IsOpen(DailyShowPieceUIPanel::kPanelName); }));
    for (int i = 0; i < 3; ++i) frames_.Step(kFrame);
    EXPECT_EQ(closed, 1);
}

TEST_F(PiecePanelTest, ThePictureFadesInWhenItsDownloadArrives) {
    auto* panel = OpenPiecePanel<DailyShowPieceUIPanel>({500202604, 1, 2026, 4});
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->pictureShown());
    EXPECT_FLOAT_EQ(panel->pictureViews().bgDarkCanvasGroup->alpha(), 1.0f);
    // Another picture's file changes nothing.
    WritePicture(500202605, true);
    EventManager::Instance().FireObjectEvent(EventName::TextureLoadSuccess,
                                             EventObject(FileConfig::GetLevelImagePersistentPath(500202605, true)));
    frames_.Step(kFrame);
    EXPECT_FALSE(panel->pictureShown());
    WritePicture(500202604, true);
    EventManager::Instance().FireObjectEvent(EventName::TextureLoadSuccess,
                                             EventObject(FileConfig::GetLevelImagePersistentPath(500202604, true)));
    // The event is fired again on each check until the picture shows, so the test doesn't depend
    // on the first one being enough.
    ASSERT_TRUE(StepUntil([&] {
        if (!panel->pictureShown())
            EventManager::Instance().FireObjectEvent(
                EventName::TextureLoadSuccess, EventObject(FileConfig::GetLevelImagePersistentPath(500202604, true)));
        return panel->pictureShown();
    }));
    Wait(0.6f);
    EXPECT_LT(panel->pictureViews().bgDarkCanvasGroup->alpha(), 0.05f);
}

}  // namespace
}  // namespace tessavel::testing
