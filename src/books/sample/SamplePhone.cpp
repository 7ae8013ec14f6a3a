#include "books/sample/SamplePhone.h"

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

void StartPhoneChat() {
    if (IInterfaceElement* phone = UserInterface::GetElement(kPhone)) phone->Show(false);
    Quest* quest = Quest::ByName().Get(kQuest);
    Content* content = Content::Instance();
    if (!quest || !content) {
        host::Log::Warning(std::string("The phone quest '") + kQuest + "' is not in the flow scene");
        return;
    }
    quest->SetString("QuestPhoneHint", "Pip hat dir geschrieben.");
    content->CurrentQuest(quest);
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
    if (quiz->running()) return;
    quiz->StartDialogue(dialogue, [] { GameEvent::TriggerEvent("quizDone", {"Pip"}); });
}
}  // namespace

void AddPhoneScripts(Content& content) {
    content.AddActionScript("StartPhoneChat", [] { StartPhoneChat(); });
    content.AddActionScript("StartQuiz", [] { StartQuiz(); });
}

}  // namespace OrbelSystem
