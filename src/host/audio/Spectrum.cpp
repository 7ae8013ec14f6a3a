/*
 * Runs a real FFT over twice as many samples as bands and scales the bin magnitudes, reusing
 * per-thread plans and buffers.
 */
#include "host/audio/Spectrum.h"

#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include <kiss_fftr.h>

namespace host {

namespace {

struct ConfigDeleter {
    void operator()(kiss_fftr_state* c) const { kiss_fftr_free(c); }
};

// Plans are made on first use of a size and owned by the map, so callers must not free them.
kiss_fftr_cfg ConfigFor(int n) {
    thread_local std::map<int, std::unique_ptr<kiss_fftr_state, ConfigDeleter>> configs;
    auto& slot = configs[n];
    if (!slot) slot.reset(kiss_fftr_alloc(n, 0, nullptr, nullptr));
    return slot.get();
}

}  // namespace

bool ComputeSpectrum(const float* samples, int bands, float* out) {
    bool ok = bands >= 32 && bands <= 8192 && (bands & (bands - 1)) == 0;
    if (!ok) {
        for (int i = 0; i < bands; ++i) out[i] = 0;
        return false;
    }
    const int n = bands * 2;
    kiss_fftr_cfg cfg = ConfigFor(n);
    if (!cfg) return false;
    thread_local std::vector<kiss_fft_scalar> in;
    thread_local std::vector<kiss_fft_cpx> bins;
    in.assign(samples, samples + n);
    // A real FFT of n points writes n/2 + 1 bins; the last has no place in out.
    bins.resize(static_cast<size_t>(bands) + 1);
    kiss_fftr(cfg, in.data(), bins.data());
    // A sine of amplitude 1 on a bin has magnitude n/2: for n = 128, 64 * 2/128 = 1.
    const float scale = 2.0f / static_cast<float>(n);
    for (int k = 0; k < bands; ++k) out[k] = std::hypot(bins[k].r, bins[k].i) * scale;
    return true;
}

}  // namespace host
