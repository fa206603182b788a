// The home's feature buttons: every registered type placed in its column's fixed order (a type
// without a template skipped), a hidden button leaving no gap, the panel's button references and
// fly targets set from them, and a button finding its sibling.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "gameui/FunctionBtnBase.h"
#include "gameui/FunctionUnlcokManager.h"
#include "gameui/HomeFeatureButtons.h"
#include "home/HelpGameUIPanel.h"
#include "home/HomeButtonsTestSupport.h"
#include "home/HomePanelContent.h"

namespace tessavel::testing {
namespace {

// A feature's button as a feature writes one: its type, and shown while `hidden` does not name it.
std::set<FunctionType>& HiddenFeatures() {
    static std::set<FunctionType> hidden;
    return hidden;
}

class PlacedFeatureButton final : public FunctionBtnBase {
public:
    FunctionType type = FunctionType::None;
    engine::Image* icon() const { return _imageIcon.get(); }
    engine::RectTransform* lockRoot() const { return _lockRoot.get(); }
    engine::GameObject* redPoint() const { return _redpoint.get(); }
    LocalizationText* nameText() const { return _nameText.get(); }

protected:
    void InitFunctionType() override { _functionType = type; }
    bool CheckCanShow() override { return !HiddenFeatures().count(type); }
};

void RegisterPlacedButton(FunctionType type) {
    RegisterHomeFeatureButton(engine::AssetStore::Instance(), type, [type](engine::Transform* parent) {
        engine::RectTransform* root =
            BuildFunctionBtnFrame(parent, "FunctionBtn" + std::to_string(static_cast<int>(type)));
        root->gameObject()->AddComponent<PlacedFeatureButton>()->type = type;
        return root->gameObject();
    });
}

class HomeFeatureButtonsTest : public HomeButtonsTest {
protected:
    HomeFeatureButtonsTest() { FunctionUnlcokManager::Instance().ResetForTests(); }
    ~HomeFeatureButtonsTest() override {
        HiddenFeatures().clear();
        ForgetHomeFeatureButtons();
        FunctionUnlcokManager::Instance().ResetForTests();
    }

