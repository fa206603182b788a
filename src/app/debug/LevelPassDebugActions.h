#pragma once
// The developer panel's level pass row, on the pass itself.
#include "app/debug/DebugServices.h"

namespace tessavel {

class LevelPassDebugActions final : public ILevelPassDebugActions {
public:
    int TotalCompleteLevelCount() const override;
    void SetTotalCompleteLevelCount(int value) override;
    void GrantTestOrder() override;
};

}  // namespace tessavel
