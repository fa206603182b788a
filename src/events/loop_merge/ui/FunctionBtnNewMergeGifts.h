#pragma once
// The two home buttons beside the merge event's own: the gift button opens the event's gift packs,
// the pass button its progress pass and counts, as its red point, the pass rows that still hold a
// reward to claim. Both show the event's countdown and its theme's animated icon; the pass button
// stays after the end while boxes or stashed items are left to play.
#include <memory>
#include <string>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "framework/EventManager.h"
#include "gameui/FunctionBtnBase.h"

namespace tessavel {

class FunctionBtnNewMergeGiftBase : public FunctionBtnBase {
public:
    static constexpr const char* kRefreshInvoke = "RefreshTime";
    void RefreshTime();
    void ForceShow() { UpdateShow(); }
    engine::GameObject* themeIcon() const { return _icon.get(); }

protected:
    FunctionBtnNewMergeGiftBase(bool pass) : _pass(pass) {}
    void OnDestroy() override;
    void InitIconOrSkeletonGraphic() override;
    void ButtonClick() override;
    void RegisterEvent() override;
    void UnRegisterEvent() override;
    void StartShow() override;
    bool NeedCheckInternet() override { return true; }
    void OnUpdateNewMergeIconShow(const EventObject&) { UpdateShow(); }

    bool _pass;
    // Set while the end of the time re-reads the button's show (which starts the countdown again).
    bool _showingAfterEnd = false;
    std::shared_ptr<engine::Template> _iconHandle;
    engine::Ref<engine::GameObject> _icon;
};

class FunctionBtnNewMergeGift : public FunctionBtnNewMergeGiftBase {
public:
    FunctionBtnNewMergeGift() : FunctionBtnNewMergeGiftBase(false) {}

protected:
    void InitFunctionType() override;
    void UpdateRedPoint() override;
    bool CanPlayUnlockAnim() override;
    void HaveShowUnlockAnim() override;
    bool CheckCanShow() override;
};

class FunctionBtnNewMergeProgressGift : public FunctionBtnNewMergeGiftBase {
public:
    FunctionBtnNewMergeProgressGift() : FunctionBtnNewMergeGiftBase(true) {}
    void OnRefreshProgressAwardCount(const std::int32_t& count);
    void OnUpdateNewMergeItemCount(const EventObject&);
    int canGetProgressAwardCount() const { return _canGetProgressAwardCount; }

protected:
    void InitFunctionType() override;
    void UpdateRedPoint() override;
    bool CanPlayUnlockAnim() override;
    void HaveShowUnlockAnim() override;
    bool CheckCanShow() override;
    void RegisterEvent() override;
    void UnRegisterEvent() override;

private:
    int _canGetProgressAwardCount = 0;
};

// Registers both buttons' templates and their theme icons.
void RegisterNewMergeGiftButtonTemplates(engine::AssetStore& store);

}  // namespace tessavel
