#pragma once
// The contract of the dialogue presenters (speaker boxes, phone chat, quiz), and the records that travel
// with every offered line. A line's callback is called once: true when the line was played (or its option
// chosen), false when it was dropped; the spoken-line task continues its flow on it.
#include <functional>
#include <memory>
#include <string>

#include "host/Fields.h"

namespace OrbelSystem {

class DisplayedLine;
class Dialogue;

// Flags: which media a line uses.
enum class DialogueLineMediaType : int { None = 0, Text = 1, Audio = 2 };
constexpr DialogueLineMediaType operator|(DialogueLineMediaType a, DialogueLineMediaType b) {
    return static_cast<DialogueLineMediaType>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasMedia(DialogueLineMediaType media, DialogueLineMediaType flag) {
    return (static_cast<int>(media) & static_cast<int>(flag)) != 0;
}
HOST_FLAGS(DialogueLineMediaType, None, Text, Audio);

// Presentation settings of a line: options are listed by descending sortOrder; forceMediaType is OR-ed
// into the media the box uses for this line.
struct DialogueDisplaySettings {
    int sortOrder = 0;
    DialogueLineMediaType forceMediaType = DialogueLineMediaType::None;

    DialogueDisplaySettings() = default;
    explicit DialogueDisplaySettings(int order) : sortOrder(order) {}

    template <class V>
    void VisitFields(V& v) {
        v("sortOrder", sortOrder);
        v("forceMediaType", forceMediaType);
    }
};

using LineCallback = std::function<void(bool)>;
// Lines are owned by the table; a queued line stays alive when the table is reloaded.
using LinePtr = std::shared_ptr<DisplayedLine>;

class IDialogueUI {
public:
    virtual ~IDialogueUI() = default;
    // Queues the line; nothing is called back from within.
    virtual void AddOption(const LinePtr& line, const DialogueDisplaySettings& settings, LineCallback cb) = 0;
    // Presents what was queued (the flow gate's unlock event).
    virtual void ChooseOption() = 0;
    // Plays the line at once, without the flow gate.
    virtual void PlayLineInstant(const LinePtr& line, const DialogueDisplaySettings& settings,
                                 LineCallback cb) = 0;
    virtual void SkipLine() = 0;
    virtual void Abort() = 0;
    virtual Dialogue* defaultDialogue() const = 0;
    virtual void defaultDialogue(Dialogue* dialogue) = 0;
    virtual bool running() const = 0;
    virtual bool preventSavingWhenRunning() const = 0;
    virtual std::string importPrefix() const = 0;
    virtual DialogueLineMediaType mediaType() const = 0;
    virtual void mediaType(DialogueLineMediaType media) = 0;
};

}  // namespace OrbelSystem
