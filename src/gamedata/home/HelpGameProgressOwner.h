#pragma once
// What the decoration progress record asks of the one who holds it: the tables' indexes it reads
// and the save. The game-data facade answers; it has landed, so nothing answers before it is
// installed. Main thread only.
#include "framework/Seam.h"
#include "framework/Singleton.h"

namespace tessavel {

class HelpGameConfig;
class HelpGameData;

class IHelpGameProgressOwner {
public:
    virtual ~IHelpGameProgressOwner() = default;
    // The derived indexes of the decoration tables.
    virtual const HelpGameConfig& DecorationConfig() const = 0;
    // The record becomes the save's progress and the one-second save is armed.
    virtual void SaveHelpGameData(const HelpGameData& data) = 0;
};

class HelpGameProgressServices : public Singleton<HelpGameProgressServices> {
public:
    void SetOwner(IHelpGameProgressOwner* owner) { owner_.Install(owner); }
    IHelpGameProgressOwner& owner() const { return owner_.get(); }
    void ResetForTests() { SetOwner(nullptr); }

private:
    friend class Singleton<HelpGameProgressServices>;
    HelpGameProgressServices() = default;
    Seam<IHelpGameProgressOwner> owner_{"HelpGameProgressServices.owner"};
};

}  // namespace tessavel
