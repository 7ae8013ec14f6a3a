#pragma once
// The world's objects by name, for World::FindObject: the first active object of that name in walk order
// (loaded scenes in load order, each depth first), as a walk over every object would find it.
// - Kept for one structure version (Object::StructureVersion: which objects there are, their names, their
//   order); activation is read at the lookup. After a change, lookups walk as before until the walks of one
//   frame have visited about as many objects as building costs, then it is built: a frame with a few lookups
//   pays what walking did, one with many about one walk more than that.
// - Building again keeps the lists' capacity, so a steady frame that looks names up allocates nothing.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace host {

class Object;
class World;

class NameIndex {
public:
    Object* Find(const World& world, std::string_view name);

private:
    struct Entry {
        std::size_t hash;
        Object* object;
        std::uint32_t next;  // 1 + the next entry of the bucket, in walk order; 0 ends it
    };
    Object* Walk(const World& world, std::string_view name);
    void Build(const World& world);

    std::vector<Entry> entries_;        // every object of the loaded scenes, in walk order
    std::vector<std::uint32_t> heads_;  // per bucket, 1 + its first entry; a power of two long
    std::uint64_t builtAt_ = 0;         // the structure version the entries are of (0: none)
    std::uint64_t walkedAt_ = 0;        // the version and frame the walk count below is of
    std::int64_t walkedInFrame_ = -1;
    std::size_t walked_ = 0;            // objects visited by lookups that walked then
};

}  // namespace host
