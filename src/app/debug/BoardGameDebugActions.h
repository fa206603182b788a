#pragma once
// The developer panel's board-game rows, on the event's own model.
#include "app/debug/DebugServices.h"

namespace tessavel {

class Composition;

class BoardGameDebugActions final : public IBoardGameDebugActions {
public:
    int Count() const override;
    void SetCount(int value) override;
    void SetShowCount(int value) override;
    void AddMonoPolyMoney(int amount) override;
};

// Installs the rows' answer. It comes after the neutral answers of the features still to come,
// which would otherwise take its place.
void RegisterBoardGameDebug(Composition& c);

}  // namespace tessavel
