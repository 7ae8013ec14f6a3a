#include "host/SceneLoader.h"

#include <optional>
#include <string_view>
#include <typeindex>
#include <vector>

#include "host/JsonFields.h"
#include "host/Layers.h"
#include "host/Log.h"
#include "host/Resources.h"
#include "host/TypeRegistry.h"
#include "host/World.h"

namespace host {
namespace {

using namespace std::string_view_literals;

// A key of an object, compared by length first (a literal's strlen is not asked each time).
const Json* Member(const Json& object, std::string_view key) {
    for (const auto& [name, value] : object.get_ref<const Json::object_t&>())
        if (name.size() == key.size() && name == key) return &value;
    return nullptr;
}

// The file, object and component a fault line names, spelled only for the line: most builds have none.
struct Where {
    const std::string* file;
    const Object* object = nullptr;
    const std::string* type = nullptr;  // the component's type as the file names it

    std::string Text() const {
        std::string text = *file + ": " + object->HierarchyPath();
        if (type) text += ": " + *type;
        return text;
    }
    static std::string Spell(const void* where) { return static_cast<const Where*>(where)->Text(); }
    void Into(JsonReadContext& ctx) const {
        ctx.makePrefix = &Spell;
        ctx.prefixSource = this;
    }
};

struct PendingFields {
    Component* component;
    const Json* json;  // in the build's file, kept until the build ends
    const TypeRegistry<Component>::Entry* entry;
    Where where;
};

struct PendingReference {
    const Json* value;  // in the build's file
    size_t fields;  // the pending fields it was read with
    std::string path;
    ReferenceAssign assign;
};

// A reference's place: its component's, then the field's path.
struct ReferenceWhere {
    const Where* component;
    const std::string* path;
    static std::string Spell(const void* where) {
        const auto* r = static_cast<const ReferenceWhere*>(where);
        return r->component->Text() + ": " + *r->path;
    }
};

}  // namespace

// A scene made from a parsed file piece by piece: an object, a component's fields or a reference at a
// time. Until it is finished its scene is none of the world's, so nothing of it is stepped or found; finishing
// hands it to the world and runs the creation and enable steps in file order.
class SceneBuild {
public:
    SceneBuild(World& world, std::string_view name, std::shared_ptr<const Json> json, const Json& objects, std::string file)
        : world_(world), json_(std::move(json)), file_(std::move(file)) {
        std::string path(name);
        std::string bare = path.starts_with("Scenes/") ? path.substr(7) : path;
        scene_ = std::make_unique<Scene>(world, std::move(bare), std::move(path));
        PushList(objects, nullptr);
    }

    // One piece; false when everything is made and read.
    bool Step() {
        switch (phase_) {
            case Phase::Objects:
                while (!lists_.empty()) {
                    PendingList& top = lists_.back();
                    if (top.next == top.list->size()) { lists_.pop_back(); continue; }
                    const Json& entry = (*top.list)[top.next++];
                    ReadObject(entry, top.parent);  // may push its children, which come next
                    return true;
                }
                phase_ = Phase::Fields;
                [[fallthrough]];
            case Phase::Fields:
                if (nextFields_ < fields_.size()) {
                    ReadFields(nextFields_++);
                    return true;
                }
                phase_ = Phase::References;
                [[fallthrough]];
            case Phase::References:
                if (nextReference_ < references_.size()) {
                    Resolve(references_[nextReference_++]);
                    return true;
                }
                phase_ = Phase::Prepare;
                [[fallthrough]];
            case Phase::Prepare:
                // Last in the file first: a component finds what is below its object prepared.
                while (nextPrepare_ < fields_.size()) {
                    const PendingFields& p = fields_[fields_.size() - 1 - nextPrepare_++];
                    if (!p.entry->prepare) continue;
                    p.entry->prepare(*p.component);
                    return true;
                }
                phase_ = Phase::Done;
                // Read no more: freed in this piece rather than by the frame that activates the scene.
                fields_ = {};
                references_ = {};
                [[fallthrough]];
            case Phase::Done: return false;
        }
        return false;
    }

