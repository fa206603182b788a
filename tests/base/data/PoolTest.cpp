/*
 * Checks that the object pools hand out again what was returned to them, by comparing raw
 * addresses noted before the return. An object comes from a GetFree call, belongs to the test
 * while lent and goes back through the matching Recycle call. Containers come back empty, save
 * records come back untouched and download tasks come back reset. The pools are static, so the
 * fixture empties them around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/data/CollectionCaches.h"
#include "base/data/RecordCaches.h"

namespace {

using namespace tessavel;

// What one test leaves pooled would otherwise be lent to the next and upset its counts and address
// checks; a pool class used here needs its Clear in ClearAll.
class PoolTest : public ::testing::Test {
protected:
    void SetUp() override { ClearAll(); }
    void TearDown() override { ClearAll(); }
    static void ClearAll() {
        ListCache::Clear();
        DictionaryCache::Clear();
        HashSetCache::Clear();
        LinkedListCache::Clear();
        QueueCache::Clear();
        StackCache::Clear();
        SaveDataCache::Clear();
        DownloadTaskCache::Clear();
    }
};

TEST_F(PoolTest, ListGetterGrowsButNeverShrinksAPooledList) {
    struct Case {
        int pooledCapacity, asked;
        size_t atLeast;
    } cases[] = {{50, 100, 100}, {50, 10, 50}, {8, 0, 8}};
    for (auto c : cases) {
        ListCache::Clear();
        auto list = ListCache::GetFreeIntList(c.pooledCapacity);
        list->assign({1, 2, 3});
        const std::vector<int>* raw = list.get();
        // The allocator may give more than was asked, so the exact comparison below uses the
        // measured capacity and applies only when the request fits in it: 10 after 50 must leave
        // it unchanged, 100 after 50 must grow it.
        const size_t before = list->capacity();
        ListCache::RecycleIntList(std::move(list));
        auto again = ListCache::GetFreeIntList(c.asked);
        EXPECT_EQ(again.get(), raw);
        EXPECT_TRUE(again->empty());
        EXPECT_GE(again->capacity(), c.atLeast);
        if (static_cast<size_t>(c.asked) <= before) {
            EXPECT_EQ(again->capacity(), before);
        }
    }
}

TEST_F(PoolTest, ListRecyclerKeepsAtMostSixteenAndNoneTooBig) {
    std::vector<ListCache::List<int>> lent;
    for (int i = 0; i < 17; ++i) lent.push_back(ListCache::GetFreeIntList(4));
    ASSERT_NE(lent[0].get(), lent[1].get());
    std::vector<int>* seventeenth = lent[16].get();
    seventeenth->push_back(5);
    std::shared_ptr<int> alive = std::make_shared<int>(1);
    auto held = ListCache::GetFreeList<std::shared_ptr<int>>(4);
    held->push_back(alive);
    ListCache::RecycleList(std::move(held));
    EXPECT_EQ(alive.use_count(), 1) << "a recycled list keeps no element alive";
    for (auto& l : lent) ListCache::RecycleIntList(std::move(l));
    EXPECT_EQ(ListCache::PooledCount<int>(), 16u);
    ListCache::RecycleIntList(nullptr);
    EXPECT_EQ(ListCache::PooledCount<int>(), 16u);

    ListCache::Clear();
    // Both lists are lent before either goes back, so they are two objects. They are empty, so it
    // is their capacity that counts: 8192 is refused and 4096 is still kept.
    auto exact = ListCache::GetFreeIntList(4096);
    auto big = ListCache::GetFreeIntList(8192);
    ListCache::RecycleIntList(std::move(big));
    EXPECT_EQ(ListCache::PooledCount<int>(), 0u);
    ListCache::RecycleIntList(std::move(exact));
    EXPECT_EQ(ListCache::PooledCount<int>(), 1u);
}

TEST_F(PoolTest, DictionaryLimitsAndKeptRoom) {
    // For maps the number of entries counts: 4097 is one too many, while 4096 is still kept.
    auto full = DictionaryCache::GetFreeIntIntMap(0);
    for (int i = 0; i < 4097; ++i) (*full)[i] = i;
    DictionaryCache::RecycleIntIntMap(std::move(full));
    EXPECT_EQ((DictionaryCache::PooledCount<int, int>()), 0u);

    auto edge = DictionaryCache::GetFreeIntIntMap(0);
    for (int i = 0; i < 4096; ++i) (*edge)[i] = i;
    const size_t buckets = edge->bucket_count();
    DictionaryCache::RecycleIntIntMap(std::move(edge));
    EXPECT_EQ((DictionaryCache::PooledCount<int, int>()), 1u);
    auto back = DictionaryCache::GetFreeIntIntMap(8);
    EXPECT_TRUE(back->empty());
    EXPECT_EQ(back->bucket_count(), buckets) << "a pooled map keeps its room";

    // The pool is empty here because back is still lent, so these 20 are new maps and exactly 16
    // of them stay after the return.
    std::vector<DictionaryCache::Map<int, int>> many;
    for (int i = 0; i < 20; ++i) many.push_back(DictionaryCache::GetFreeIntIntMap(4));
    for (auto& m : many) DictionaryCache::RecycleIntIntMap(std::move(m));
    EXPECT_EQ((DictionaryCache::PooledCount<int, int>()), 16u);
}

TEST_F(PoolTest, UnlimitedPoolsEmptyAndReuse) {
    auto set = HashSetCache::GetFreeIntHashSet(8);
    set->insert(3);
    auto* rawSet = set.get();
    HashSetCache::RecycleIntHashSet(std::move(set));
    auto q = QueueCache::GetFreeIntQueue(4);
    q->push_back(1);
    auto* rawQ = q.get();
    QueueCache::RecycleIntQueue(std::move(q));
    auto l = LinkedListCache::GetFreeList<std::string>();
    l->push_back("x");
    auto* rawL = l.get();
    LinkedListCache::RecycleList(std::move(l));
    auto s = StackCache::GetFreeStack<int>(4);
    s->push_back(1);
    auto* rawS = s.get();
    StackCache::RecycleStack(std::move(s));

    auto set2 = HashSetCache::GetFreeIntHashSet(8);
    auto q2 = QueueCache::GetFreeIntQueue(4);
    auto l2 = LinkedListCache::GetFreeList<std::string>();
    auto s2 = StackCache::GetFreeStack<int>(4);
    EXPECT_EQ(set2.get(), rawSet);
    EXPECT_EQ(q2.get(), rawQ);
    EXPECT_EQ(l2.get(), rawL);
    EXPECT_EQ(s2.get(), rawS);
    EXPECT_TRUE(set2->empty() && q2->empty() && l2->empty() && s2->empty());

    // Forty sets go back, then 41 are asked for. The count adds one per non-null pointer, so 41
    // means that a request past the returned ones is answered too.
    std::vector<HashSetCache::Set<int>> many;
    for (int i = 0; i < 40; ++i) many.push_back(HashSetCache::GetFreeIntHashSet(1));
    for (auto& m : many) HashSetCache::RecycleIntHashSet(std::move(m));
    HashSetCache::RecycleIntHashSet(nullptr);
    int distinct = 0;
    std::vector<HashSetCache::Set<int>> again;
    for (int i = 0; i < 41; ++i) again.push_back(HashSetCache::GetFreeIntHashSet(1));
    for (auto& a : again) distinct += a != nullptr;
    EXPECT_EQ(distinct, 41);
}

struct Record {
    int Level = 0;
    std::string Name;
};

// Unlike the containers, a record is not cleared on return or reuse, so whoever borrows one has to
// set each field it reads.
TEST_F(PoolTest, SaveRecordsComeBackAsLeft) {
    auto fresh = SaveDataCache::GetFreeData<Record>();
    EXPECT_EQ(fresh->Level, 0);
    fresh->Level = 7;
    fresh->Name = "kept";
    Record* raw = fresh.get();
    SaveDataCache::RecycleData(std::move(fresh));
    SaveDataCache::RecycleData<Record>(nullptr);
    auto reused = SaveDataCache::GetFreeData<Record>();
    EXPECT_EQ(reused.get(), raw);
    EXPECT_EQ(reused->Level, 7);
    EXPECT_EQ(reused->Name, "kept");
    SaveDataCache::RecycleData(std::move(reused));
    SaveDataCache::Clear();
    // The unnamed record is destroyed at the end of this statement without going back to the pool,
    // hence the count of 0 on the next line.
    EXPECT_NE(SaveDataCache::GetFreeData<Record>().get(), nullptr);
    EXPECT_EQ(SaveDataCache::PooledCount<Record>(), 0u);
}

// ResetDownloadData clears Link and leaves SleepTime, so the test can tell a reset task from one
// rebuilt with defaults: SleepTime would then be 1, not 5.
struct FakeDownloadTask {
    std::string Link;
    int SleepTime = 1;
    void ResetDownloadData() { Link.clear(); }
};

TEST_F(PoolTest, DownloadTasksComeBackReset) {
    auto task = DownloadTaskCache::GetFreeTask<FakeDownloadTask>();
    task->Link = "file:///x";
    task->SleepTime = 5;
    auto* raw = task.get();
    DownloadTaskCache::RecycleTask(task);
    DownloadTaskCache::RecycleTask(task);  // the same task twice is kept once
    task.reset();
    auto again = DownloadTaskCache::GetFreeTask<FakeDownloadTask>();
    EXPECT_EQ(again.get(), raw);
    EXPECT_TRUE(again->Link.empty());
    EXPECT_EQ(again->SleepTime, 5);
    // again still holds the first task, so getting raw a second time would mean that the pool had
    // kept the task twice.
    EXPECT_NE(DownloadTaskCache::GetFreeTask<FakeDownloadTask>().get(), raw);
}

TEST_F(PoolTest, ClearDropsOnlyItsOwnClass) {
    ListCache::RecycleStringList(ListCache::GetFreeStringList(4));
    ListCache::RecycleFloatList(ListCache::GetFreeFloatList(4));
    DictionaryCache::RecycleStringStringMap(DictionaryCache::GetFreeStringStringMap(4));
    ListCache::Clear();
    EXPECT_EQ(ListCache::PooledCount<std::string>(), 0u);
    EXPECT_EQ(ListCache::PooledCount<float>(), 0u);
    EXPECT_EQ((DictionaryCache::PooledCount<std::string, std::string>()), 1u);
}

}  // namespace
