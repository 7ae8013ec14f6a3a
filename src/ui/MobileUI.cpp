/*
 * Runs an in-story chat phone from quest change to finished conversation. A quest change picks a
 * dialogue, whose lines are offered: another speaker's line is played as a message by a routine
 * that pauses and then offers the lines after it, while a player's line waits as a button whose
 * tap plays it the same way. The pending options, the line routine and the message history are
 * shared by these steps, so playing a line first clears the options and stops the previous
 * routine. Saving and loading carry the history and the unread count through Content, and the
 * visibility code switches the child objects.
 */
#include "ui/MobileUI.h"

#include <algorithm>
#include <optional>

#include "core/AbstractEntityContent.h"
#include "core/content/Content.h"
#include "core/content/GameEvent.h"
#include "core/save/SavingContent.h"
#include "dialogue/DisplayedLine.h"
#include "host/JsonFields.h"
#include "host/Log.h"
#include "host/NumberText.h"
#include "host/Object.h"
#include "host/Time.h"
#include "host/World.h"
#include "host/audio/AudioClip.h"
#include "host/audio/AudioSource.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/LayoutElement.h"
#include "host/ui/RectTransform.h"
#include "host/ui/ScrollRect.h"
#include "host/ui/Text.h"
#include "scene/Entity.h"
#include "story/flow/EventListener.h"
#include "story/flow/FlowElement.h"
#include "story/quests/Quest.h"
#include "ui/DialogueOptionElementUI.h"

namespace OrbelSystem {

namespace {
constexpr std::string_view kHistoryParasite = "MobileUIMessageHistory";
constexpr std::string_view kUnreadParasite = "MobileUINotificationNumber";

// Codes other than these three give None, so a SkipButton of 65, for example, names no key here.
host::Key KeyOfCode(int code) {
    switch (code) {
        case 27: return host::Key::Escape;
        case 13: return host::Key::Return;
        case 32: return host::Key::Space;
        default: return host::Key::None;
    }
}

std::string PlayerName() {
    const Content* content = Content::Instance();
    return content ? content->playerName : std::string();
}
}  // namespace

// -- the history

std::string MobileUIMessageHistory::ToJson() const { return host::Json{{"messages", messages}}.dump(); }

// Parsing runs with exceptions off, so malformed text comes back as a discarded value and is
// turned down by the first check. Entries are gathered in a separate vector and moved in at the
// end: {"messages":["a",3]} fails at the 3 and leaves messages as it was.
bool MobileUIMessageHistory::FromJson(const std::string& text) {
    host::Json j = host::Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("messages") || !j["messages"].is_array()) return false;
    std::vector<std::string> read;
    read.reserve(j["messages"].size());
    for (const auto& m : j["messages"]) {
        if (!m.is_string()) return false;
        read.push_back(m.get<std::string>());
    }
    messages = std::move(read);
    return true;
}

// -- contacts

void MobileUIContact::contactName(const std::string& value) {
    _contactName = value;
    if (host::Object* label = GetObject()->FindChild("Label"))
        if (auto* text = label->GetComponent<host::Text>()) text->text = value;
}

// The phone is looked up at the moment of the tap, through the weak reference, so a contact whose
// phone is gone does nothing.
void MobileUIContact::OnCreate() {
    if (auto* button = GetComponent<host::Button>())
        button->onClick.Add(*this, [this] {
            if (MobileUI* phone = mobileUI.Get()) phone->currentContact(this);
        });
}

// -- the phone

std::string MobileUI::name() const { return GetObject() ? GetObject()->Name() : std::string(); }

// Removing before adding keeps one handler per event even if this runs again for the same object.
void MobileUI::OnCreate() {
    SavingContent::Loaded().Remove(*this);
    SavingContent::Loaded().Add(*this, [this](const LoadedGameEventData&) { LoadedGame(); });
    SavingContent::Saving().Remove(*this);
    SavingContent::Saving().Add(*this, [this](const SavingGameEventData&) { SavingGame(); });
}

void MobileUI::OnStart() {
    // With _visible still at its initial false this counts as no change: the children are switched
    // off, but no sound is played and no event is raised.
    visible(false);
    Quest::ChangeQuest().Remove(*this);
    Quest::ChangeQuest().Add(*this, [this](const ChangeQuestEventData& data) { HandleQuestChange(data); });
}

// The handlers capture this, so they have to be gone before the object is.
void MobileUI::OnDestroy() {
    SavingContent::Loaded().Remove(*this);
    SavingContent::Saving().Remove(*this);
    Quest::ChangeQuest().Remove(*this);
}

