// Deep copy of an object tree through the components' declared fields. References into the copied tree are
// remapped to the copies; references outside it are kept.
#include <unordered_map>

#include "host/JsonFields.h"
#include "host/Log.h"
#include "host/TypeRegistry.h"
#include "host/World.h"

namespace host {

// Copies in two passes: CopyTree builds all objects and components and records in map_ which copy
// stands for which source id, then CopyFields carries the values over. The split lets a field
// refer to a part of the tree that is built later than its owner. One instance serves one Copy, as
// its lists are not cleared.
class CloneImpl {
public:
    explicit CloneImpl(World& world) : world_(world) {}

    // Placement happens before the copies' creation steps run.
    Object* Copy(const Object& original, Object* parent, const Vec3* position, bool keepWorldPosition) {
        Object* root = CopyTree(original, parent);
        if (position) root->SetPosition(*position);
        else if (keepWorldPosition) {
            // CopyTree took over local values, which give another world placement under a
            // different parent, so the world values are set again. With neither option the copy
            // keeps the local ones.
            root->SetPosition(original.Position());
            root->SetRotation(original.Rotation());
        }
        CopyFields();
        // The whole tree leaves loading before the root activates, so creation steps find fields
        // and references already filled in.
        for (Object* o : created_) o->loading_ = false;
        if (root->ActiveInHierarchy()) root->RunActivation();
        return root;
    }

private:
    Object* CopyTree(const Object& src, Object* parent) {
        Object* o = world_.CreateObject(src.Name(), parent);
        o->loading_ = true;
        created_.push_back(o);
        map_[src.GetInstanceId()] = o;
        o->activeSelf_ = src.activeSelf_;
        Object::HierarchyChanged();
        o->SetTag(src.Tag());
        o->SetLayer(src.Layer());
        o->localPosition_ = src.localPosition_;
        o->localRotation_ = src.localRotation_;
        o->localScale_ = src.localScale_;
        for (auto& c : src.components_) {
            // A destroyed component can stay in the list until the end of the frame; it must not
            // come back to life in the copy.
            if (!c->IsAlive()) continue;
            const auto* entry = TypeRegistry<Component>::FindFor(*c);
            // Without an entry there is no way to create the type or walk its fields. The
            // component is left out of map_, so references to it from the tree stay on the
            // original.
            if (!entry) {
                Log::Warning("Cannot copy unregistered component on " + src.HierarchyPath());
                continue;
            }
            auto copy = entry->create();
            copy->enabled_ = c->enabled_;
            Component* raw = o->Attach(std::move(copy));
            map_[c->GetInstanceId()] = raw;
            pairs_.push_back({c.get(), raw, entry});
        }
        for (auto& child : src.children_)
            if (child->IsAlive()) CopyTree(*child, o);
        return o;
    }

    void CopyFields() {
        for (auto& p : pairs_) {
            // Collects the live pointers behind the ids this component writes, since the JSON
            // carries only numbers.
            std::unordered_map<InstanceId, Identity*> targets;
            JsonWriteContext out;
            out.prefix = "copy of " + p.source->GetObject()->HierarchyPath();
            out.writeReference = [&targets](const Identity& t) {
                targets[t.GetInstanceId()] = const_cast<Identity*>(&t);
                return Json{{"$id", t.GetInstanceId()}};
            };
            Json fields = Json::object();
            JsonWriter writer(out, fields);
            p.entry->writeJson(*p.source, writer);

            JsonReadContext in;
            in.prefix = out.prefix;
            in.readReference = [&](const Json& v, const std::string&, ReferenceAssign assign) {
                InstanceId id = v.value("$id", InstanceId{0});
                // map_ must be asked first: targets also holds originals inside the tree, and
                // would tie the copy back to them. If object 10 was copied and object 7 lies
                // outside, id 10 gives the copy and id 7 gives object 7 itself. Id 0 is in neither
                // map, so nothing is assigned.
                if (auto m = map_.find(id); m != map_.end()) assign(m->second);
                else if (auto t = targets.find(id); t != targets.end()) assign(t->second);
            };
            JsonReader reader(in, fields);
            p.entry->readJson(*p.copy, reader);
        }
    }

    struct Pair {
        const Component* source;
        Component* copy;
        const TypeRegistry<Component>::Entry* entry;
    };
    World& world_;
    std::vector<Object*> created_;
    std::vector<Pair> pairs_;
    std::unordered_map<InstanceId, Identity*> map_;
};

Object* World::Instantiate(const Object& original, Object* parent, bool keepWorldPosition) {
    if (!original.IsAlive()) return nullptr;
    return CloneImpl(*this).Copy(original, parent, nullptr, keepWorldPosition);
}

// Only the position is replaced; rotation and scale stay the local values of the original.
Object* World::Instantiate(const Object& original, Object* parent, Vec3 position) {
    if (!original.IsAlive()) return nullptr;
    return CloneImpl(*this).Copy(original, parent, &position, false);
}

}  // namespace host
