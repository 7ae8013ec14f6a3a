#pragma once
// A listener that takes every event of one verb and never runs its default action, as a flow step holding
// it would: what the scene does before and without the story's answer.
#include <string>

#include "core/content/Content.h"
#include "core/content/IEventListener.h"
#include "host/Identity.h"

namespace scenetest {

using namespace OrbelSystem;

class HoldingListener : public host::Identity, public IEventListener {
public:
    explicit HoldingListener(std::string verb) : verb_(std::move(verb)) { Content::RegisterEventListener(this); }
    ~HoldingListener() override { Content::UnregisterEventListener(this); }
    std::string name() const override { return "holding " + verb_; }
    const GameEvent& Event() const override { return pattern_; }
    void Event(const GameEvent& p) override { pattern_ = p; }
    bool Listen(const GameEvent& evt, DoAfter) override { return Matches(evt); }
    bool Matches(const GameEvent& evt) const override { return evt.ToString().starts_with(verb_); }
    bool isActive() const override { return true; }
    void isActive(bool) override {}
    int priority() const override { return 0; }
    void Enable() override {}
    void Disable() override {}
    bool listenerRelevant() const override { return true; }
    host::Object* gameObject() const override { return nullptr; }
    const host::Identity& listenerIdentity() const override { return *this; }

private:
    std::string verb_;
    GameEvent pattern_;
};

}  // namespace scenetest
