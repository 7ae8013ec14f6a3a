#pragma once
// The kitchen's phone and Pip's quiz: tapping the phone opens the chat and activates the phone quest, whose
// activation lets Pip's message arrive; closing the phone starts the quiz, whose end triggers "quizDone".
namespace OrbelSystem {

class Content;

// The action scripts "StartPhoneChat" and "StartQuiz".
void AddPhoneScripts(Content& content);

}  // namespace OrbelSystem
