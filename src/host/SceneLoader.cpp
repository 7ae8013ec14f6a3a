#include "host/SceneLoader.h"

#include <vector>

#include "host/JsonFields.h"
#include "host/Layers.h"
#include "host/Log.h"
#include "host/Resources.h"
#include "host/TypeRegistry.h"
#include "host/World.h"

namespace host {
namespace {


struct PendingReference {
    Json value;
    std::string where;  // prefix + field path, for the fault line
    ReferenceAssign assign;
};

struct PendingFields {
    Component* component;
    const Json* json;
    std::string prefix;
};

}  // namespace

class SceneLoaderImpl {
public:
    SceneLoaderImpl(World& world, Scene& scene, std::string file) : world_(world), scene_(scene), file_(std::move(file)) {}

    void ReadObjects(const Json& list, Object* parent) {
        if (!list.is_array()) {
            Log::Error(file_ + ": " + (parent ? parent->HierarchyPath() : "scene") + ": \"objects\"/\"children\" must be a list");
            return;
        }
        for (const Json& entry : list) ReadObject(entry, parent);
    }

    void ResolveFields() {
        for (auto& p : fields_) {
            JsonReadContext ctx;
            ctx.prefix = p.prefix;
            ctx.readReference = [this, &p](const Json& value, const std::string& path, ReferenceAssign assign) {
                references_.push_back({value, p.prefix + ": " + path, std::move(assign)});
            };
            const auto* entry = TypeRegistry<Component>::FindFor(*p.component);
            JsonReader reader(ctx, *p.json);
            reader.Known("type");
            reader.Known("enabled");
            entry->readJson(*p.component, reader);
            reader.ReportUnknown();
        }
        for (auto& r : references_) Resolve(r);
    }

    // Everything exists; now the creation and enable steps, in file order.
    void Activate() {
        for (Object* o : created) o->loading_ = false;
        for (Object* root : scene_.RootObjects())
            if (root->ActiveSelf()) root->RunActivation();
    }

    std::vector<Object*> created;

private:
    void ReadObject(const Json& j, Object* parent) {
        std::string where = parent ? parent->HierarchyPath() + "/?" : "?";
        if (!j.is_object()) {
            Log::Error(file_ + ": " + where + ": an object entry must be a JSON object");
            return;
        }
        std::string name = j.value("name", std::string("Object"));
        if (!j.contains("name") || !j["name"].is_string())
            Log::Warning(file_ + ": " + where + ": object without a \"name\"");
        Object* o = world_.CreateObject(name, parent);
        if (!parent) {
            // CreateObject put it into the active scene; move it to ours.
            auto self = o->DetachFromParent();
            o->scene_ = &scene_;
            scene_.roots_.push_back(std::move(self));
        }
        o->loading_ = true;
        created.push_back(o);
        std::string path = o->HierarchyPath();
        for (auto& [key, value] : j.items()) {
            if (key == "name" || key == "children" || key == "components") continue;
            if (!ReadObjectField(*o, key, value)) Log::Error(file_ + ": " + path + ": bad object field '" + key + "'");
        }
        if (auto it = j.find("components"); it != j.end()) {
            if (!it->is_array()) Log::Error(file_ + ": " + path + ": \"components\" must be a list");
            else
                for (const Json& c : *it) ReadComponent(*o, c, path);
        }
        if (auto it = j.find("children"); it != j.end()) ReadObjects(*it, o);
    }

    static bool ReadVec3(const Json& v, Vec3& out) {
        if (!v.is_array() || v.size() < 2 || v.size() > 3) return false;
        for (auto& e : v)
            if (!e.is_number()) return false;
        out = {v[0].get<float>(), v[1].get<float>(), v.size() > 2 ? v[2].get<float>() : 0.0f};
        return true;
    }

