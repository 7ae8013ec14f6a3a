// The one translation unit that compiles the bundled Ogg Vorbis decoder.
#include "host/audio/AudioClip.h"

#include <climits>
#include <cstdlib>

#include "host/Log.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmisleading-indentation"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
// Leaves out the decoder's file-reading functions; only decoding from memory is used here.
#define STB_VORBIS_NO_STDIO 1
#include <stb_vorbis.h>
#pragma GCC diagnostic pop

namespace host {

AudioClipPtr AudioClip::FromOgg(std::string name, const std::string& bytes, std::string_view contextName) {
    // The decoder takes the length as an int, so a larger size has to be refused before the cast.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) {
        Log::Error(std::string(contextName) + ": empty or oversized Ogg Vorbis file");
        return nullptr;
    }
    int channels = 0, rate = 0;
    short* decoded = nullptr;
    // Gives the frame count per channel, or a negative number on failure, and allocates the
    // interleaved samples with malloc; they are ours to free.
    int frames = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &channels, &rate, &decoded);
    if (frames < 0 || !decoded || channels < 1 || rate <= 0) {
        // Freeing null does nothing, so one path serves failures both with and without a buffer.
        std::free(decoded);
        Log::Error(std::string(contextName) + ": not a decodable Ogg Vorbis file");
        return nullptr;
    }
    std::vector<float> samples(static_cast<size_t>(frames) * channels);
    // Scales 16-bit samples into [-1, 1): -32768 becomes -1 and 16384 becomes 0.5.
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = decoded[i] / 32768.0f;
    std::free(decoded);
    return FromSamples(std::move(name), channels, rate, std::move(samples));
}

}  // namespace host
