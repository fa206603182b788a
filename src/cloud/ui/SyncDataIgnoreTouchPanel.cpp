/*
 * Starts the loading mark's spin with the panel and kills its sequence before the base class is
 * torn down.
 */
#include "cloud/ui/SyncDataIgnoreTouchPanel.h"

#include "cloud/ui/AccountPanelRules.h"
#include "cloud/ui/Spin.h"

namespace tessavel {

void SyncDataIgnoreTouchPanel::Start() {
    UIPanel::Start();
    _animSequence = accountui::StartSpin(_loadingTransform.get(), this);
}

void SyncDataIgnoreTouchPanel::OnDestroy() {
    _animSequence.Kill();
    UIPanel::OnDestroy();
}

}  // namespace tessavel
