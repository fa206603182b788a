/*
 * Runs the object life cycle: it keeps the root objects and the list of behaviours, calls their
 * handlers in frame passes, and destroys objects and loads scenes at set points. Handlers may
 * create, disable or destroy objects while a walk is under way, so walks go over snapshots of Refs
 * or over index ranges fixed beforehand, and a flag is set before the call it guards. Destroying a
 * GameObject has two stages: BeginDestroy marks the subtree and runs its handlers, then the memory
 * is freed through Detach or FreeAll. Child lists are read only after held sibling moves have been
 * applied.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SiblingMoveBatch.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Runs one life-cycle call; an error is logged and the frame goes on.
template <class F>
void Guarded(Behaviour* b, const char* what, F&& fn) {
    try {
        fn();
    } catch (...) {
        Debug::LogException(std::current_exception(), std::string(what) + " of \"" + b->name() + "\"");
    }
}

void ChildrenOf(GameObject* go, PooledList<Ref<GameObject>>& out) {
    // Held moves change the order of the children, so they are applied before the count and the
    // indices are read.
    World::Get().FlushSiblingMoves();
    Transform* t = go->transform();
    out.items().reserve(static_cast<size_t>(t->childCount()));
    for (int i = 0; i < t->childCount(); ++i) out.items().emplace_back(t->GetChild(i)->gameObject());
}
}  // namespace

World& World::Get() {
    static World world;
    return world;
}

// ---- Held sibling moves ---------------------------------------------------------------------

SiblingMoveBatch::SiblingMoveBatch() { World::Get().BeginSiblingMoves(); }
SiblingMoveBatch::~SiblingMoveBatch() { World::Get().EndSiblingMoves(); }

// Batches nest: with two open, the first end takes the depth from 2 to 1 and applies nothing, the
// second reaches 0 and flushes. An end without an open batch is ignored, so the depth never goes
// below zero.
void World::EndSiblingMoves() {
    if (siblingBatchDepth_ > 0 && --siblingBatchDepth_ == 0) FlushSiblingMoves();
}

// An object without a parent is not held even inside a batch, because the held moves are applied
// to a parent's child list; the caller then moves it at once.
bool World::HoldSiblingMove(Transform* t, bool front) {
    if (siblingBatchDepth_ == 0 || !t || !t->parent_) return false;
    heldMoves_.push_back({t->parent_, t->gameObject(), front});
    return true;
}

// Moved one by one, the objects whose last move was to the front end up first, the one moved last
// foremost; those whose last move was to the back end up last, the one moved last hindmost; the
// others keep their order between them.
void World::ApplyHeldSiblingMoves() {
    // Taking the list away first means a flush called while these moves are being applied finds
    // nothing held and does not start over. The entries are raw pointers and the parent is
    // dereferenced here, so moves must be flushed before a parent is freed.
    std::vector<HeldMove> moves;
    moves.swap(heldMoves_);
    std::vector<Transform*> parents;
    for (const HeldMove& m : moves)
        if (std::find(parents.begin(), parents.end(), m.parent) == parents.end()) parents.push_back(m.parent);
    // Each moved child's last move under the parent, sorted by child: a search by halves per
    // child instead of a node per move.
    struct Last {
        const GameObject* object;
        size_t seq;
        bool front;
    };
    const auto byObject = [](const Last& a, const Last& b) { return std::less<>()(a.object, b.object); };
    std::vector<Last> last;
    std::vector<std::pair<size_t, std::unique_ptr<GameObject>>> fronts, backs;
    std::vector<std::unique_ptr<GameObject>> middle;
    std::vector<const GameObject*> before;
    for (Transform* parent : parents) {
        last.clear();
        for (size_t i = 0; i < moves.size(); ++i)
            if (moves[i].parent == parent) last.push_back({moves[i].object, i, moves[i].front});
        // Stable: of one child's moves the last stays last, and is the one kept.
        std::stable_sort(last.begin(), last.end(), byObject);
        // Keeps one entry per child, the latest. With children A B C D and the moves B front, D
        // front, A back, B back, what remains is A back (2), B back (3) and D front (1); the lists
        // below then give D, C, A, B, just as the single moves would.
        size_t kept = 0;
        for (size_t i = 0; i < last.size(); ++i) {
            if (kept > 0 && last[kept - 1].object == last[i].object)
                last[kept - 1] = last[i];
            else
                last[kept++] = last[i];
        }
        last.resize(kept);
        auto& list = parent->children_;
        fronts.clear();
        backs.clear();
        middle.clear();
        before.clear();
        for (auto& child : list) {
            // The raw pointer is noted before the unique_ptr is moved from, both for the search
            // below and for comparing the order at the end.
            before.push_back(child.get());
            const Last probe{child.get(), 0, false};
            const auto it = std::lower_bound(last.begin(), last.end(), probe, byObject);
            if (it == last.end() || it->object != child.get())
                middle.push_back(std::move(child));
            else
                (it->front ? fronts : backs).emplace_back(it->seq, std::move(child));
        }
        std::sort(fronts.begin(), fronts.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        std::sort(backs.begin(), backs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        // Every child went into exactly one of the three lists, so refilling fills each slot of
        // the list again and its size stays the same.
        size_t at = 0;
        for (auto& [seq, child] : fronts) list[at++] = std::move(child);
        for (auto& child : middle) list[at++] = std::move(child);
        for (auto& [seq, child] : backs) list[at++] = std::move(child);
        // The parent is told only when the order really differs; moves that leave each child where
        // it was cause no notification.
        bool changed = false;
        for (size_t i = 0; i < list.size() && !changed; ++i) changed = list[i].get() != before[i];
        if (changed) parent->OnChildrenChangedInternal();
    }
}

// A snapshot as Refs: the calls made while walking it may add or destroy components. The
// transform is never a behaviour.
void World::BehavioursOf(GameObject* go, PooledList<Ref<Behaviour>>& out) {
    for (auto& c : go->components_)
        if (Behaviour* b = AsBehaviour(c.get())) out.items().emplace_back(b);
}

GameObject* World::AsGameObject(Object* o) {
    return o && o->kind_ == Object::Kind::GameObject ? static_cast<GameObject*>(o) : nullptr;
}

// The kind is one exact tag, not a hierarchy, so each kind that derives from Component has to be
// listed here; one left out would be treated as no component at all.
Component* World::AsComponent(Object* o) {
    if (!o) return nullptr;
    auto k = o->kind_;
    return k == Object::Kind::Component || k == Object::Kind::Transform || k == Object::Kind::Behaviour
               ? static_cast<Component*>(o)
               : nullptr;
}

Transform* World::AsTransform(Object* o) {
    return o && o->kind_ == Object::Kind::Transform ? static_cast<Transform*>(o) : nullptr;
}

Behaviour* World::AsBehaviour(Object* o) {
    return o && o->kind_ == Object::Kind::Behaviour ? static_cast<Behaviour*>(o) : nullptr;
}

// What objects use from their destructors must outlive the world, so it is made first (statics
// die in reverse order): the slot table and the application.
World::World() {
    (void)Object::LiveCount();
    (void)Application::Instance();
}

// Objects left at exit are freed while the registry they unregister from still exists.
World::~World() { roots_.clear(); }

// The behaviour remembers its slot in each list, so it can be taken out later without a search.
// Appending keeps both lists in creation order, which is also the order of the calls.
void World::RegisterBehaviour(Behaviour* b) {
    b->registryIndex_ = behaviours_.size();
    behaviours_.push_back(b);
    if (b->hasUpdate_ || b->hasLateUpdate_) {
        b->frameIndex_ = frameBehaviours_.size();
        frameBehaviours_.push_back(b);
    }
}

// Leaves a null in the slot instead of erasing it, so the indices of the others stay right and a
// pass under way neither skips nor repeats one. The slot is checked to hold this behaviour, and
// the index becomes the largest size_t, which fails the range check, so a second call does
// nothing.
void World::UnregisterBehaviour(Behaviour* b) {
    size_t i = b->registryIndex_;
    if (i < behaviours_.size() && behaviours_[i] == b) {
        behaviours_[i] = nullptr;
        ++holes_;
    }
    b->registryIndex_ = static_cast<size_t>(-1);
    if (size_t f = b->frameIndex_; f < frameBehaviours_.size() && frameBehaviours_[f] == b) frameBehaviours_[f] = nullptr;
    b->frameIndex_ = static_cast<size_t>(-1);
}

void World::Compact() {
    // Closing the gaps costs a full walk, so it waits for at least 64 holes that make up a quarter
    // of the list: 64 holes among 256 entries are compacted, 64 among 300 are not (256 < 300). It
    // must not happen inside a pass, whose loop index would then point at a different behaviour.
    if (passDepth_ > 0 || holes_ < 64 || holes_ * 4 < behaviours_.size()) return;
    size_t out = 0;
    for (Behaviour* b : behaviours_) {
        if (!b) continue;
        b->registryIndex_ = out;
        behaviours_[out++] = b;
    }
    behaviours_.resize(out);
    out = 0;
    for (Behaviour* b : frameBehaviours_) {
        if (!b) continue;
        b->frameIndex_ = out;
        frameBehaviours_[out++] = b;
    }
    frameBehaviours_.resize(out);
    holes_ = 0;
}

// The flag keeps a behaviour from being listed twice and so ticked twice in a frame. RunScheduled
// clears it when it drops the entry, after which the behaviour can be scheduled again.
void World::Schedule(Behaviour* b) {
    if (b->scheduled_) return;
    b->scheduled_ = true;
    scheduled_.emplace_back(b);
}

// A behaviour enabled, disabled and enabled again before RunStart is listed twice; RunStart skips
// the second entry because started_ is set by then.
void World::AddPendingStart(Behaviour* b) {
    if (!b->started_) pendingStart_.emplace_back(b);
}

void World::AwakeBehaviour(Behaviour* b) {
    if (b->awoken_) return;
    // Set before the call, so an Awake that leads back here does not run twice, and one that
    // throws is not tried again.
    b->awoken_ = true;
    Guarded(b, "Awake", [b] { b->Awake(); });
}

void World::EnableBehaviour(Behaviour* b) {
    if (b->onEnableCalled_ || b->destroyed_) return;
    b->onEnableCalled_ = true;
    // Queued before OnEnable runs, so Start still follows when OnEnable throws.
    AddPendingStart(b);
    Guarded(b, "OnEnable", [b] { b->OnEnable(); });
}

void World::DisableBehaviour(Behaviour* b) {
    if (!b->onEnableCalled_) return;
    // Cleared first, so an OnDisable that disables the behaviour again returns at the check above.
    b->onEnableCalled_ = false;
    b->StopAllCoroutines();
    Guarded(b, "OnDisable", [b] { b->OnDisable(); });
}

// Brings the effective state of a subtree up to date, parents before children. An object is active
// only when its parent is, its own flag is set and it is not being destroyed. Where the result
// does not change the walk stops: under an inactive parent, switching activeSelf_ on calls no
// handler.
void World::ApplyActive(GameObject* go, bool parentActive) {
    bool now = parentActive && go->activeSelf_ && !go->destroying_;
    if (now == go->activeInHierarchy_) return;
    go->activeInHierarchy_ = now;
    Ref<GameObject> self(go);
    PooledList<Ref<Behaviour>> behaviours;
    BehavioursOf(go, behaviours);
    for (auto& ref : behaviours) {
        Behaviour* b = ref.get();
        if (!b || !self || go->activeInHierarchy_ != now) break;
        if (now) {
            AwakeBehaviour(b);
            // Awake may have destroyed the behaviour, disabled it or deactivated the object, so
            // all three are looked at again before OnEnable.
            if (ref && b->enabled_ && go->activeInHierarchy_) EnableBehaviour(b);
        } else {
            DisableBehaviour(b);
        }
    }
    if (!self) return;
    PooledList<Ref<GameObject>> children;
    ChildrenOf(go, children);
    for (auto& child : children) {
        // A handler may have switched the object again, in which case this walk is out of date and
        // must not pass the old state on to the children.
        if (!self || go->activeInHierarchy_ != now) return;
        if (GameObject* c = child.get()) ApplyActive(c, go->activeInHierarchy_);
    }
}

// Tells the whole subtree, since the ancestors of each object below changed as well. Behaviours
// that have not had their Awake are left out, so Awake stays the first call they see.
void World::NotifyParentChanged(GameObject* go) {
    Ref<GameObject> self(go);
    PooledList<Ref<Behaviour>> behaviours;
    BehavioursOf(go, behaviours);
    for (auto& ref : behaviours)
        if (Behaviour* b = ref.get(); b && b->awoken_) Guarded(b, "OnTransformParentChanged", [b] {
                b->OnTransformParentChanged();
            });
    if (!self) return;
    PooledList<Ref<GameObject>> children;
    ChildrenOf(go, children);
    for (auto& child : children)
        if (GameObject* c = child.get()) NotifyParentChanged(c);
}

void World::RunStart() {
    if (pendingStart_.empty()) return;
    ++passDepth_;
    std::vector<Ref<Behaviour>> batch;
    // Behaviours enabled by a Start handler land in the emptied list and get their Start in the
    // next RunStart, not in this walk.
    batch.swap(pendingStart_);
    for (auto& ref : batch) {
        Behaviour* b = ref.get();
        if (!b || b->started_) continue;
        if (!b->onEnableCalled_) {
            pendingStart_.push_back(ref);  // starts when it is enabled again
            continue;
        }
        // Set before the call: a Start that throws is not repeated, and a duplicate entry later in
        // the batch is skipped.
        b->started_ = true;
        Guarded(b, "Start", [b] { b->Start(); });
    }
    // Drop entries that will be re-added on their next OnEnable.
    pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(),
                                       [](auto& r) { return !r || !r->onEnableCalled_; }),
                        pendingStart_.end());
    --passDepth_;
}

void World::RunUpdate() {
    ++passDepth_;
    size_t n = frameBehaviours_.size();  // behaviours made during the pass start next frame
    for (size_t i = 0; i < n; ++i) {
        // Read by index each time, because a handler that creates a behaviour can make the vector
        // reallocate. One that is destroyed during the pass shows up here as null.
        Behaviour* b = frameBehaviours_[i];
        if (b && b->hasUpdate_ && b->onEnableCalled_ && b->started_) Guarded(b, "Update", [b] { b->Update(); });
    }
    --passDepth_;
}

void World::RunLateUpdate() {
    ++passDepth_;
    size_t n = frameBehaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = frameBehaviours_[i];
        if (b && b->hasLateUpdate_ && b->onEnableCalled_ && b->started_)
            Guarded(b, "LateUpdate", [b] { b->LateUpdate(); });
    }
    --passDepth_;
    // Comes after the depth is lowered, since Compact refuses to work while a pass is open.
    Compact();
}

void World::RunScheduled(const RoutineClock& clock) {
    size_t n = scheduled_.size();
    for (size_t i = 0; i < n; ++i) {
        // A copy of the Ref, not a reference into the vector: the calls below may schedule other
        // behaviours and move its storage. It is asked again before the routines are ticked, as an
        // invoke may have destroyed the behaviour.
        Ref<Behaviour> ref = scheduled_[i];
        if (Behaviour* b = ref.get()) b->RunDueInvokes(clock.time);
        if (Behaviour* b = ref.get()) b->TickRoutines(clock);
    }
    // Closes the list over destroyed and idle behaviours, keeping the order. It goes up to the
    // current size, not n, so entries added during the ticks are kept too.
    size_t out = 0;
    for (size_t i = 0; i < scheduled_.size(); ++i) {
        Behaviour* b = scheduled_[i].get();
        if (!b) continue;
        if (!b->HasScheduledWork()) {
            b->scheduled_ = false;
            continue;
        }
        scheduled_[out++] = scheduled_[i];
    }
    scheduled_.resize(out);
}

// Ticks the routines a second time with the clock given. Nothing is dropped from the list here; a
// behaviour whose work ends now stays listed until the next RunScheduled.
void World::RunEndOfFrame(const RoutineClock& clock) {
    size_t n = scheduled_.size();
    for (size_t i = 0; i < n && i < scheduled_.size(); ++i) {
        Ref<Behaviour> ref = scheduled_[i];
        if (Behaviour* b = ref.get()) b->TickRoutines(clock);
    }
}

// Goes through the full list, as behaviours without Update or LateUpdate get this call as well.
// Being enabled is enough; Start need not have run.
void World::BroadcastPause(bool paused) {
    size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->onEnableCalled_) Guarded(b, "OnApplicationPause", [b, paused] { b->OnApplicationPause(paused); });
    }
}

void World::BroadcastFocus(bool focused) {
    size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->onEnableCalled_) Guarded(b, "OnApplicationFocus", [b, focused] { b->OnApplicationFocus(focused); });
    }
}

void World::BroadcastQuit() {
    size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->onEnableCalled_) Guarded(b, "OnApplicationQuit", [b] { b->OnApplicationQuit(); });
    }
}

// Only records the request; ProcessDestroys carries it out. For an object waiting until 5.0, a
// request for 2.0 brings it forward to 2.0, while one for 8.0 changes nothing.
void World::DestroyLater(Object* obj, double due) {
    if (obj->destroyPending_) {
        // A sooner request wins over a delayed one still waiting.
        for (auto& p : pendingDestroy_)
            if (p.obj.get() == obj) p.due = std::min(p.due, due);
        return;
    }
    if (Transform* t = AsTransform(obj)) {
        Debug::LogError("Destroying the transform of \"" + t->name() + "\" is not allowed; destroy its GameObject");
        return;
    }
    obj->destroyPending_ = true;
    pendingDestroy_.push_back({Ref<Object>(obj), due});
}

void World::ProcessDestroys(double now) {
    // Destroys requested by OnDestroy handlers run in the same pass, within a bound.
    for (int round = 0; round < 16; ++round) {
        std::vector<Ref<Object>> due;
        std::vector<Pending> later;
        for (auto& p : pendingDestroy_) {
            if (!p.obj) continue;
            if (p.due <= now + kTimeTolerance)
                due.push_back(p.obj);
            else
                later.push_back(p);
        }
        // The waiting entries go back before any handler runs, so requests made by handlers are
        // added to them and looked at in the next round. What is still due after 16 rounds stays
        // for the next call.
        pendingDestroy_.swap(later);
        if (due.empty()) return;
        std::vector<Ref<GameObject>> doomed;
        for (auto& ref : due) {
            Object* o = ref.get();
            // A handler run for an earlier entry may have freed this one already.
            if (!o) continue;
            if (GameObject* go = AsGameObject(o)) {
                // When a parent and then its child are due, beginning the parent marks the child
                // too, so the child is refused here and is freed along with the parent.
                if (BeginDestroy(go)) doomed.emplace_back(go);
            } else {
                DestroyNow(o);
            }
        }
        FreeAll(doomed);
    }
}

std::unique_ptr<GameObject> World::Detach(GameObject* go) {
    FlushSiblingMoves();
    Transform* parent = go->transform()->parent();
    auto& list = parent ? parent->children_ : roots_;
    // From both ends at once: the newest and the oldest objects are the ones most often taken away.
    size_t n = list.size();
    for (size_t k = 0; k < n; ++k) {
        // With five entries the order of the search is 4, 0, 3, 1, 2.
        size_t i = (k & 1) ? k / 2 : n - 1 - k / 2;
        if (list[i].get() == go) {
            std::unique_ptr<GameObject> owned = std::move(list[i]);
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            return owned;
        }
    }
    return nullptr;
}

// Runs after the subtree has been disabled, parents first. destroyed_ makes sure OnDestroy runs
// once at most; invokes are cancelled in any case, but OnDestroy is kept for behaviours that had
// their Awake.
void World::CallOnDestroy(GameObject* go) {
    PooledList<Ref<Behaviour>> behaviours;
    BehavioursOf(go, behaviours);
    for (auto& ref : behaviours) {
        Behaviour* b = ref.get();
        if (!b || b->destroyed_) continue;
        b->destroyed_ = true;
        b->CancelInvoke();
        if (b->awoken_) Guarded(b, "OnDestroy", [b] { b->OnDestroy(); });
    }
    PooledList<Ref<GameObject>> children;
    ChildrenOf(go, children);
    for (auto& child : children)
        if (GameObject* c = child.get()) CallOnDestroy(c);
}

// Marks the whole subtree before the first handler runs, so a handler can neither activate a
// descendant through ApplyActive nor begin a second destroy of it. No handler is called here, so
// walking the child lists directly is fine.
void World::MarkDestroying(GameObject* g, bool& hasBehaviours) {
    FlushSiblingMoves();
    g->destroyPending_ = true;
    for (auto& c : g->components_)
        if (AsBehaviour(c.get())) hasBehaviours = true;
    for (auto& child : g->transform()->children_) {
        child->destroying_ = true;
        MarkDestroying(child.get(), hasBehaviours);
    }
}

void World::ClearActive(GameObject* g) {
    FlushSiblingMoves();
    g->activeInHierarchy_ = false;
    for (auto& child : g->transform()->children_) ClearActive(child.get());
}

void World::Deactivate(GameObject* g) {
    // Nothing below an inactive object is active, so the walk can end here.
    if (!g->activeInHierarchy_) return;
    g->activeInHierarchy_ = false;
    PooledList<Ref<Behaviour>> behaviours;
    BehavioursOf(g, behaviours);
    for (auto& ref : behaviours)
        if (Behaviour* b = ref.get()) DisableBehaviour(b);
    PooledList<Ref<GameObject>> children;
    ChildrenOf(g, children);
    for (auto& child : children)
        if (GameObject* c = child.get()) Deactivate(c);
}

bool World::BeginDestroy(GameObject* go) {
    if (go->destroying_) return false;
    go->destroying_ = true;
    bool hasBehaviours = false;
    MarkDestroying(go, hasBehaviours);
    // A subtree without behaviours has nobody to tell.
    if (!hasBehaviours) {
        // With no handlers to call, the flags are cleared in a plain walk without snapshots.
        ClearActive(go);
        return true;
    }
    Ref<GameObject> self(go);
    // Disable the subtree (parents first), then OnDestroy; freeing comes after.
    Deactivate(go);
    if (self) CallOnDestroy(go);
    return true;
}

void World::DestroyGameObject(GameObject* go) {
    Ref<GameObject> self(go);
    // The handlers may themselves have freed the object, so the Ref is checked before the pointer
    // is used again.
    if (!BeginDestroy(go) || !self) return;
    std::unique_ptr<GameObject> owned = Detach(go);
    // Read while the object still exists; the parent is told only after the object has left the
    // list and been freed.
    Transform* parent = go->transform()->parent();
    owned.reset();
    if (parent) parent->OnChildrenChangedInternal();
}

void World::FreeAll(const std::vector<Ref<GameObject>>& doomed) {
    FlushSiblingMoves();
    // One pass per container instead of one search and erase per object: freeing many siblings
    // stays linear.
    std::vector<Transform*> parents;
    bool fromRoots = false;
    size_t count = 0;
    for (auto& ref : doomed) {
        GameObject* go = ref.get();
        if (!go || go->detaching_) continue;
        // Marks the object for the take step below and filters out duplicates: an object listed
        // twice is counted once.
        go->detaching_ = true;
        ++count;
        if (Transform* p = go->transform()->parent())
            parents.push_back(p);
        else
            fromRoots = true;
    }
    if (count == 0) return;
    // Leaves each parent once, so its list is gone through once and it gets one notification
    // however many children it loses.
    std::sort(parents.begin(), parents.end());
    parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
    std::vector<std::unique_ptr<GameObject>> owned;
    owned.reserve(count);
    // Splits a list in one pass and keeps the order of those that stay: from A, B, C, D with B and
    // D marked, B and D move to owned and the list becomes A, C. The resize cuts off the emptied
    // slots at the end.
    auto take = [&owned](std::vector<std::unique_ptr<GameObject>>& list) {
        size_t out = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i]->detaching_)
                owned.push_back(std::move(list[i]));
            else
                list[out++] = std::move(list[i]);
        }
        list.resize(out);
    };
    if (fromRoots) take(roots_);
    for (Transform* p : parents) take(p->children_);
    // Parents are told after all lists have been updated. One that is itself being freed is left
    // out.
    for (Transform* p : parents)
        if (!p->gameObject()->detaching_) p->OnChildrenChangedInternal();
    // Freed last, because parents in the list above may be among these objects and their pointers
    // are used until here.
    owned.clear();
}

void World::DestroyComponent(Component* c) {
    if (AsTransform(c)) {
        Debug::LogError("Destroying a transform is not allowed; destroy its GameObject");
        return;
    }
    GameObject* go = c->gameObject();
    Ref<Component> self(c);
    if (Behaviour* b = AsBehaviour(c)) {
        if (b->destroyed_) return;
        DisableBehaviour(b);
        // OnDisable may have destroyed the component, so c and b may be used further only while
        // the Ref still holds.
        if (!self) return;
        b->destroyed_ = true;
        b->CancelInvoke();
        if (b->awoken_) Guarded(b, "OnDestroy", [b] { b->OnDestroy(); });
        if (!self) return;
    }
    if (!go) return;
    auto& list = go->components_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == c) {
            // Ownership leaves the list before the component is freed at the return, so its
            // destructor runs when the list no longer contains it.
            std::unique_ptr<Component> owned = std::move(*it);
            list.erase(it);
            return;
        }
    }
}

void World::DestroyNow(Object* obj) {
    obj->destroyPending_ = true;
    if (GameObject* go = AsGameObject(obj))
        DestroyGameObject(go);
    else if (Component* c = AsComponent(obj))
        DestroyComponent(c);
    else
        Debug::LogError("DestroyImmediate: \"" + obj->name() + "\" is not a scene object");
}

void World::RegisterScene(const std::string& name, std::function<void()> builder) {
    scenes_[name] = std::move(builder);
}

// Only notes the name; the change happens in ProcessSceneLoad. Of several valid requests before
// that the last one wins, and an unknown name leaves an earlier request in place.
void World::RequestScene(const std::string& name) {
    if (!HasScene(name)) {
        Debug::LogError("Scene \"" + name + "\" is not registered");
        return;
    }
    requestedScene_ = name;
}

void World::ProcessSceneLoad() {
    if (requestedScene_.empty()) return;
    std::string name;
    // Cleared before anything runs, so a scene requested by a handler, the builder or a listener
    // is kept for the next call.
    name.swap(requestedScene_);
    std::vector<Ref<GameObject>> doomed;
    for (auto& r : roots_)
        if (!r->dontDestroyOnLoad_) doomed.emplace_back(r.get());
    // All roots get their handlers before any of them is freed here, so an OnDestroy can still
    // reach objects under another root of the old scene.
    std::vector<Ref<GameObject>> begun;
    for (auto& ref : doomed)
        if (GameObject* go = ref.get(); go && BeginDestroy(go)) begun.push_back(ref);
    FreeAll(begun);
    activeScene_ = name;
    auto it = scenes_.find(name);
    if (it != scenes_.end() && it->second) {
        try {
            // A builder that throws is logged and loading goes on: what it had built stays, the
            // scene counts as active and the listeners are called.
            it->second();
        } catch (...) {
            Debug::LogException(std::current_exception(), "building scene \"" + name + "\"");
        }
    }
    // Walks a copy, so listeners may add or remove listeners. One added now is first called at the
    // next load; one removed now may still be called this time.
    auto listeners = sceneListeners_;
    for (auto& [id, fn] : listeners) {
        try {
            fn(name);
        } catch (...) {
            Debug::LogException(std::current_exception(), "scene-loaded listener");
        }
    }
}

int World::AddSceneLoadedListener(std::function<void(const std::string&)> fn) {
    // Ids only count up, and Reset does not set the counter back, so an id from before a Reset
    // cannot remove a listener added after it.
    int id = nextListenerId_++;
    sceneListeners_.emplace_back(id, std::move(fn));
    return id;
}

void World::RemoveSceneLoadedListener(int id) {
    std::erase_if(sceneListeners_, [id](auto& p) { return p.first == id; });
}

void World::Reset() {
    requestedScene_.clear();
    // OnDestroy handlers may create new root objects, so this repeats, at most eight times. Roots
    // still left then are freed by the clear below without their handlers being called.
    for (int guard = 0; guard < 8 && !roots_.empty(); ++guard) {
        std::vector<Ref<GameObject>> all, begun;
        for (auto& r : roots_) all.emplace_back(r.get());
        for (auto& ref : all)
            if (GameObject* go = ref.get(); go && BeginDestroy(go)) begun.push_back(ref);
        FreeAll(begun);
    }
    roots_.clear();
    heldMoves_.clear();
    pendingDestroy_.clear();
    pendingStart_.clear();
    scheduled_.clear();
    behaviours_.clear();
    frameBehaviours_.clear();
    holes_ = 0;
    activeScene_.clear();
    scenes_.clear();
    sceneListeners_.clear();
}

}  // namespace engine
