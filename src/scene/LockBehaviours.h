#pragma once
// Components that tie the game's global modes to an object's life.
// - BlockWhenEnabled holds the interaction gate (and, when asked, the flow gate) exactly while enabled.
// - PauseWhenEnabled pauses the game while at least one of them is enabled; the last one disabled resumes it
//   (also a pause someone else set). Without a facade they do nothing.
// - PauseGame is an empty placeholder that scene controls may call.
// - ListenersAllwaysActive makes the event listeners on its object and below it active at its start.
#include <vector>

#include "host/Component.h"
#include "host/Fields.h"

namespace OrbelSystem {

class BlockWhenEnabled : public host::Component {
public:
    bool LockInteraction = true;
    bool LockFlow = false;

    template <class V>
    void VisitFields(V& v) {
        v("LockInteraction", LockInteraction);
        v("LockFlow", LockFlow);
    }

protected:
    void OnEnable() override;
    void OnDisable() override { Unblock(); }
    void OnDestroy() override { Unblock(); }

private:
    void Unblock();
};

class PauseWhenEnabled : public host::Component {
public:
    static std::vector<host::Weak<PauseWhenEnabled>>& pausingElements();
    static void ResetStatics() { pausingElements().clear(); }

    template <class V>
    void VisitFields(V&) {}

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class PauseGame : public host::Component {
public:
    static bool pause;

    template <class V>
    void VisitFields(V&) {}
    void Pause() {}

protected:
    void OnCreate() override { pause = false; }
};

class ListenersAllwaysActive : public host::Component {
public:
    template <class V>
    void VisitFields(V&) {}

protected:
    void OnStart() override;
};

}  // namespace OrbelSystem
