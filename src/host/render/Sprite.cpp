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

std::shared_ptr<Sprite> Sprite::Load(std::string_view resourcePath) {
    if (resourcePath.empty()) return nullptr;
    auto& cache = Cache();
    if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
    auto file = Resources::Find(resourcePath, {".png"});
    if (!file) {
        Log::Error("Sprite not found: " + std::string(resourcePath));
        return nullptr;
    }
    auto tex = std::make_shared<RenderTexture>();
    if (!tex->LoadPng(*file)) return nullptr;
    auto sprite = Create(tex);
    sprite->path = std::string(resourcePath);
    cache.emplace(std::string(resourcePath), sprite);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<const RenderTexture> texture, Rect rect, Vec2 pivot,
                                       float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    if (texture && rect.width <= 0 && rect.height <= 0) rect = {0, 0, float(texture->Width()), float(texture->Height())};
    s->texture = std::move(texture);
    s->rect = rect;
    s->pivot = pivot;
    s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    return s;
}

void Sprite::ClearCache() { Cache().clear(); }

}  // namespace host
