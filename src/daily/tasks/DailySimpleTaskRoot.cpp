/*
 * DailyTaskOver events only raise a flag; the next Update clears it and runs one ShowRows pass,
 * however many events came in. That pass marks and saves the finished tasks, then builds its rows
 * from copies and hands them to Drop, whose tweens and callbacks go on long after the pass has
 * returned. The callbacks therefore hold Refs and a day and task id, not task pointers.
 * _inShowList links the passes: Drop appends a row, its last callback removes it, and a later pass
 * stacks under the newest one listed.
 */
#include "daily/tasks/DailySimpleTaskRoot.h"

#include <algorithm>

#include "daily/tasks/DailyTaskItem.h"
#include "daily/tasks/DailyTaskManager.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/ui/PopQueueManager.h"
#include "framework/ui/RectNodes.h"
#include "framework/widgets/ScreenFitters.h"

namespace tessavel {

void DailySimpleTaskRoot::OnEnable() {
    EventManager::Instance().RegisterEvent(EventName::DailyTaskOver, this, &DailySimpleTaskRoot::OnDailyTaskOver);
}

void DailySimpleTaskRoot::OnDisable() {
    EventManager::Instance().UnRegisterEvent(EventName::DailyTaskOver, this, &DailySimpleTaskRoot::OnDailyTaskOver);
}

void DailySimpleTaskRoot::OnDestroy() {
    if (_handle) engine::AssetStore::Instance().Release(_handle);
    _handle.reset();
    BaseMonoBehaviour::OnDestroy();
}

void DailySimpleTaskRoot::OnDailyTaskOver(const EventObject&) {
    _dirty = true;
}

void DailySimpleTaskRoot::Update() {
    if (!_dirty) return;
    // Cleared before the pass, so an event raised while ShowRows runs sets it again and gets a
    // pass of its own in the next frame.
    _dirty = false;
    ShowRows();
}

void DailySimpleTaskRoot::ShowRows() {
    if (!_handle) {
        _handle = engine::AssetStore::Instance().Load<engine::Template>(DailyTaskItem::kTemplateKey);
        if (!_handle) {
            LogUtility::LogError(std::string("daily tasks: no row template \"") + DailyTaskItem::kTemplateKey + "\"");
            return;
        }
    }
    DailyTaskManager& tasks = DailyTaskManager::Instance();
    // The day and id of each, before anything moves in the record.
    struct Announced {
        int day;
        int id;
        TaskShowData copy;
    };
    std::vector<Announced> announced;
    for (TaskShowData* task : tasks.GetCanGetAwardList()) {
        task->haveChangeCompleteState = true;
        int day = 0;
        // The day is found by address: it is the one whose array holds this very element. Days
        // count from 1 here, while Drop takes them from 0.
        for (int d = 1; d <= TaskSaveData::kDays; ++d) {
            const auto* list = tasks.GetTaskListWithDay(d);
            if (list && !list->empty() && task >= list->data() && task < list->data() + list->size()) day = d;
        }
        announced.push_back({day, task->TaskId, *task});
    }
    if (!announced.empty()) tasks.SaveTaskData(false);

    // Local y falls from 0 at the screen's top edge: with a safe area of 50 the first row's upper
    // edge lies at -150.
    const float top = -kTopGap - GameTools::GetSafeAreaTopHeight();
    float next = top;
    for (auto it = _inShowList.begin(); it != _inShowList.end();)
        it = *it ? std::next(it) : _inShowList.erase(it);
    if (!_inShowList.empty()) {
        // The position is the row's centre, so half its height further down is its lower edge,
        // where the next row's upper edge goes.
        engine::RectTransform* newest = _inShowList.back().get();
        next = newest->localPosition().y - newest->sizeDelta().y / 2;
    }
    float delay = 0;
    for (Announced& a : announced) {
        engine::GameObject* go = _handle->Instantiate(transform(), false);
        auto* item = go ? go->GetComponent<DailyTaskItem>() : nullptr;
        if (!item) {
            if (go) engine::Destroy(go);
            continue;
        }
        Drop(item, a.day - 1, a.id, delay, next, top);
        // The row shows its own copy because the announced list is gone when this function
        // returns, while the row lives on. Count starts at PreCount so the bar has a way to run:
        // from 3 to 5, say, for a target of 5.
        TaskShowData& shown = item->ownCopy();
        shown = a.copy;
        shown.Count = a.copy.PreCount;
        item->SetData(&shown, 0, true, false, false, true);
        // Advanced only for rows that were made, so a failed one leaves neither a gap nor a pause.
        delay += kRowDelay;
        next -= DailyTaskItem::kRowHeight;
    }
    // Asked of the manager, not of this pass, so the board is queued even when no new row was
    // dropped.
    if (tasks.GetCanGetAwardTaskCount() > 0) PopQueueManager::Instance().AddPopType(PopType::DailyNewTask);
}

void DailySimpleTaskRoot::Drop(DailyTaskItem* item, int dayIndex, int taskId, float delay, float slotTop,
                               float firstSlot) {
    auto* row = static_cast<engine::RectTransform*>(item->transform());
    const float h = row->sizeDelta().y;
    row->SetAnchorMin({0.5f, 1});
    row->SetAnchorMax({0.5f, 1});
    row->SetLocalPosition({0, h / 2, 0});
    row->SetLocalScale({1, 1, 1});
    row->gameObject()->SetActive(true);
    _inShowList.push_back(row);

    const float startY = h / 2;
    // Timed for the first slot at kDropSpeed: a row 200 high bound for -100 covers 300 units in
    // about 0.43 s. Rows in lower slots cover their longer way in the same time.
    const float seconds = (startY - (firstSlot - h / 2)) / kDropSpeed;
    engine::Ref<DailyTaskItem> self(item);
    engine::Ref<DailySimpleTaskRoot> root(this);
    engine::Sequence s = engine::Tween::Sequence().SetLink(row->gameObject());
    s.AppendInterval(delay)
        .Append(engine::Tween::DOLocalMoveY(row, slotTop - h / 2, seconds).SetEase(engine::Ease::OutBack))
        .AppendCallback([self, root, dayIndex, taskId, startY, seconds] {
            if (!self) return;
            const int target = self->taskShowData() ? self->taskShowData()->TargetCount : 0;
            self->DoProgressAnim(target, [self, dayIndex, taskId] {
                self->DelayTimeToDo(kRealLookDelay, [self, dayIndex, taskId] {
                    if (!self) return;
                    // The live task, found again: the record may have changed meanwhile.
                    if (auto* list = DailyTaskManager::Instance().GetTaskListWithDay(dayIndex + 1))
                        for (TaskShowData& task : *list)
                            if (task.TaskId == taskId) self->SetData(&task, 0, true, false, true, true);
                    // Outside the search, so it runs even when the task was not found again.
                    self->ForbidTouch();
                });
            });
            engine::Ref<engine::RectTransform> rowRef(static_cast<engine::RectTransform*>(self->transform()));
            // Runs beside the progress animation, not after it: kShowSeconds counts from the
            // landing.
            engine::Tween::Sequence()
                .SetLink(self->gameObject())
                .AppendInterval(kShowSeconds)
                .Append(engine::Tween::DOLocalMoveY(rowRef.get(), startY, seconds).SetEase(engine::Ease::InBack))
                .AppendCallback([root, rowRef] {
                    if (!rowRef) return;
                    if (root) {
                        auto& list = root->_inShowList;
                        list.erase(std::remove_if(list.begin(), list.end(),
                                                  [&rowRef](const auto& r) { return !r || r.get() == rowRef.get(); }),
                                   list.end());
                    }
                    engine::Destroy(rowRef->gameObject());
                });
        });
}

DailySimpleTaskRoot* DailySimpleTaskRoot::Build() {
    auto* layer = engine::GameObject::CreateWith<engine::RectTransform>(kLayerName);
    layer->AddComponent<engine::Canvas>()->SetSortingOrder(kSortingOrder);
    auto* scaler = layer->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    // Called on the layer, the top of this tree, so the root placed under it is kept as well.
    engine::DontDestroyOnLoad(layer);
    // The top edge of the screen is the root's local y 0.
    engine::RectTransform* root = RectNode(kRootName, layer->transform(), {1080, 0}, {0, 0}, {0.5f, 1});
    return root->gameObject()->AddComponent<DailySimpleTaskRoot>();
}

}  // namespace tessavel
