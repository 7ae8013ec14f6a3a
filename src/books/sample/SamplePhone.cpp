/*
 * Puts the phone and quiz steps on the content under script names. Each step looks up its
 * interface element, quest or dialogue when it runs, so registering needs none of them to exist
 * yet. Opening the phone or starting the quiz without its pieces logs a warning and stops; the key
 * condition is then simply false.
 */
#include "books/sample/SamplePhone.h"

#include "core/AbstractEntityContent.h"
#include "core/content/Content.h"
#include "core/content/GameEvent.h"
#include "dialogue/Dialogue.h"
#include "host/Log.h"
#include "host/Object.h"
#include "host/World.h"
#include "story/quests/Quest.h"
#include "ui/MobileUI.h"
#include "ui/QuizUI.h"
#include "ui/UserInterface.h"

namespace OrbelSystem {

namespace {
constexpr const char* kPhone = "MobileUI";
constexpr const char* kQuiz = "Quiz";
constexpr const char* kQuest = "PhoneQuest";
constexpr const char* kQuizDialogue = "PipQuiz";

// Null also when the element of that name is of another type, so callers check the result.
MobileUI* Phone() { return dynamic_cast<MobileUI*>(UserInterface::GetElement(kPhone)); }

// Once a game: a phone that already holds messages has had Pip's.
void PipWrites() {
    // Only a phone with messages stops here; without a phone the quest is still made current.
    if (MobileUI* phone = Phone(); phone && !phone->history.messages.empty()) return;
    Quest* quest = Quest::ByName().Get(kQuest);
    Content* content = Content::Instance();
    if (!quest || !content) {
        host::Log::Warning(std::string("The phone quest '") + kQuest + "' is not in the flow scene");
        return;
    }
    // Set before the quest becomes current, so the text is already in place at that moment.
    quest->SetString("QuestPhoneHint", "Pip hat dir geschrieben.");
    content->CurrentQuest(quest);
}

void OpenPhone() {
    MobileUI* phone = Phone();
    if (!phone) {
        host::Log::Warning(std::string("The interface scene has no phone '") + kPhone + "'");
        return;
    }
    phone->Show(false);
    phone->MoveToLastChatMessage();
}

// The stone moved aside uncovers the key.
bool KeyFound() {
    const AbstractEntityContent* stone = AbstractEntityContent::FromName("Stone");
    return stone && stone->IsInState("Beiseite");
}

void StartQuiz() {
    auto* quiz = dynamic_cast<QuizUI*>(UserInterface::DialogueInterface().Get(kQuiz));
    host::World* world = host::World::CurrentOrNull();
    host::Object* holder = world ? world->FindObject(kQuizDialogue) : nullptr;
    Dialogue* dialogue = holder ? holder->GetComponent<Dialogue>() : nullptr;
    if (!quiz || !dialogue) {
        host::Log::Warning("Pip's quiz needs the quiz panel and the dialogue 'PipQuiz'");
        return;
    }
    // A repeated call during a running quiz leaves it as it is instead of starting the dialogue
    // again.
    if (quiz->running()) return;
    quiz->StartDialogue(dialogue, [] { GameEvent::TriggerEvent("quizDone", {"Pip"}); });
}
}  // namespace

void AddPhoneScripts(Content& content) {
    content.AddActionScript("PipWrites", [] { PipWrites(); });
    content.AddActionScript("OpenPhone", [] { OpenPhone(); });
    content.AddConditionScript("KeyFound", [] { return KeyFound(); });
    content.AddActionScript("StartQuiz", [] { StartQuiz(); });
}

}  // namespace OrbelSystem