    struct Placed {
        float x, y;
        int type;
    };
    // The buttons shown in a column: the column at the screen's edge first, then the one beside it
    // towards the middle, each top down.
    static std::vector<Placed> ShownButtons(engine::Transform* column, bool fromRight) {
        std::vector<Placed> placed;
        for (int i = 0; i < column->childCount(); ++i) {
            engine::Transform* child = column->GetChild(i);
            auto* b = child->gameObject()->GetComponent<FunctionBtnBase>();
            if (b && child->gameObject()->activeInHierarchy())
                placed.push_back({child->position().x, child->position().y, static_cast<int>(b->functionType())});
        }
        std::sort(placed.begin(), placed.end(), [fromRight](const Placed& a, const Placed& b) {
            const float ea = fromRight ? -a.x : a.x, eb = fromRight ? -b.x : b.x;
            if (std::abs(ea - eb) > 1) return ea < eb;
            return a.y > b.y;
        });
        return placed;
    }
    static std::vector<int> Shown(engine::Transform* column, bool fromRight) {
        std::vector<int> types;
        for (const Placed& p : ShownButtons(column, fromRight)) types.push_back(p.type);
        return types;
    }
    // Checks the layout of a column's shown buttons: at most kFeatureColumnRows one under the other
    // with even gaps, the rest beside them towards the middle from the same top.
    static void ExpectLaidOut(engine::Transform* column, bool fromRight) {
        const std::vector<Placed> placed = ShownButtons(column, fromRight);
        for (size_t i = 0; i < placed.size(); ++i) {
            SCOPED_TRACE(i);
            const size_t row = i % kFeatureColumnRows;
            const Placed& top = placed[i - row];
            const Placed& first = placed[row];
            EXPECT_NEAR(placed[i].x, top.x, 0.5f) << "one column top down";
            if (row > 0) {
                const float gap = placed[i - 1].y - placed[i].y;
                EXPECT_GT(gap, 100.0f) << "laid out one under the other";
                EXPECT_NEAR(gap, placed[0].y - placed[1].y, 0.5f) << "a hidden button leaves no gap";
            }
            if (i >= size_t(kFeatureColumnRows)) {
                EXPECT_NEAR(placed[i].y, first.y, 0.5f) << "the second column starts at the first's top";
                const float towardsMiddle = fromRight ? first.x - placed[i].x : placed[i].x - first.x;
                EXPECT_GT(towardsMiddle, 200.0f) << "beside the first column, the name plates apart";
            }
        }
    }
};

TEST_F(HomeFeatureButtonsTest, PlacesEachRegisteredTypeInOrderWithoutGapsAndAimsTheFlights) {
    using F = FunctionType;
    struct Case {
        const char* name;
        std::vector<F> register_;  // registered before this case (on top of the earlier cases')
        std::vector<F> hidden;
        std::vector<int> left, right;
    } cases[] = {
        {"none", {}, {}, {}, {}},
        {"some", {F::Daily, F::DailyBonus, F::MyPuzzle, F::NewMerge, F::Rank}, {}, {0, 9, 2}, {19, 22}},
        {"all",
         {F::Collections, F::DailyTask, F::LevelPromotion, F::Black5, F::RemoveAd, F::NewPlayerGift, F::WaBao,
          F::WaBaoGift, F::NewMergeGift, F::NewMergeProgressGift, F::Christmas, F::ChristmasGift},
         {},
         {0, 10, 9, 12, 2, 27, 24, 8, 11},
         {19, 20, 21, 22, 23, 28, 25, 26}},
        {"one hidden on each side", {}, {F::Daily, F::WaBao}, {0, 10, 12, 2, 27, 24, 8, 11}, {19, 21, 22, 23, 28, 25, 26}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (F type : c.register_) RegisterPlacedButton(type);
        HiddenFeatures() = std::set<F>(c.hidden.begin(), c.hidden.end());

        engine::GameObject* panelObject = engine::GameObject::CreateWith<engine::RectTransform>("Panel", canvasRect);
        panelObject->SetActive(false);  // the panel's own steps stay out of it
        auto* panel = panelObject->AddComponent<HelpGameUIPanel>();
        engine::RectTransform* view = StretchedRectNode("HomeView", canvasRect);
        PlaceHomeFeatureButtons(panel, view);
        Step();
        Step();
        engine::Transform* left = view->Find("FeatureButtons");
        engine::Transform* right = view->Find("FeatureIcons");
        ASSERT_TRUE(left && right);
        EXPECT_EQ(Shown(left, false), c.left);
        EXPECT_EQ(Shown(right, true), c.right);
        ExpectLaidOut(left, false);
        ExpectLaidOut(right, true);

        // The references and the fly targets; a flight with no icon of its own lands on the column.
        auto find = [](F type) { return FindHomeFeatureButton(type); };
        EXPECT_EQ(panel->_functionBtnWaBao.get(), find(F::WaBao));
        EXPECT_EQ(panel->_functionBtnWaBaoGift.get(), find(F::WaBaoGift));
        EXPECT_EQ(panel->_functionBtnNewMerge.get(), find(F::NewMerge));
        EXPECT_EQ(panel->_functionBtnNewMergeGift.get(), find(F::NewMergeGift));
        EXPECT_EQ(panel->_functionBtnNewMergeProgressGift.get(), find(F::NewMergeProgressGift));
        EXPECT_EQ(panel->_functionBtnLevelPromotion.get(), find(F::LevelPromotion));
        const std::pair<engine::Ref<engine::RectTransform>*, F> targets[] = {
            {&panel->_rankIconTransform, F::Rank},
            {&panel->_wabaoIconTransform, F::WaBao},
            {&panel->_newMergeIconTransform, F::NewMerge},
            {&panel->_christmasIconTransform, F::Christmas},
        };
        for (const auto& [target, type] : targets) {
            SCOPED_TRACE(static_cast<int>(type));
            FunctionBtnBase* button = find(type);
            engine::Transform* expected = button ? button->transform()->Find("ImageIcon") : right;
            EXPECT_EQ(target->get(), expected);
        }
        const bool anyLeft = !c.left.empty();
        EXPECT_EQ(find(F::MyPuzzle) != nullptr, anyLeft);
        EXPECT_EQ(find(F::CustomLevel), nullptr) << "never registered";

        engine::DestroyImmediate(view->gameObject());
        engine::DestroyImmediate(panelObject);
        EXPECT_EQ(find(F::MyPuzzle), nullptr) << "a destroyed button is never found";
    }
}

// A code-built button has the children the base takes up.
TEST_F(HomeFeatureButtonsTest, ACodeBuiltButtonHasTheChildrenTheBaseLooksFor) {
    engine::RectTransform* root = BuildFunctionBtnFrame(canvasRect, "FunctionBtn");
    auto* button = root->gameObject()->AddComponent<PlacedFeatureButton>();
    button->type = FunctionType::Daily;
    Step();
    EXPECT_TRUE(button->icon());
    EXPECT_TRUE(button->lockRoot());
    EXPECT_TRUE(button->redPoint());
    EXPECT_TRUE(button->nameText());
    EXPECT_TRUE(root->gameObject()->GetComponent<engine::Button>());
    EXPECT_EQ(FunctionBtnIcon(button), button->icon()->transform());
    engine::DestroyImmediate(root->gameObject());
}

}  // namespace
}  // namespace tessavel::testing
