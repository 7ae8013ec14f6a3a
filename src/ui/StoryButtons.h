#pragma once
// Small button components of the interface scene (GoToSceneButton also on room objects) that act on the
// story, the rooms or an entity when clicked. Each finds its button on first use and hooks its click.
//
// - SkipToNextContext / GoToLastContextButton: skip to the flow context after or before the active one; a
//   second click is ignored until the first skip's room has loaded. Locked input stops them unless
//   IgnoreInteractionBlock; the skip-back also refuses during a room change or a save or load.
// - SkipToNextSkipPointButton: shown from the first open skip segment to the end of the last; starts skip
//   mode once per segment run.
// - GoToSceneButton: changes the room (then jumps to a context) or only jumps; a press on the object's own
//   collider does the same when it has no button.
// - ReturnFromCloseupButton: leaves a close-up; interactive and visible only in close-ups, shown again only
//   once a room change has faded in.
// - ButtonRespectLock, UIClickSound, DisableEntityOnButtonClick, HideUIOnClick: as their names say.
#include <string>

#include "host/Component.h"
#include "host/Identity.h"
#include "host/audio/AudioClip.h"
#include "host/audio/AudioSource.h"
#include "host/input/PointerHandlers.h"
#include "host/ui/Button.h"

namespace OrbelSystem {

class IInterfaceElement;
struct ChangeRoomEventData;

class SkipToNextContext : public host::Component {
public:
    bool currentlyInUse = false;
    bool IgnoreInteractionBlock = false;
    template <class V>
    void VisitFields(V& v) {
        v("IgnoreInteractionBlock", IgnoreInteractionBlock);
    }
    void Click();

protected:
    void OnStart() override;
};

class GoToLastContextButton : public host::Component {
public:
    std::string DefaultTo;
    bool currentlyInUse = false;
    bool IgnoreInteractionBlock = false;
    template <class V>
    void VisitFields(V& v) {
        v("DefaultTo", DefaultTo);
        v("IgnoreInteractionBlock", IgnoreInteractionBlock);
    }
    void Click();

protected:
    void OnStart() override;
};

class SkipToNextSkipPointButton : public host::Component {
public:
    bool TriggeredSkip = false;
    template <class V>
    void VisitFields(V&) {}
    void Click();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    IInterfaceElement* element() const;
};

class GoToSceneButton : public host::Component, public host::IPointerDownHandler {
public:
    std::string SceneToLoad;
    bool fade = true;
    bool triggerEnterEvent = false;
    bool moveToStartPoint = true;
    bool abortCurrentConversations = true;
    std::string JumpToQuestOnEnter;
    template <class V>
    void VisitFields(V& v) {
        v("SceneToLoad", SceneToLoad);
        v("fade", fade);
        v("triggerEnterEvent", triggerEnterEvent);
        v("moveToStartPoint", moveToStartPoint);
        v("abortCurrentConversations", abortCurrentConversations);
        v("JumpToQuestOnEnter", JumpToQuestOnEnter);
    }
    void Click();
    void OnPointerDown(host::PointerEventData& eventData) override;

protected:
    void OnCreate() override;

private:
    bool hasButton_ = false;
};

class ReturnFromCloseupButton : public host::Component {
public:
    template <class V>
    void VisitFields(V&) {}
    void Click();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnRoomChange(const ChangeRoomEventData& data);
    void Set(bool on);
    IInterfaceElement* element() const;
    host::Button* button() const;
};

class ButtonRespectLock : public host::Component {
public:
    template <class V>
    void VisitFields(V&) {}

protected:
    void OnFrame() override;
};

class UIClickSound : public host::Component {
public:
    host::AudioClipPtr sound;
    host::Weak<host::AudioSource> audioSource;
    template <class V>
    void VisitFields(V& v) {
        v.Property("sound", [this] { return sound ? sound->Path() : std::string(); },
                   [this](const std::string& p) { sound = p.empty() ? nullptr : host::AudioClip::Load(p); });
        v("audioSource", audioSource);
    }
    void Play();

protected:
    void OnStart() override;
};

class DisableEntityOnButtonClick : public host::Component {
public:
    std::string EntityToDisable;
    host::Weak<host::Button> _TriggeringButton;
    template <class V>
    void VisitFields(V& v) {
        v("EntityToDisable", EntityToDisable);
        v("_TriggeringButton", _TriggeringButton);
    }

protected:
    void OnStart() override;
};

class HideUIOnClick : public host::Component {
public:
    std::string Target;
    template <class V>
    void VisitFields(V& v) {
        v("Target", Target);
    }

protected:
    void OnStart() override;

private:
    bool found_ = false;  // looked up at start; the click looks it up again, so a destroyed one is never used
};

}  // namespace OrbelSystem
