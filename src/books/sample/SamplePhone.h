#pragma once
// The kitchen's phone and Pip's quiz: when the kitchen chapter begins, the phone quest becomes active and
// Pip's message arrives on the closed phone (its badge on the table counts it); tapping the phone opens the
// chat and reads it; closing the phone starts the quiz, whose end triggers "quizDone". The quiz asks what lay
// under the stone only when the child has moved the stone ("KeyFound").
namespace OrbelSystem {

class Content;

// The action scripts "PipWrites", "OpenPhone" and "StartQuiz", and the condition script "KeyFound".
void AddPhoneScripts(Content& content);

}  // namespace OrbelSystem
