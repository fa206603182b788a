/*
 * Adds to the drag fixture what the put tests measure with: event counters, a join hook, position
 * and state readers, and counts of the pooled collections. SetUp registers the handlers after the
 * base is ready, and TearDown takes the join handler off before the base is taken down. During a
 * put, each grid join test reaches the extra handler, which first counts it if it came with
 * BlinkOver and then runs the hook if a test has set one. The pool helpers are meant to be used in
 * order: prefill, take the counts, run the move, then compare.
 */
#pragma once
// The put tests' board: the drag fixture's board on a 6 x 6 grid (cells of 100, snap radius 60),
// with the board events of a move counted, the combo streak read from the record, and a join test
// of the test's own that a case may arm beside the board view's.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../drag/DragFixture.h"
#include "board/core/MoveExecution.h"
#include "board/core/OrderedMap.h"
#include "board/core/PieceStatePut.h"
#include "board/core/PutDecision.h"
#include "base/data/CollectionCaches.h"

namespace tessavel::testing {

class PutFixture : public DragFixture {
protected:
    static constexpr LevelDifficultyType kSix = LevelDifficultyType::Six;
    static constexpr float kCell = 100.0f;

    void SetUp() override {
        DragFixture::SetUp();
        for (std::string_view name : {EventName::UpdateGameProgress, EventName::CheckWin}) {
            // The handler owns a copy of the name as a string, since it runs long after the loop
            // variable is gone.
            auto handler = EventManager::Handler::From(
                [this, n = std::string(name)](const EventObject&) { ++fired[n]; });
            EventManager::Instance().RegisterEvent(name, handler);
            handlers.emplace_back(name, handler);
        }
        extraJoin = EventManager::ValueHandler<PieceCollisionData>::From([this](const PieceCollisionData& e) {
            // Join tests without BlinkOver still reach the hook below but are not counted, so a
            // test can join pieces during the decision and still see a count of 0.
            if (e.BlinkOver) ++fitJoinTests;
            if (joinHook) joinHook(e.Piece.get());
        });
        EventManager::Instance().RegisterEvent(EventName::PieceCollisionDetection, extraJoin);
    }
    void TearDown() override {
        // The handler captures this fixture, so it has to be unregistered before the fixture goes
        // away.
        EventManager::Instance().UnRegisterEvent(EventName::PieceCollisionDetection, extraJoin);
        joinHook = nullptr;
        DragFixture::TearDown();
    }

    // The board-layer home of a cell on the 6 x 6 board.
    static engine::Vector2 Home(engine::Vector2 cell) { return {cell.x * kCell - 250, cell.y * kCell - 250}; }
    // Without a level or a save record this gives -1, which cannot be mistaken for a streak reset
    // to 0.
    int Combo() const {
        LevelGameData* level = CurrentLevelGameData();
        return level && level->LevelGameSaveData ? level->LevelGameSaveData->TempComboCount : -1;
    }
    // This reads the state written in the piece's data, not the state machine's current state
    // object. It gives -1 when the piece or its data is missing.
    static int StateOf(const Piece* p) { return p && p->LevelData ? p->LevelData->PieceState : -1; }
    static engine::Vector2 At(const Piece* p) {
        const engine::Vector3 v = p->transform()->localPosition();
        return {v.x, v.y};
    }
    // Within a hundredth of a unit.
    static bool Near(engine::Vector2 a, engine::Vector2 b) { return (a - b).magnitude() < 0.01f; }

