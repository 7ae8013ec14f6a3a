#pragma once
// What the scene import from layered image files leaves behind: the record of one imported file (room
// size, layers, images with their positions, walkable masks and carve outlines) and the marker component
// on every object the import made, with the carve outline it leaves below an image. Nothing at run time
// changes them.
//
// - A marker's look-ups (its sprite renderer, its mask, the first carve below it) are found on first use
//   and kept while their components live.
#include <string>
#include <vector>

#include "host/Component.h"
#include "host/Object.h"
#include "host/physics/PolygonCollider2D.h"
#include "host/render/SpriteRenderer.h"

namespace OrbelSystem {

struct PhotoshopScene {
    struct Anchor {
        float aX = 0, aY = 0;
        template <class V>
        void VisitFields(V& v) {
            v("aX", aX);
            v("aY", aY);
        }
    };
    struct NavMesh {
        std::string name;
        std::vector<Anchor> mask;
        template <class V>
        void VisitFields(V& v) {
            v("name", name);
            v("mask", mask);
        }
    };
    struct Image {
        std::string type, name, filename;
        float x = 0, y = 0;
        std::vector<Anchor> mask, carve;
        template <class V>
        void VisitFields(V& v) {
            v("type", type);
            v("name", name);
            v("filename", filename);
            v("x", x);
            v("y", y);
            v("mask", mask);
            v("carve", carve);
        }
    };
    struct Layer {
        std::string type, name;
        float x = 0, y = 0;
        std::vector<Image> images;
        // At least two images, more than one of them a state.
        bool hasStates() const {
            int states = 0;
            for (const Image& image : images) states += image.type.find("State") != std::string::npos;
            return images.size() >= 2 && states > 1;
        }
        template <class V>
        void VisitFields(V& v) {
            v("type", type);
            v("name", name);
            v("x", x);
            v("y", y);
            v("images", images);
        }
    };

    std::string name;
    float height = 0, width = 0;
    std::vector<NavMesh> navMeshes;
    std::vector<Layer> layers;

    template <class V>
    void VisitFields(V& v) {
        v("name", name);
        v("height", height);
        v("width", width);
        v("navMeshes", navMeshes);
        v("layers", layers);
    }
};

// A drawn outline below an imported image that cuts a hole into the walkable area when the area is baked.
class MovementAreaCarve : public host::Component {
public:
    float enlarge = 0.2f;

    template <class V>
    void VisitFields(V& v) {
        v("enlarge", enlarge);
    }

    host::PolygonCollider2D* polygonCollider2D();
    // Appends the outline (path 0, in world coordinates) moved `enlarge` away from its centroid.
    void Carve(std::vector<host::Vec2>& data);

private:
    host::Weak<host::PolygonCollider2D> _polygonCollider2D;
};

class PhotoshopGenerated : public host::Component {
public:
    std::string objectType;
    bool updatable = true;
    std::vector<std::string> sprites;  // resource paths of the images the import gave this object

    template <class V>
    void VisitFields(V& v) {
        v("objectType", objectType);
        v("updatable", updatable);
        v("sprites", sprites);
    }

    host::SpriteRenderer* spriteRenderer();
    host::PolygonCollider2D* mask();
    MovementAreaCarve* carve();

private:
    host::Weak<host::SpriteRenderer> spriteRenderer_;
    host::Weak<host::PolygonCollider2D> mask_;
    host::Weak<MovementAreaCarve> carve_;
};

}  // namespace OrbelSystem
