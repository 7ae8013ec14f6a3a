/*
 * Takes one picture at a time through a routine that spans two frames: it renders and writes at
 * the end of the first and reports in the second. The busy flag covers the whole span, and the
 * list of stored paths also feeds the file names. Results go out through static events, so
 * listeners need no reference to the component.
 */
#include "books/minigames/PhotoAlbumCapture.h"

#include "core/content/Content.h"
#include "core/playtest/PlayTestScreenshot.h"
#include "host/DateTime.h"
#include "host/Log.h"
#include "host/Object.h"
#include "host/World.h"
#include "host/render/Camera.h"

namespace OrbelSystem {

host::Camera* CurrentRoomCamera() {
    Content* content = Content::Instance();
    host::Camera* camera = content ? content->MainCamera() : nullptr;
    return camera ? camera : host::Camera::Main();
}

host::Event<const std::string&>& PhotoAlbumCapture::Saved() {
    // Built on first use and shared by all instances.
    static host::Event<const std::string&> event;
    return event;
}

host::Event<const std::string&>& PhotoAlbumCapture::Failed() {
    static host::Event<const std::string&> event;
    return event;
}

PhotoAlbumCapture* PhotoAlbumCapture::InScene() {
    host::World* world = host::World::CurrentOrNull();
    return world ? world->FindFirst<PhotoAlbumCapture>() : nullptr;
}

void PhotoAlbumCapture::CaptureScreenToAlbum() {
    // A request during a running capture is dropped, not queued, and gets no answer of its own.
    if (capturing_) return;
    capturing_ = true;
    StartRoutine(Capture());
}

host::Routine PhotoAlbumCapture::Capture() {
    // The caller has just hidden what must not be in the picture; it is drawn so at the end of the frame.
    co_await host::EndOfFrame{};
    // The count keeps two pictures with the same time stamp apart: the first ends in _0, the next
    // in _1. A failed capture does not raise it.
    const std::string path = "Pictures/" + album + "/" + host::DateTime::NowStamp() + "_" +
                             std::to_string(stored_.size()) + ".png";
    host::Camera* camera = CurrentRoomCamera();
    const bool written = camera && SaveCameraPicture(*camera, texture_, camera->cullingMask, path);
    co_await host::NextFrame{};
    // Cleared before the events go out, so a listener may ask for the next picture straight away.
    capturing_ = false;
    if (written) {
        // Stored before the event, so a listener finds the new path last in the list.
        stored_.push_back(path);
        host::Log::Info("Picture stored in the photo album: " + path);
        Saved().Raise(path);
    } else {
        const std::string reason = "The picture could not be stored as " + path;
        host::Log::Warning(reason);
        Failed().Raise(reason);
    }
}

}  // namespace OrbelSystem