    // The counts of the pooled collections the decision and the move borrow.
    struct PoolCounts {
        size_t pieceLists, groupLists, stateMaps, positionMaps, intSets, pieceSets, cellMaps, cellTables,
            piecePointerLists;
        bool operator==(const PoolCounts&) const = default;
        // Field by field: this plus (to - from).
        PoolCounts Plus(const PoolCounts& from, const PoolCounts& to) const {
            // Adding before subtracting keeps the unsigned values from passing below zero. With 8
            // here, 8 before and 7 after, the result is 8 + 7 - 8 = 7.
            auto f = [](size_t a, size_t b, size_t c) { return a + c - b; };
            // The values are given by position, here and in Pools, so both must follow the order
            // in which the fields are declared.
            return {f(pieceLists, from.pieceLists, to.pieceLists),
                    f(groupLists, from.groupLists, to.groupLists),
                    f(stateMaps, from.stateMaps, to.stateMaps),
                    f(positionMaps, from.positionMaps, to.positionMaps),
                    f(intSets, from.intSets, to.intSets),
                    f(pieceSets, from.pieceSets, to.pieceSets),
                    f(cellMaps, from.cellMaps, to.cellMaps),
                    f(cellTables, from.cellTables, to.cellTables),
                    f(piecePointerLists, from.piecePointerLists, to.piecePointerLists)};
        }
    };
    static PoolCounts Pools() {
        return {ListCache::PooledCount<engine::Ref<Piece>>(),
                ListCache::PooledCount<GameTools::PieceList>(),
                DictionaryCache::PooledCount<const Piece*, int>(),
                DictionaryCache::PooledCount<const Piece*, engine::Vector3>(),
                SetCount<int>(),
                SetCount<const Piece*>(),
                DictionaryCache::PooledCount<engine::Vector2, bool>(),
                OrderedMapCache::PooledCount<engine::Vector2, bool>(),
                ListCache::PooledCount<const Piece*>()};
    }

    template <class T>
    static size_t SetCount() {
        return pools::FreeStack<HashSetCache, HashSetCache::Set<T>>::Count();
    }
    // Empties the pools and leaves n of each kind in them, more than a small board's move borrows
    // at once: a collection not given back then shows as one fewer.
    static void PrefillPools(int n) {
        ListCache::Clear();
        DictionaryCache::Clear();
        HashSetCache::Clear();
        OrderedMapCache::Clear();
        std::vector<GameTools::PieceList> a;
        std::vector<ListCache::List<GameTools::PieceList>> b;
        std::vector<DictionaryCache::Map<const Piece*, int>> c;
        std::vector<DictionaryCache::Map<const Piece*, engine::Vector3>> d;
        std::vector<HashSetCache::Set<int>> e;
        std::vector<HashSetCache::Set<const Piece*>> f;
        std::vector<DictionaryCache::Map<engine::Vector2, bool>> g;
        std::vector<OrderedMapCache::Map<engine::Vector2, bool>> h;
        std::vector<ListCache::List<const Piece*>> k;
        // All n of a kind are held before the first is given back. Returning each one at once
        // would let the next request take the same collection again, and the pool would end with
        // one instead of n.
        for (int i = 0; i < n; ++i) {
            a.push_back(ListCache::GetFreeList<engine::Ref<Piece>>(8));
            b.push_back(ListCache::GetFreeList<GameTools::PieceList>(8));
            c.push_back(DictionaryCache::GetFreeDictionary<const Piece*, int>(8));
            d.push_back(DictionaryCache::GetFreeDictionary<const Piece*, engine::Vector3>(8));
            e.push_back(HashSetCache::GetFreeList<int>(8));
            f.push_back(HashSetCache::GetFreeList<const Piece*>(8));
            g.push_back(DictionaryCache::GetFreeDictionary<engine::Vector2, bool>(8));
            h.push_back(OrderedMapCache::GetFreeMap<engine::Vector2, bool>(8));
            k.push_back(ListCache::GetFreeList<const Piece*>(8));
        }
        for (auto& x : a) ListCache::RecycleList(std::move(x));
        for (auto& x : b) ListCache::RecycleList(std::move(x));
        for (auto& x : c) DictionaryCache::RecycleDictionary(std::move(x));
        for (auto& x : d) DictionaryCache::RecycleDictionary(std::move(x));
        for (auto& x : e) HashSetCache::RecycleList(std::move(x));
        for (auto& x : f) HashSetCache::RecycleList(std::move(x));
        for (auto& x : g) DictionaryCache::RecycleDictionary(std::move(x));
        for (auto& x : h) OrderedMapCache::RecycleMap(std::move(x));
        for (auto& x : k) ListCache::RecycleList(std::move(x));
    }

    std::function<void(Piece*)> joinHook;
    // This is not reset between the boards of one test, so a test that loops over cases sets it to
    // 0 before each put.
    int fitJoinTests = 0;
    // The handler is kept as a member because TearDown must pass the same one to unregister it.
    EventManager::ValueHandler<PieceCollisionData> extraJoin;
};

}  // namespace tessavel::testing
