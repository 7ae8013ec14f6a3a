/*
 * Steps the world, then saves the system's frame, drawing it directly first when no step was asked
 * for or the frame is still empty.
 */
#include "host/render/Screenshot.h"

#include "host/Log.h"
#include "host/World.h"
#include "host/render/RenderSystem.h"

namespace host {

bool WriteScreenshotAfterFrames(World& world, RenderSystem& rs, long frames, const std::filesystem::path& file) {
    for (long i = 0; i < frames; ++i) world.Step(1.0f / 60.0f);
    if (frames <= 0 || rs.Frame().Width() == 0) rs.RenderNow();
    if (!rs.Frame().SavePng(file)) return false;
    Log::Info("Screenshot written: " + file.string());
    return true;
}

}  // namespace host
