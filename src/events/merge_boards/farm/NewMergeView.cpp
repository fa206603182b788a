/*
 * Answers the farm board's strategy questions from the merge manager's current state, so tile
 * colours follow the line shown at the time of the call and no copy is kept here. The view's part
 * hands its references to a field visitor under fixed string names, the shell's fields first.
 */
#include "events/merge_boards/farm/NewMergeView.h"

#include "events/loop_merge/NewMergeManager.h"

namespace tessavel {

engine::Color FarmBoardStrategy::TileColour(int k) const {
    return mergeboard::FarmTileColour(k, NewMergeManager::Instance().ShowLineIndex());
}

bool FarmBoardStrategy::NewPageOpens(int itemId) const {
    const NewMergeItemData* row = NewMergeManager::Instance().GetMergeItemData(itemId);
    // An id without a record is passed on as type -1, so the rule still gets an answer instead of
    // a null row being read.
    return mergeboard::FarmNewPageOpens(itemId, row ? row->Type : -1);
}

void NewMergeView::VisitFields(engine::FieldVisitor& v) {
    MergeBoardPanel::VisitFields(v);
    // Each entry gets its own name from its index, `_clouds0`, `_clouds1` and so on. The loop
    // covers only the size the vector has now, so an empty vector offers no cloud field.
    for (size_t i = 0; i < _clouds.size(); ++i) v.Field(("_clouds" + std::to_string(i)).c_str(), _clouds[i]);
    for (size_t i = 0; i < _specialClouds.size(); ++i)
        v.Field(("_specialClouds" + std::to_string(i)).c_str(), _specialClouds[i]);
    v.Field("_rectMask", _rectMask);
    v.Field("_moveRoot", _moveRoot);
    v.Field("_moveCopyTarget", _moveCopyTarget);
    v.Field("_lockTransform", _lockTransform);
    v.Field("_lockAnim", _lockAnim);
    v.Field("_locUnlockAnim", _locUnlockAnim);
    v.Field("_lockUnlockImage", _lockUnlockImage);
    v.Field("_keyTemplate", _keyTemplate);
    v.Field("_saveCellFirstImage", _saveCellFirstImage);
    v.Field("_saveCellCountText", _saveCellCountText);
    v.Field("_saveCellAnim", _saveCellAnim);
    v.Field("_saveParticle", _saveParticle);
    for (size_t i = 0; i < _earthGraphics.size(); ++i)
        v.Field(("_earthGraphics" + std::to_string(i)).c_str(), _earthGraphics[i]);
    v.Field("_earthRoot", _earthRoot);
    v.Field("_earthRootParent", _earthRootParent);
    v.Field("_sickleAnim", _sickleAnim);
    v.Field("_cowBtn", _cowBtn);
    v.Field("_cowAnim", _cowAnim);
    v.Field("_heartAnim", _heartAnim);
    v.Field("_milkAnim", _milkAnim);
    v.Field("_cowTip", _cowTip);
    v.Field("_cowRoot", _cowRoot);
}

}  // namespace tessavel
