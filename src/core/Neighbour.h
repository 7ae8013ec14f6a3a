#pragma once
// One installed implementation of a neighbour interface: the way the core reaches a folder built after it
// without including it. The folder installs its side once when it registers itself; until then Get()
// gives the interface's absent side ("nothing there": loads finish at once, fades complete at once,
// lookups give none) and the first such call logs one warning naming the interface.
#include <string>

#include "host/Log.h"

namespace OrbelSystem {

// Side declares `static constexpr const char* kName` and `static Side& Absent()`.
template <class Side>
class Neighbour {
public:
    // Null uninstalls; the next use without a side warns again.
    static void Install(Side* side) {
        installed_ = side;
        warned_ = false;
    }
    static Side* Installed() { return installed_; }
    static Side& Get() {
        if (installed_) return *installed_;
        if (!warned_) {
            warned_ = true;
            host::Log::Warning(std::string(Side::kName) + " is not installed; what needs it is left out.");
        }
        return Side::Absent();
    }

private:
    static inline Side* installed_ = nullptr;
    static inline bool warned_ = false;
};

}  // namespace OrbelSystem
