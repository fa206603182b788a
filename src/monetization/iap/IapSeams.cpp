#include "monetization/iap/IapSeams.h"

namespace tessavel {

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
