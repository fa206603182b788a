/*
 * Keeps the object tree and derives world placement from local values. Local setters store a value
 * and call MarkMatrixDirty, which flags the subtree; localToWorldMatrix rebuilds on the next read,
 * parents first. World setters convert to local values and go through the local setters. Each
 * object is owned by one list, its parent's children_ or the world's roots, and SetParent moves
 * that ownership across. Code that depends on sibling order first flushes the moves a batch is
 * holding.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlacementRevision.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Grows with each MarkMatrixDirty call, also for a transform already dirty, and once more for each
// descendant it reaches. Compare two readings for equality only; the difference is not a count of
// moves.
std::uint64_t g_placementRevision = 0;

// Moves list[from] to `to`, the ones between shifting by one place: one pass over them, where an
// erase and an insert would shift the tail twice.
void MoveSibling(std::vector<std::unique_ptr<GameObject>>& list, int from, int to) {
    auto at = [&](int i) { return list.begin() + i; };
    // Taking the item out leaves a free slot for the shift to fill. With [A, B, C, D], from 3 and
    // to 1, B and C move up a place, then D goes into slot 1: [A, D, B, C].
    std::unique_ptr<GameObject> item = std::move(list[static_cast<size_t>(from)]);
    if (to < from)
        std::move_backward(at(to), at(from), at(from + 1));
    else
        std::move(at(from + 1), at(to + 1), at(from));
    list[static_cast<size_t>(to)] = std::move(item);
}
}  // namespace

std::uint64_t PlacementRevision() { return g_placementRevision; }

Transform::Transform() { kind_ = Kind::Transform; }

Transform::~Transform() {
    // Children are freed with their parent; their OnDestroy has already run.
    while (!children_.empty()) {
        // The child leaves the list before it is freed, so its destructor never runs while the
        // list still holds it.
        std::unique_ptr<GameObject> child = std::move(children_.back());
        children_.pop_back();
        child.reset();
    }
}

std::vector<std::unique_ptr<GameObject>> Transform::TakeChildren() {
    // Held moves are applied while the list is still in place, so the caller receives the children
    // in their final order.
    World::Get().FlushSiblingMoves();
    return std::move(children_);
}

void Transform::MarkMatrixDirty() {
    ++g_placementRevision;
    if (matrixDirty_) return;  // descendants of a dirty transform are dirty too
    matrixDirty_ = true;
    for (auto& c : children_) c->transform()->MarkMatrixDirty();
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    MarkMatrixDirty();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = Quaternion::Normalize(q);
    MarkMatrixDirty();
}

void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    MarkMatrixDirty();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    // Rebuilding asks the parent first, so a clean transform never sits under a dirty one. The
    // early return in MarkMatrixDirty relies on this.
    if (matrixDirty_) {
        Matrix4x4 local = Matrix4x4::TRS(EffectiveLocalPosition(), localRotation_, localScale_);
        worldMatrix_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        matrixDirty_ = false;
    }
    return worldMatrix_;
}

Vector3 Transform::position() const { return localToWorldMatrix().GetPosition(); }

// If a subclass adds an offset of 10 on x and the target is local x 25, then 15 is stored, and the
// effective position comes out at 25.
void Transform::SetPosition(Vector3 p) {
    Vector3 local = parent_ ? parent_->InverseTransformPoint(p) : p;
    // A subclass may add its own offset to the stored position; take it back out.
    SetLocalPosition(local - (EffectiveLocalPosition() - localPosition_));
}

// Built from the rotations alone rather than read from the matrix, so scale in the parent chain
// does not distort it.
Quaternion Transform::rotation() const {
    return parent_ ? Quaternion::Normalize(parent_->rotation() * localRotation_) : localRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

// A per-axis product up the parent chain that ignores rotation; skew from a rotated child under an
// unevenly scaled parent does not show in it.
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(s, p->localScale_);
    return s;
}

void Transform::SetPositionAndRotation(Vector3 p, const Quaternion& q) {
    SetRotation(q);
    SetPosition(p);
}

// A local delta is turned by the world rotation but not scaled, so it keeps its length in world
// units.
void Transform::Translate(Vector3 delta, bool inWorldSpace) {
    if (inWorldSpace)
        SetPosition(position() + delta);
    else
        SetPosition(position() + TransformDirection(delta));
}

void Transform::Rotate(Vector3 e, bool inWorldSpace) {
    // The side of the product picks the axes: on the left of the world rotation it turns about
    // world axes, on the right of the local rotation about the object's own.
    Quaternion r = Quaternion::Euler(e);
    if (inWorldSpace)
        SetRotation(r * rotation());
    else
        SetLocalRotation(localRotation_ * r);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    World::Get().FlushSiblingMoves();
    if (index < 0 || index >= childCount()) {
        Debug::LogError("Transform child out of bounds");
        return nullptr;
    }
    return children_[static_cast<size_t>(index)]->transform();
}

int Transform::GetSiblingIndex() const {
    World::Get().FlushSiblingMoves();
    const auto& list = parent_ ? parent_->children_ : World::Get().roots();
    // By the owning object: a plain pointer compare, where the child's transform would be a lookup.
    // From both ends at once: objects moved to either end are the ones most often moved again.
    const GameObject* self = gameObject();
    // Five siblings are probed in the order 0, 4, 1, 3, 2. An object not in the list falls through
    // to 0.
    for (size_t front = 0, back = list.size(); front < back; ++front) {
        if (list[front].get() == self) return static_cast<int>(front);
        if (list[--back].get() == self) return static_cast<int>(back);
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    World& w = World::Get();
    auto& list = parent_ ? parent_->children_ : w.roots();
    int last = static_cast<int>(list.size()) - 1;
    // A move to either end waits for the open batch, if any.
    if ((index <= 0 || index >= last) && w.HoldSiblingMove(this, index <= 0)) return;
    // GetSiblingIndex flushes the held moves, so this one is applied on top of them. The index is
    // clamped after that: with 4 siblings, 9 becomes 3 and -2 becomes 0.
    int current = GetSiblingIndex();
    index = std::clamp(index, 0, last < 0 ? 0 : last);
    if (index == current || list.empty()) return;
    MoveSibling(list, current, index);
    if (parent_) parent_->OnChildrenChangedInternal();
}

void Transform::SetAsLastSibling() {
    const auto& list = parent_ ? parent_->children_ : World::Get().roots();
    SetSiblingIndex(static_cast<int>(list.size()) - 1);
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

// Empty parts are skipped, so "A//B" walks like "A/B", and ".." steps to the parent. A path that
// ends where it began, such as "" or "A/..", gives null.
Transform* Transform::Find(std::string_view path) const {
    World::Get().FlushSiblingMoves();
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const Transform* next = nullptr;
        if (part == "..") {
            next = cur->parent_;
        } else {
            // The first child of that name in sibling order is taken, with no backtracking: if the
            // rest of the path is missing under it, a second child of the same name is not tried.
            for (auto& c : cur->children_)
                if (c->name() == part) {
                    next = c->transform();
                    break;
                }
        }
        if (!next) return nullptr;
        cur = next;
    }
    return cur == this ? nullptr : const_cast<Transform*>(cur);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // IsChildOf is true for the object itself too, so this one test rules out self-parenting and
    // longer cycles, which would make the loops over parent_ endless.
    if (newParent && newParent->IsChildOf(this)) {
        Debug::LogError("SetParent: cannot parent an object under itself or its own child");
        return;
    }
    GameObject* go = gameObject();
    if (newParent && newParent->gameObject()->destroying_) return;
    World& w = World::Get();
    w.FlushSiblingMoves();

    Vector3 worldPos{}, worldScale{};
    Quaternion worldRot;
    // Read before the detach, because these values depend on the old parent chain.
    if (worldPositionStays) {
        worldPos = position();
        worldRot = rotation();
        worldScale = lossyScale();
    }
    Transform* oldParent = parent_;
    std::unique_ptr<GameObject> owned = w.Detach(go);
    if (!owned) return;
    parent_ = newParent;
    if (newParent)
        newParent->children_.push_back(std::move(owned));
    else
        w.roots().push_back(std::move(owned));

    if (worldPositionStays) {
        Quaternion localRot = newParent ? Quaternion::Inverse(newParent->rotation()) * worldRot : worldRot;
        localRotation_ = Quaternion::Normalize(localRot);
        Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3::one();
        // A world scale of 6 under a parent scale of 3 gives a local 2. A parent axis of 0 gives 0
        // instead of infinity, so the world scale on that axis is not kept.
        auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
        localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                       safeDiv(worldScale.z, parentScale.z)};
        matrixDirty_ = false;
        MarkMatrixDirty();
        // Needs the new parent_ already set and comes after rotation and scale; the next line
        // takes out a subclass offset as SetPosition does.
        localPosition_ = newParent ? newParent->InverseTransformPoint(worldPos) : worldPos;
        localPosition_ = localPosition_ - (EffectiveLocalPosition() - localPosition_);
    }
    // Cleared so that MarkMatrixDirty does not return early but flags the whole subtree under its
    // new parent.
    matrixDirty_ = false;
    MarkMatrixDirty();

    // The hooks run once links and placement are final, so they see the finished hierarchy. The
    // active state follows, with a root object treated as having an active parent.
    if (oldParent) oldParent->OnChildrenChangedInternal();
    if (newParent) newParent->OnChildrenChangedInternal();
    OnParentChangedInternal();

    bool parentActive = newParent ? newParent->gameObject()->activeInHierarchy() : true;
    w.ApplyActive(go, parentActive);
    w.NotifyParentChanged(go);
}

void Transform::DetachChildren() {
    // SetParent takes each child out of this list, which is what ends the loop. Working from the
    // back, children A, B, C join the roots as C, B, A.
    World::Get().FlushSiblingMoves();
    while (!children_.empty()) children_.back()->transform()->SetParent(nullptr, true);
}

}  // namespace engine
