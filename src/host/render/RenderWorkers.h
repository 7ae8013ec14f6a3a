#pragma once
// A few threads the software renderer splits a picture's rows across. Work is handed out by index, so what
// gets computed never depends on which thread (or how many) did it.
#include <functional>

namespace host {

class RenderWorkers {
public:
    // Runs body(0) .. body(count - 1), spread over the workers and the calling thread; returns when all are
    // done. Calls from several threads take turns.
    static void ParallelFor(int count, const std::function<void(int)>& body);
    // Threads besides the caller (0: everything runs on the caller). Default: one less than the cores, at
    // most 7. Takes effect for the next ParallelFor.
    static void SetHelperCount(int helpers);
    static int HelperCount();
};

}  // namespace host
