/*
 * Climbs the parent links from the child and reverses the chain at the end.
 */
#include "core/HierarchyUtil.h"

#include <algorithm>

#include "host/Object.h"

namespace OrbelSystem {

std::vector<host::Object*> HierarchyUtil::IterateAncestors(host::Object* child, host::Object* root) {
    std::vector<host::Object*> chain;
    if (!child) return chain;
    if (child == root) return {child};
    for (host::Object* node = child; node && node != root; node = node->Parent()) chain.push_back(node);
    if (root) {
        // The loop also stops past the topmost object, so the last node's parent tells whether the
        // root was reached.
        if (chain.back()->Parent() != root) return {};
        chain.push_back(root);
    }
    std::reverse(chain.begin(), chain.end());
    return chain;
}

}  // namespace OrbelSystem
