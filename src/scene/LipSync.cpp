/*
 * Turns the loudness of an audio source into mouth attachments on a skeleton. OnFrame feeds the
 * source's playing state into isPlaying, where only a change starts or stops the measuring
 * routine. Each measurement then goes from spectrum to loudness to mapping entry to skeleton slot.
 */
#include "scene/LipSync.h"

#include "core/content/Content.h"
#include "host/Object.h"
#include "host/anim/Skeleton.h"
#include "host/audio/AudioSource.h"
#include "scene/Entity.h"

namespace OrbelSystem {

// With thresholds 0, 0.25 and 0.5, a loudness of 0.3 passes 0.25, stops at 0.5 and gives entry 1;
// 0.7 gives entry 2. The scan ends at the first larger threshold, so they must ascend. The first
// entry's threshold is not read.
size_t LipSync::MouthFor(const std::vector<LoudnessToMouthFormMapping>& mapping, float loudness) {
    if (mapping.empty()) return 0;
    for (size_t i = 1; i < mapping.size(); ++i)
        if (mapping[i].Threshold > loudness) return i - 1;
    return mapping.size() - 1;
}

host::AudioSource* LipSync::audioSource() {
    // The flag, not the handle, records the search, so an object without a source is not searched
    // on every frame; a source added later is not noticed.
    if (!lookedUpSource_) {
        lookedUpSource_ = true;
        audioSource_ = host::Weak<host::AudioSource>(GetObject()->GetComponent<host::AudioSource>());
    }
    return audioSource_.Get();
}

host::Skeleton* LipSync::skeletonUtility() {
    if (!lookedUpSkeleton_) {
        lookedUpSkeleton_ = true;
        // The entity's own choice, where the lip sync sits on a character.
        Entity* e = GetComponent<Entity>();
        skeleton_ = host::Weak<host::Skeleton>(e ? e->skeletonUtitlity()
                                                 : GetObject()->GetComponentInChildren<host::Skeleton>());
    }
    return skeleton_.Get();
}

void LipSync::OnFrame() {
    host::AudioSource* source = audioSource();
    isPlaying(source && source->IsPlaying());
}

void LipSync::isPlaying(bool value) {
    if (value == isPlaying_) return;
    // Stored even if PlayLipSynced declines in skip mode, so that sound stays without lip sync
    // until playing stops and starts again.
    isPlaying_ = value;
    if (value) PlayLipSynced();
    else StopLipSync();
}

void LipSync::PlayLipSynced() {
    if (Content::InSkipMode()) return;
    // Ends an earlier routine first, as two would set the same slot in turn.
    StopRoutine(lipSyncRoutine_);
    lipSyncRoutine_ = StartRoutine(LipSyncRoutine());
}

void LipSync::StopLipSync() {
    StopRoutine(lipSyncRoutine_);
    lipSyncRoutine_ = {};
    if (!MouthMapping.empty()) ShowMouth(0);
}

// The entry indexes the mapping unchecked, so callers must rule out an empty mapping first.
void LipSync::ShowMouth(size_t entry) {
    if (SkeletonMouthSlot.empty()) return;
    if (host::Skeleton* skeleton = skeletonUtility())
        skeleton->SetAttachment(SkeletonMouthSlot, MouthMapping[entry].MouthForm);
}

void LipSync::MeasureMouth() {
    host::AudioSource* source = audioSource();
    if (!source || MouthMapping.empty()) return;
    source->GetSpectrumData(spectrum_.data(), static_cast<int>(spectrum_.size()), 0);
    float loudness = 0;
    for (float band : spectrum_) loudness += band;
    ShowMouth(MouthFor(MouthMapping, loudness));
}

host::Routine LipSync::LipSyncRoutine() {
    if (SkeletonMouthSlot.empty() || MouthMapping.empty()) co_return;
    co_await host::NextFrame{};
    for (;;) {
        // Fetched anew on each pass, because the source may vanish during the waits below.
        host::AudioSource* source = audioSource();
        if (!source || !source->IsPlaying()) {
            ShowMouth(0);
            co_return;
        }
        co_await host::EndOfFrame{};
        MeasureMouth();
        co_await host::Seconds(LipSyncUpdateTime);
    }
}

}  // namespace OrbelSystem
