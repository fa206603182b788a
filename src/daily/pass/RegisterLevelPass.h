#pragma once
// The level pass: its manager's load, frame step, counted wins, purchase receiver and cloud
// model, its panel and its home button.
namespace tessavel {

class Composition;

void RegisterLevelPass(Composition& c);

}  // namespace tessavel
