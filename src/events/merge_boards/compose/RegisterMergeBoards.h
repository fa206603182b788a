#pragma once
#include "framework/Composition.h"

namespace tessavel {

// The merge boards: each variant's panel and item views, registered by their names, with their
// code-built templates.
void RegisterMergeBoards(Composition& c);

}  // namespace tessavel
