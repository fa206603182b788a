/*
 * Chooses the add-ons of an in-level screen by the type of the level in play. Tile and ring boards
 * get a win check on their board view's object; other levels get just the entry report, plus the
 * area choice when shaped. Reports wait in the panel's entry-over callback.
 */
#include "level/standin/InLevelAddOns.h"

#include "board/core/LevelGameData.h"
#include "level/standin/LevelScreenStandIn.h"
#include "level/standin/LoadingStandIn.h"
#include "level/standin/RingStandIn.h"
#include "level/standin/TukuaiStandIn.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "level/screen/GameScreenRules.h"
#include "level/screen/GameUIPanel.h"

namespace tessavel::InLevelAddOns {

namespace {
using T = ActivityLevelType;

bool IsRing(T type) { return type == T::Ring || type == T::CompAllLevelGamePlayRing; }

// Null when the panel is of neither kind or has no game view yet, since a cast of null stays null.
engine::RectTransform* BoardOf(GameScreenPanel& panel) {
    engine::Transform* view = nullptr;
    if (auto* grid = dynamic_cast<GameUIPanel*>(&panel); grid && grid->gameView()) view = grid->gameView()->transform();
    if (auto* round = dynamic_cast<GameForRoundUIPanel*>(&panel); round && round->gameView())
        view = round->gameView()->transform();
    return dynamic_cast<engine::RectTransform*>(view);
}

template <class S>
void AddCutBoardCheck(GameScreenPanel& panel) {
    engine::RectTransform* board = BoardOf(panel);
    if (!board) return;
    // The callback runs later, so it holds a Ref and looks again: if the check is gone by then,
    // nothing is reported.
    engine::Ref<S> check(S::Add(board->gameObject()));
    // The kind's own report when its options set one, else the loading stand-in's.
    panel.SetOnEntryOver([check] {
        S* s = check.get();
        if (!s) return;
        if (const auto& built = s->options().built)
            built(true);
        else if (const auto& loaded = LoadingStandIn::Options().built)
            loaded(true);
    });
}
}  // namespace

void AddTo(GameScreenPanel& panel) {
    LevelGameData* level = CurrentLevelGameData();
    if (!level) return;
    const T type = level->ActivityLevelType;
    if (type == T::Tukuai) return AddCutBoardCheck<TukuaiStandIn>(panel);
    if (IsRing(type)) return AddCutBoardCheck<RingStandIn>(panel);

    if (level->IsRound()) LevelScreenStandIn::AddAreaChoice(BoardOf(panel), *level);
    // The options are read when the entry is over, so a report set after this call still counts.
    panel.SetOnEntryOver([] {
        if (auto& built = LoadingStandIn::Options().built) built(true);
    });
}

}  // namespace tessavel::InLevelAddOns
