#pragma once
// The weekly task board: its manager in the seams that count into it, its frame step and start-up
// load, the row template, the home button and the banner layer.
namespace tessavel {

class Composition;

void RegisterDailyTasks(Composition& c);

}  // namespace tessavel
