#include "host/SceneLoader.h"

#include <optional>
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
    // Every value goes through the field reader, so a value of the wrong kind is one fault line.
    void ReadObject(const Json& j, Object* parent) {
        // Named only for a fault line: most objects have none.
        const auto where = [parent] { return parent ? parent->HierarchyPath() + "/?" : std::string("?"); };
        if (!j.is_object()) {
            Log::Error(file_ + ": " + where() + ": an object entry must be a JSON object");
            return;
        }
        std::string name = "Object";
        if (auto it = j.find("name"); it == j.end()) {
            Log::Warning(file_ + ": " + where() + ": object without a \"name\"");
        } else if (it->is_string()) {
            name = it->get_ref<const std::string&>();
        } else {
            JsonReadContext ctx;
            ctx.prefix = file_ + ": " + where();
            ReadJsonChecked(*it, name, ctx, "name");
        }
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
        JsonReadContext ctx;
        ctx.prefix = file_ + ": " + path;
        JsonReader fields(ctx, j);
        for (auto& [key, value] : j.items()) {
            if (key == "name" || key == "children" || key == "components") continue;
            ReadObjectField(*o, fields, key, value);
        }
        if (auto it = j.find("components"); it != j.end()) {
            if (!it->is_array()) Log::Error(file_ + ": " + path + ": \"components\" must be a list");
            else
                for (const Json& c : *it) ReadComponent(*o, c, path);
        }
        if (auto it = j.find("children"); it != j.end()) ReadObjects(*it, o);
    }

    // A point of two or three numbers; a missing z is `missingZ`.
    static bool ReadPoint(JsonReader& fields, const std::string& key, const Json& v, float missingZ, Vec3& out) {
        if (!v.is_array() || v.size() < 2 || v.size() > 3) {
            fields.Context().Fault(key, std::string("expected a list of 2 or 3 numbers, got ") + detail::JsonKind(v));
            return false;
        }
        Json xyz = v;
        if (xyz.size() == 2) xyz.push_back(missingZ);
        return fields.Read(xyz, out, key);
    }

    static void ReadObjectField(Object& o, JsonReader& fields, const std::string& key, const Json& v) {
        if (key == "active") {
            fields.Read(v, o.activeSelf_, key);
            Object::HierarchyChanged();
        } else if (key == "tag") {
            std::string tag;
            if (fields.Read(v, tag, key)) o.SetTag(tag);
        } else if (key == "layer") {
            int layer = -1;
            if (v.is_string()) layer = Layers::NameToLayer(v.get_ref<const std::string&>());
            else if (!fields.Read(v, layer, key)) return;
            if (layer >= 0 && layer <= 31) o.SetLayer(layer);
            else if (v.is_string()) fields.Context().Fault(key, "unknown layer '" + v.get<std::string>() + "'");
            else fields.Context().Fault(key, "no layer " + std::to_string(layer));
        } else if (key == "position") {
            Vec3 p;
            if (ReadPoint(fields, key, v, 0, p)) o.SetLocalPosition(p);
        } else if (key == "rotation") {
            Vec3 e;
            if (ReadPoint(fields, key, v, 0, e)) o.SetLocalEulerAngles(e);
        } else if (key == "scale") {
            Vec3 s;
            if (ReadPoint(fields, key, v, 1, s)) o.SetLocalScale(s);
        } else if (key != "id" && key != "comment") {  // those two are free for designers
            fields.Context().Fault(key, "unknown object field");
        }
    }

    void ReadComponent(Object& o, const Json& c, const std::string& path) {
        auto typeIt = c.is_object() ? c.find("type") : c.end();
        if (!c.is_object() || typeIt == c.end() || !typeIt->is_string()) {
            Log::Error(file_ + ": " + path + ": a component needs a \"type\" name");
            return;
        }
        const std::string& type = typeIt->get_ref<const std::string&>();
        const auto* entry = TypeRegistry<Component>::Find(type);
        if (!entry) {
            Log::Error(file_ + ": " + path + ": unknown component type '" + type + "'");
            return;
        }
        auto component = entry->create();
        std::string prefix = file_ + ": " + path + ": " + type;
        if (auto it = c.find("enabled"); it != c.end()) {
            JsonReadContext ctx;
            ctx.prefix = prefix;
            ReadJsonChecked(*it, component->enabled_, ctx, "enabled");
        }
        Component* raw = o.Attach(std::move(component));
        fields_.push_back({raw, &c, std::move(prefix)});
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
        auto objectIt = v.is_object() ? v.find("object") : v.end();
        if (objectIt == v.end() || !objectIt->is_string()) {
            Log::Error(r.where + ": a reference must be {\"object\": \"Path/To/Object\"[, \"component\": \"Type\"]}");
            return;
        }
        const std::string& path = objectIt->get_ref<const std::string&>();
        Object* target = FindPath(path);
        if (!target) {
            Log::Error(r.where + ": reference to '" + path + "' does not resolve");
            return;
        }
        if (auto it = v.find("component"); it != v.end()) {
            JsonReadContext ctx;
            ctx.prefix = r.where;
            JsonReader fields(ctx, v);
            std::string type;
            unsigned index = 0;
            if (!fields.Read(*it, type, "component")) return;
            if (auto i = v.find("index"); i != v.end() && !fields.Read(*i, index, "index")) return;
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

class ReadScene {
public:
    std::string file;
    bool found = false;
    std::optional<std::string> text;  // kept only when malformed, to say where on the main thread
    std::optional<Json> json;
};

namespace {
Scene* LoadJson(World& world, std::string_view name, const Json* json, const std::string& file);
}

std::shared_ptr<ReadScene> SceneLoader::ReadFile(const std::string& file) {
    auto read = std::make_shared<ReadScene>();
    read->file = file;
    auto text = ReadFileText(file);
    read->found = text.has_value();
    if (!text) return read;
    Json json = Json::parse(text->begin(), text->end(), nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
    if (json.is_discarded()) read->text = std::move(text);
    else read->json = std::move(json);
    return read;
}

Scene* SceneLoader::LoadRead(World& world, std::string_view name, const ReadScene& read) {
    if (!read.found) {
        Log::Error("Scene file not found: " + read.file + " (scene '" + std::string(name) + "')");
        return nullptr;
    }
    if (!read.json) return LoadText(world, name, read.text ? *read.text : std::string_view(), read.file);
    return LoadJson(world, name, &*read.json, read.file);
}

Scene* SceneLoader::LoadFile(World& world, std::string_view name, const std::string& file) {
    return LoadRead(world, name, *ReadFile(file));
}

Scene* SceneLoader::LoadText(World& world, std::string_view name, std::string_view text, std::string_view fileLabel) {
    std::string file(fileLabel);
    auto json = ParseJson(text, file);
    if (!json) return nullptr;
    return LoadJson(world, name, &*json, file);
}

namespace {
Scene* LoadJson(World& world, std::string_view name, const Json* json, const std::string& file) {
    auto objects = json->is_object() ? json->find("objects") : json->end();
    if (objects == json->end()) {
        Log::Error(file + ": a scene file must be an object with an \"objects\" list");
        return nullptr;
    }
    std::string path(name);
    std::string bare = path.starts_with("Scenes/") ? path.substr(7) : path;
    Scene* scene = world.CreateScene(bare, path);
    SceneLoaderImpl loader(world, *scene, file);
    loader.ReadObjects(*objects, nullptr);
    loader.ResolveFields();
    loader.Activate();
    return scene;
}
}  // namespace

}  // namespace host
