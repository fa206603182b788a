#pragma once
// The leaderboard event: its manager's record load, frame step, and its answers to the level's
// counts, the home's combo flight and re-sort, and the reminders.
namespace tessavel {

class Composition;

void RegisterLeaderboard(Composition& c);

}  // namespace tessavel
