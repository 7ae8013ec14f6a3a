/*
 * Holds one process-wide list of layer names in which a name's index is its drawing rank; lookups
 * scan from the front, so the first of two equal names counts.
 */
#include "host/render/SortingLayers.h"

#include <algorithm>

namespace host {
namespace {
std::vector<std::string>& Order() {
    static std::vector<std::string> order{"Default"};
    return order;
}
}  // namespace

// The second search succeeds because each change to the list keeps "Default" in it, so the result
// is a valid index.
int SortingLayers::Rank(std::string_view name) {
    auto& o = Order();
    auto it = std::find(o.begin(), o.end(), name);
    if (it == o.end()) it = std::find(o.begin(), o.end(), "Default");
    return int(it - o.begin());
}

bool SortingLayers::Exists(std::string_view name) {
    auto& o = Order();
    return std::find(o.begin(), o.end(), name) != o.end();
}

void SortingLayers::SetOrder(std::vector<std::string> names) {
    if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
    Order() = std::move(names);
}

void SortingLayers::Add(std::string name) {
    if (!Exists(name)) Order().push_back(std::move(name));
}

const std::vector<std::string>& SortingLayers::Names() { return Order(); }

}  // namespace host
