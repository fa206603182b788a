#pragma once
// The account panels' code-built templates, "Main/<name>" for each of the ten panels: a dimmed
// screen with a cream card (title, the account's cloud picture, the texts and the pill buttons), or
// for the blocker a light veil with its turning loading mark.
#include "engine/assets/AssetStore.h"

namespace tessavel {

void RegisterAccountPanelTemplates(engine::AssetStore& store);

}  // namespace tessavel
