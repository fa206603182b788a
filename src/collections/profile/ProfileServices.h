#pragma once
// What the profile asks of the timed events: whether each is in its time window, so that its
// avatars and frames are listed (locked) while it runs. Each event installs its own answer; until
// it does, the neutral answer says the event is closed.
#include "framework/Seam.h"
#include "framework/Singleton.h"

namespace tessavel {

class IEventWindow {
public:
    virtual ~IEventWindow() = default;
    virtual bool CheckInTime() = 0;
};

// No such event: never in its window.
class ClosedEventWindow final : public IEventWindow {
public:
    bool CheckInTime() override { return false; }
};

class ProfileServices : public Singleton<ProfileServices> {
public:
    // Not owned; null goes back to the closed answer.
    void SetMergeWindow(IEventWindow* w) { mergeWindow_.Install(w); }
    void SetBoardGameWindow(IEventWindow* w) { boardGameWindow_.Install(w); }
    void SetDigWindow(IEventWindow* w) { digWindow_.Install(w); }
    // The events still to come: all three closed.
    void InstallNeutralEventWindows() {
        mergeWindow_.InstallNeutral();
        boardGameWindow_.InstallNeutral();
        digWindow_.InstallNeutral();
    }

    IEventWindow& mergeWindow() const { return mergeWindow_.get(); }
    IEventWindow& boardGameWindow() const { return boardGameWindow_.get(); }
    IEventWindow& digWindow() const { return digWindow_.get(); }

    void ResetForTests() {
        mergeWindow_.Reset();
        boardGameWindow_.Reset();
        digWindow_.Reset();
    }

private:
    friend class Singleton<ProfileServices>;
    ProfileServices() = default;
    Seam<IEventWindow, ClosedEventWindow> mergeWindow_{"ProfileServices.mergeWindow"};
    Seam<IEventWindow, ClosedEventWindow> boardGameWindow_{"ProfileServices.boardGameWindow"};
    Seam<IEventWindow, ClosedEventWindow> digWindow_{"ProfileServices.digWindow"};
};

}  // namespace tessavel
