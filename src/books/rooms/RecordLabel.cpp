/*
 * Keeps a text caption in step with what a room object currently looks like. Each late step takes
 * a small snapshot of pointers and a gaze number and compares it with the last one written; only a
 * difference leads to building the string. Whatever Describe shows that can change must therefore
 * also be part of the snapshot, or the caption goes stale.
 */
#include "books/rooms/RecordLabel.h"

#include "host/TypeRegistry.h"
#include "host/anim/Skeleton.h"
#include "host/ui/Text.h"
#include "scene/Entity.h"
#include "scene/EntityState.h"
#include "scene/GazeDirection.h"

namespace OrbelSystem {

namespace {
// The order must follow the numeric values of the gaze direction, which index this table: 2 gives
// "Right".
constexpr const char* kGazeNames[] = {"Forward", "Back", "Right", "Left", "Up", "Down"};
}

// Kept once found: one added later comes after it, so it stays the object's first.
Entity* RecordLabel::OwnEntity() const {
    if (!entity_) entity_ = GetObject()->GetComponent<Entity>();
    return entity_.Get();
}

RecordLabel::Shown RecordLabel::Current() const {
    Shown now;
    host::Object* object = GetObject();
    if (Entity* entity = OwnEntity()) now.state = entity->currentEntityState();
    if (host::Skeleton* skeleton = host::Skeleton::Find(*object)) {
        now.body = skeleton->CurrentAttachment("body");
        now.mouth = skeleton->CurrentAttachment("mouth");
    }
    // Without a gaze component the value stays -1, which keeps it distinct from direction 0,
    // "Forward".
    if (auto* gaze = host::ListedInTree<GazeDirection>(*object)) now.gaze = static_cast<int>(gaze->direction);
    return now;
}

std::string RecordLabel::Describe() const {
    host::Object* object = GetObject();
    Entity* entity = OwnEntity();
    // An object without an entity is captioned with its own name.
    std::string text = entity ? Entity::NameOf(entity) : object->Name();
    if (const EntityState* state = entity ? entity->currentEntityState() : nullptr)
        text += "\n\"" + state->GetObject()->Name() + "\"";
    if (host::Skeleton* skeleton = host::Skeleton::Find(*object)) {
        if (const std::string skin = skeleton->SkinName(); !skin.empty()) text += "\nskin " + skin;
        if (const std::string mouth = skeleton->AttachmentName("mouth"); !mouth.empty()) text += "\n" + mouth;
    }
    if (auto* gaze = host::ListedInTree<GazeDirection>(*object))
        text += std::string("\ngaze ") + kGazeNames[static_cast<int>(gaze->direction) % 6];
    return text;
}

// Makes the next late step write the caption even when the looks have not changed.
void RecordLabel::OnEnable() { written_ = false; }

void RecordLabel::OnLateFrame() {
    host::Text* text = caption.Get();
    if (!text) return;
    const Shown now = Current();
    // The flag matters for an object with no state, skeleton or gaze: its snapshot equals the
    // default one, so comparison alone would never write its name.
    if (written_ && now == shown_) return;
    shown_ = now;
    written_ = true;
    text->text = Describe();
}

void RegisterBookRoomTypes() { host::TypeRegistry<host::Component>::Register<RecordLabel>("RecordLabel"); }

}  // namespace OrbelSystem
