#pragma once
// A character that can be talked to: a tap turns the player and the character to each other and raises
// "talkTo" [the character's object name] for the story to answer. Nothing happens while it walks; the
// character turns only when its state lets it (LookAtPlayerOnTalkTo).
#include <string>

#include "host/Component.h"
#include "host/Fields.h"
#include "scene/EntityContracts.h"

namespace OrbelSystem {

class NPC : public host::Component, public IDefaultAction {
public:
    bool _Active = true;

    template <class V>
    void VisitFields(V& v) {
        v("_Active", _Active);
    }

    void DefaultAction() override;
    bool actionActive() const override { return _Active; }
    std::string description() const override { return "talk To NPC"; }
    host::Component& component() override { return *this; }
    Entity* entity() const;

private:
    mutable host::Weak<Entity> _entity;
};

}  // namespace OrbelSystem