    bool ReadObjectField(Object& o, const std::string& key, const Json& v) {
        if (key == "active") {
            if (!v.is_boolean()) return false;
            o.activeSelf_ = v.get<bool>();
        } else if (key == "tag") {
            if (!v.is_string()) return false;
            o.SetTag(v.get<std::string>());
        } else if (key == "layer") {
            int layer = v.is_number_integer() ? v.get<int>() : v.is_string() ? Layers::NameToLayer(v.get<std::string>()) : -1;
            if (layer < 0 || layer > 31) return false;
            o.SetLayer(layer);
        } else if (key == "position") {
            Vec3 p;
            if (!ReadVec3(v, p)) return false;
            o.SetLocalPosition(p);
        } else if (key == "rotation") {
            Vec3 e;
            if (!ReadVec3(v, e)) return false;
            o.SetLocalEulerAngles(e);
        } else if (key == "scale") {
            Vec3 s;
            if (!ReadVec3(v, s)) return false;
            if (v.size() == 2) s.z = 1;
            o.SetLocalScale(s);
        } else if (key == "id" || key == "comment") {
            // free for designers
        } else {
            return false;
        }
        return true;
    }

    void ReadComponent(Object& o, const Json& c, const std::string& path) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            Log::Error(file_ + ": " + path + ": a component needs a \"type\" name");
            return;
        }
        std::string type = c["type"].get<std::string>();
        const auto* entry = TypeRegistry<Component>::Find(type);
        if (!entry) {
            Log::Error(file_ + ": " + path + ": unknown component type '" + type + "'");
            return;
        }
        auto component = entry->create();
        if (auto it = c.find("enabled"); it != c.end()) {
            if (it->is_boolean()) component->enabled_ = it->get<bool>();
            else Log::Error(file_ + ": " + path + ": " + type + ": \"enabled\" must be true or false");
        }
        Component* raw = o.Attach(std::move(component));
        fields_.push_back({raw, &c, file_ + ": " + path + ": " + type});
    }

    Object* FindPath(std::string_view path) const {
        size_t slash = path.find('/');
        std::string_view rootName = path.substr(0, slash);
        for (auto& r : scene_.roots_) {
            if (!r->IsAlive() || r->Name() != rootName) continue;
            if (slash == std::string_view::npos) return r.get();
            if (Object* found = r->FindChild(path.substr(slash + 1))) return found;
        }
        return nullptr;
    }

    void Resolve(PendingReference& r) {
        const Json& v = r.value;
        if (!v.is_object() || !v.contains("object") || !v["object"].is_string()) {
            Log::Error(r.where + ": a reference must be {\"object\": \"Path/To/Object\"[, \"component\": \"Type\"]}");
            return;
        }
        std::string path = v["object"].get<std::string>();
        Object* target = FindPath(path);
        if (!target) {
            Log::Error(r.where + ": reference to '" + path + "' does not resolve");
            return;
        }
        if (auto it = v.find("component"); it != v.end()) {
            std::string type = it->is_string() ? it->get<std::string>() : std::string();
            int index = v.value("index", 0);
            for (auto& c : target->components_) {
                if (TypeRegistry<Component>::NameOf(*c) != type) continue;
                if (index-- > 0) continue;
                if (r.assign(c.get())) return;
                break;
            }
            Log::Error(r.where + ": reference to component '" + type + "' on '" + path + "' does not resolve");
            return;
        }
        if (r.assign(target)) return;
        for (auto& c : target->components_)
            if (r.assign(c.get())) return;
        Log::Error(r.where + ": '" + path + "' has nothing of the field's type");
    }

    World& world_;
    Scene& scene_;
    std::string file_;
    std::vector<PendingFields> fields_;
    std::vector<PendingReference> references_;
};

Scene* SceneLoader::LoadFile(World& world, std::string_view name, const std::string& file) {
    auto text = ReadFileText(file);
    if (!text) {
        Log::Error("Scene file not found: " + file + " (scene '" + std::string(name) + "')");
        return nullptr;
    }
    return LoadText(world, name, *text, file);
}

Scene* SceneLoader::LoadText(World& world, std::string_view name, std::string_view text, std::string_view fileLabel) {
    std::string file(fileLabel);
    auto json = ParseJson(text, file);
    if (!json) return nullptr;
    if (!json->is_object() || !json->contains("objects")) {
        Log::Error(file + ": a scene file must be an object with an \"objects\" list");
        return nullptr;
    }
    std::string path(name);
    std::string bare = path.starts_with("Scenes/") ? path.substr(7) : path;
    Scene* scene = world.CreateScene(bare, path);
    SceneLoaderImpl loader(world, *scene, file);
    loader.ReadObjects((*json)["objects"], nullptr);
    loader.ResolveFields();
    loader.Activate();
    return scene;
}

}  // namespace host
