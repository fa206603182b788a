#pragma once
// The home button of the My Puzzles library (FunctionType MyPuzzle): opens the library online (with
// its effect on a tap, at once on "EnterMyPuzzlePanel" after a collection or photo level), shows a
// red point while something new waits there, queues its unlock pop-ups and runs the three guides
// that point at it: the library's unlock (step 4), the photo unlock (step 7, which the panel carries
// on with its step 2) and a new gallery picture (step 14).
#include "framework/EventManager.h"
#include "gameui/FunctionBtnBase.h"

namespace tessavel {

class FunctionBtnMyPuzzle : public FunctionBtnBase {
public:
    FunctionBtnMyPuzzle() { _functionType = FunctionType::None; }

    void ButtonClick() override;
    void UpdateRedPoint() override;
    // Opens the library: with its effect (a tap) or at once.
    void OpenPanel(bool withEffect);
    bool photoUnlocked() const { return _photoUnlocked; }
    bool galleryGuide() const { return _galleryGuide; }

protected:
    void InitFunctionType() override;
    bool CanPlayUnlockAnim() override;
    void HaveShowUnlockAnim() override;
    void RegisterEvent() override;
    void UnRegisterEvent() override;
    void StartShow() override;
    bool NeedCheckInternet() override { return true; }

private:
    void OnEnterMyPuzzlePanel(const EventObject&) { OpenPanel(false); }
    void OnShowMyPuzzleUnlockGuide(const EventObject&);
    void OnShowPhotoUnlockGuide(const EventObject&);
    void OnShowGalleryGuide(const EventObject&);
    void ShowGuide(int step, std::function<void()> onClosed);
    void MarkEntered();

    bool _enterWithAnimi = true;
    bool _photoUnlocked = false;
    bool _galleryGuide = false;
};

}  // namespace tessavel
