#pragma once
// The stepped content fixture with the decoration tables and the keyed loader reset.
#include <gtest/gtest.h>

#include "framework/assets/ResU.h"
#include "home/data/DecorationConfig.h"
#include "persistence/records/SteppedContentTest.h"

namespace tessavel::testing {

class HomeDataTest : public SteppedContentTest {
protected:
    void SetUp() override {
        SteppedContentTest::SetUp();
        ResetTables();
    }
    void TearDown() override {
        ResetTables();
        SteppedContentTest::TearDown();
    }

private:
    static void ResetTables() {
        ResU::ResetForTests();
        DecorationTaskCFG::Instance().ResetForTests();
        DecorationChapterCFG::Instance().ResetForTests();
    }
};

}  // namespace tessavel::testing
