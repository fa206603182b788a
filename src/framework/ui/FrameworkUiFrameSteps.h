#pragma once
// Puts the UIManager (back key) and PopQueueManager (delayed removals) steps in their slots of the
// managers' frame driver. Whoever starts the game calls it once, beside
// ManagerFrameDriver::AddFrameworkSteps().
namespace tessavel {

struct FrameworkUiFrameSteps {
    static void Add();
};

}  // namespace tessavel
