#pragma once
// The speaker presenter of the interface scene: hands each offered line to the speech box of its speaker,
// where lines of one story step collect, and tells every box to play what it collected when the flow gate
// opens. It also plays lines at once (default lines), cancels all boxes and holds the settings every box
// follows: typewriter, interaction blocking, choices, skipping, automatic advance, wait time and media.
// Speakers without a box of their own in the loaded rooms speak in the presenter's fallback box.
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/SkipLine.h"
#include "host/Component.h"
#include "host/Event.h"
#include "host/ui/Button.h"
#include "ui/DialogueBox.h"
#include "ui/IInterfaceElement.h"

namespace OrbelSystem {

class DialogueUI : public host::Component, public IDialogueUI, public IInterfaceElement {
public:
    // -- designer data
    std::string _importPrefix;
    bool _visible = true;
    bool _disableOnRoomChange = false;
    bool _preventSavingWhenRunning = true;
    DialogueLineMediaType _mediaType = DialogueLineMediaType::Text | DialogueLineMediaType::Audio;
    TypeWriterFields _typeWriterSettings;
    bool _BlockInteraction = false;
    bool _ForcePlayerInput = true;
    bool _RepeatGivenAnswer = true;
    bool _CanSkip = false;
    bool _AutoAdvance = false;
    float _WaitTime = 3;
    bool SkipWithPointer = false;
    host::Weak<host::Button> _skipButton;
    std::string OptionClickSound;  // audio resource path
    host::Weak<DialogueBox> fallbackBox;

    template <class V>
    void VisitFields(V& v) {
        v("_importPrefix", _importPrefix);
        v("_visible", _visible);
        v("_disableOnRoomChange", _disableOnRoomChange);
        v("_preventSavingWhenRunning", _preventSavingWhenRunning);
        v("_mediaType", _mediaType);
        v("_typeWriterSettings", _typeWriterSettings);
        v("_BlockInteraction", _BlockInteraction);
        v("_ForcePlayerInput", _ForcePlayerInput);
        v("_RepeatGivenAnswer", _RepeatGivenAnswer);
        v("_CanSkip", _CanSkip);
        v("_AutoAdvance", _AutoAdvance);
        v("_WaitTime", _WaitTime);
        v("SkipWithPointer", SkipWithPointer);
        v("_skipButton", _skipButton);
        v("OptionClickSound", OptionClickSound);
        v("fallbackBox", fallbackBox);
    }

    static DialogueUI* Instance();
    // A request to replay the running line from its start, consumed by the line routine.
    static inline bool IssuedRestartCurrentLine = false;
    static host::Event<>& NextLine();
    static host::Event<>& Skip();
    static host::Event<>& Cancel();
    // Raised when the last line playing in any speech box ends.
    static host::Event<>& DialogueEnded();
    // A presenter exists and a speaker's line plays.
    static bool IsRunning();
    static void ResetStatics();
    // The media every box uses unless it overrides them (the reading settings set it); writing without a
    // presenter does nothing.
    static DialogueLineMediaType usedMediaType();
    static void usedMediaType(DialogueLineMediaType media);

    // The speakers whose lines play now, each once, in the order their lines began.
    std::vector<std::string> currentSpeakers() const;
    // Whether one of those is this speaker (asked every frame: builds no list).
    bool speaking(std::string_view speaker) const;
    // A box reports the line it plays from its start to its end (or its drop), so that the presenter runs
    // while any does.
    void LineStarted(DialogueBox& box);
    void LineFinished(DialogueBox& box);
    // The box the line's speaker speaks in: its own, else the fallback box; none without either.
    DialogueBox* BoxFor(const DisplayedLine& line) const;
    const TextMarkup::TypeWriterSettings& typeWriterSettings();
    // The given clip, else OptionClickSound, once on the "UI" group; nothing without a game.
    void PlayOptionClickSound(const std::string& overrideSound = {}) const;

    // -- IDialogueUI
    void AddOption(const LinePtr& line, const DialogueDisplaySettings& settings, LineCallback cb) override;
    void ChooseOption() override { NextLine().Raise(); }
    void PlayLineInstant(const LinePtr& line, const DialogueDisplaySettings& settings, LineCallback cb) override;
    // Raises Skip, which no box listens to: boxes take taps from their skip buttons directly.
    void SkipLine() override { Skip().Raise(); }
    void Abort() override { Cancel().Raise(); }
    Dialogue* defaultDialogue() const override { return _defautlDialogue; }
    void defaultDialogue(Dialogue* dialogue) override { _defautlDialogue = dialogue; }
    // A speaker's line plays: saving waits, the idle timer rests, a wait for the end of the dialogue waits.
    bool running() const override;
    bool preventSavingWhenRunning() const override { return _preventSavingWhenRunning; }
    std::string importPrefix() const override { return _importPrefix; }
    DialogueLineMediaType mediaType() const override { return _mediaType; }
    void mediaType(DialogueLineMediaType media) override { _mediaType = media; }

    // -- IInterfaceElement
    void Show(bool) override { visible(true); }
    void Hide(bool) override { visible(false); }
    bool visible() const override { return _visible; }
    void visible(bool value) override;
    bool disableOnRoomChange() const override { return _disableOnRoomChange; }
    std::string name() const override;
    void Highlight() override {}
    host::Object* gameObject() const override { return GetObject(); }
    _InterfaceState state() const override { return {_visible}; }
    void state(const _InterfaceState& value) override { visible(value.visible); }

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    DialogueBox* BoxOrDrop(const LinePtr& line, LineCallback& cb) const;

    Dialogue* _defautlDialogue = nullptr;
    struct Speaking {
        host::Weak<DialogueBox> box;
        host::InstanceId id = 0;
    };
    std::vector<Speaking> speaking_;
    std::optional<TextMarkup::TypeWriterSettings> typeWriter_;
};

}  // namespace OrbelSystem
