// The My Puzzles row of one unlocked group: its progress and finished frame, its widths sized to
// the picture a frame later, its cover picture (the group's cover id), and the light's sweep.
#include <gtest/gtest.h>

#include "CollectionsFixture.h"
#include "collections/CollectionsGetListCellView.h"
#include "gamedata/game/LevelSaveDataMgr.h"

namespace tessavel::testing {
namespace {

class CollectionsGetListCellTest : public CollectionsFixture {
protected:
    CollectionsGetListCellView* Make() {
        auto tpl = engine::AssetStore::Instance().Load<engine::Template>(kCollectionsGetListCellTemplate);
        EXPECT_TRUE(tpl);
        engine::GameObject* go = tpl ? tpl->Instantiate(canvas, false) : nullptr;
        frames_.Step(kFrame);
        return go ? go->GetComponent<CollectionsGetListCellView>() : nullptr;
    }
};

TEST_F(CollectionsGetListCellTest, ProgressWidthsCoverAndSweep) {
    const struct {
        const char* name;
        int type;
        int completed;
        bool bar, finished;
        const char* text;
    } cases[] = {
        {"nothing played", 2, 0, false, false, "0/4"},
        {"one of four", 3, 1, true, false, "1/4"},
        {"all four", 4, 4, true, true, "4/4"},
    };
    WritePicture(FileConfig::GetCollectionFaceImageId(2));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int n = 1; n <= c.completed; ++n)
            gdm().levelSaveDataMgr()->DebugSetDailyLevelComplete(401000000 + c.type * 100 + n);
        CollectionsGetListCellView* row = Make();
        ASSERT_TRUE(row);
        row->SetData(CollectionGroup(c.type, 1, 4));
        EXPECT_EQ(row->_progressText->text(), c.text);
        EXPECT_EQ(Shown(row->_progress->gameObject()), c.bar);
        EXPECT_EQ(Shown(row->_selectBg.get()), c.finished);
        Wait(0.1f);
        // The picture is 260 high, under the 420 the widths are made for: they stay at their base.
        EXPECT_FLOAT_EQ(row->_maskImageRectTransform->sizeDelta().x, CollectionsGetListCellView::kMaskWidth);
        EXPECT_FLOAT_EQ(row->_progress->sizeDelta().x, CollectionsGetListCellView::kBarWidth * c.completed / 4.0f);
        engine::DestroyImmediate(row->gameObject());
    }
    CollectionsGetListCellView* row = Make();
    row->SetData(CollectionGroup(2, 1, 4));
    Wait(0.7f);
    EXPECT_NE(row->_icon->texture(), nullptr) << "the group's cover picture";
    row->PlaySaoguangAnim();
    EXPECT_TRUE(Shown(row->_saoguangRoot.get()));
    EXPECT_FLOAT_EQ(row->_saoguangTransform->anchoredPosition().x, 0.0f);
    Wait(0.6f);
    EXPECT_FALSE(Shown(row->_saoguangRoot.get())) << "hidden at the end of its 0.5 s sweep";
    EXPECT_FLOAT_EQ(row->_saoguangTransform->anchoredPosition().x, CollectionsGetListCellView::kSweepEndX);
}

}  // namespace
}  // namespace tessavel::testing
