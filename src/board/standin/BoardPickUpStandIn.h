#pragma once
// The board view stand-in's part in a drag, beside BoardViewStandIn on the board's object: the
// pick-up of a group into the upper layer ("PickUpGameView", "PickUpGameViewSingle"), the take-down
// of every lifted piece ("CheckPieceOnDrag"), and the shadows of lifted pieces ("ShowShadow",
// "ShowAllShadow", "ShadowDrag", "HideShadow", and on "PlaceGameView") with their pool under the
// shadow layer. Until the board view lands.
#include <vector>

#include "board/core/LevelHandle.h"
#include "board/core/Piece.h"
#include "board/core/PieceShadow.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Vector.h"
#include "framework/EventManager.h"

namespace engine {
class RectTransform;
class Template;
}  // namespace engine

namespace tessavel {

class LevelGameData;

class BoardPickUpStandIn : public engine::Behaviour {
public:
    // The part on `view`'s object, its shadow layer under the upper layer.
    static BoardPickUpStandIn* Create(engine::RectTransform* view, engine::RectTransform* boardLayer,
                                      engine::RectTransform* upperLayer, LevelGameData& level);

    engine::RectTransform* shadowLayer() const { return _shadowLayer.get(); }
    // The shadows handed out and not yet pooled.
    const std::vector<engine::Ref<PieceShadow>>& shownShadows() const { return shown_; }
    const std::vector<engine::Ref<PieceShadowForRound>>& shownShadowsForRound() const {
        return shownForRound_;
    }
    // How many shadow objects were ever made (the pool hands the others out again).
    int shadowsMade() const { return made_; }

    void OnPickUpGameView(const EventObject& data);
    void OnPickUpGameViewSingle(const EventObject& data);
    void OnCheckPieceOnDrag(const EventObject& data);
    void OnShowShadow(const EventObject& data);
    void OnShowAllShadow(const EventObject& data);
    void OnHideShadow(const EventObject& data);
    void OnPlaceGameView(const EventObject& data);
    void OnShadowDrag(const engine::Vector2& position);

    PieceShadow* GetOnePieceShadow();
    PieceShadowForRound* GetOnePieceShadowForRound();
    void RecyclePieceShadows();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    template <class P>
    void PickUp(P* piece, bool keepWorld);
    template <class P>
    void ShowShadows(P* piece, bool wholeGroup);
    template <class S>
    S* TakeShadow(std::vector<engine::Ref<S>>& pool, std::vector<engine::Ref<S>>& shown, const char* key);

    engine::Ref<engine::RectTransform> _rectLayerDown;
    engine::Ref<engine::RectTransform> _rectLayerUp;
    engine::Ref<engine::RectTransform> _shadowLayer;
    LevelHandle _levelGameData;
    std::shared_ptr<engine::Template> shadowTemplate_;
    std::vector<engine::Ref<PieceShadow>> pool_, shown_;
    std::vector<engine::Ref<PieceShadowForRound>> poolForRound_, shownForRound_;
    int made_ = 0;
};

}  // namespace tessavel
