#pragma once
// The in-story phone: an interface element with a home screen (contacts, a reminder of the current task) and
// a chat screen where the characters' messages appear one after another and the player's possible answers
// stand as buttons. It takes no lines from the story's spoken-line task (those are dropped, callback false):
// whenever a quest becomes active it looks for a dialogue addressed to it near that quest in the story graph
// and plays it itself: each line of another speaker becomes a message, then a pause of defaultWaitTime, then
// the lines connected after it. A player's line becomes an answer button; tapping it plays that line and goes
// on after it. Every message shown is kept, by line id ("-" for a divider), in the history, which is saved as
// the facade's parasite "MobileUIMessageHistory" ({"messages":[...]}) and rebuilt silently after a load.
//
// - `visible` switches the phone's children (not the phone's object, so its routines go on); a change plays
//   the open or close sound and raises VisibilityChange, and hiding triggers "leaveMobile" with the room.
// - The badge source (`INotification`, named after the phone's object) counts other speakers' messages that
//   arrived while the chat screen was not showing; MoveToLastChatMessage sets it back to 0. The count is
//   saved beside the history (the facade's parasite "MobileUINotificationNumber"), so a continued game
//   still shows what is unread; a save without it leaves the count as it is.
// - A new dialogue over a running one stops the running message pause: one conversation at a time.
// - A spoken step whose id the line table lacks is passed over with a warning.
#include <map>
#include <string>
#include <vector>

#include "dialogue/Dialogue.h"
#include "dialogue/IDialogueUI.h"
#include "host/Component.h"
#include "host/Event.h"
#include "host/Routine.h"
#include "host/input/Input.h"
#include "ui/IInterfaceElement.h"
#include "ui/INotification.h"

namespace host {
class Text;
class AudioSource;
}  // namespace host

namespace OrbelSystem {

struct ChangeQuestEventData;
class MobileUI;

struct MobileUIMessageHistory {
    std::vector<std::string> messages;
    // The JSON form, written without blanks.
    std::string ToJson() const;
    // False (the record unchanged) for text that is no such record.
    bool FromJson(const std::string& text);
};

// A contact button of the home screen: a tap makes it the phone's current contact.
class MobileUIContact : public host::Component {
public:
    std::string _contactName;
    host::Weak<MobileUI> mobileUI;
    template <class V>
    void VisitFields(V& v) {
        v("_contactName", _contactName);
        v("mobileUI", mobileUI);
    }
    const std::string& contactName() const { return _contactName; }
    void contactName(const std::string& value);

protected:
    void OnCreate() override;
};

class MobileUI : public host::Component, public IDialogueUI, public IInterfaceElement, public INotification {
public:
    struct ChatEmoji {
        std::string name;
        std::string sprite;  // picture resource path
        template <class V>
        void VisitFields(V& v) {
            v("name", name);
            v("sprite", sprite);
        }
    };

    // -- designer data
    DialogueLineMediaType _mediaType = DialogueLineMediaType::Text;
    host::Weak<Dialogue> _defaultDialogue;
    bool CloseAtEndOfDialouge = false;
    std::string _importPrefix;
    float defaultWaitTime = 3;
    bool blockInteraction = false;
    bool forcePlayerInput = true;
    bool autoOpenAtDialogue = false;
    bool canSkip = false;
    bool _disableOnRoomChange = false;
    bool _preventMovementBeforeHiding = true;
    int SkipButton = 27;  // key code: 27 Escape, 13 Return, 32 Space
    std::string showAnimation, hideAnimation, toggleAnimationTargetEntity;
    std::string OpenSound, CloseSoud, ChatEntrySound;  // audio resource paths
    host::Weak<host::Object> Root, StartScreen, ChatScreen, ConversationContainer, OptionContainer;
    host::Weak<host::Text> QuestReminderText;
    // Message templates hold "Wrapper/Icon" (image) and "Wrapper/Text" (text); the answer template a button
    // and a text.
    host::Weak<host::Object> PlayerMessageTemplate, OtherMessageTemplate, OptionTemplate;
    float EmojisSize = 40;
    std::vector<ChatEmoji> Emojis;
    bool _preventSavingWhenRunning = false;

