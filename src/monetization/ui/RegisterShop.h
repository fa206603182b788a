#pragma once

namespace tessavel {

class Composition;

// The shop and the seasonal sale: the shop's and the sale's panels, which the coin bars, the
// in-level top bar, the sale and the home's pop-up open by name, and the sale's home button; the
// ad-free offers: the limited offer's and the returning player's panels and the limited offer's
// home button.
void RegisterShop(Composition& c);

}  // namespace tessavel
