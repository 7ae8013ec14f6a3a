/*
 * Builds sprites from textures and keeps those loaded by path in a process-wide cache. Load and
 * Find both go through LoadSprite and differ only in logging; Create fills in defaults and leaves
 * the cache alone. Repeated requests for a cached path share one object, so a change made through
 * one holder shows for the others.
 */
#include "host/render/Sprite.h"

#include <map>

#include "host/Log.h"
#include "host/Resources.h"

namespace host {
namespace {
std::map<std::string, std::shared_ptr<Sprite>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<Sprite>, std::less<>> cache;
    return cache;
}
}  // namespace

namespace {
// The cached or freshly loaded sprite; `missing` tells a path without a file from a file that did not load.
std::shared_ptr<Sprite> LoadSprite(std::string_view resourcePath, bool& missing) {
    missing = false;
    if (resourcePath.empty()) return nullptr;
    auto& cache = Cache();
    if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
    auto file = Resources::Find(resourcePath, {".png"});
    if (!file) {
        missing = true;
        return nullptr;
    }
    auto tex = std::make_shared<RenderTexture>();
    // Failures are not cached, so a later call tries again; `missing` stays false here, so Load
    // adds no "not found" line.
    if (!tex->LoadPng(*file)) return nullptr;
    auto sprite = Sprite::Create(tex);
    sprite->path = std::string(resourcePath);
    cache.emplace(std::string(resourcePath), sprite);
    return sprite;
}
}  // namespace

std::shared_ptr<Sprite> Sprite::Load(std::string_view resourcePath) {
    bool missing = false;
    auto sprite = LoadSprite(resourcePath, missing);
    if (missing) Log::Error("Sprite not found: " + std::string(resourcePath));
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Find(std::string_view resourcePath) {
    bool missing = false;
    return LoadSprite(resourcePath, missing);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<const RenderTexture> texture, Rect rect, Vec2 pivot,
                                       float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    // The whole texture is used only when neither side is positive. This has to come before the
    // move below, which empties `texture`.
    if (texture && rect.width <= 0 && rect.height <= 0) rect = {0, 0, float(texture->Width()), float(texture->Height())};
    s->texture = std::move(texture);
    s->rect = rect;
    s->pivot = pivot;
    s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    return s;
}

// Sprites still held elsewhere live on, but the next load of their path builds a separate object.
void Sprite::ClearCache() { Cache().clear(); }

}  // namespace host