    // Makes what is left, then the world has the scene; the creation and enable steps, in file order.
    Scene* Finish() {
        while (Step()) {}
        Scene* scene = world_.AdoptScene(std::move(scene_));
        if (!scene->roots_.empty()) world_.EnsureActiveScene();  // as making a root object in it would
        Object::HierarchyChanged();  // active flags were read without telling anyone
        for (Object* o : created_) o->loading_ = false;
        for (Object* root : scene->RootObjects())
            if (root->ActiveSelf()) root->RunActivation();
        return scene;
    }

private:
    enum class Phase { Objects, Fields, References, Prepare, Done };
    struct PendingList {
        const Json* list;
        size_t next;
        Object* parent;
    };

    void PushList(const Json& list, Object* parent) {
        if (!list.is_array()) {
            Log::Error(file_ + ": " + (parent ? parent->HierarchyPath() : "scene") + ": \"objects\"/\"children\" must be a list");
            return;
        }
        if (list.empty()) return;
        (parent ? parent->children_ : scene_->roots_).reserve(list.size());
        lists_.push_back({&list, 0, parent});
    }

    void ReadFields(size_t index) {
        const PendingFields& p = fields_[index];
        JsonReadContext ctx;
        p.where.Into(ctx);
        ctx.readReference = [this, index](const Json& value, const std::string& path, ReferenceAssign assign) {
            references_.push_back({&value, index, path, std::move(assign)});
        };
        JsonReader reader(ctx, *p.json);
        reader.Known("type");
        reader.Known("enabled");
        p.entry->readJson(*p.component, reader);
        reader.ReportUnknown();
    }

    // Every value goes through the field reader, so a value of the wrong kind is one fault line.
    void ReadObject(const Json& j, Object* parent) {
        // Named only for a fault line: most objects have none.
        const auto unnamed = [parent] { return parent ? parent->HierarchyPath() + "/?" : std::string("?"); };
        if (!j.is_object()) {
            Log::Error(file_ + ": " + unnamed() + ": an object entry must be a JSON object");
            return;
        }
        std::string name = "Object";
        if (const Json* given = Member(j, "name"); !given) {
            Log::Warning(file_ + ": " + unnamed() + ": object without a \"name\"");
        } else if (given->is_string()) {
            name = given->get_ref<const std::string&>();
        } else {
            JsonReadContext ctx;
            ctx.prefix = file_ + ": " + unnamed();
            ReadJsonChecked(*given, name, ctx, "name");
        }
        std::unique_ptr<Object> made(new Object(world_, std::move(name)));
        Object* o = made.get();
        o->scene_ = scene_.get();
        o->parent_ = parent;
        o->loading_ = true;
        (parent ? parent->children_ : scene_->roots_).push_back(std::move(made));
        created_.push_back(o);
        const Where where{&file_, o};
        JsonReadContext ctx;
        where.Into(ctx);
        JsonReader fields(ctx, j);
        const Json* components = nullptr;
        const Json* children = nullptr;
        for (const auto& [key, value] : j.get_ref<const Json::object_t&>()) {
            if (key == "name"sv) continue;
            if (key == "components"sv) components = &value;
            else if (key == "children"sv) children = &value;
            else ReadObjectField(*o, fields, key, value);
        }
        if (components) {
            if (!components->is_array()) {
                Log::Error(where.Text() + ": \"components\" must be a list");
            } else {
                o->components_.reserve(components->size());
                for (const Json& c : *components) ReadComponent(*o, c);
            }
        }
        if (children) PushList(*children, o);
    }

    // A point of two or three numbers; a missing z is `missingZ`.
    static bool ReadPoint(JsonReader& fields, const std::string& key, const Json& v, float missingZ, Vec3& out) {
        std::string fault;
        if (detail::ReadJsonPoint(v, missingZ, out, fault)) return true;
        fields.Context().Fault(key, fault);
        return false;
    }

