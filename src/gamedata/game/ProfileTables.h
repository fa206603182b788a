#pragma once
// The profile's avatar and frame catalogues as the game reads them: the constant tables, then the
// live events' avatars and frames, which exist only in the events' date table and are appended
// while the game runs. In memory only; every start begins from the constant tables. Main thread.
#include <vector>

#include "base/const/AppConst.h"
#include "framework/Singleton.h"

namespace tessavel {

class ProfileTables : public Singleton<ProfileTables> {
public:
    const std::vector<AppHeadData>& Heads() const { return heads_; }
    const std::vector<AppHeadFrameData>& Frames() const { return frames_; }
    bool HasHead(int id) const;
    bool HasFrame(int id) const;
    // Appended after the rows already there; an id already listed is left as it is.
    void AppendHead(const AppHeadData& row);
    void AppendFrame(const AppHeadFrameData& row);

    // Back to the constant tables.
    void ResetForTests();

private:
    friend class Singleton<ProfileTables>;
    ProfileTables();

    std::vector<AppHeadData> heads_;
    std::vector<AppHeadFrameData> frames_;
};

}  // namespace tessavel
