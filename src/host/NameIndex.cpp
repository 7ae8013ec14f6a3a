#include "host/NameIndex.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "host/World.h"

namespace host {
namespace {
// The length and the first and last eight bytes, mixed: cheap enough to take for every object of a room, and
// a room's names differ there (a bucket's names are compared anyway).
std::size_t NameHash(std::string_view name) {
    const std::size_t n = name.size();
    std::uint64_t head = 0, tail = 0;
    std::memcpy(&head, name.data(), std::min<std::size_t>(n, 8));
    if (n > 8) {
        const std::size_t last = std::min<std::size_t>(n - 8, 8);
        std::memcpy(&tail, name.data() + n - last, last);
    }
    const std::uint64_t h = (head ^ (tail * 0x9E3779B97F4A7C15ull) ^ n) * 0xFF51AFD7ED558CCDull;
    return std::size_t(h ^ (h >> 29));
}
}  // namespace

Object* NameIndex::Find(const World& world, std::string_view name) {
    const std::uint64_t version = Object::StructureVersion();
    if (builtAt_ != version) {
        if (walkedAt_ != version || walkedInFrame_ != world.Time().frameCount) {
            walkedAt_ = version;
            walkedInFrame_ = world.Time().frameCount;
            walked_ = 0;
        }
        // Building visits every object once, at about twice a walk's cost per object.
        if (walked_ < 2 * Object::LiveCount()) return Walk(world, name);
        Build(world);
    }
    const std::size_t hash = NameHash(name);
    for (std::uint32_t at = heads_[hash & (heads_.size() - 1)]; at != 0;) {
        const Entry& e = entries_[at - 1];
        if (e.hash == hash && e.object->IsAlive() && e.object->Name() == name && e.object->ActiveInHierarchy())
            return e.object;
        at = e.next;
    }
    return nullptr;
}

Object* NameIndex::Walk(const World& world, std::string_view name) {
    Object* found = nullptr;
    world.ForEachActiveObject([&](const Object& o) {
        ++walked_;
        if (o.Name() == name) found = const_cast<Object*>(&o);
        return !found;
    });
    return found;
}

void NameIndex::Build(const World& world) {
    entries_.clear();
    for (auto& scene : world.scenes_) {
        if (!scene->loaded_) continue;
        for (auto& root : scene->roots_)
            root->VisitTree(true, [&](const Object& o) {
                entries_.push_back({NameHash(o.Name()), const_cast<Object*>(&o), 0});
                return true;
            });
    }
    heads_.assign(std::bit_ceil(std::max<std::size_t>(2 * entries_.size(), 16)), 0);
    // From the last entry back, each in front of its bucket: every bucket then lists in walk order.
    for (std::size_t i = entries_.size(); i-- > 0;) {
        std::uint32_t& head = heads_[entries_[i].hash & (heads_.size() - 1)];
        entries_[i].next = head;
        head = std::uint32_t(i + 1);
    }
    builtAt_ = Object::StructureVersion();
}

}  // namespace host
