#pragma once
// Integer helpers shared by dials, lists and geometry.

namespace OrbelSystem {

class MathUtil {
public:
    // Remainder of i / n in 0 .. n - 1 for n > 0 (Mod(-1, 4) == 3). For n <= 0 there is no such range: gives 0.
    static int Mod(int i, int n);
};

}  // namespace OrbelSystem
