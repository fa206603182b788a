#pragma once
// Shared pools of working arrays, so a routine that runs every time a panel opens does not allocate
// each time. Rent gives an array of at least the size asked for (contents as left); Return takes
// it back. Main thread only.
#include <cstddef>
#include <vector>

namespace tessavel {

template <class T>
class ArrayPool {
public:
    static ArrayPool& Shared() {
        static ArrayPool pool;
        return pool;
    }
    std::vector<T> Rent(size_t minimumLength) {
        ++rented_;
        for (size_t i = free_.size(); i-- > 0;) {
            if (free_[i].size() >= minimumLength) {
                std::vector<T> out = std::move(free_[i]);
                free_.erase(free_.begin() + std::ptrdiff_t(i));
                return out;
            }
        }
        return std::vector<T>(minimumLength);
    }
    void Return(std::vector<T>&& array) {
        --rented_;
        if (free_.size() < kMaxKept) free_.push_back(std::move(array));
    }
    // Arrays handed out and not yet given back.
    int Outstanding() const { return rented_; }
    size_t FreeCount() const { return free_.size(); }
    void Clear() { free_.clear(), rented_ = 0; }

    // Gives the array back when it goes out of scope, whatever way the scope is left.
    class Lease {
    public:
        Lease(ArrayPool& pool, size_t n) : pool_(pool), array_(pool.Rent(n)) {}
        ~Lease() { pool_.Return(std::move(array_)); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        T* data() { return array_.data(); }
        T& operator[](size_t i) { return array_[i]; }

    private:
        ArrayPool& pool_;
        std::vector<T> array_;
    };

private:
    static constexpr size_t kMaxKept = 8;
    std::vector<std::vector<T>> free_;
    int rented_ = 0;
};

}  // namespace tessavel
