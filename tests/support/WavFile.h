#pragma once
// Writes a silent 16-bit mono WAV of a given length, for tests that need clips on disk.
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace testsupport {

inline void WriteSilentWav(const std::filesystem::path& file, float seconds, std::uint32_t rate = 8000) {
    std::filesystem::create_directories(file.parent_path());
    const auto frames = static_cast<std::uint32_t>(seconds * static_cast<float>(rate) + 0.5f);
    const std::uint32_t bytes = frames * 2;
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    u32(36 + bytes);
    out << "WAVEfmt ";
    u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
    out << "data";
    u32(bytes);
    for (std::uint32_t i = 0; i < frames; ++i) u16(0);
}

}  // namespace testsupport
