#pragma once
// The developer panel's task-board rows, on the board itself.
#include "app/debug/DebugServices.h"

namespace tessavel {

class DailyTaskDebugActions final : public IDailyTaskDebugActions {
public:
    void CreateTask(bool newPlayer) override;
    void SaveTaskData(bool now) override;
    int TaskCount(int day) const override;
    bool HaveReceiveAward(int day, int index) const override;
    void CompleteTask(int day, int index) override;
};

}  // namespace tessavel
