#include "world/MathUtil.h"

namespace OrbelSystem {

int MathUtil::Mod(int i, int n) {
    // Adding n until non-negative never ends for n <= 0.
    if (n <= 0) return 0;
    int r = i % n;
    if (r < 0) r += n;
    return r;
}

}  // namespace OrbelSystem
