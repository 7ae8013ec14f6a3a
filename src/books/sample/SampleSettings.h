#pragma once
// The sample's reading settings on the pause panel, kept as saved variables so they come back with the
// game: the volume (0 to 10) drives the "Master" mixer group, the voice-over switch mutes "Dubbing".
//
// `PhoneInbox`: the phone's unread messages, a badge source over the saved integer "PhoneMessages",
// named after its object.
#include <string>

#include "host/Component.h"
#include "ui/INotification.h"

namespace OrbelSystem {

class SampleContent;

// The "ApplyVolume" script and the voice-over switch's mixer hook.
void RegisterSampleSettings(SampleContent& content);
// The voice-over switch onto the mixer again, over what the reading settings set there.
void ApplySampleVoiceOver(const SampleContent& content);

class PhoneInbox : public host::Component, public INotification {
public:
    std::string Variable = "PhoneMessages";

    template <class V>
    void VisitFields(V& v) {
        v("Variable", Variable);
    }

    std::string interfaceName() const override;
    int notificationNumber() const override;
    void notificationNumber(int value) override;

protected:
    void OnCreate() override;
};

}  // namespace OrbelSystem
