#pragma once
// What the normal and drag states of both piece kinds share (their .cpp files only): the group as
// a pooled list, the turned offsets of group members, the UI camera and canvas scale, the board
// table of a kind, and the piece effects they start.
#include <vector>

#include "board/core/LevelGameData.h"
#include "board/core/Piece.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "framework/ui/UIRoot.h"
#include "base/data/CollectionCaches.h"

namespace tessavel::piecetouch {

inline constexpr int kGridListCapacity = 512;
inline constexpr int kShapedListCapacity = 128;

// A template offset (dx, dy) turned by a piece direction; any other direction leaves it.
inline engine::Vector2 Turned(engine::Vector2 d, int direction) {
    switch (direction) {
        case 90:
            return {-d.y, d.x};
        case 180:
            return {-d.x, -d.y};
        case 270:
            return {d.y, -d.x};
        default:
            return d;
    }
}

// A joined group as a pooled list, in join order (the piece alone when it has no group yet),
// handed back when it goes.
template <class P>
class GroupList {
public:
    explicit GroupList(P* piece)
        : list_(ListCache::GetFreeList<engine::Ref<P>>(std::is_same_v<P, Piece> ? kGridListCapacity
                                                                                : kShapedListCapacity)) {
        Fill(piece);
    }
    ~GroupList() { ListCache::RecycleList(std::move(list_)); }
    GroupList(const GroupList&) = delete;
    GroupList& operator=(const GroupList&) = delete;

    void Fill(P* piece) {
        list_->clear();
        if (!piece) return;
        for (auto& [key, member] : piece->JointPieces())
            if (member) list_->push_back(member);
        if (list_->empty()) list_->push_back(engine::Ref<P>(piece));
    }
    bool Contains(const P* piece) const {
        for (const auto& m : *list_)
            if (m.get() == piece) return true;
        return false;
    }
    std::vector<engine::Ref<P>>& items() { return *list_; }
    size_t size() const { return list_->size(); }

private:
    ListCache::List<engine::Ref<P>> list_;
};

// The camera the UI is drawn with; null for a screen overlay.
inline engine::Camera* UiCamera() {
    UIRoot* root = UIRoot::Instance();
    return root ? root->Camera.get() : nullptr;
}

// Canvas units per screen pixel across; 1 without a root canvas that knows it.
inline float CanvasScaleX() {
    UIRoot* root = UIRoot::Instance();
    const float k = root ? root->ScaleFactor().x : 0.0f;
    return k > 1e-6f ? k : 1.0f;
}

inline bool IsBlockLevel(const LevelGameData& level) {
    return level.ActivityLevelType == ActivityLevelType::Block ||
           level.ActivityLevelType == ActivityLevelType::CanjuBlock;
}

// A piece's position in the board layer's space, wherever it hangs.
inline engine::Vector3 BoardPosition(const engine::Transform* piece, const LevelGameData& level) {
    const engine::Transform* board = level.ScaleRoot.get();
    if (!board || piece->parent() == board) return piece->localPosition();
    return board->InverseTransformPoint(piece->position());
}

}  // namespace tessavel::piecetouch
