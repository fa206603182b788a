#include "monetization/iap/IapSeams.h"

namespace tessavel {

// Defined here so that each interface's type has one home among the libraries.
IEventThemeProducts::~IEventThemeProducts() = default;
IEventItemGrants::~IEventItemGrants() = default;

std::string NoEventThemes::WandProduct(WandTier) const {
    return {};
}
bool NoEventItemGrants::Available() const {
    return false;
}
bool NoMergeBoxGrants::Available() const {
    return false;
}

namespace {

// A static whose destructor is never run.
template <class T>
T& Kept() {
    static union Holder {
        T value;
        Holder() : value() {}
        ~Holder() {}
    } holder;
    return holder.value;
}

}  // namespace

IEventThemeProducts& NeutralThemes() {
    return Kept<NoEventThemes>();
}
IDigWandGrants& NeutralDigWands() {
    return Kept<NoEventItemGrants>();
}
IMergeBoxGrants& NeutralMergeBoxes() {
    return Kept<NoMergeBoxGrants>();
}
IBoardGameDiceGrants& NeutralBoardGameDice() {
    return Kept<NoEventItemGrants>();
}

}  // namespace tessavel
