#pragma once
// The photo puzzles: the crop that makes one from a picked photo and the save-picture panel.
namespace tessavel {

class Composition;

void RegisterPhoto(Composition& c);

}  // namespace tessavel
