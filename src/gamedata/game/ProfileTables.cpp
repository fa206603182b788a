/*
 * Starts both lists as copies of the constant tables and lets them grow by rows whose id is new,
 * found by a linear scan.
 */
#include "gamedata/game/ProfileTables.h"

#include <algorithm>

namespace tessavel {

ProfileTables::ProfileTables() {
    ResetForTests();
}

bool ProfileTables::HasHead(int id) const {
    return std::any_of(heads_.begin(), heads_.end(), [id](const AppHeadData& h) { return h.Id == id; });
}

bool ProfileTables::HasFrame(int id) const {
    return std::any_of(frames_.begin(), frames_.end(),
                       [id](const AppHeadFrameData& f) { return f.Id == id; });
}

void ProfileTables::AppendHead(const AppHeadData& row) {
    // New rows must go at the end: AppConstAvatarTable copies only the rows past its own count.
    if (!HasHead(row.Id)) heads_.push_back(row);
}

void ProfileTables::AppendFrame(const AppHeadFrameData& row) {
    if (!HasFrame(row.Id)) frames_.push_back(row);
}

void ProfileTables::ResetForTests() {
    heads_ = AppConst::HeadDataList;
    frames_ = AppConst::HeadFrameDataList;
}

}  // namespace tessavel
