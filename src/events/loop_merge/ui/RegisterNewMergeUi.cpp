/*
 * Puts the merge event's screen templates into the one shared AssetStore by calling each content
 * unit's own register function in turn. The composition object is used just to name the subsystem;
 * the templates themselves don't go through it.
 */
#include "events/loop_merge/ui/RegisterNewMergeUi.h"

#include "engine/assets/AssetStore.h"
#include "events/loop_merge/ui/FunctionBtnNewMergeGifts.h"
#include "events/loop_merge/ui/NewMergeBoardPanelsContent.h"
#include "events/loop_merge/ui/NewMergeBookContent.h"
#include "events/loop_merge/ui/NewMergeBuyBoxContent.h"
#include "events/loop_merge/ui/NewMergeGiftContent.h"
#include "events/loop_merge/ui/NewMergeEndContent.h"
#include "events/loop_merge/ui/NewMergeHomeContent.h"
#include "events/loop_merge/ui/NewMergeNoticeContent.h"
#include "events/loop_merge/ui/NewMergeProgressGiftContent.h"

namespace tessavel {

// Run this before a merge screen is loaded by its template key. A new content unit needs its
// include above and its call here.
void RegisterNewMergeUi(Composition& c) {
    c.Subsystem("merge event screens");
    RegisterNewMergeHomeTemplates(engine::AssetStore::Instance());
    RegisterNewMergeNoticeTemplates(engine::AssetStore::Instance());
    RegisterNewMergeEndTemplates(engine::AssetStore::Instance());
    RegisterNewMergeBoardPanelTemplates(engine::AssetStore::Instance());
    RegisterNewMergeBookTemplates(engine::AssetStore::Instance());
    RegisterNewMergeGiftButtonTemplates(engine::AssetStore::Instance());
    RegisterNewMergeProgressGiftTemplates(engine::AssetStore::Instance());
    RegisterNewMergeBuyBoxTemplates(engine::AssetStore::Instance());
    RegisterNewMergeGiftTemplates(engine::AssetStore::Instance());
}

}  // namespace tessavel
