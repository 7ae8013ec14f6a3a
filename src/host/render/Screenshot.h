#pragma once
// Headless pictures: step the world a number of frames at 60 per second (each frame renders), then write
// the last frame as a PNG.
#include <filesystem>

namespace host {

class World;
class RenderSystem;

bool WriteScreenshotAfterFrames(World& world, RenderSystem& renderSystem, long frames,
                                const std::filesystem::path& file);

}  // namespace host
