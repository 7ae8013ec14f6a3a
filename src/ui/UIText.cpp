/*
 * Fills text components from the current language's table and drives notification badges. The two
 * text components look their key up through the same helpers and listen for language changes to
 * look it up again. A badge finds its source once, subscribes to its number and then turns each
 * number into label text, visibility and sound.
 */
#include "ui/UIText.h"

#include "core/content/Content.h"
#include "host/Listed.h"
#include "host/NumberText.h"
#include "host/Object.h"
#include "host/Random.h"
#include "host/ui/Text.h"
#include "ui/UserInterface.h"

namespace OrbelSystem {

namespace {
// The table's text for the key, or none.
const std::string* Localized(const std::string& key) {
    const auto& table = Content::LocalizedUITexts();
    auto it = table.find(key);
    return it == table.end() ? nullptr : &it->second;
}
void ShowIn(const host::Component& c, const std::string& key) {
    auto* text = c.GetComponent<host::Text>();
    if (!text) return;
    if (const std::string* localized = Localized(key)) text->text = *localized;
}
}  // namespace

// ---- UIText

const std::map<std::string, std::string>& UIText::descriptiveIDs() {
    // Lists the key with an empty text. The map is built when asked for while empty and then kept
    // until the setter replaces it.
    if (_descriptiveIDs.empty()) _descriptiveIDs = {{descriptiveID, ""}};
    return _descriptiveIDs;
}

void UIText::Refresh() { ShowIn(*this, descriptiveID); }

void UIText::OnCreate() {
    Refresh();
    host::Weak<UIText> self(this);
    Content::LanguageChanged().Add(*this, [self] {
        if (UIText* t = self.Get()) t->Refresh();
    });
}

// ---- RandomUIText

const std::map<std::string, std::string>& RandomUIText::descriptiveIDs() {
    // A key that stands twice in the list gives one entry here, though it keeps both its chances
    // in the draw.
    if (_descriptiveIDs.empty())
        for (const std::string& key : descriptiveIDList) _descriptiveIDs.emplace(key, "");
    return _descriptiveIDs;
}

void RandomUIText::ShowKey(const std::string& key) {
    // Remembered even when the table lacks the key, so a change to a language that has it can
    // still show it.
    shown_ = key;
    ShowIn(*this, key);
}

void RandomUIText::OnCreate() {
    host::Weak<RandomUIText> self(this);
    Content::LanguageChanged().Add(*this, [self] {
        // Repeats the key already drawn instead of drawing anew; before the first draw there is
        // nothing to repeat.
        if (RandomUIText* t = self.Get(); t && !t->shown_.empty()) t->ShowKey(t->shown_);
    });
}

void RandomUIText::OnEnable() {
    // Without this return the draw would index into an empty list.
    if (descriptiveIDList.empty()) return;
    const int index = host::Random::Default().Range(0, static_cast<int>(descriptiveIDList.size()));
    ShowKey(descriptiveIDList[static_cast<size_t>(index)]);
}

// ---- Notificator

host::Text* Notificator::text() { return GetComponent<host::Text>(); }

void Notificator::OnCreate() {
    auto search = [this](const host::Object* root) {
        if (!root) return;
        // The last one of the name counts.
        root->VisitTree(false, [&](const host::Object& o) {
            for (const auto& c : o.Components()) {
                if (!c->IsAlive()) continue;
                if (auto* source = host::KnownAs<INotification>(*c);
                    source && c->IsEnabled() && source->interfaceName() == targetName) {
                    target_ = source;
                    targetLife_ = c->Life();
                }
            }
            return true;
        });
    };
    const Content* facade = Content::Instance();
    search(facade ? facade->GetObject() : nullptr);
    // Each wider search runs only while no source has been found, so a match under the facade wins
    // over one elsewhere.
    if (!target_) search(GetObject()->Root());
    // A badge in a room may count for an element of the interface scene (the phone).
    if (const UserInterface* ui = UserInterface::Instance(); !target_ && ui) search(ui->GetObject()->Root());
    INotification* source = target();
    if (!source) return;
    host::Weak<Notificator> self(this);
    source->NotificationChange.Add(*this, [self](int n) {
        if (Notificator* badge = self.Get()) badge->Show(n);
    });
    // Shows the present number at once; the listener above reports later changes only.
    Show(source->notificationNumber());
}

void Notificator::Show(int number) {
    // With the plural pattern "* new", the part before the star is empty and the part after is "
    // new", so 3 gives "3 new". The number 1 takes the singular pattern.
    const std::string& pattern = number < 2 ? notificationSingular : notificationPlural;
    if (const size_t star = pattern.find('*'); star != std::string::npos) {
        textBefore = pattern.substr(0, star);
        textAfter = pattern.substr(star + 1);
    }
    host::Object* badge = GetObject()->Parent();
    host::Text* label = text();
    if (number <= 0) {
        if (label) label->text.clear();
        if (badge) badge->SetActive(false);
        return;
    }
    if (label) label->text = textBefore + host::IntToText(number) + textAfter;
    // The parent is activated before the sound is asked for, since `PlaySound` stays silent while
    // the object is inactive in the hierarchy.
    if (badge) badge->SetActive(true);
    PlaySound();
    // Must follow `PlaySound`, which clears the flag. If an inactive ancestor kept the sound
    // silent, `OnEnable` finds the request here and plays it.
    _notify = true;
}

void Notificator::notify(bool value) {
    if (value) PlaySound();
    _notify = value;
}

void Notificator::PlaySound() {
    Content* facade = Content::Instance();
    if (facade && notificationSound && GetObject()->ActiveInHierarchy()) facade->PlaySound(notificationSound, "ObjectSounds");
    // Cleared whether or not a sound was played; callers that want the request to last set the
    // flag again afterwards.
    _notify = false;
}

void Notificator::OnEnable() {
    if (_notify) PlaySound();
}

}  // namespace OrbelSystem
