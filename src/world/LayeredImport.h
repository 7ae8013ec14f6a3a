#pragma once
// What the scene import from layered image files leaves behind: the record of one imported file (room
// size, layers, images with their positions, walkable masks and carve outlines) and the marker component
// on every object the import made. Nothing at run time changes them.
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

class PhotoshopGenerated : public host::Component {
public:
    std::string objectType;
    bool updatable = true;

    template <class V>
    void VisitFields(V& v) {
        v("objectType", objectType);
        v("updatable", updatable);
    }

    host::SpriteRenderer* spriteRenderer() const { return GetObject()->GetComponent<host::SpriteRenderer>(); }
    host::PolygonCollider2D* mask() const { return GetObject()->GetComponent<host::PolygonCollider2D>(); }
};

}  // namespace OrbelSystem
