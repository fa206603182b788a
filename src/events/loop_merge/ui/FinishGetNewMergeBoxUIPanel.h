#pragma once
// The merge event's box arrival on the home screen: a badge with the event's item and "+N" pops up
// beside the merge button, then up to five copies of the item fly into it along a curve, the
// button pulses and the device vibrates at each arrival, and the panel removes itself half a
// second after the last. In stash mode the copies show the last entries put aside, in stash order.
// It changes no count: the caller's callback, run when the first copy lands, does.
#include <memory>
#include <unordered_map>

#include "engine/ui/Image.h"
#include "gameui/rewards/AwardPanels.h"
#include "home/HomePanelServices.h"

namespace tessavel {

namespace mergebox {
inline constexpr const char* kPanelName = "FinishGetNewMergeBoxUIPanel";
inline constexpr engine::Vector2 kDefaultOffset{220.0f, -50.0f};
// The badge's place beside the target: the request's offset, the default one for a zero offset.
engine::Vector2 BadgeOffset(engine::Vector2 requested);
// How many copies fly: at most five, in stash mode also at most what the stash holds.
int FlightCount(int count, bool inSaveData, int stashSize);
// The stash entry the copy `i` of `n` shows (the last n entries in order), and the badge's.
int StashIndexOfCopy(int stashSize, int n, int i);
int StashIndexOfBadge(int stashSize, int count);
}  // namespace mergebox

class FinishGetNewMergeBoxUIPanel : public AwardPanelBase {
public:
    static constexpr float kBadgeGrowSeconds = 0.2f;
    static constexpr float kBadgeSettleSeconds = 0.1f;
    static constexpr float kArrivalAt = 0.4f;
    static constexpr float kArrivalParticleScale = 50.0f;
    static constexpr float kEndScale = 0.3f;
    static constexpr float kRemoveDelay = 0.5f;

    engine::Ref<engine::Image> _iconImage;
    engine::Ref<engine::CanvasGroup> _countCanvasGroup;

    void OnStart(const NewMergeGetBoxStruct& data);
    // Copies launched and copies landed so far (tests follow the flight through them).
    int launched() const { return _launched; }
    int landed() const { return _landed; }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StartFlight();
    engine::Routine Flight(engine::Vector3 s, engine::Vector3 e, int n);
    // The sprite of the stash entry `index`, loaded once per item for this panel.
    engine::Sprite* StashSprite(int index);

    NewMergeGetBoxStruct _data;
    engine::Sequence _badgeSequence;
    engine::Vector3 _targetWorld{0, 0, 0};
    std::unordered_map<int, std::shared_ptr<engine::Asset>> _awardHandleMap;
    std::unordered_map<int, std::string> _awardKeys;
    int _launched = 0;
    int _landed = 0;
};

void RegisterFinishGetNewMergeBoxComponents();

}  // namespace tessavel
