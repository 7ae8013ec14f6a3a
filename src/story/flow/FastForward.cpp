#include "story/flow/FastForward.h"

#include "core/AbstractEntityContent.h"
#include "core/RoomContent.h"
#include "core/Neighbours.h"
#include "host/audio/AudioSystem.h"

namespace OrbelSystem {

SkipSession::SkipSession(FastForwardRules rules) : volume_(host::AudioListener::Volume()), skipping_(rules.forceSkip) {
    host::AudioListener::SetVolume(0);
    if (skipping_) Content::StartForceSkip();
}

SkipSession::~SkipSession() {
    EndSkip();
    host::AudioListener::SetVolume(volume_);
}

void SkipSession::EndSkip() {
    if (!skipping_) return;
    skipping_ = false;
    Content::EndForcSkip();
}

namespace fastforward {

bool NeedsRoomChange(const std::string& location) {
    Content* content = Content::Instance();
    if (!content || location.empty() || location == content->CurrentRoomName() || location == content->ParentRoomName())
        return false;
    if (RoomContent::FromName(location)) return true;
    host::Log::Error("Tried to load unknown room " + location);
    return false;
}

void EnterRoomThenPlay(const std::string& location, std::shared_ptr<SkipSession> session, host::Weak<FlowElement> target,
                       std::function<void()> onArrival, std::function<void()> doAfter) {
    Content* content = Content::Instance();
    content->SuppressEvents = true;
    Neighbours::Interface().Black();
    host::Weak<Content> facade(content);
    const float fadeTime = content->SceneTransitionFadeTime;
    content->LoadScene(location, false, true, false, [facade, session, target, onArrival, doAfter, fadeTime]() mutable {
        if (!session) return;
        if (onArrival) onArrival();
        if (Content* c = facade.Get()) c->SuppressEvents = false;
        for (const auto& [name, record] : AbstractEntityContent::ByName())
            if (record && record->IsPresent()) record->_CheckMultiroomSettings();
        Neighbours::World().FocusPlayer();
        session->EndSkip();
        if (doAfter) doAfter();
        Neighbours::Interface().FadeIn(fadeTime, [session = std::move(session), target]() mutable {
            if (FlowElement* e = target.Get()) e->Play({});
            session.reset();
        });
    }, DoAfter{});
}

void WarnNotLinear(const std::vector<std::string>& names, const std::string& chosen) {
    std::string joined;
    for (const std::string& n : names) joined += (joined.empty() ? "" : ", ") + n;
    host::Log::Warning("More than one possible way to contiue. " + joined + " Story is not linear. Choosed " + chosen +
                       " to contiune with.");
}

}  // namespace fastforward
}  // namespace OrbelSystem