    static void ReadObjectField(Object& o, JsonReader& fields, const std::string& key, const Json& v) {
        if (key == "active"sv) {
            fields.Read(v, o.activeSelf_, key);
        } else if (key == "tag"sv) {
            std::string tag;
            if (fields.Read(v, tag, key)) o.SetTag(tag);
        } else if (key == "layer"sv) {
            int layer = -1;
            if (v.is_string()) layer = Layers::NameToLayer(v.get_ref<const std::string&>());
            else if (!fields.Read(v, layer, key)) return;
            if (layer >= 0 && layer <= 31) o.SetLayer(layer);
            else if (v.is_string()) fields.Context().Fault(key, "unknown layer '" + v.get<std::string>() + "'");
            else fields.Context().Fault(key, "no layer " + std::to_string(layer));
        } else if (key == "position"sv) {
            Vec3 p;
            if (ReadPoint(fields, key, v, 0, p)) o.SetLocalPosition(p);
        } else if (key == "rotation"sv) {
            Vec3 e;
            if (ReadPoint(fields, key, v, 0, e)) o.SetLocalEulerAngles(e);
        } else if (key == "scale"sv) {
            Vec3 s;
            if (ReadPoint(fields, key, v, 1, s)) o.SetLocalScale(s);
        } else if (key != "id"sv && key != "comment"sv) {  // those two are free for designers
            fields.Context().Fault(key, "unknown object field");
        }
    }

    void ReadComponent(Object& o, const Json& c) {
        const Json* typeName = c.is_object() ? Member(c, "type") : nullptr;
        if (!typeName || !typeName->is_string()) {
            Log::Error(Where{&file_, &o}.Text() + ": a component needs a \"type\" name");
            return;
        }
        const std::string& type = typeName->get_ref<const std::string&>();
        const auto* entry = TypeRegistry<Component>::Find(type);
        if (!entry) {
            Log::Error(Where{&file_, &o}.Text() + ": unknown component type '" + type + "'");
            return;
        }
        auto component = entry->create();
        const Where where{&file_, &o, &type};
        if (const Json* enabled = Member(c, "enabled")) {
            JsonReadContext ctx;
            where.Into(ctx);
            ReadJsonChecked(*enabled, component->enabled_, ctx, "enabled");
        }
        Component* raw = o.Attach(std::move(component));
        fields_.push_back({raw, &c, entry, where});
    }

    Object* FindPath(std::string_view path) const {
        size_t slash = path.find('/');
        std::string_view rootName = path.substr(0, slash);
        for (auto& r : scene_->roots_) {
            if (!r->IsAlive() || r->Name() != rootName) continue;
            if (slash == std::string_view::npos) return r.get();
            if (Object* found = r->FindChild(path.substr(slash + 1))) return found;
        }
        return nullptr;
    }

    void Resolve(PendingReference& r) {
        const Json& v = *r.value;
        const ReferenceWhere at{&fields_[r.fields].where, &r.path};
        const auto where = [&at] { return ReferenceWhere::Spell(&at); };
        const Json* object = v.is_object() ? Member(v, "object") : nullptr;
        if (!object || !object->is_string()) {
            Log::Error(where() + ": a reference must be {\"object\": \"Path/To/Object\"[, \"component\": \"Type\"]}");
            return;
        }
        const std::string& path = object->get_ref<const std::string&>();
        Object* target = FindPath(path);
        if (!target) {
            Log::Error(where() + ": reference to '" + path + "' does not resolve");
            return;
        }
        if (const Json* component = Member(v, "component")) {
            JsonReadContext ctx;
            ctx.makePrefix = &ReferenceWhere::Spell;
            ctx.prefixSource = &at;
            JsonReader fields(ctx, v);
            std::string type;
            unsigned index = 0;
            if (!fields.Read(*component, type, "component")) return;
            if (const Json* i = Member(v, "index"); i && !fields.Read(*i, index, "index")) return;
            const auto* wanted = TypeRegistry<Component>::Find(type);
            for (auto& c : target->components_) {
                // The type first, cheaply; then that the file's name is the one the type is written under.
                if (!wanted || std::type_index(typeid(*c)) != wanted->type) continue;
                if (TypeRegistry<Component>::NameOf(*c) != type) continue;
                if (index-- > 0) continue;
                if (r.assign(c.get())) return;
                break;
            }
            Log::Error(where() + ": reference to component '" + type + "' on '" + path + "' does not resolve");
            return;
        }
        if (r.assign(target)) return;
        for (auto& c : target->components_)
            if (r.assign(c.get())) return;
        Log::Error(where() + ": '" + path + "' has nothing of the field's type");
    }

