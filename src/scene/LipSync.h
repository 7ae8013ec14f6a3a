#pragma once
// Moves a speaking character's mouth with the loudness of what its audio source plays. Put it on the
// object whose audio source carries the voice (the one the speech box plays on) and whose skeleton, on
// that object or an active child, has the mouth slot: that is all the wiring.
//
// - Every frame it watches the source. When playing starts (not while skipping), a routine measures every
//   LipSyncUpdateTime seconds, at the end of the frame: the loudness is the sum of the source's 64-band
//   spectrum, and the mouth shown is the entry before the first one, from the second on, whose Threshold
//   exceeds it (the last entry when none does). The first entry is the rest mouth.
// - When the source stops, the routine ends and the rest mouth is shown, also after a skipped sound.
// - An empty slot name or mapping leaves the mouth alone while speaking.
#include <array>
#include <string>
#include <vector>

#include "host/Component.h"
#include "host/Fields.h"
#include "host/Routine.h"

namespace host {
class AudioSource;
class Skeleton;
}  // namespace host

namespace OrbelSystem {

struct LoudnessToMouthFormMapping {
    std::string MouthForm;
    float Threshold = 0;
    template <class V>
    void VisitFields(V& v) {
        v("MouthForm", MouthForm);
        v("Threshold", Threshold);
    }
};

class LipSync : public host::Component {
public:
    std::string SkeletonMouthSlot;
    float LipSyncUpdateTime = 0.075f;
    std::vector<LoudnessToMouthFormMapping> MouthMapping;

    template <class V>
    void VisitFields(V& v) {
        v("SkeletonMouthSlot", SkeletonMouthSlot);
        v("LipSyncUpdateTime", LipSyncUpdateTime);
        v("MouthMapping", MouthMapping);
    }

    // The index of the mouth form for a loudness (the rule above); 0 for an empty mapping.
    static size_t MouthFor(const std::vector<LoudnessToMouthFormMapping>& mapping, float loudness);

    host::AudioSource* audioSource();
    host::Skeleton* skeletonUtility();
    bool isPlaying() const { return isPlaying_; }
    void isPlaying(bool value);
    void PlayLipSynced();
    void StopLipSync();
    bool IsLipSyncRunning() const { return lipSyncRoutine_.IsRunning(); }
    // One measurement: the loudness of what the source put out last and the mouth for it. The routine
    // calls it at the end of a frame, every LipSyncUpdateTime seconds.
    void MeasureMouth();

protected:
    void OnFrame() override;

private:
    host::Routine LipSyncRoutine();
    void ShowMouth(size_t entry);

    host::Weak<host::AudioSource> audioSource_;
    host::Weak<host::Skeleton> skeleton_;
    bool lookedUpSource_ = false, lookedUpSkeleton_ = false;
    bool isPlaying_ = false;
    host::RoutineHandle lipSyncRoutine_;
    std::array<float, 64> spectrum_{};
};

}  // namespace OrbelSystem
