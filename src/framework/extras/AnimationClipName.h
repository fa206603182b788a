#pragma once
// Hashes of the animator state names the game plays, so callers pass ints to Animator::Play and
// compare state infos without hashing each time. Set during static initialisation: do not read
// them from another static initialiser.

namespace tessavel {

struct AnimationClipName {
    static const int show;
    static const int back;
    static const int GiftBoxDisAppear;
    static const int hide;
    static const int RunDisappearAction;
    static const int RunAppearAction;
    static const int ShowRedImgBreathe;
    static const int Start;
    static const int Play;
    static const int PlayCellShake;
    static const int PlayGlodLockOpen;
    static const int SingleReward;
};

}  // namespace tessavel
