#pragma once
// The profile's grid: every avatar or every frame the player may see, three a row in a recycling
// vertical list, usable first and locked after (AvatorAndFrameList, with its rows AvatorListBarView).
// It follows the profile's tab and tentative choices, rebuilds the frames when one expires, and on
// opening a tab whose newest grant is unseen scrolls to it and bursts stars on it.
#include <memory>
#include <vector>

#include "base/const/AppConst.h"
#include "collections/profile/AvatorListCellView.h"
#include "engine/assets/Template.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "framework/EventManager.h"
#include "framework/ui/RecyclingList.h"

namespace tessavel {

struct ModifyUserInfoTabData {
    int TabIndex = 0;  // 0 avatars, 1 frames
    int ID = 0;        // the tentative avatar or frame
};

class AvatorListBarView : public RecyclingListCell {
public:
    std::vector<engine::Ref<AvatorListCellView>> _avatorListCellView;
    int _perRowCount = 3;

    void SetData(int startIndex, const std::vector<AppHeadData>& headList, int defaultId);
    void SetData(int startIndex, const std::vector<AppHeadFrameData>& headFrameList, int defaultId);
    AvatorListCellView* GetIndexCellView(int index) const;
};

class AvatorAndFrameList : public BaseMonoBehaviour, public IRecyclingListDataSource {
public:
    engine::Ref<RecyclingList> _scroller;
    std::shared_ptr<engine::Template> mAvatorListBarView;
    // The scroll track's thumb, which follows the list (optional).
    engine::Ref<engine::RectTransform> _scrollThumb;
    int _showTabIndex = 0;
    int _inUseHeadId = 0;
    int _inUseHeadFrameId = 0;
    std::vector<AppHeadData> _headList;
    std::vector<AppHeadFrameData> _headFrameList;

    void ReAddHeadList();
    void ReAddHeadFrameList();
    float RowHeight(int row) const;
    // The routine is running (its touch blocker is up).
    bool jumping() const { return _jumping; }

    int GetNumberOfCells(RecyclingList& list) override;
    float GetCellViewSize(RecyclingList& list, int dataIndex) override;
    RecyclingListCell* GetCellView(RecyclingList& list, int dataIndex, int cellIndex) override;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void OnTabIndex(const ModifyUserInfoTabData& data);
    void OnTempSelectHead(const int& id) { _inUseHeadId = id; }
    void OnTempSelectHeadFrame(const int& id) { _inUseHeadFrameId = id; }
    void OnUpdateHeadFrameList(const EventObject&);
    void Reload();
    engine::Routine JumpToTargetLine(int index);
    bool _jumping = false;
    engine::RoutineHandle _jump;
};

}  // namespace tessavel
