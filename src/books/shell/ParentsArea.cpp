/*
 * Runs the parents' area: an addition gate, a sliding pause panel, link buttons and toggles for
 * the reading settings. Key presses go from the keypad through PressKey to CheckAnswer, which
 * either opens the menu or starts a timed routine that asks again. The components bind their
 * callbacks in their start step. The link buttons look for a link opener at that moment, so the
 * opener has to be installed before they start.
 */
#include "books/shell/ParentsArea.h"

#include <algorithm>

#include "books/shell/AppShell.h"
#include "books/shell/Platform.h"
#include "host/Log.h"
#include "host/Object.h"
#include "host/Random.h"
#include "host/World.h"
#include "host/audio/AudioSource.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Text.h"
#include "host/ui/Toggle.h"
#include "ui/IInterfaceElement.h"
#include "ui/UserInterface.h"

namespace OrbelSystem {

// ---- the gate

void ParentsLockScreen::OnEnable() { AskRandom(); }

// Nothing changes unless all three texts exist, so the terms on screen and the stored answer stay
// in step. With 17 and 25 the answer becomes "42", kept as text because entries are compared as
// strings.
void ParentsLockScreen::Ask(int a, int b) {
    host::Text *first = Operator1.Get(), *second = Operator2.Get(), *result = Result.Get();
    if (!first || !second || !result) return;
    // A retry still waiting after a wrong entry would soon replace this question, so it is
    // cancelled first.
    StopRoutine(askAnew_);
    result->text = std::string("?");  // a literal assigned in place makes GCC warn of overlapping copies
    first->text = std::to_string(a);
    second->text = std::to_string(b);
    answer = std::to_string(a + b);
    host::Log::Info("ParentsLockScreen on " + GetObject()->Name() + " asks " + first->text + " + " + second->text);
}

void ParentsLockScreen::OnStart() {
    host::Object* keys = Keyboard.Get();
    if (!keys) return;
    host::Weak<ParentsLockScreen> self(this);
    for (host::Button* key : keys->GetComponentsInChildren<host::Button>(true)) {
        // The name is copied into each key's handler, so every key brings its own digit along as
        // text.
        std::string digit = key->GetObject()->Name();
        key->onClick.Add(*this, [self, digit] {
            if (ParentsLockScreen* gate = self.Get()) gate->PressKey(digit);
        });
    }
}

void ParentsLockScreen::PressKey(const std::string& digit) {
    host::Text* result = Result.Get();
    // While the wrong-entry word is shown, presses are dropped; otherwise the digits would be
    // appended to that word.
    if (!result || result->text == kWrongEntry) return;
    // The question mark is a placeholder. Left in, it would count towards the length of the entry
    // and spoil the comparison.
    if (result->text == "?") result->text.clear();
    result->text += digit;
    CheckAnswer();
}

void ParentsLockScreen::CheckAnswer() {
    host::Text* result = Result.Get();
    // No confirm key is needed: for the answer "42", pressing 4 returns here and pressing 2 goes
    // on to the comparison.
    if (!result || result->text.size() < answer.size()) return;
    if (result->text == answer) {
        GetObject()->SetActive(false);
        LoadParentMenu();
        return;
    }
    host::AudioSource* source = nullptr;
    // The sound source may sit on the gate or on an ancestor; the nearest one is used. Without a
    // source or a clip the wrong entry is still shown, just silently.
    for (host::Object* o = GetObject(); o && !source; o = o->Parent()) source = o->GetComponent<host::AudioSource>();
    if (source && wrongEntrySound) source->PlayOneShot(wrongEntrySound);
    // A child guessing is told so and gets a new question, never the same one to try again.
    result->text = kWrongEntry;
    // At most one retry may be pending, so the old one is stopped before its handle is
    // overwritten.
    StopRoutine(askAnew_);
    askAnew_ = StartRoutine(AskAnew());
}

host::Routine ParentsLockScreen::AskAnew() {
    co_await host::Seconds(kWrongEntrySeconds);
    AskRandom();
}

// The two terms are separate draws and may be equal. With terms from 5 to 48 the sums run from 10
// to 96, so a drawn question has a two-digit answer.
void ParentsLockScreen::AskRandom() { Ask(host::Random::Default().Range(5, 49), host::Random::Default().Range(5, 49)); }

void ParentsLockScreen::LoadParentMenu() {
    if (host::Object* menu = ParentsMenu.Get()) menu->SetActive(true);
}

// ---- the pause panel

void PausePanelAnimator::OnStart() {
    IInterfaceElement* followed = element.empty() ? nullptr : UserInterface::GetElement(element);
    if (!followed) return;
    host::Weak<PausePanelAnimator> self(this);
    followed->VisibilityChange.Add(*this, [self](IInterfaceElement&, bool visible) {
        if (PausePanelAnimator* a = self.Get()) a->Animate(visible);
    });
}

// Two slides at once would write opposing positions and colours in the same frame, so the running
// one is stopped first.
void PausePanelAnimator::Animate(bool visible) {
    if (running_) StopRoutine(running_);
    running_ = StartRoutine(Slide(visible));
}

// A reversal halfway starts from the colour and position reached so far, so nothing jumps, but it
// again takes the full animationDuration however short the way back is.
host::Routine PausePanelAnimator::Slide(bool visible) {
    host::Object* panel = pausePanelObject.Get();
    if (visible && panel) panel->SetActive(true);
    host::Image* background = pausePanelBackground.Get();
    host::RectTransform* wrapper = pausePanelWrapper.Get();
    const host::Color startColor = background ? background->color : backgroundInvisibleColor;
    const host::Color endColor = visible ? backgroundVisibleColor : backgroundInvisibleColor;
    const host::Vec2 startPosition = wrapper ? wrapper->AnchoredPosition() : host::Vec2{};
    const host::Vec2 endPosition = visible ? panelVisibleAnchorPosition : panelInvisibleAnchorPosition;
    float t = 0;
    while (true) {
        // Capping the time makes the last step land exactly on the end values: with a duration of
        // 0.5 and frames of 0.2 seconds the factors are 0.4, 0.8 and 1.
        t = std::min(t + GetWorld().Time().deltaTime, animationDuration);
        // A duration of zero or less must not be divided by; the factor is then 1 and the loop
        // ends in its first pass.
        const float f = animationDuration > 0 ? std::clamp(t / animationDuration, 0.0f, 1.0f) : 1.0f;
        // The weak handles are read again in each pass, because the objects may go away while the
        // routine waits for the next frame.
        if (host::Image* b = pausePanelBackground.Get()) b->color = host::Color::Lerp(startColor, endColor, f);
        if (host::RectTransform* w = pausePanelWrapper.Get()) w->SetAnchoredPosition(host::Vec2::Lerp(startPosition, endPosition, f));
        if (t >= animationDuration) break;
        co_await host::NextFrame{};
    }
    if (!visible)
        if (host::Object* p = pausePanelObject.Get()) p->SetActive(false);
}

// ---- links

namespace {
// A link button where nothing can open links would do nothing when tapped: it is not offered.
template <class C, class F>
void OfferLink(C& button, F open) {
    // This is asked once, at the start step; nothing here switches the object back on if an opener
    // is installed later.
    if (!Platform::CanOpenLinks()) {
        button.GetObject()->SetActive(false);
        return;
    }
    SubscribeClick(button, open);
}
}  // namespace

// Rebuilds subject from the current identity on each call and leaves it in escaped form. With the
// product name "Orbel" it begins with %22Orbel%22%20braucht. The address itself goes in unescaped.
std::string OpenEmail::Link() {
    const PlatformIdentity& id = Platform::Identity();
    subject = Platform::EscapeForLink("\"" + id.productName + "\" braucht Hilfe auf " +
                                      std::string(Platform::KindName(id.kind)) + " mit Version: " + id.version);
    return "mailto:" + email + "?subject=" + subject + "&body=" + Platform::EscapeForLink(body);
}

void OpenEmail::OnStart() {
    OfferLink(*this, [](OpenEmail& mail) {
        if (!mail.email.empty()) Platform::OpenURL(mail.Link());
    });
}

void OpenWebsite::OnStart() {
    OfferLink(*this, [](OpenWebsite& site) {
        // The platform is looked up at each click. Every kind but Android takes websiteUrlIOS,
        // desktop and web included.
        const bool android = Platform::Identity().kind == PlatformKind::Android;
        const std::string& url = android ? site.websiteAndroid : site.websiteUrlIOS;
        if (!url.empty()) Platform::OpenURL(url);
    });
}

void RequestReviewButton::OnStart() {
    OfferLink(*this, [](RequestReviewButton& review) {
        if (!review.AndroidStoreId.empty()) Platform::OpenURL("market://details?id=" + review.AndroidStoreId);
    });
}

void OpenAppSettings::OnStart() {
    SubscribeClick(*this, [](OpenAppSettings& settings) {
        if (host::Object* explanation = settings.CameraExplanation.Get()) explanation->SetActive(true);
    });
}

void VersionNumberDisplay::OnStart() {
    if (host::Text* text = GetObject()->GetComponent<host::Text>()) text->text = "v " + Platform::Identity().version;
}

void ActivateOnClick::OnStart() {
    SubscribeClick(*this, [](ActivateOnClick& c) {
        if (host::Object* target = c.Target.Get()) target->SetActive(c.active);
    });
}

// ---- reading settings

void ReadingSettingToggle::OnStart() {
    host::Toggle* toggle = GetObject()->GetComponent<host::Toggle>();
    if (!toggle) return;
    // The stored value is put in before the listener is added and without notifying, so showing it
    // does not count as a change by the user.
    toggle->SetIsOnWithoutNotify(ReadingSettings::Get(setting));
    host::Weak<ReadingSettingToggle> self(this);
    toggle->onValueChanged.Add(*this, [self](bool on) {
        if (ReadingSettingToggle* t = self.Get()) ReadingSettings::Set(t->setting, on);
    });
}

void ReadingSettingToggle::OnFrame() {
    host::Toggle* toggle = GetObject()->GetComponent<host::Toggle>();
    // Updating without notification keeps a followed change from being written back through
    // ReadingSettings::Set.
    if (toggle && toggle->isOn() != ReadingSettings::Get(setting)) toggle->SetIsOnWithoutNotify(ReadingSettings::Get(setting));
}

}  // namespace OrbelSystem
