#pragma once
// The photo album of the desktop and the tests: asked to capture the screen, it renders the current room
// camera (as its culling mask stands then) into a screen-sized texture at the end of that frame, writes it
// as a PNG to "Pictures/<album>/<n>.png" below the persistent data folder and keeps the path in
// storedPictures(), the record of what the album holds. The answer comes in the next frame: Saved with
// the file's path, or Failed with the reason (no room camera, a file that cannot be written).
#include <memory>
#include <string>
#include <vector>

#include "host/Component.h"
#include "host/Event.h"
#include "host/Routine.h"

namespace host {
class Camera;
class RenderTexture;
}

namespace OrbelSystem {

// The current room's camera; the main camera while no room is current.
host::Camera* CurrentRoomCamera();

class PhotoAlbumCapture : public host::Component {
public:
    std::string album = "Orbel";

    template <class V>
    void VisitFields(V& v) {
        v("album", album);
    }

    static host::Event<const std::string&>& Saved();
    static host::Event<const std::string&>& Failed();
    // The capture component of the loaded scenes, or none.
    static PhotoAlbumCapture* InScene();

    void CaptureScreenToAlbum();
    bool capturing() const { return capturing_; }
    const std::vector<std::string>& storedPictures() const { return stored_; }

private:
    host::Routine Capture();

    std::shared_ptr<host::RenderTexture> texture_;
    std::vector<std::string> stored_;
    bool capturing_ = false;
};

}  // namespace OrbelSystem
