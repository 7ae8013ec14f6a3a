#pragma once
// The story task that makes a character say one line of the line table: it offers the line to a
// presenter, which queues it on the speaker's box and presents it when the flow gate next opens, and
// (unless told not to) waits for the presenter's end of the line, reporting its success.
#include <memory>
#include <string>

#include "core/content/Task.h"
#include "dialogue/IDialogueUI.h"
#include "dialogue/AudioFileInformation.h"

namespace OrbelSystem {

// The name a speaker stands for: the record's current value, through entity variables.
EntityNameResolver RecordNameResolver();

}  // namespace OrbelSystem

namespace OrbelSystem::Scripting {

class SayLine : public Task {
public:
    std::string ui;  // the presenter; empty or unknown names give the default one
    DialogueDisplaySettings displaySettings;
    std::string clip;  // designer data kept with the asset; running does not use it
    bool wait = true;

    const std::string& id() const { return _id; }
    void SetId(std::string id) { _id = std::move(id); }
    // The table's line of the id (a new one when the table has none); an empty id first takes the next
    // free one.
    std::shared_ptr<DisplayedLine> line();

    std::string speaker();
    void speaker(std::string_view value);
    std::string text();
    void text(std::string_view value);
    std::string showImage();
    void showImage(std::string_view value);

    std::shared_ptr<SayLine> dontWait();

    std::string description() const override;
    TaskDurationType timingType() const override {
        return wait ? TaskDurationType::Undefined : TaskDurationType::Instant;
    }
    void DoAction() override;
    bool needsWaiting() const override { return wait; }
    host::Routine WaitForFinish(host::Component& context, TaskDoneCallback done) override;

    template <class V>
    void VisitFields(V& v) {
        v("_id", _id);
        v("ui", ui);
        v("displaySettings", displaySettings);
        v("clip", clip);
        v("wait", wait);
    }

private:
    std::string _id;
    bool _waitingForLine = false;
    bool _wasSuccess = true;
};

}  // namespace OrbelSystem::Scripting
