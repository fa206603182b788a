#pragma once
// What a level-complete panel of the main level sequence decides at its start step: it prepares the
// ad formats and chooses the automatic offers the home screen shows after this level (the rating
// request, the limited remove-ads offer, the old-player remove-ads offer and, after a path level,
// the running events' gift offers). These checks only set flags or queue home pop-up kinds; the
// home screen's dispatch shows them later and records when it did. Main thread only.
#include <cstdint>

namespace tessavel::LevelEndOffers {

// Old-player offers a day, and won levels between two of them.
inline constexpr int kOldPlayerOffersPerDay = 3;
inline constexpr int kLevelsBetweenOldPlayerOffers = 10;

// Which level-complete panel runs the checks: only the path panel checks the event gifts.
enum class CompletePanel { Path, Stage };

// The whole start step, in order: the first loads of the banner, the interstitial and the rewarded
// video; the rating and limited remove-ads checks of the pop-up queue; the old-player offer when
// the remove-ads feature shows and is unlocked; then, for the path panel, the gift offers of the
// dig, merge and board-game events.
void CheckAtStartStep(CompletePanel panel);

// Counts this won level towards the old-player remove-ads offer of players whose limited offer has
// ended, and queues the offer with the 1st, 11th and 21st such level of a day.
void CheckCanShowOldPlayerRemoveAd();

// Queues each event's gift offer while the event runs, its feature is unlocked on the path, its
// resources are on the device and its offer has not been shown today.
void CheckEventGifts();

}  // namespace tessavel::LevelEndOffers
