#pragma once
// The contract of the dialogue presenters (speaker boxes, phone chat, quiz).
#include <functional>

namespace OrbelSystem {

class DisplayedLine;

// Presentation settings of a line.
struct DialogueDisplaySettings {
    int sortOrder = 0;
    int forceMediaType = 0;
};

class IDialogueUI {
public:
    virtual ~IDialogueUI() = default;
    // Queues the line; the completion gets the line's success when it ends.
    virtual void AddOption(const DisplayedLine& line, const DialogueDisplaySettings& settings,
                           std::function<void(bool)> completion) = 0;
    virtual void Abort() = 0;
    virtual bool IsRunning() const = 0;
    virtual bool PreventsSaving() const = 0;
};

}  // namespace OrbelSystem
