#pragma once
// The daily bonus: its panel and its home button.
namespace tessavel {

class Composition;

void RegisterDailyBonus(Composition& c);

}  // namespace tessavel