void MobileUI::HandleQuestChange(const ChangeQuestEventData& data) {
    if (!data.newQuest) return;
    FlowElement* quest = data.newQuest->flowElement();
    if (!quest) return;
    // Searching from the parent takes in the dialogues beside the quest as well as those inside
    // it.
    FlowElement* root = quest->parent() ? quest->parent() : quest;
    Dialogue* chosen = nullptr;
    for (Dialogue* dialogue : root->GetObject()->GetComponentsInChildren<Dialogue>(true)) {
        FlowElement* element = dialogue->flowElement();
        // A connected input means that something in the graph leads to the dialogue, so it is not
        // a starting point here. One with an EventListener on its object is passed over too.
        if (dialogue->UIName != name() || !element || element->InputConnected()) continue;
        if (dialogue->GetComponent<EventListener>()) continue;
        FlowElement* parent = element->parent();
        // Accepts a dialogue inside the quest, or one whose parent encloses the quest. With quests
        // Q and R under chapter C and Q newly active, a dialogue directly under C or inside Q
        // fits, while one inside R does not, since R does not enclose Q.
        if (!quest->IsAncestorOf(element) && !(parent && parent->IsAncestorOf(quest))) continue;
        chosen = dialogue;
        break;
    }
    if (!chosen) chosen = defaultDialogue();
    if (!chosen) return;
    // Sets the new conversation apart from older messages. It comes before StartDialogue because
    // that may already add messages.
    AddDividerIfNeccessary();
    StartDialogue(chosen);
}

void MobileUI::StartDialogue(Dialogue* dialogue, DoAfter afterCB) {
    if (!dialogue) return;
    // Without this, the old routine would wake after its pause and offer the old dialogue's next
    // lines into the new one.
    StopRoutine(lineRoutine_);  // one conversation at a time
    _dialogueRunning = true;
    if (autoOpenAtDialogue) visible(true);
    currentAfterCB = std::move(afterCB);
    // Paired with the Unblock in EndDialogue, so blockInteraction should not change while a
    // dialogue runs.
    if (blockInteraction) Content::InteractionLock().Block(*this);
    ClearOptions();
    // AddOptions also returns false when there are just answer buttons to wait for, hence the
    // second test. The dialogue ends at once if nothing was played and nothing can be tapped.
    if (!AddOptions(dialogue->StartLines()) && ActiveOptions.empty()) EndDialogue();
}

bool MobileUI::AddOptions(const std::vector<DialogueLine*>& lines) {
    if (host::Object* container = OptionContainer.Get()) container->SetActive(true);
    const bool shown = OfferAll(lines);
    // With forcePlayerInput off, a lone answer plays without a tap. Two answers still wait for the
    // player.
    if (ActiveOptions.size() == 1 && !forcePlayerInput) {
        Play(ActiveOptions.front().first.Get());
        return true;
    }
    return shown;
}

bool MobileUI::OfferAll(const std::vector<DialogueLine*>& lines) {
    bool shown = false;
    // The loop goes on after a line was shown, so the instructions of the remaining lines run as
    // well.
    for (DialogueLine* line : lines)
        if (line && Offer(line)) shown = true;
    return shown;
}

// Instructions run when a line is offered, not when it is chosen.
bool MobileUI::Offer(DialogueLine* line) {
    // The instructions may destroy the line itself, so it is checked again before further use.
    host::Weak<DialogueLine> alive(line);
    line->RunInstructions({});
    if (!alive) return false;
    // A functional line has no text to show; the lines after it are offered in its place, within
    // the same call.
    if (line->isFunctional()) return OfferAll(line->NextLines());
    LinePtr table = line->line();
    if (!table) {
        host::Log::Warning("The phone passes over step '" + line->GetObject()->Name() + "': line '" +
                           line->SpokenLineId + "' is not in the line table");
        return false;
    }
    if (table->speaker != PlayerName()) {
        Play(line);
        return true;
    }
    // False here means that no message was started, not that the line was refused. Callers look at
    // ActiveOptions to tell the two apart.
    AddAnswerButton(line);
    return false;
}

