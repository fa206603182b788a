#pragma once
// The profile: its panel with the grid, the unsaved-changes dialog and their templates.
namespace tessavel {

class Composition;

void RegisterProfile(Composition& c);

}  // namespace tessavel
