/*
 * Converts between float colours and 8-bit pixels and moves pictures to and from image files.
 * Files start with the top row while memory starts with the bottom one, so saving and loading both
 * reverse the rows.
 */
#include "host/render/RenderTexture.h"

#include <algorithm>
#include <cmath>

#include <stb_image.h>
#include <stb_image_write.h>

#include "host/Log.h"

namespace host {

Rgba8 ToRgba8(Color c) {
    // Clamping keeps values outside 0 to 1 from wrapping in the byte; rounding turns 0.5 (127.5)
    // into 128.
    auto q = [](float v) { return std::uint8_t(std::lround(Clamp01(v) * 255.0f)); };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

Color ToColor(Rgba8 p) { return {p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, p.a / 255.0f}; }

void RenderTexture::Resize(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    pixels_.assign(size_t(width_) * height_, Rgba8{});
}

void RenderTexture::Clear(Color c) { std::fill(pixels_.begin(), pixels_.end(), ToRgba8(c)); }

bool RenderTexture::SavePng(const std::filesystem::path& file) const {
    if (width_ == 0 || height_ == 0) {
        Log::Error("Cannot write " + file.string() + ": the picture is empty");
        return false;
    }
    std::vector<Rgba8> flipped(pixels_.size());
    for (int y = 0; y < height_; ++y)
        std::copy_n(Row(height_ - 1 - y), width_, flipped.data() + size_t(y) * width_);
    if (!stbi_write_png(file.string().c_str(), width_, height_, 4, flipped.data(), width_ * 4)) {
        Log::Error("Cannot write " + file.string());
        return false;
    }
    return true;
}

bool RenderTexture::LoadPng(const std::filesystem::path& file) {
    int w = 0, h = 0, n = 0;
    // Asking for 4 channels makes stb expand the image to RGBA, so the data can be copied as
    // Rgba8.
    unsigned char* data = stbi_load(file.string().c_str(), &w, &h, &n, 4);
    // Nothing has been resized yet, so a failed load keeps the old picture.
    if (!data) {
        Log::Error("Cannot read image " + file.string() + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "?"));
        return false;
    }
    Resize(w, h);
    for (int y = 0; y < h; ++y)
        std::copy_n(reinterpret_cast<const Rgba8*>(data) + size_t(h - 1 - y) * w, w, Row(y));
    stbi_image_free(data);
    return true;
}

}  // namespace host
