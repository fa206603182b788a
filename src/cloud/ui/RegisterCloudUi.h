#pragma once

namespace tessavel {

class Composition;

// The account panels: their templates, which the settings panel and the panels themselves open by
// name.
void RegisterCloudUi(Composition& c);

}  // namespace tessavel
