#pragma once
// A board object's hold on the level model: it reads null once the level has been left
// (LevelGameData::ExitGame) or the model is gone, so nothing keeps a dangling pointer to it.
#include <memory>

namespace tessavel {

class LevelGameData;

class LevelHandle {
public:
    LevelHandle() = default;
    LevelGameData* get() const { return cell_ ? *cell_ : nullptr; }
    LevelGameData* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { cell_.reset(); }

private:
    friend class LevelGameData;
    explicit LevelHandle(std::shared_ptr<LevelGameData*> cell) : cell_(std::move(cell)) {}
    std::shared_ptr<LevelGameData*> cell_;
};

}  // namespace tessavel
