/*
 * Turns sound files and raw samples into shared, read-only clips. Load looks in a cache keyed by
 * resource path, then finds the file, picks the decoder by extension, writes the path into the new
 * clip and caches it. FromWav walks the file's chunks and ends either by keeping the bytes of
 * tightly packed 16-bit PCM or by decoding to floats; both ways go through FromSamples, which sets
 * name, channels and rate. A failed Load gives null and caches nothing, so a later call tries
 * again.
 */
#include "host/audio/AudioClip.h"

#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "host/Log.h"
#include "host/Resources.h"

namespace host {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Assembles little-endian bytes one by one, so neither the machine's byte order nor the alignment
// of p matters.
std::uint32_t U32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

// The caller must have checked bits: a float that is not 32 bits wide is read as 64, and an
// integer of unlisted width as 32.
float DecodeSample(const unsigned char* p, int bits, bool isFloat) {
    if (isFloat) {
        if (bits == 32) {
            std::uint32_t u = U32(p);
            float f;
            std::memcpy(&f, &u, 4);
            return f;
        }
        std::uint64_t u = static_cast<std::uint64_t>(U32(p)) | static_cast<std::uint64_t>(U32(p + 4)) << 32;
        double d;
        std::memcpy(&d, &u, 8);
        return static_cast<float>(d);
    }
    switch (bits) {
    // 8-bit WAV samples are unsigned with silence at 128: 0 gives -1 and 192 gives 0.5.
    case 8: return (static_cast<int>(p[0]) - 128) / 128.0f;
    case 16: return static_cast<std::int16_t>(U16(p)) / 32768.0f;
    case 24: {
        // The shift left drops the fourth byte, which is not part of this sample, and puts the
        // sample's sign bit at the top; the shift back then extends it, so bytes FF FF FF give -1.
        std::int32_t v = static_cast<std::int32_t>(U32(p) << 8 & 0xFFFFFF00u) >> 8;
        return static_cast<float>(v) / 8388608.0f;
    }
    default: return static_cast<float>(static_cast<std::int32_t>(U32(p))) / 2147483648.0f;
    }
}

std::unordered_map<std::string, AudioClipPtr>& Cache() {
    static std::unordered_map<std::string, AudioClipPtr> cache;
    return cache;
}

std::string LastElement(std::string_view path) {
    size_t slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

AudioClipPtr AudioClip::FromSamples(std::string name, int channels, int frequency, std::vector<float> samples) {
    if (channels < 1 || frequency <= 0) {
        Log::Error("Audio clip " + name + ": bad channel count or frequency");
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name_ = std::move(name);
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    // A trailing partial frame is dropped: 5 stereo samples make 2 frames and are cut to 4 values.
    clip->frames_ = static_cast<int>(samples.size() / static_cast<size_t>(channels));
    samples.resize(static_cast<size_t>(clip->frames_) * channels);
    clip->samples_ = std::move(samples);
    return clip;
}

AudioClipPtr AudioClip::FromWav(std::string name, std::string bytes, std::string_view contextName) {
    auto fail = [&](std::string_view fault) {
        Log::Error(std::string(contextName) + ": " + std::string(fault));
        return AudioClipPtr();
    };
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = bytes.size();
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
        return fail("not a RIFF/WAVE file");
    std::uint16_t format = 0, channels = 0, bits = 0, blockAlign = 0;
    std::uint32_t rate = 0;
    bool haveFormat = false;
    const unsigned char* samples = nullptr;
    size_t sampleBytes = 0;
    size_t pos = 12;
    while (pos + 8 <= size) {
        const unsigned char* chunk = data + pos;
        size_t chunkSize = U32(chunk + 4);
        size_t body = pos + 8;
        size_t available = size - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (chunkSize < 16 || chunkSize > available) return fail("truncated format chunk");
            format = U16(data + body);
            channels = U16(data + body + 2);
            rate = U32(data + body + 4);
            blockAlign = U16(data + body + 12);
            bits = U16(data + body + 14);
            // An extensible header holds the real format code in the first two bytes of its
            // sub-format field, at offset 24, hence the 26 bytes needed.
            if (format == kFormatExtensible) {
                if (chunkSize < 26) return fail("truncated extensible format chunk");
                format = U16(data + body + 24);
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // A data size past the end (streams written without a final size) takes what is there.
            samples = data + body;
            sampleBytes = chunkSize > available ? available : chunkSize;
            if (haveFormat) break;
        }
        if (chunkSize > available) break;
        // Chunks start at even offsets: a 5-byte body at 20 is followed by a pad byte, so the next
        // header is at 26.
        pos = body + chunkSize + (chunkSize & 1);
    }
    if (!haveFormat) return fail("no format chunk");
    if (!samples) return fail("no data chunk");
    bool isFloat = format == kFormatFloat;
    if (format != kFormatPcm && !isFloat) return fail("unsupported sample format " + std::to_string(format));
    bool bitsOk = isFloat ? (bits == 32 || bits == 64) : (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    if (!bitsOk) return fail("unsupported sample size " + std::to_string(bits) + " bits");
    if (channels == 0 || rate == 0 || rate > 1000000) return fail("bad channel count or sample rate");
    size_t bytesPerSample = bits / 8u;
    if (blockAlign < bytesPerSample * channels) blockAlign = static_cast<std::uint16_t>(bytesPerSample * channels);
    size_t frames = sampleBytes / blockAlign;
    // Sample finds a value at frame * channels + channel, with no room for padding, so the file's
    // bytes can serve directly when frames are tightly packed.
    if (!isFloat && bits == 16 && blockAlign == 2u * channels) {
        auto clip = FromSamples(std::move(name), channels, static_cast<int>(rate), {});
        auto& own = const_cast<AudioClip&>(*clip);
        own.frames_ = static_cast<int>(frames);
        // Kept as an offset, since moving the string may relocate its bytes and leave a pointer
        // dangling.
        own.pcm16At_ = static_cast<size_t>(samples - data);
        own.pcm16_ = std::move(bytes);
        return clip;
    }
    std::vector<float> out(frames * channels);
    for (size_t f = 0; f < frames; ++f)
        for (size_t c = 0; c < channels; ++c)
            out[f * channels + c] = DecodeSample(samples + f * blockAlign + c * bytesPerSample, bits, isFloat);
    return FromSamples(std::move(name), channels, static_cast<int>(rate), std::move(out));
}

AudioClipPtr AudioClip::Load(std::string_view path) {
    auto& cache = Cache();
    if (auto it = cache.find(std::string(path)); it != cache.end()) return it->second;
    auto file = Resources::Find(path, {".wav", ".ogg"});
    if (!file) {
        Log::Error("Audio clip not found: " + std::string(path));
        return nullptr;
    }
    auto bytes = ReadFileText(*file);
    if (!bytes) {
        Log::Error("Audio clip cannot be read: " + file->string());
        return nullptr;
    }
    std::string context = file->string();
    AudioClipPtr clip = file->extension() == ".ogg" ? FromOgg(LastElement(path), *bytes, context)
                                                     : FromWav(LastElement(path), std::move(*bytes), context);
    if (!clip) return nullptr;
    // The decoders are given just the last path element; ClipField needs the full path to write a
    // clip back out.
    const_cast<AudioClip&>(*clip).path_ = std::string(path);
    cache.emplace(std::string(path), clip);
    return clip;
}

bool AudioClip::Exists(std::string_view path) {
    if (Cache().count(std::string(path))) return true;
    return Resources::IsSafePath(path) && Resources::Find(path, {".wav", ".ogg"}).has_value();
}

// Clips still held elsewhere live on, but the next Load of their path decodes a second, separate
// clip.
void AudioClip::ClearCache() { Cache().clear(); }

}  // namespace host
