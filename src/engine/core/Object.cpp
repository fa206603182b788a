#include "engine/core/Object.h"

#include <vector>

namespace engine {

namespace {
struct SlotTable {
    std::vector<detail::ObjectSlot> slots{1};  // slot 0 is never used
    std::vector<uint32_t> freeList;
    size_t live = 0;
    int nextInstanceId = 1;
};
void Publish(const SlotTable& t) {
    detail::slotView = {t.slots.data(), t.slots.size()};
}
// Never destroyed: objects held by other statics (an asset store's cache at exit) still leave
// their slot after this translation unit's statics are gone.
SlotTable& Table() {
    static auto* table = [] {
        auto* t = new SlotTable;
        Publish(*t);
        return t;
    }();
    return *table;
}
}  // namespace

namespace detail {
// Constant-initialised: before the first object there is no slot to find.
SlotView slotView;
}  // namespace detail

Object::Object() : Object(std::string()) {}

Object::Object(std::string name) : name_(std::move(name)) {
    SlotTable& t = Table();
    instanceId_ = t.nextInstanceId++;
    if (!t.freeList.empty()) {
        slot_ = t.freeList.back();
        t.freeList.pop_back();
    } else {
        slot_ = static_cast<uint32_t>(t.slots.size());
        t.slots.emplace_back();
        Publish(t);
    }
    t.slots[slot_].object = this;
    generation_ = t.slots[slot_].generation;
    ++t.live;
}

Object::~Object() {
    SlotTable& t = Table();
    detail::ObjectSlot& s = t.slots[slot_];
    s.object = nullptr;
    if (++s.generation == 0) s.generation = 1;  // 0 means "empty ref"
    t.freeList.push_back(slot_);
    --t.live;
}

size_t Object::LiveCount() {
    return Table().live;
}

}  // namespace engine
