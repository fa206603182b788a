#pragma once
// Developer builds' tools: the developer panel with its board completion through the board core,
// and the home's gallery strip.
namespace tessavel {

class Composition;

void RegisterDebug(Composition& c);

}  // namespace tessavel
