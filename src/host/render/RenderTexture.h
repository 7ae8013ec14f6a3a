#pragma once
// RGBA picture in CPU memory, 8 bits per channel, rows from the bottom up (row 0 is the bottom row, like
// screen points). Cameras draw into it; tests and screenshots read it back.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "host/Math.h"

namespace host {

struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba8&) const = default;
};

Rgba8 ToRgba8(Color c);
Color ToColor(Rgba8 p);

class RenderTexture {
public:
    RenderTexture() = default;
    RenderTexture(int width, int height) { Resize(width, height); }

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Keeps nothing of the old picture: every pixel becomes clear.
    void Resize(int width, int height);
    void Clear(Color c);

    bool InBounds(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    // Out-of-range reads give clear; writes are dropped.
    Rgba8 At(int x, int y) const { return InBounds(x, y) ? pixels_[size_t(y) * width_ + x] : Rgba8{}; }
    Color GetPixel(int x, int y) const { return ToColor(At(x, y)); }
    void SetPixel(int x, int y, Rgba8 p) { if (InBounds(x, y)) pixels_[size_t(y) * width_ + x] = p; }
    void SetPixel(int x, int y, Color c) { SetPixel(x, y, ToRgba8(c)); }
    Rgba8* Row(int y) { return pixels_.data() + size_t(y) * width_; }
    const Rgba8* Row(int y) const { return pixels_.data() + size_t(y) * width_; }
    const std::vector<Rgba8>& Pixels() const { return pixels_; }
    std::vector<Rgba8>& Pixels() { return pixels_; }

    // Writes a PNG (top row first, as image files are); false and an error line when it fails.
    bool SavePng(const std::filesystem::path& file) const;
    // Reads a PNG; false and an error line when it fails.
    bool LoadPng(const std::filesystem::path& file);

private:
    int width_ = 0, height_ = 0;
    std::vector<Rgba8> pixels_;
};

}  // namespace host
