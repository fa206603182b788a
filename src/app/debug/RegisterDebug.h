#pragma once
// Developer builds' tools: the developer panel with its board completion through the board core.
namespace tessavel {

class Composition;

void RegisterDebug(Composition& c);

}  // namespace tessavel
