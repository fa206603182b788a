#pragma once
// What the win asks of the main level path and the stage mode, which sit above the in-level
// screen: whether the home shows the next main-path level, and the prefetch of the next levels'
// pictures and configuration after a path or stage level is won. Both have landed, so the seam has
// no neutral answer; the composition installs it. Main thread only.
#include "framework/Seam.h"
#include "framework/Singleton.h"

namespace tessavel {

class INextLevels {
public:
    virtual ~INextLevels() = default;
    virtual bool CanShowMainNextLevel() const = 0;
    virtual void DownloadMainPathConfig() = 0;
    virtual void DownloadStageConfig() = 0;
};

class WinServices : public Singleton<WinServices> {
public:
    void SetNextLevels(INextLevels* next) { nextLevels_.Install(next); }
    INextLevels& nextLevels() const { return nextLevels_.get(); }
    void ResetForTests() { nextLevels_.Install(nullptr); }

private:
    friend class Singleton<WinServices>;
    WinServices() = default;

    Seam<INextLevels> nextLevels_{"WinServices.nextLevels"};
};

}  // namespace tessavel
