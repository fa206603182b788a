#pragma once
// What the live-event schedule asks of the events it runs and of the profile, one small interface
// each, installed by their owners. The dig event and the merge event each answer an
// ILoopEventOwner; until they do, the neutral answer has nothing to clear, never holds an ended
// event and checks no theme art. Main thread only.
#include <vector>

#include "base/const/AppConst.h"
#include "framework/Seam.h"
#include "framework/Singleton.h"

namespace tessavel {

// One kind of live event, as the schedule drives it.
class ILoopEventOwner {
public:
    virtual ~ILoopEventOwner() = default;
    // A new event of this kind begins: its progress starts over.
    virtual void ClearLoopData() = 0;
    // The event's end pop-up is still wanted (the schedule also needs the player to have entered).
    virtual bool EndCanShowIcon() = 0;
    // The theme's art: drop the old theme's and fetch this one's (the schedule has checked that a
    // check is due and none runs).
    virtual void CheckRemoveOldAndDownloadNewWithThemeId(int themeId) = 0;
    // The event is ending: a save it still holds back is written now.
    virtual void FlushPendingSave() {}
};

class NoLoopEventOwner final : public ILoopEventOwner {
public:
    void ClearLoopData() override {}
    bool EndCanShowIcon() override { return false; }
    void CheckRemoveOldAndDownloadNewWithThemeId(int) override {}
};

// The profile's avatar and frame tables the events' avatars and frames are registered in, and
// the ids the player owns.
class IEventProfileTables {
public:
    virtual ~IEventProfileTables() = default;
    virtual bool HasHead(int id) = 0;
    virtual bool HasFrame(int id) = 0;
    virtual void AppendHead(const AppHeadData& row) = 0;
    virtual void AppendFrame(const AppHeadFrameData& row) = 0;
    virtual std::vector<int> OwnedHeads() = 0;
    virtual std::vector<int> OwnedFrames() = 0;
};

// No profile: rows are kept here, and nothing is owned unless set.
class InMemoryProfileTables final : public IEventProfileTables {
public:
    std::vector<AppHeadData> heads;
    std::vector<AppHeadFrameData> frames;
    std::vector<int> ownedHeads;
    std::vector<int> ownedFrames;

    bool HasHead(int id) override;
    bool HasFrame(int id) override;
    void AppendHead(const AppHeadData& row) override { heads.push_back(row); }
    void AppendFrame(const AppHeadFrameData& row) override { frames.push_back(row); }
    std::vector<int> OwnedHeads() override { return ownedHeads; }
    std::vector<int> OwnedFrames() override { return ownedFrames; }
};

class LoopEventServices : public Singleton<LoopEventServices> {
public:
    // Not owned; null goes back to the neutral answer.
    void SetDig(ILoopEventOwner* owner) { dig_.Install(owner); }
    void SetMerge(ILoopEventOwner* owner) { merge_.Install(owner); }
    void SetProfileTables(IEventProfileTables* tables) { profileTables_.Install(tables); }
    // The events still to come.
    void InstallNeutralOwners() {
        dig_.InstallNeutral();
        merge_.InstallNeutral();
    }

    ILoopEventOwner& dig() const { return dig_.get(); }
    ILoopEventOwner& merge() const { return merge_.get(); }
    IEventProfileTables& profileTables() const { return profileTables_.get(); }
    InMemoryProfileTables& neutralProfileTables() const { return profileTables_.neutral(); }

    void ResetForTests() {
        dig_.Reset();
        merge_.Reset();
        profileTables_.Reset();
    }

private:
    friend class Singleton<LoopEventServices>;
    LoopEventServices() = default;

    Seam<ILoopEventOwner, NoLoopEventOwner> dig_{"LoopEventServices.dig"};
    Seam<ILoopEventOwner, NoLoopEventOwner> merge_{"LoopEventServices.merge"};
    Seam<IEventProfileTables, InMemoryProfileTables> profileTables_{"LoopEventServices.profileTables"};
};

}  // namespace tessavel
