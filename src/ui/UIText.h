#pragma once
// Interface texts from the text table of the current language ("UI/" + language) and notification badges.
//
// - `UIText`: its text component shows the table's text for `descriptiveID`; a key missing from the table
//   leaves the scene's text. It shows the text at its creation step and again whenever the language
//   changes, so interface texts follow the "Language" preference like the lines do.
// - `RandomUIText`: each time it is enabled (and when the language changes) it shows the text of one key
//   drawn uniformly from its list; an empty list changes nothing.
// - `Notificator`: the badge of a source (`INotification`) named `targetName`, found once at its creation
//   step among the active components under the facade's object, else under its own scene's root, else
//   in the interface scene (the last match wins). The badge (its parent object) is hidden at 0 or less; otherwise it shows the
//   singular (below 2) or plural pattern with the number in place of the "*" and plays its sound. A
//   pattern without a star keeps the parts of the last good one. A sound asked for while the badge is
//   not shown waits for its next enable; a disable drops it.
#include <map>
#include <string>
#include <vector>

#include "host/Component.h"
#include "host/Identity.h"
#include "host/audio/AudioClip.h"
#include "ui/INotification.h"

namespace host {
class Text;
}

namespace OrbelSystem {

class UIText : public host::Component, public IUIText {
public:
    std::string descriptiveID = "Descriptive_ID";

    template <class V>
    void VisitFields(V& v) {
        v("descriptiveID", descriptiveID);
    }

    const std::map<std::string, std::string>& descriptiveIDs() override;
    void descriptiveIDs(std::map<std::string, std::string> value) override { _descriptiveIDs = std::move(value); }
    void Refresh();

protected:
    void OnCreate() override;

private:
    std::map<std::string, std::string> _descriptiveIDs;
};

class RandomUIText : public host::Component, public IUIText {
public:
    std::vector<std::string> descriptiveIDList;

    template <class V>
    void VisitFields(V& v) {
        v("descriptiveIDList", descriptiveIDList);
    }

    const std::map<std::string, std::string>& descriptiveIDs() override;
    void descriptiveIDs(std::map<std::string, std::string> value) override { _descriptiveIDs = std::move(value); }
    // The key shown last; "" before any.
    const std::string& shownID() const { return shown_; }

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    void ShowKey(const std::string& key);
    std::map<std::string, std::string> _descriptiveIDs;
    std::string shown_;
};

class Notificator : public host::Component {
public:
    std::string targetName;
    std::string notificationSingular;
    std::string notificationPlural;
    host::AudioClipPtr notificationSound;
    std::string textBefore;
    std::string textAfter;

    template <class V>
    void VisitFields(V& v) {
        v("targetName", targetName);
        v("notificationSingular", notificationSingular);
        v("notificationPlural", notificationPlural);
        v.Property("notificationSound", [this] { return notificationSound ? notificationSound->Path() : std::string(); },
                   [this](const std::string& p) { notificationSound = p.empty() ? nullptr : host::AudioClip::Load(p); });
    }

    INotification* target() const { return targetLife_.Alive() ? target_ : nullptr; }
    bool notify() const { return _notify; }
    void notify(bool value);
    void Show(int number);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override { _notify = false; }

private:
    host::Text* text();
    void PlaySound();
    INotification* target_ = nullptr;
    host::LifeRef targetLife_;
    bool _notify = false;
};

}  // namespace OrbelSystem
