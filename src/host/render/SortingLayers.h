#pragma once
// Named sorting layers in drawing order; "Default" always exists. Renderers on a later layer draw on top.
#include <string>
#include <string_view>
#include <vector>

namespace host {

class SortingLayers {
public:
    // Position of the layer in drawing order; an unknown name draws as "Default".
    static int Rank(std::string_view name);
    static bool Exists(std::string_view name);
    // Sets the whole order ("Default" is added at the front when missing).
    static void SetOrder(std::vector<std::string> names);
    static void Add(std::string name);  // at the end, unless present
    static const std::vector<std::string>& Names();
};

}  // namespace host
