/*
 * Runs the story task that speaks one line. DoAction finds the line by its id and offers it to a
 * presenter together with a callback; WaitForFinish then waits frame by frame until that callback
 * clears _waitingForLine, and passes on _wasSuccess. DoAction therefore has to run first. The
 * speaker, text and image accessors work on the table's line, not on copies in the task.
 */
#include "dialogue/SayLine.h"

#include "core/AbstractEntityContent.h"
#include "core/content/Content.h"
#include "dialogue/DisplayedLine.h"
#include "host/Log.h"

namespace OrbelSystem {

EntityNameResolver RecordNameResolver() {
    return [](std::string_view name) -> std::optional<std::string> {
        const AbstractEntityContent* record = AbstractEntityContent::Resolve(AbstractEntityContent::FromName(name));
        if (!record) return std::nullopt;
        return record->name();
    };
}

}  // namespace OrbelSystem

namespace OrbelSystem::Scripting {

std::shared_ptr<DisplayedLine> SayLine::line() {
    const std::string language = Content::currentLanguage();
    // The drawn id is stored, so later calls ask for the same line.
    if (_id.empty()) _id = DisplayedLine::NextFreeId(language);
    return DisplayedLine::GetOrAdd(_id, language);
}

std::string SayLine::speaker() {
    auto l = line();
    return l ? l->speaker : std::string();
}
void SayLine::speaker(std::string_view value) {
    if (auto l = line()) l->speaker = std::string(value);
}
std::string SayLine::text() {
    auto l = line();
    return l ? l->text() : std::string();
}
void SayLine::text(std::string_view value) {
    if (auto l = line()) l->set_text(value);
}
std::string SayLine::showImage() {
    auto l = line();
    return l ? l->showImage : std::string();
}
void SayLine::showImage(std::string_view value) {
    if (auto l = line()) l->showImage = std::string(value);
}

std::shared_ptr<SayLine> SayLine::dontWait() {
    wait = false;
    // Returns the task itself for chaining; it must already be owned by a shared_ptr, or
    // shared_from_this throws.
    return std::static_pointer_cast<SayLine>(shared_from_this());
}

std::string SayLine::description() const {
    // Reads the table directly, since line() could draw an id and add a line just to describe the
    // task.
    auto l = _id.empty() ? nullptr : DisplayedLine::ById().count(_id) ? DisplayedLine::ById().at(_id) : nullptr;
    return (l ? l->speaker : std::string()) + " says: '" + (l ? l->text() : std::string()) + "'";
}

void SayLine::DoAction() {
    // Must be read before line(), which adds a missing line and would make every id look known. An
    // empty id counts as unknown.
    const bool known = !_id.empty() && DisplayedLine::ById().count(_id) > 0;
    std::shared_ptr<DisplayedLine> spoken = line();
    if (!spoken) return;
    // A line the table lacks still shows, as its key, in the presenter's own box: the story goes on.
    if (!known) {
        host::Log::Warning("Line '" + _id + "' is not in the line table Dialogues/" + Content::currentLanguage() +
                           "; showing its key");
        spoken->SetLine(_id);
    }
    Content* content = Content::Instance();
    IDialogueUI* presenter = content ? content->GetDialogueUI(ui) : nullptr;
    // The speaker is checked only for lines the table had, so that an unknown line can still show
    // its key.
    const bool speakerKnown = !known || AbstractEntityContent::FromName(spoken->speaker) != nullptr;
    if (!presenter || !speakerKnown) {
        host::Log::Error("Speaker '" + spoken->speaker + "' was not found for line '" + spoken->text() + "'.");
        return;
    }
    // Set before the offer: a presenter that cannot show the line reports it dropped at once.
    _waitingForLine = wait;
    // Without waiting the task counts as successful from the start; with waiting it has failed
    // until the presenter reports otherwise.
    _wasSuccess = !wait;
    // The weak pointer keeps the callback from holding the task alive, and a report that comes
    // after the task is gone does nothing.
    std::weak_ptr<Task> self = weak_from_this();
    presenter->AddOption(spoken, displaySettings, [self](bool success) {
        if (auto task = std::static_pointer_cast<SayLine>(self.lock())) {
            task->_waitingForLine = false;
            task->_wasSuccess = success;
        }
    });
}

host::Routine SayLine::WaitForFinish(host::Component&, TaskDoneCallback done) {
    while (_waitingForLine) co_await host::NextFrame{};
    if (done) done(_wasSuccess, *this);
}

}  // namespace OrbelSystem::Scripting
