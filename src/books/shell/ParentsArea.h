#pragma once
// The parents' area and the pause panel.
// - ParentsLockScreen: each time it is enabled asks for the sum of two numbers from 5 to 48 on its keypad
//   (the buttons under Keyboard, named "0" to "9"). An entry is judged at the answer's length: right
//   closes the gate and opens ParentsMenu; wrong plays wrongEntrySound, shows "falsch" in place of the
//   entry (the keys rest meanwhile) and after a moment asks a new question. The numbers come from the
//   game's random source, which the app seeds from the clock (or --seed, or the replayed recording).
// - PausePanelAnimator: AnimateVisible / AnimateInvisible slide the panel between its anchored positions
//   and fade its background, from where they stand, over animationDuration; the panel's object is
//   switched off only when a hide ends. With `element` set it follows that interface element's showing and
//   hiding (bound at its start step).
// - OpenEmail, OpenWebsite, RequestReviewButton: links opened through the platform (Platform.h); an empty
//   field does nothing. Where nothing can open links, they switch their object off at their start step. OpenAppSettings shows CameraExplanation.
// - VersionNumberDisplay: "v " + the version on its text.
// - ActivateOnClick: its button switches Target on or off (the gate's door, the menu's close button).
// - ReadingSettingToggle: a toggle bound to one reading setting (ReadingSettings.h), both ways.
#include <string>

#include "ui/ReadingSettings.h"
#include "host/Component.h"
#include "host/Object.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Text.h"
#include "host/Math.h"
#include "host/Routine.h"
#include "host/audio/AudioClip.h"

namespace OrbelSystem {

class ParentsLockScreen : public host::Component {
public:
    host::Weak<host::Text> Operator1, Operator2, Result;
    host::Weak<host::Object> Keyboard;
    host::Weak<host::Object> ParentsMenu;
    host::AudioClipPtr wrongEntrySound;
    std::string answer;
    template <class V>
    void VisitFields(V& v) {
        v("Operator1", Operator1);
        v("Operator2", Operator2);
        v("Result", Result);
        v("Keyboard", Keyboard);
        v("ParentsMenu", ParentsMenu);
        v.Property("wrongEntrySound", [this] { return wrongEntrySound ? wrongEntrySound->Path() : std::string(); },
                   [this](const std::string& p) { wrongEntrySound = p.empty() ? nullptr : host::AudioClip::Load(p); });
    }
    // A new question with the given terms (the enabling step draws them).
    void Ask(int a, int b);
    void PressKey(const std::string& digit);
    void CheckAnswer();
    void LoadParentMenu();

    static constexpr const char* kWrongEntry = "falsch";
    static constexpr float kWrongEntrySeconds = 1.2f;

protected:
    void OnEnable() override;
    void OnStart() override;

private:
    void AskRandom();
    host::Routine AskAnew();
    host::RoutineHandle askAnew_;
};

class PausePanelAnimator : public host::Component {
public:
    host::Weak<host::Object> pausePanelObject;
    host::Weak<host::RectTransform> pausePanelWrapper;
    host::Weak<host::Image> pausePanelBackground;
    host::Color backgroundVisibleColor{0, 0, 0, 0.5f};
    host::Color backgroundInvisibleColor{0, 0, 0, 0};
    host::Vec2 panelVisibleAnchorPosition{0, 200};
    host::Vec2 panelInvisibleAnchorPosition{0, 0};
    float animationDuration = 0.5f;
    std::string element;
    template <class V>
    void VisitFields(V& v) {
        v("pausePanelObject", pausePanelObject);
        v("pausePanelWrapper", pausePanelWrapper);
        v("pausePanelBackground", pausePanelBackground);
        v("backgroundVisibleColor", backgroundVisibleColor);
        v("backgroundInvisibleColor", backgroundInvisibleColor);
        v("panelVisibleAnchorPosition", panelVisibleAnchorPosition);
        v("panelInvisibleAnchorPosition", panelInvisibleAnchorPosition);
        v("animationDuration", animationDuration);
        v("element", element);
    }
    void AnimateVisible() { Animate(true); }
    void AnimateInvisible() { Animate(false); }
    bool Animating() const { return running_.IsRunning(); }

protected:
    void OnStart() override;

private:
    void Animate(bool visible);
    host::Routine Slide(bool visible);
    host::RoutineHandle running_;
};

class OpenEmail : public host::Component {
public:
    std::string email, body, subject;
    template <class V>
    void VisitFields(V& v) {
        v("email", email);
        v("body", body);
    }
    // "mailto:" + email + "?subject=" + the escaped subject + "&body=" + the escaped body.
    std::string Link();

protected:
    void OnStart() override;
};

class OpenWebsite : public host::Component {
public:
    std::string websiteUrlIOS, websiteAndroid;
    template <class V>
    void VisitFields(V& v) {
        v("websiteUrlIOS", websiteUrlIOS);
        v("websiteAndroid", websiteAndroid);
    }

protected:
    void OnStart() override;
};

class RequestReviewButton : public host::Component {
public:
    std::string AndroidStoreId;
    template <class V>
    void VisitFields(V& v) {
        v("AndroidStoreId", AndroidStoreId);
    }

protected:
    void OnStart() override;
};

class OpenAppSettings : public host::Component {
public:
    host::Weak<host::Object> CameraExplanation;
    template <class V>
    void VisitFields(V& v) {
        v("CameraExplanation", CameraExplanation);
    }

protected:
    void OnStart() override;
};

class VersionNumberDisplay : public host::Component {
public:
    template <class V>
    void VisitFields(V&) {}

protected:
    void OnStart() override;
};

class ActivateOnClick : public host::Component {
public:
    host::Weak<host::Object> Target;
    bool active = true;
    template <class V>
    void VisitFields(V& v) {
        v("Target", Target);
        v("active", active);
    }

protected:
    void OnStart() override;
};

class ReadingSettingToggle : public host::Component {
public:
    ReadingSetting setting = ReadingSetting::SpeechBubbles;
    template <class V>
    void VisitFields(V& v) {
        v("setting", setting);
    }

protected:
    void OnStart() override;
    void OnFrame() override;  // follows a change made elsewhere (the other setting switched on)
};

}  // namespace OrbelSystem
