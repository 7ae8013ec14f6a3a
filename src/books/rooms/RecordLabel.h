#pragma once
// The placeholder picture's caption of a book room's record: its name and what the story gave it, the
// state, the skin, the mouth and the gaze, so that a chapter's set-up can be seen in a screenshot while
// the designers' art is not in the repository.
//
// The caption is written again only when something it shows has changed: each late step compares the
// entity's current state, the skeleton's skin and mouth pieces and the gaze by identity, which allocates
// nothing, and formats the text only on a change. The skeleton and the gaze are found through the lists of
// their kind (host/Listed.h) rather than by a search through the object's components and children.
#include <string>

#include "host/Component.h"
#include "host/Object.h"

namespace host {
class Text;
struct RegionAttachment;
}  // namespace host

namespace OrbelSystem {

class Entity;
class EntityState;

class RecordLabel : public host::Component {
public:
    host::Weak<host::Text> caption;
    template <class V>
    void VisitFields(V& v) {
        v("caption", caption);
    }
    // The caption's text for the current looks.
    std::string Describe() const;

protected:
    void OnEnable() override;
    void OnLateFrame() override;

private:
    struct Shown {
        const EntityState* state = nullptr;
        const host::RegionAttachment* body = nullptr;
        const host::RegionAttachment* mouth = nullptr;
        int gaze = -1;
        bool operator==(const Shown&) const = default;
    };
    Shown Current() const;
    Entity* OwnEntity() const;
    mutable host::Weak<Entity> entity_;
    Shown shown_;
    bool written_ = false;
};

void RegisterBookRoomTypes();

}  // namespace OrbelSystem