void MobileUI::AddAnswerButton(DialogueLine* line) {
    // A line reachable by two paths, such as through two functional lines, gets one button.
    for (const auto& [known, button] : ActiveOptions)
        if (known.Get() == line) return;
    host::Object* container = OptionContainer.Get();
    host::Object* button = nullptr;
    if (const host::Object* templ = OptionTemplate.Get(); templ && container) {
        button = GetObject()->GetWorld().Instantiate(*templ, container);
        button->SetActive(true);
        if (auto* element = button->GetComponent<DialogueOptionElementUI>()) {
            element->dialogueUI(this);
            element->dialogueLine(line);
        } else if (auto* text = button->GetComponentInChildren<host::Text>(true)) {
            if (LinePtr table = line->line()) text->text = table->text();
        }
        // Held weakly because the button can outlive the line; a tap then does nothing.
        host::Weak<DialogueLine> chosen(line);
        if (auto* click = button->GetComponentInChildren<host::Button>(true))
            click->onClick.Add(*this, [this, chosen] {
                if (DialogueLine* l = chosen.Get()) Play(l);
            });
    }
    // The option is recorded even when no button could be made. It still counts as pending, so the
    // dialogue stays open and answerLines() reports it while answerButtons() does not.
    ActiveOptions.emplace_back(line, button);
}

std::vector<host::Object*> MobileUI::answerButtons() const {
    std::vector<host::Object*> out;
    for (const auto& [line, button] : ActiveOptions)
        if (host::Object* b = button.Get()) out.push_back(b);
    return out;
}
std::vector<DialogueLine*> MobileUI::answerLines() const {
    std::vector<DialogueLine*> out;
    for (const auto& [line, button] : ActiveOptions)
        if (DialogueLine* l = line.Get()) out.push_back(l);
    return out;
}

// Buttons are destroyed before the list is emptied, since the list holds the references used to
// find them.
void MobileUI::ClearOptions() {
    for (const auto& [line, button] : ActiveOptions)
        if (host::Object* b = button.Get()) b->Destroy();
    ActiveOptions.clear();
}

// Used for messages of others and for chosen answers alike. Clearing the options takes away the
// answers not chosen.
void MobileUI::Play(DialogueLine* line) {
    ClearOptions();
    currentDialogueLine_ = line;
    StopRoutine(lineRoutine_);
    lineRoutine_ = StartRoutine(ShowLine(line));
}

// Tests the whole parent chain, so a chat screen left active inside a hidden phone counts as not
// showing.
bool MobileUI::chatShowing() const {
    const host::Object* chat = ChatScreen.Get();
    return chat && chat->ActiveInHierarchy();
}

// Takes a weak reference because the line may be destroyed during the pause. A line without a
// table entry skips both message and pause and goes straight to the lines after it.
host::Routine MobileUI::ShowLine(host::Weak<DialogueLine> step) {
    DialogueLine* line = step.Get();
    LinePtr table = line ? line->line() : nullptr;
    if (line && !line->isFunctional() && !table)
        host::Log::Warning("The phone passes over step '" + line->GetObject()->Name() + "': line '" +
                           line->SpokenLineId + "' is not in the line table");
    if (table) {
        AddMessage(*table, true);
        // The id is stored rather than the text, so a restored chat takes its wording from the
        // line table at load time.
        history.messages.push_back(table->id);
        if (table->speaker != PlayerName()) {
            if (chatShowing()) {
                notificationNumber(0);
            } else {
                if (Content* content = Content::Instance())
                    if (IInterfaceElement* toggle = content->GetInterfaceElement("MobileToggle")) toggle->Highlight();
                // Two messages from others while the chat is not showing take the count from 0 to
                // 2. The player's own lines leave it alone.
                notificationNumber(_notificationNumber + 1);
            }
        }
        if (chatShowing()) MoveToLastChatMessage();
        _waitTime = defaultWaitTime;
        // Counts down by frame time: with defaultWaitTime 3 and frames of 0.5 seconds it takes six
        // frames. The skip key ends this pause, not the dialogue.
        while (_waitTime > 0) {
            co_await host::NextFrame{};
            _waitTime -= host::Time::DeltaTime();
            if (canSkip && host::Input::GetKeyDown(KeyOfCode(SkipButton))) break;
        }
    }
    _waitTime = defaultWaitTime;
    ClearOptions();
    // Fetched again, as the pointer from before the pause may be stale. If the line is gone there
    // is nothing to follow, and the dialogue ends.
    line = step.Get();
    if (!line || (!AddOptions(line->NextLines()) && ActiveOptions.empty())) EndDialogue();
}

void MobileUI::EndDialogue() {
    AddDividerIfNeccessary();
    _dialogueRunning = false;
    ClearOptions();
    // Comes before the callback, so that a routine started by the callback is not stopped here.
    StopAllRoutines();
    // The member is emptied before the call, so the callback runs once and one that it sets
    // through a new StartDialogue is not overwritten.
    if (DoAfter done = std::exchange(currentAfterCB, nullptr)) done();
    if (blockInteraction) Content::InteractionLock().Unblock(*this);
    if (CloseAtEndOfDialouge) visible(false);
}

