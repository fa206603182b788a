#pragma once
// The developer panel's merge rows, on the merge event's manager: its box counts and item table.
#include "app/debug/DebugServices.h"

namespace tessavel {

class MergeDebugActions final : public IMergeDebugActions {
public:
    int Count() const override;
    void SetCount(int value) override;
    void SetShowCount(int value) override;
    bool CheckHaveId(int itemId) const override;
};

}  // namespace tessavel
