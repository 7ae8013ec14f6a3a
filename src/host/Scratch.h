#pragma once
// A list for the length of one call that keeps its capacity from call to call, so work repeated every frame
// stops allocating once the lists have grown. Each thread has its own lists, and nested or recursive calls
// each take a different one. A list starts empty; nothing in it outlives the Scratch.
//
//     Scratch<float> xs;   // an empty std::vector<float>&, via *xs or xs->
//     xs->push_back(1);
//
// StableSortInPlace is std::stable_sort without the buffer it takes from the heap, for the short lists sorted
// every frame: an insertion sort up to a few dozen elements, std::stable_sort beyond.
#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

namespace host {

template <class T> class Scratch {
public:
    Scratch() : list_(Take()) {}
    ~Scratch() {
        list_->clear();
        Spare().push_back(std::move(list_));
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    std::vector<T>& operator*() { return *list_; }
    std::vector<T>* operator->() { return list_.get(); }

private:
    using List = std::unique_ptr<std::vector<T>>;
    static std::vector<List>& Spare() {
        thread_local std::vector<List> spare;
        return spare;
    }
    static List Take() {
        auto& spare = Spare();
        if (spare.empty()) return std::make_unique<std::vector<T>>();
        List list = std::move(spare.back());
        spare.pop_back();
        return list;
    }

    List list_;
};

template <class It, class Less> void StableSortInPlace(It first, It last, Less less) {
    if (std::distance(first, last) > 48) {
        std::stable_sort(first, last, less);
        return;
    }
    for (It i = first; i != last; ++i) std::rotate(std::upper_bound(first, i, *i, less), i, std::next(i));
}

}  // namespace host