    World& world_;
    std::shared_ptr<const Json> json_;  // what the pending entries point into
    std::string file_;
    std::unique_ptr<Scene> scene_;  // ours until finished
    Phase phase_ = Phase::Objects;
    std::vector<PendingList> lists_;  // the object lists being walked, innermost last
    std::vector<Object*> created_;
    std::vector<PendingFields> fields_;
    size_t nextFields_ = 0;
    std::vector<PendingReference> references_;
    size_t nextReference_ = 0;
    size_t nextPrepare_ = 0;  // counted from the last component
};

void SceneBuildDeleter::operator()(SceneBuild* build) const { delete build; }

class ReadScene {
public:
    std::string file;
    bool found = false;
    std::optional<std::string> text;  // kept only when malformed, to say where on the main thread
    std::optional<Json> json;
};

namespace {
SceneBuildPtr BeginJson(World& world, std::string_view name, std::shared_ptr<const Json> json, const std::string& file) {
    auto objects = json->is_object() ? json->find("objects") : json->end();
    if (objects == json->end()) {
        Log::Error(file + ": a scene file must be an object with an \"objects\" list");
        return nullptr;
    }
    const Json& list = *objects;
    return SceneBuildPtr(new SceneBuild(world, name, std::move(json), list, file));
}

SceneBuildPtr BeginText(World& world, std::string_view name, std::string_view text, const std::string& file) {
    auto json = ParseJson(text, file);
    if (!json) return nullptr;
    return BeginJson(world, name, std::make_shared<const Json>(std::move(*json)), file);
}

Scene* Finished(SceneBuildPtr build) { return build ? build->Finish() : nullptr; }
}  // namespace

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

SceneBuildPtr SceneLoader::BeginBuild(World& world, std::string_view name, std::shared_ptr<const ReadScene> read) {
    if (!read->found) {
        Log::Error("Scene file not found: " + read->file + " (scene '" + std::string(name) + "')");
        return nullptr;
    }
    if (!read->json) return BeginText(world, name, read->text ? *read->text : std::string_view(), read->file);
    const std::string file = read->file;
    const Json* json = &*read->json;
    return BeginJson(world, name, std::shared_ptr<const Json>(std::move(read), json), file);
}

bool SceneLoader::ContinueBuild(SceneBuild& build, std::chrono::steady_clock::time_point deadline) {
    do {
        if (!build.Step()) return true;
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}

Scene* SceneLoader::FinishBuild(SceneBuildPtr build) { return Finished(std::move(build)); }

Scene* SceneLoader::LoadRead(World& world, std::string_view name, std::shared_ptr<const ReadScene> read) {
    return Finished(BeginBuild(world, name, std::move(read)));
}

Scene* SceneLoader::LoadFile(World& world, std::string_view name, const std::string& file) {
    return LoadRead(world, name, ReadFile(file));
}

Scene* SceneLoader::LoadText(World& world, std::string_view name, std::string_view text, std::string_view fileLabel) {
    return Finished(BeginText(world, name, text, std::string(fileLabel)));
}

}  // namespace host
