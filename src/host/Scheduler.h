#pragma once
// Keeps the waiting routines of a world and resumes them at their phase of the frame. In the steady state
// a resume allocates nothing: the wait lists keep their capacity.
#include <memory>
#include <vector>

#include "host/Routine.h"
#include "host/RoutineMemory.h"

namespace host {

class Component;
struct TimeState;

class Scheduler {
public:
    explicit Scheduler(const TimeState& time) : time_(time) { RoutineMemory::Prepare(); }
    ~Scheduler();

    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(const std::shared_ptr<RoutineState>& state);

    // Called by the waits.
    void Wait(RoutineState* state, WaitKind kind, double seconds = 0, const std::function<bool()>* predicate = nullptr);

    void ResumeFrame();       // next-frame, timed and predicate waits
    void ResumeEndOfFrame();  // end-of-frame waits
    size_t WaitingCount() const;

private:
    void Resume(const std::shared_ptr<RoutineState>& state);
    void ResumeList(std::vector<std::shared_ptr<RoutineState>>& list, std::vector<std::shared_ptr<RoutineState>>& spare,
                    bool timedList);

    const TimeState& time_;
    std::vector<std::shared_ptr<RoutineState>> frame_, frameSpare_;
    std::vector<std::shared_ptr<RoutineState>> timed_, timedSpare_;
    std::vector<std::shared_ptr<RoutineState>> endOfFrame_, endOfFrameSpare_;
};

}  // namespace host
