#pragma once
// Magnitude spectrum of a block of samples (rectangular window) by real FFT.
namespace host {

// Fills out[0..bands) with the magnitudes of the first `bands` bins of a 2*bands-point FFT of samples
// (2*bands of them). A full-scale sine centred on bin k gives about 1 in out[k]. bands is a power of two in
// [32, 8192]; other counts fill zeros and give false.
bool ComputeSpectrum(const float* samples, int bands, float* out);

}  // namespace host