    template <class V>
    void VisitFields(V& v) {
        v("_mediaType", _mediaType);
        v("_defaultDialogue", _defaultDialogue);
        v("CloseAtEndOfDialouge", CloseAtEndOfDialouge);
        v("_importPrefix", _importPrefix);
        v("defaultWaitTime", defaultWaitTime);
        v("blockInteraction", blockInteraction);
        v("forcePlayerInput", forcePlayerInput);
        v("autoOpenAtDialogue", autoOpenAtDialogue);
        v("canSkip", canSkip);
        v("_disableOnRoomChange", _disableOnRoomChange);
        v("_preventMovementBeforeHiding", _preventMovementBeforeHiding);
        v("SkipButton", SkipButton);
        v("showAnimation", showAnimation);
        v("hideAnimation", hideAnimation);
        v("toggleAnimationTargetEntity", toggleAnimationTargetEntity);
        v("OpenSound", OpenSound);
        v("CloseSoud", CloseSoud);
        v("ChatEntrySound", ChatEntrySound);
        v("Root", Root);
        v("StartScreen", StartScreen);
        v("QuestReminderText", QuestReminderText);
        v("ChatScreen", ChatScreen);
        v("ConversationContainer", ConversationContainer);
        v("OptionContainer", OptionContainer);
        v("PlayerMessageTemplate", PlayerMessageTemplate);
        v("OtherMessageTemplate", OtherMessageTemplate);
        v("OptionTemplate", OptionTemplate);
        v("EmojisSize", EmojisSize);
        v("Emojis", Emojis);
        v("_preventSavingWhenRunning", _preventSavingWhenRunning);
    }

    MobileUIMessageHistory history;
    bool toggling = false;

    // -- the chat
    void HandleQuestChange(const ChangeQuestEventData& data);
    void StartDialogue(Dialogue* dialogue, DoAfter afterCB = {});
    bool AddOptions(const std::vector<DialogueLine*>& lines);
    void Play(DialogueLine* line);
    void ClearOptions();
    void EndDialogue();
    void AddMessage(const DisplayedLine& line, bool audioNotification);
    void AddDivider();
    void AddDividerIfNeccessary();
    void ResetMobileInterface();
    void MoveToLastChatMessage();
    void Close() { visible(false); }
    void LoadedGame();
    // The chat rebuilt from a saved history's text; empty or unreadable text leaves the history as it is.
    void RestoreHistory(const std::string& saved);
    void SavingGame();
    float waitTime() const { return _waitTime; }
    MobileUIContact* currentContact() const { return _currentContact.Get(); }
    void currentContact(MobileUIContact* contact) { _currentContact = contact; }
    DialogueLine* currentDialogueLine() const { return currentDialogueLine_.Get(); }
    // The answer buttons standing now, in the order offered.
    std::vector<host::Object*> answerButtons() const;
    std::vector<DialogueLine*> answerLines() const;

    // -- INotification
    std::string interfaceName() const override { return name(); }
    int notificationNumber() const override { return _notificationNumber; }
    void notificationNumber(int value) override;

    // -- IDialogueUI: the phone plays whole dialogues only.
    void AddOption(const LinePtr&, const DialogueDisplaySettings&, LineCallback cb) override { Drop(cb); }
    void ChooseOption() override {}
    void PlayLineInstant(const LinePtr&, const DialogueDisplaySettings&, LineCallback cb) override { Drop(cb); }
    void SkipLine() override {}
    void Abort() override {}
    Dialogue* defaultDialogue() const override { return _defaultDialogue.Get(); }
    void defaultDialogue(Dialogue* dialogue) override { _defaultDialogue = dialogue; }
    bool running() const override { return _dialogueRunning; }
    bool preventSavingWhenRunning() const override { return _preventSavingWhenRunning; }
    std::string importPrefix() const override { return _importPrefix; }
    DialogueLineMediaType mediaType() const override { return _mediaType; }
    void mediaType(DialogueLineMediaType media) override { _mediaType = media; }

    // -- IInterfaceElement
    void Show(bool animate) override;
    void Hide(bool animate) override;
    bool visible() const override { return _visible; }
    void visible(bool value) override;
    bool disableOnRoomChange() const override { return _disableOnRoomChange; }
    bool preventMovementBeforeHiding() const override { return _preventMovementBeforeHiding; }
    std::string name() const override;
    void Highlight() override {}
    void HideOnMovement(const AreaClickEventData&) override { visible(false); }
    host::Object* gameObject() const override { return GetObject(); }
    _InterfaceState state() const override { return {_visible}; }
    void state(const _InterfaceState& value) override { visible(value.visible); }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    virtual void OnChangeVisibilty(bool state) { VisibilityChange.Raise(*this, state); }

private:
    static void Drop(LineCallback& cb) {
        if (cb) std::exchange(cb, nullptr)(false);
    }
    bool Offer(DialogueLine* line);
    bool OfferAll(const std::vector<DialogueLine*>& lines);
    void AddAnswerButton(DialogueLine* line);
    host::Routine ShowLine(host::Weak<DialogueLine> line);
    bool chatShowing() const;
    void PlayClip(const std::string& path);
    bool Toggle(bool show);
    void ClearConversation();

    bool _visible = false;
    bool _dialogueRunning = false;
    float _waitTime = 0;
    int _notificationNumber = 0;
    DoAfter currentAfterCB;
    host::Weak<DialogueLine> currentDialogueLine_;
    host::Weak<MobileUIContact> _currentContact;
    host::RoutineHandle lineRoutine_;
    std::vector<std::pair<host::Weak<DialogueLine>, host::Weak<host::Object>>> ActiveOptions;
};

}  // namespace OrbelSystem