// Builds the view alone and leaves the history to the caller, which lets RestoreHistory reuse it
// with audioNotification false.
void MobileUI::AddMessage(const DisplayedLine& line, bool audioNotification) {
    host::Object* container = ConversationContainer.Get();
    const Content* content = Content::Instance();
    AbstractEntityContent* speaker = AbstractEntityContent::FromName(line.speaker);
    AbstractEntityContent* player = content ? content->PlayerEntity() : nullptr;
    // The player is recognised by name or, failing that, by the speaker resolving to the player's
    // entity.
    const bool fromPlayer = line.speaker == PlayerName() || (speaker && speaker == player);
    const host::Object* templ = (fromPlayer ? PlayerMessageTemplate : OtherMessageTemplate).Get();
    if (!templ || !container) return;
    host::Object* message = GetObject()->GetWorld().Instantiate(*templ, container);
    message->SetAsLastSibling();
    message->SetActive(true);
    if (speaker)
        if (host::Object* icon = message->FindChild("Wrapper/Icon"))
            if (auto* image = icon->GetComponent<host::Image>()) image->SetSpritePath(speaker->icon());
    // The AudioSource acts only as a switch here; the clip itself is played through Content.
    if (audioNotification && GetComponent<host::AudioSource>() && !ChatEntrySound.empty())
        if (Content* facade = Content::Instance())
            if (host::AudioClipPtr clip = host::AudioClip::Load(ChatEntrySound)) facade->PlaySound(clip, "ObjectSounds");
    host::Object* textObject = message->FindChild("Wrapper/Text");
    auto* text = textObject ? textObject->GetComponent<host::Text>() : nullptr;
    if (!text) return;
    // The whole text must equal an emoji's name. With one named "smile", the text "smile" becomes
    // a picture and "smile now" stays text.
    auto emoji = std::find_if(Emojis.begin(), Emojis.end(), [&](const ChatEmoji& e) { return e.name == line.text(); });
    if (emoji == Emojis.end()) {
        text->text = line.text();
        return;
    }
    host::Object* picture = GetObject()->GetWorld().CreateObject("Emoji", textObject->Parent());
    picture->SetSiblingIndex(0);
    picture->AddComponent<host::RectTransform>();
    picture->AddComponent<host::Image>()->SetSpritePath(emoji->sprite);
    auto* layout = picture->AddComponent<host::LayoutElement>();
    layout->preferredWidth = layout->preferredHeight = EmojisSize;
    // Destroyed last, because its parent was needed to place the picture.
    textObject->Destroy();
}

// Leaves the history untouched, which RestoreHistory relies on while it loops over that same list.
void MobileUI::AddDivider() {
    host::Object* container = ConversationContainer.Get();
    if (!container) return;
    host::Object* divider = GetObject()->GetWorld().CreateObject("Divider", container);
    divider->AddComponent<host::RectTransform>();
    auto* text = divider->AddComponent<host::Text>();
    text->text = "- - - - -";
    text->color = host::Color{0.5f, 0.5f, 0.5f, 1};
    text->fontSize = 24;
    text->alignment = host::TextAnchor::MiddleCenter;
    // The new text object takes its font from the player's message template, if there is one.
    if (const host::Object* templ = PlayerMessageTemplate.Get())
        if (const auto* font = templ->GetComponentInChildren<host::Text>(true)) text->font = font->font;
}

void MobileUI::AddDividerIfNeccessary() {
    // Prevents a leading or doubled divider. After EndDialogue has turned ["a"] into ["a","-"],
    // the call on the next quest change adds nothing.
    if (history.messages.empty() || history.messages.back() == "-") return;
    history.messages.push_back("-");
    AddDivider();
}

void MobileUI::ResetMobileInterface() {
    if (host::Object* root = Root.Get())
        for (host::Object* child : root->Children()) child->SetActive(false);
    if (host::Object* home = StartScreen.Get()) home->SetActive(true);
}

void MobileUI::MoveToLastChatMessage() {
    if (host::Object* container = ConversationContainer.Get())
        if (auto* scroll = container->GetComponentInParent<host::ScrollRect>(true))
            if (host::RectTransform* content = scroll->content.Get()) content->SetAnchoredPosition({0, 0});
    // Also reached without a container: asking for the last message marks everything as read.
    notificationNumber(0);
}

void MobileUI::notificationNumber(int value) {
    _notificationNumber = value;
    // Raised on every call, even when the value is the same as before.
    NotificationChange.Raise(value);
}

