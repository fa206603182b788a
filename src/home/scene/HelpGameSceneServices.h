#pragma once
// What the decoration scene screen asks of the daily tasks, which are not built yet: the task
// counting bought decorations and the one counting finished chapters. The neutral answer counts the
// calls; the composition installs the real one when the daily tasks land.
#include "framework/Seam.h"
#include "framework/Singleton.h"

namespace tessavel {

class ISceneScreenTasks {
public:
    virtual ~ISceneScreenTasks() = default;
    // A decoration was bought.
    virtual void CheckDecorationCountTask() = 0;
    // A chapter's photograph was shown.
    virtual void CheckCompleteHelpChapterCountTask() = 0;
};

class CountedSceneScreenTasks final : public ISceneScreenTasks {
public:
    void CheckDecorationCountTask() override { ++decorationChecks; }
    void CheckCompleteHelpChapterCountTask() override { ++chapterChecks; }
    int decorationChecks = 0;
    int chapterChecks = 0;
};

class HelpGameSceneServices : public Singleton<HelpGameSceneServices> {
public:
    // Not owned; null goes back to the neutral answer.
    void SetTasks(ISceneScreenTasks* tasks) { tasks_.Install(tasks); }
    void InstallNeutral() { tasks_.InstallNeutral(); }
    ISceneScreenTasks& tasks() const { return tasks_.get(); }
    CountedSceneScreenTasks& neutralTasks() const { return tasks_.neutral(); }
    void ResetForTests() {
        tasks_.Install(nullptr);
        tasks_.neutral() = {};
    }

private:
    friend class Singleton<HelpGameSceneServices>;
    HelpGameSceneServices() = default;
    Seam<ISceneScreenTasks, CountedSceneScreenTasks> tasks_{"HelpGameSceneServices.tasks"};
};

}  // namespace tessavel
