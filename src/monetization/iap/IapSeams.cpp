#include "monetization/iap/IapSeams.h"

namespace tessavel {

// Defined here so that each interface's type has one home among the libraries.
IEventThemeProducts::~IEventThemeProducts() = default;
IEventItemGrants::~IEventItemGrants() = default;

std::string NoEventThemes::WandProduct(WandTier) const {
    return {};
}
bool NoDigEvent::Available() const {
    return false;
}
bool NoBoardGameEvent::Available() const {
    return false;
}
bool NoMergeEvent::Available() const {
    return false;
}

}  // namespace tessavel
