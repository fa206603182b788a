#pragma once
// The game-data facade: its record services, the pop-up queue's and the downloader's questions,
// the language kept in the settings record, the picture cache's quality queries, its frame step,
// and the start-up loads of the records and tables.
namespace tessavel {

class Composition;

void RegisterGameData(Composition& c);

}  // namespace tessavel
