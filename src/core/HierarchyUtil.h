#pragma once
// Paths through the scene hierarchy.
#include <vector>

namespace host {
class Object;
}

namespace OrbelSystem {

struct HierarchyUtil {
    // The chain from the root down to the child, both included, root first. Without a root the chain starts
    // at the child's topmost ancestor. Empty without a child, or when the root is not among its ancestors.
    static std::vector<host::Object*> IterateAncestors(host::Object* child, host::Object* root = nullptr);
    static std::vector<host::Object*> Ancestors(host::Object* child, host::Object* root = nullptr) {
        return IterateAncestors(child, root);
    }
};

}  // namespace OrbelSystem
