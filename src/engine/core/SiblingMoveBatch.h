#pragma once
// While one is open, the moves of child objects to the front or the back of their siblings
// (SetAsFirstSibling, SetAsLastSibling, SetSiblingIndex to either end) are held and applied in
// one pass per parent when the outermost batch closes, or as soon as anything else reads or
// changes a child list. The order they leave is the one the moves made one by one leave; many
// pieces of one big board moved in a row then cost one pass instead of one shift of the whole
// list each. Main thread. Root objects move at once.
namespace engine {

class SiblingMoveBatch {
public:
    SiblingMoveBatch();
    ~SiblingMoveBatch();
    SiblingMoveBatch(const SiblingMoveBatch&) = delete;
    SiblingMoveBatch& operator=(const SiblingMoveBatch&) = delete;
};

}  // namespace engine