void MobileUI::PlayClip(const std::string& path) {
    host::AudioSource* source = GetComponent<host::AudioSource>();
    if (!source || path.empty()) return;
    if (host::AudioClipPtr clip = host::AudioClip::Load(path)) source->PlayOneShot(clip);
}

// Plays the toggle animation on the named entity when it is in the scene; false when there is none.
bool MobileUI::Toggle(bool show) {
    const std::string& animation = show ? showAnimation : hideAnimation;
    if (toggleAnimationTargetEntity.empty() || animation.empty() || !Entity::ByName().Get(toggleAnimationTargetEntity))
        return false;
    AbstractEntityContent* record = AbstractEntityContent::FromName(toggleAnimationTargetEntity);
    if (!record) return false;
    // Show and Hide are ignored until the callback clears this flag; direct calls to visible() are
    // not held back.
    toggling = true;
    if (!show) visible(false);
    // The animation may finish after the phone is destroyed, so the callback holds it weakly.
    host::Weak<MobileUI> self(this);
    record->Animation(animation, [self, show] {
        MobileUI* phone = self.Get();
        if (!phone) return;
        if (show) phone->visible(true);
        phone->toggling = false;
    });
    return true;
}

void MobileUI::Show(bool animate) {
    if (toggling) return;
    if (!animate || !Toggle(true)) visible(true);
}

void MobileUI::Hide(bool animate) {
    if (toggling) return;
    if (!animate || !Toggle(false)) visible(false);
}

void MobileUI::visible(bool value) {
    const bool changed = _visible != value;
    _visible = value;
    if (value) {
        for (host::Object* child : GetObject()->Children()) child->SetActive(true);
        if (Quest* quest = Quest::ActiveQuest())
            if (host::Text* reminder = QuestReminderText.Get()) {
                quest->GetOrAddParasite("QuestPhoneHint");
                reminder->text = quest->GetString("QuestPhoneHint");
            }
    } else {
        // Resetting while hiding makes the next opening begin at the start screen.
        ResetMobileInterface();
        for (host::Object* child : GetObject()->Children()) child->SetActive(false);
    }
    // The children were switched above regardless; sound, VisibilityChange and the "leaveMobile"
    // event need a real change.
    if (!changed) return;
    // Both paths must be set for either sound to play.
    if (!OpenSound.empty() && !CloseSoud.empty()) PlayClip(value ? OpenSound : CloseSoud);
    OnChangeVisibilty(value);
    if (!value)
        if (const Content* content = Content::Instance())
            GameEvent::TriggerEvent("leaveMobile", {content->CurrentRoomName()});
}

// Both values are stored as strings, in the form that LoadedGame parses back.
void MobileUI::SavingGame() {
    Content* content = Content::Instance();
    if (!content) return;
    content->SetString(kHistoryParasite, history.ToJson());
    content->SetString(kUnreadParasite, host::IntToText(_notificationNumber));
}

void MobileUI::ClearConversation() {
    if (host::Object* container = ConversationContainer.Get())
        for (host::Object* child : container->Children()) child->Destroy();
}

void MobileUI::LoadedGame() {
    const Content* content = Content::Instance();
    if (!content) return;
    RestoreHistory(content->GetString(kHistoryParasite));
    const std::string unread = content->GetString(kUnreadParasite);
    if (unread.empty()) return;
    // Text such as "-1" parses but is refused like unreadable text, and the current count stays.
    if (const std::optional<int> number = host::ParseInteger<int>(unread); number && *number >= 0) notificationNumber(*number);
    else host::Log::Warning("The save game's unread count of the phone is unreadable and is left out: " + unread);
}

// Options and messages on screen are cleared first, so the saved chat is not appended to the one
// from before the load.
void MobileUI::RestoreHistory(const std::string& saved) {
    ClearOptions();
    ClearConversation();
    if (saved.empty()) return;
    MobileUIMessageHistory loaded;
    if (!loaded.FromJson(saved)) {
        host::Log::Warning("The save game's phone history is unreadable and is left out: " + saved.substr(0, 80));
        return;
    }
    // Replaced only after a successful parse, so unreadable text cannot wipe the ids already held.
    history = std::move(loaded);
    for (const std::string& id : history.messages) {
        if (id == "-") {
            AddDivider();
            continue;
        }
        auto found = DisplayedLine::ById().find(id);
        // An id missing from the line table is left out of the view but stays in the history, so
        // it is written again at the next save.
        if (found != DisplayedLine::ById().end()) AddMessage(*found->second, false);
    }
}

}  // namespace OrbelSystem
