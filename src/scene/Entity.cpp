/*
 * Ties a scene object to its saved record and moves data both ways between them. Registration
 * settles the name first; the properties, the enable and start steps and destruction then reach
 * the record through contentEntity(). At start the record usually drives the object, while the
 * start settings, the default state and the final position flow back into the record. Companion
 * getters fill their caches on first use, so they need no set-up call. The name table and the
 * AnyTrigger events are shared by all entities and live until ResetStatics empties them.
 */
#include "scene/Entity.h"

#include "core/AbstractEntityContent.h"
#include "core/content/Content.h"
#include "host/Log.h"
#include "host/Object.h"
#include "host/Scene.h"
#include "host/World.h"
#include "host/audio/AudioSource.h"
#include "host/physics/Collider2D.h"
#include "host/physics/Rigidbody2D.h"
#include "scene/EntityState.h"
#include "scene/IOpenable.h"
#include "scene/NPC.h"
#include "scene/SceneLog.h"
#include "scene/Snapping.h"

namespace OrbelSystem {

namespace {
// Passed with the entity to both Add and Remove, so a removal hits exactly the handler that was
// added under that tag.
constexpr std::uintptr_t kPauseTag = 1;
constexpr std::uintptr_t kResumeTag = 2;

// The ranges are compared directly, so the locale plays no part, and a byte of a multi-byte UTF-8
// letter does not count as an identifier character.
bool IsIdentifierStart(char c) { return c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsIdentifierPart(char c) { return IsIdentifierStart(c) || (c >= '0' && c <= '9'); }
}  // namespace

// ---- class-wide tables

host::Registry<host::Weak<Entity>>& Entity::ByName() {
    // A function-local static is built on the first call, so other static initialisers may use the
    // table whatever order they run in.
    static host::Registry<host::Weak<Entity>> table;
    return table;
}

Entity::TriggerEvent& Entity::AnyTriggerEnter() { static TriggerEvent e; return e; }
Entity::TriggerEvent& Entity::AnyTriggerStay() { static TriggerEvent e; return e; }
Entity::TriggerEvent& Entity::AnyTriggerExit() { static TriggerEvent e; return e; }
Entity::TriggerEvent& Entity::AnyTriggerChange() { static TriggerEvent e; return e; }

void Entity::ResetStatics() {
    // Living entities keep their bound name but drop out of the table until RegisterEntity runs
    // for them again.
    ByName().Clear();
    AnyTriggerEnter().Clear();
    AnyTriggerStay().Clear();
    AnyTriggerExit().Clear();
    AnyTriggerChange().Clear();
}

// ---- binding

AbstractEntityContent* Entity::ToRecord(const Entity* entity) {
    if (!entity || !entity->GetObject()) return nullptr;
    const std::string& name = entity->GetObject()->Name();
    // The bare name wins over the room form. For an object Door in room Hall, Door is tried first
    // and Door_Hall only when that finds nothing.
    if (AbstractEntityContent* record = AbstractEntityContent::FromName(name)) return record;
    // The cast is needed because room() stores what it finds in this entity's cache.
    if (IRoomSide* room = const_cast<Entity*>(entity)->room())
        return AbstractEntityContent::FromName(name + "_" + room->name());
    return nullptr;
}

std::string Entity::NameOf(const Entity* entity) {
    if (!entity) return {};
    // The two names can differ: an object Door bound to the record Door_Hall gives Door_Hall.
    if (AbstractEntityContent* record = entity->contentEntity()) return record->name();
    return entity->GetObject() ? entity->GetObject()->Name() : std::string();
}

Entity* Entity::FromName(std::string_view name) {
    AbstractEntityContent* record = AbstractEntityContent::FromName(name);
    // Goes through the record and not through ByName. A record that has no entity also ends as
    // null, because dynamic_cast passes null through.
    return record ? dynamic_cast<Entity*>(record->entity()) : nullptr;
}

AbstractEntityContent* Entity::contentEntity() const {
    // Set by RegisterEntity after a failed lookup, so a record that appears later is not seen
    // until the entity registers again.
    if (noContentEntity_) return nullptr;
    // The name bound at registration still finds the record when the room around us is being torn down.
    if (!boundName_.empty())
        if (AbstractEntityContent* record = AbstractEntityContent::FromName(boundName_)) return record;
    // Reached before registration has bound a name, or when no record exists under the bound name
    // any more.
    return ToRecord(this);
}

// Cuts the object's name down to its leading identifier: for "Lamp (1)" the scan stops at the
// space with end at 4, and the object becomes "Lamp". When the first character cannot start an
// identifier, end stays 0 and the name becomes empty.
void Entity::EnsureEntityName() {
    const std::string& name = GetObject()->Name();
    size_t end = 0;
    if (!name.empty() && IsIdentifierStart(name[0]))
        while (end < name.size() && IsIdentifierPart(name[end])) ++end;
    // substr makes a separate string, so the rename does not read from the name it is replacing.
    if (end != name.size()) GetObject()->SetName(name.substr(0, end));
}

void Entity::RegisterEntity() {
    // Must come before the lookup, since the trimmed name is the key: a copy called "Lamp (1)"
    // binds to the record Lamp.
    EnsureEntityName();
    AbstractEntityContent* record = ToRecord(this);
    if (!record) {
        noContentEntity_ = true;
        return;
    }
    noContentEntity_ = false;
    // Keeps the record's full name, room suffix included, so later lookups need neither the
    // object's name nor the room.
    boundName_ = record->name();
    ByName().Register(record->name(), host::Weak<Entity>(this));
    // Sets the container directly, as the record is the source here and must not be written back.
    if (IOpenable* own = openable()) own->IsOpen(record->IsOpen());
}

void Entity::ForceRegisterAllActiveInstances(host::World& world) {
    // Clearing first drops entries of entities that FindAll no longer returns. Where several share
    // a record, the last one visited holds the entry.
    ByName().Clear();
    for (Entity* entity : world.FindAll<Entity>()) entity->RegisterEntity();
}

// ---- record-facing properties

bool Entity::IsOpen() const {
    AbstractEntityContent* record = contentEntity();
    return record && record->IsOpen();
}
// Each side is written only when its value differs, and the container still follows when there is
// no record.
void Entity::IsOpen(bool value) {
    AbstractEntityContent* record = contentEntity();
    if (record && record->IsOpen() != value) record->IsOpen(value);
    if (IOpenable* own = openable(); own && own->IsOpen() != value) own->IsOpen(value);
}
IOpenable* Entity::openable() const { return GetObject()->GetComponent<IOpenable>(); }
bool Entity::IsSwitchedOn() const {
    AbstractEntityContent* record = contentEntity();
    return record && record->IsSwitchedOn();
}
void Entity::IsSwitchedOn(bool value) {
    AbstractEntityContent* record = contentEntity();
    if (record && record->IsSwitchedOn() != value) record->IsSwitchedOn(value);
}
bool Entity::IsDefaultActionAllowed() const {
    AbstractEntityContent* record = contentEntity();
    return record && record->IsDefaultActionAllowed();
}
void Entity::IsDefaultActionAllowed(bool value) {
    if (AbstractEntityContent* record = contentEntity()) record->IsDefaultActionAllowed(value);
}
bool Entity::IsPlayer() const {
    AbstractEntityContent* record = contentEntity();
    Content* content = Content::Instance();
    // Compares records, not scene objects, so it is false without a record or before Content
    // exists.
    return record && content && AbstractEntityContent::Equal(record, content->PlayerEntity());
}

bool Entity::isNPC() {
    // Only a hit is kept. A miss leaves the reference empty, so an NPC added later is found on the
    // next call.
    if (!_npcComponent) _npcComponent = host::Weak<NPC>(GetObject()->GetComponent<NPC>());
    return static_cast<bool>(_npcComponent);
}

void Entity::AllowGroupMovement(bool allow) {
    for (const auto& c : GetObject()->Components())
        if (dynamic_cast<IGroupedMovement*>(c.get())) c->SetEnabled(allow);
}

// ---- sub-entities

bool Entity::IsSubEntityOf(const Entity* other) const {
    // Reads the object tree as it is now, whereas ParentEntity() returns what OnCreate found.
    return other && GetObject()->IsChildOf(other->GetObject());
}

const std::vector<host::Weak<Entity>>& Entity::subEntities() {
    if (!subEntitiesBuilt_) UpdateSubEntites();
    return subEntities_;
}

void Entity::UpdateSubEntites() {
    // Set before the work, so a nested subEntities() call returns the list as it stands and does
    // not start another build.
    subEntitiesBuilt_ = true;
    subEntities_.clear();
    for (host::Object* child : GetObject()->Children())
        if (Entity* sub = child->GetComponent<Entity>()) subEntities_.emplace_back(sub);
    for (const host::Weak<EntityState>& ref : states()) {
        EntityState* state = ref.Get();
        if (!state) continue;
        // Brings each state's settings in line with the children. With settings for A and B and
        // children B and C, A is erased, B keeps its values and C gets a new entry.
        auto& settings = state->SubEntitySettings;
        std::erase_if(settings, [&](const EntityStateSubEntitySettings& s) {
            return !s.subEntity || std::find(subEntities_.begin(), subEntities_.end(), s.subEntity) == subEntities_.end();
        });
        for (const host::Weak<Entity>& sub : subEntities_) {
            bool named = std::any_of(settings.begin(), settings.end(),
                                     [&](const EntityStateSubEntitySettings& s) { return s.subEntity == sub; });
            if (!named) settings.emplace_back(sub.Get());
        }
    }
}

// ---- companions

namespace {
// The companion remembered, else the one found now (remembered when there is one).
template <class I, class Find>
I* Cached(ComponentAs<I>& cache, Find&& find) {
    if (I* known = cache.Get()) return known;
    I* found = find();
    // A miss is not stored, so the search runs again on the next call; movement() adds its own
    // mark to avoid that.
    if (found) cache = ComponentAs<I>::Of(found);
    return found;
}
}  // namespace

IMovementSide* Entity::movement() {
    if (IMovementSide* known = movement_.Get()) return known;
    const host::ComponentsMark now = host::ComponentsMark::Of(*GetObject());
    // An unchanged mark means no component was added since the last failed search, so searching
    // again would fail too.
    if (movementMissing_ == now) return nullptr;
    IMovementSide* found = Cached(movement_, [&] { return host::FirstAs<IMovementSide>(*GetObject()); });
    if (!found) movementMissing_ = now;
    return found;
}

ISkinChangerSide* Entity::skinChanger() {
    return Cached(skinChanger_, [&] { return GetObject()->GetComponentInChildren<ISkinChangerSide>(); });
}

IDialogueBoxSide* Entity::dialogueBox() {
    return Cached(dialogueBox_, [&] { return GetObject()->GetComponentInChildren<IDialogueBoxSide>(true); });
}

IRoomSide* Entity::room() {
    return Cached(room_, [&] { return GetObject()->GetComponentInParent<IRoomSide>(true); });
}

host::Object* Entity::body() {
    // The weak reference reads empty before the first lookup and after the child is gone, and both
    // cases search by name again.
    if (!body_) body_ = host::Weak<host::Object>(GetObject()->FindChild("Body"));
    return body_.Get();
}

host::Object* Entity::cameraTarget() {
    if (!cameraTarget_) cameraTarget_ = host::Weak<host::Object>(GetObject()->FindChild("CameraTarget"));
    return cameraTarget_.Get();
}

host::AudioSource* Entity::audioSource() {
    if (!audioSource_) audioSource_ = GetObject()->GetComponentInChildren<host::AudioSource>();
    return audioSource_.Get();
}

const std::vector<ComponentAs<IEntityBehaviour>>& Entity::attachedBehaviours() {
    // The list is a snapshot: after adding a behaviour, call UpdateAttachedBehaviours. A removed
    // one stays listed but its Get() returns null.
    if (!behavioursBuilt_) UpdateAttachedBehaviours();
    return attachedBehaviours_;
}

void Entity::UpdateAttachedBehaviours() {
    behavioursBuilt_ = true;
    attachedBehaviours_.clear();
    for (IEntityBehaviour* b : GetObject()->GetComponents<IEntityBehaviour>())
        attachedBehaviours_.push_back(ComponentAs<IEntityBehaviour>::Of(b));
}

const std::vector<ComponentAs<IGestureDetector>>& Entity::attachedGestures() {
    // Filled on the first call only, so a detector added to the object or its children afterwards
    // is not picked up here.
    if (!gesturesBuilt_) {
        gesturesBuilt_ = true;
        for (IGestureDetector* g : GetObject()->GetComponentsInChildren<IGestureDetector>(true))
            attachedGestures_.push_back(ComponentAs<IGestureDetector>::Of(g));
    }
    return attachedGestures_;
}

host::Collider2D* Entity::attachedCollider2D() {
    // The active state's own collider wins over the object's, so the answer can change with the
    // state and should be asked for afresh.
    if (EntityState* state = currentEntityState())
        if (host::Collider2D* own = state->attachedCollider2D()) return own;
    return collider2D_.Of(*GetObject());
}

host::Rigidbody2D* Entity::attachedRigidbody2D() {
    if (EntityState* state = currentEntityState())
        if (host::Rigidbody2D* own = state->attachedRigidbody2D()) return own;
    return rigidbody2D_.Of(*GetObject());
}

Snapable* Entity::snapable() { return snapable_.Of(*GetObject()); }
SnapTarget* Entity::snapTarget() { return snapTarget_.Of(*GetObject()); }

// ---- life cycle

void Entity::OnCreate() {
    // Comes first so the name is trimmed and bound before any later step asks for the record.
    RegisterEntity();
    if (host::Object* parent = GetObject()->Parent())
        parentEntity_ = host::Weak<Entity>(parent->GetComponentInParent<Entity>(true));
    if (!states().empty()) ChooseDefaultState();
    if (stateAnimator()) {
        // Removing before adding keeps a single subscription per tag even if this step runs again.
        Content::PauseGame().Remove(*this, kPauseTag);
        Content::PauseGame().Add(*this, [this] { PauseAnimation(); }, kPauseTag);
        Content::ResumeGame().Remove(*this, kResumeTag);
        Content::ResumeGame().Add(*this, [this] { ResumeAnimation(); }, kResumeTag);
        // An entity created during a pause has missed the event, so it pauses itself.
        if (Content::gamePaused()) PauseAnimation();
    }
}

void Entity::OnEnable() {
    AbstractEntityContent* record = contentEntity();
    if (!record) {
        host::Log::Warning("No Content Entity on " + GetObject()->Name());
        return;
    }
    if (states().empty()) return;
    ApplyRecordState(*record);
}

void Entity::ApplyRecordState(AbstractEntityContent& record) {
    // With ApplySavedState off the direction turns round: the default state replaces whatever
    // state the record held, each time this runs.
    if (ApplySavedState) TryToSetState(record.state());
    else DefaultStateIntoRecord();
}

void Entity::DefaultStateIntoRecord() {
    currentEntityState(defaultState());
    // Reads the name back from the state now active; if there is none, the record keeps its old
    // value.
    if (AbstractEntityContent* record = contentEntity(); record && currentEntityState())
        record->state(currentState());
}

void Entity::OnStart() {
    AbstractEntityContent* record = contentEntity();
    if (!record) {
        // Without a record there are no content settings to follow, so UseContentSettings acts
        // like Enable.
        GetObject()->SetActive(EnabledAtStart != StartEnabledBehaviour::Disable);
        return;
    }
    // A sub-entity fails this test and is placed by its parent in the loop below, after the parent
    // has moved.
    if (ApplySavedPosition_ && !record->multipleRooms() && record->SpawnedInScene().empty() && !IsSubEntity()) {
        record->ApplySavedPosition();
        for (const host::Weak<Entity>& ref : subEntities()) {
            Entity* sub = ref.Get();
            AbstractEntityContent* subRecord = sub ? sub->contentEntity() : nullptr;
            if (subRecord && sub->ApplySavedPosition_) subRecord->ApplySavedPosition();
        }
    }
    // A copy just placed from the inventory is the room's to show; writing the record would take it away.
    IRoomSide* current = SceneSide::content ? SceneSide::content->currentRoom() : nullptr;
    // True only for a copy spawned into the room now showing: spawned in Hall with Hall current
    // gives true, while an empty mark or no current room gives false.
    const bool placedHere = !record->SpawnedInScene().empty() && current && current->name() == record->SpawnedInScene();
    switch (EnabledAtStart) {
        case StartEnabledBehaviour::Enable:
            GetObject()->SetActive(true);
            if (!placedHere) record->IsEnabled(true);
            break;
        case StartEnabledBehaviour::Disable:
            GetObject()->SetActive(false);
            if (!placedHere) record->IsEnabled(false);
            break;
        case StartEnabledBehaviour::UseContentSettings:
            // A disabled record hides its object, so what shows is always what the record says.
            if (!record->multipleRooms() && !placedHere) GetObject()->SetActive(record->IsEnabled());
            break;
    }
    if (record->multipleRooms()) {
        // Runs after the switch and overrides it: Enable may have just shown the object, yet a
        // record not allowed in this room hides it again.
        GetObject()->SetActive(record->IsEnabled() && record->allowedInCurrentRoom());
        if (record->IsEnabled() && SceneSide::content) SceneSide::content->SubscribeAfterPlacing(*record);
    }
    // Reads the flag after the switch may have changed it, so an entity just disabled there gets
    // no state applied.
    if (record->IsEnabled() && !states().empty()) ApplyRecordState(*record);
}

void Entity::OnDestroy() {
    // Must happen before the early return below, because the handlers capture this and would
    // otherwise run on a destroyed entity.
    Content::PauseGame().Remove(*this, kPauseTag);
    Content::ResumeGame().Remove(*this, kResumeTag);
    StopDragRoutine();
    AbstractEntityContent* record = contentEntity();
    if (!record) return;
    // Our own registry entry already reads none here, so the record cannot find us: hand it the transform.
    if (ApplySavedPosition_ && record->IsEnabled() && Content::Instance()) {
        SavedTransform saved(*this);
        record->savedPosition(saved);
    }
    const std::string name = record->name();
    // Ids are compared so only our own entry goes. If entity 7 and then entity 9 registered as
    // Lamp, the entry holds 9, and destroying 7 leaves it alone.
    if (const host::Weak<Entity>* entry = ByName().Find(name); entry && entry->Id() == GetInstanceId())
        ByName().Remove(name);
    // With the mark gone, the next entity bound to this record is no longer taken for a placed
    // copy and may use the saved position.
    record->SpawnedInScene("");
}

// ---- the scene seam

bool Entity::activeSelf() const { return GetObject()->ActiveSelf(); }
// Switches the object only; the record's enabled flag is left as it was.
void Entity::SetActive(bool active) { GetObject()->SetActive(active); }
host::Vec3 Entity::position() const { return GetObject()->Position(); }
void Entity::position(host::Vec3 value) { GetObject()->SetPosition(value); }
host::Quat Entity::rotation() const { return GetObject()->Rotation(); }
void Entity::rotation(host::Quat value) { GetObject()->SetRotation(value); }
// Local values are relative to the parent object, so they equal the world ones only under a parent
// that is itself not moved, turned or scaled.
host::Vec3 Entity::localPosition() const { return GetObject()->LocalPosition(); }
void Entity::localPosition(host::Vec3 value) { GetObject()->SetLocalPosition(value); }
host::Vec3 Entity::localEulerAngles() const { return GetObject()->LocalEulerAngles(); }
void Entity::localEulerAngles(host::Vec3 value) { GetObject()->SetLocalEulerAngles(value); }
host::Vec3 Entity::localScale() const { return GetObject()->LocalScale(); }
void Entity::localScale(host::Vec3 value) { GetObject()->SetLocalScale(value); }

}  // namespace OrbelSystem
