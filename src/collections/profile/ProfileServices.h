#pragma once
// What the profile asks of the timed events: whether each is in its time window, so that its
// avatars and frames are listed (locked) while it runs, and the colours the running event's theme
// gives a frame it offers. Each event installs its own answer; until it does, the neutral answer
// says the event is closed, and frames keep white colours.
#include "engine/core/Color.h"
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

// The plate and piece colours of a frame offered by the repeating event that runs now (the dig and
// the merge themes alike), from the event's theme assets.
struct HeadFrameColours {
    engine::Color plate = engine::Color::white();
    engine::Color piece = engine::Color::white();
};

class IEventFrameColours {
public:
    virtual ~IEventFrameColours() = default;
    virtual HeadFrameColours RunningEventFrameColours() = 0;
};

// No event theme: white and white.
class WhiteFrameColours final : public IEventFrameColours {
public:
    HeadFrameColours RunningEventFrameColours() override { return {}; }
};

class ProfileServices : public Singleton<ProfileServices> {
public:
    // Not owned; null goes back to the closed answer.
    void SetMergeWindow(IEventWindow* w) { mergeWindow_.Install(w); }
    void SetBoardGameWindow(IEventWindow* w) { boardGameWindow_.Install(w); }
    void SetDigWindow(IEventWindow* w) { digWindow_.Install(w); }
    void SetFrameColours(IEventFrameColours* c) { frameColours_.Install(c); }
    // The events still to come: all three closed.
    void InstallNeutralEventWindows() {
        mergeWindow_.InstallNeutral();
        boardGameWindow_.InstallNeutral();
        digWindow_.InstallNeutral();
        frameColours_.InstallNeutral();
    }

    IEventWindow& mergeWindow() const { return mergeWindow_.get(); }
    IEventWindow& boardGameWindow() const { return boardGameWindow_.get(); }
    IEventWindow& digWindow() const { return digWindow_.get(); }
    IEventFrameColours& frameColours() const { return frameColours_.get(); }

    void ResetForTests() {
        mergeWindow_.Reset();
        boardGameWindow_.Reset();
        digWindow_.Reset();
        frameColours_.Reset();
    }

private:
    friend class Singleton<ProfileServices>;
    ProfileServices() = default;
    Seam<IEventWindow, ClosedEventWindow> mergeWindow_{"ProfileServices.mergeWindow"};
    Seam<IEventWindow, ClosedEventWindow> boardGameWindow_{"ProfileServices.boardGameWindow"};
    Seam<IEventWindow, ClosedEventWindow> digWindow_{"ProfileServices.digWindow"};
    Seam<IEventFrameColours, WhiteFrameColours> frameColours_{"ProfileServices.frameColours"};
};

}  // namespace tessavel
