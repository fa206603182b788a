#pragma once
// The shared member tables of joined groups, for the two piece kinds (their .cpp files only).
#include <memory>
#include <vector>

#include "board/core/Piece.h"

namespace tessavel {

// Group bookkeeping shared by both piece kinds: every member of a group points at the one table.
struct PieceGroupOps {
    template <class P>
    static std::shared_ptr<PieceGroup<P>>& Of(P* piece) {
        if (!piece->group_) piece->group_ = std::make_shared<PieceGroup<P>>();
        return piece->group_;
    }
    // Moves `from`'s whole group, in its order, behind the members of `into`'s group.
    template <class P>
    static void Merge(P* into, P* from) {
        auto target = Of(into);
        auto source = Of(from);
        if (target == source) return;
        if (source->members.empty()) {
            target->members[from->Key()] = engine::Ref<P>(from);
            from->group_ = target;
            return;
        }
        target->members.reserve(target->members.size() + source->members.size());
        for (auto& [key, member] : source->members) {
            P* m = member.get();
            if (m && target->members.try_emplace(key, member).second) m->group_ = target;
        }
        // A member the source table did not list (not yet loaded) still joins.
        if (from->group_ != target) {
            target->members[from->Key()] = engine::Ref<P>(from);
            from->group_ = target;
        }
        source->members.clear();
    }
    // The piece alone in a group of its own; its old group forgets it.
    template <class P>
    static void Leave(P* piece) {
        if (piece->group_) piece->group_->members.erase(piece->Key());
        piece->group_ = std::make_shared<PieceGroup<P>>();
    }
    // Rebuilds the piece's group from its links, depth first. Members taken from other groups
    // leave them; what those groups keep is what is not linked to this piece.
    template <class P, class Visit>
    static void Rebuild(P* piece, Visit visitLinks) {
        auto fresh = std::make_shared<PieceGroup<P>>();
        std::vector<std::shared_ptr<PieceGroup<P>>> touched;
        std::vector<P*> stack{piece};
        while (!stack.empty()) {
            P* p = stack.back();
            stack.pop_back();
            if (!p || fresh->members.contains(p->Key())) continue;
            fresh->members[p->Key()] = engine::Ref<P>(p);
            if (p->group_ && p->group_ != fresh) touched.push_back(p->group_);
            p->group_ = fresh;
            // Pushed in reverse so that the first link is visited first.
            std::vector<P*> links;
            visitLinks(p, links);
            for (auto it = links.rbegin(); it != links.rend(); ++it) stack.push_back(*it);
        }
        for (auto& old : touched) {
            if (old.use_count() <= 1) continue;
            OrderedMap<engine::Vector2, engine::Ref<P>> kept;
            for (auto& [key, member] : old->members)
                if (P* m = member.get(); m && m->group_ == old) kept[key] = member;
            old->members = std::move(kept);
        }
    }
};

}  // namespace tessavel
