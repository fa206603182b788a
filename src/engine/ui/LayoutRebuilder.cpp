#include "engine/ui/LayoutRebuilder.h"

namespace engine {
void LayoutRebuilder::MarkLayoutForRebuild(RectTransform*) {}
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform*) {}
void LayoutRebuilder::RebuildPending() {}
bool LayoutRebuilder::hasPending() { return false; }
void LayoutRebuilder::ResetForTests() {}
}  // namespace engine
