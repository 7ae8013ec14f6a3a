#pragma once
// The flow nodes of a conversation and the default lines. A Dialogue node groups a conversation for one
// presenter; its DialogueLine children are the steps, each naming a line of the table, wired to each other
// by the flow graph (the phone chat and the quiz walk them). DefaultDialogue makes the Dialogue on its
// object the default one of a named presenter. DefaultLine answers a game event that no story flow took
// by playing its line at once on the speaker's box, optionally suppressing the event's default action.
#include <string>
#include <vector>

#include "core/Parasite.h"
#include "core/content/GameEvent.h"
#include "core/content/IEventListener.h"
#include "dialogue/IDialogueUI.h"
#include "host/Component.h"
#include "story/flow/IPlayable.h"

namespace OrbelSystem {

class AbstractEntityContent;
class DialogueLine;
class FlowElement;

class Dialogue : public host::Component, public IPlayable {
public:
    std::vector<std::string> speakers;
    std::string UIName;  // empty: the default presenter

    template <class V>
    void VisitFields(V& v) {
        v("speakers", speakers);
        v("UIName", UIName);
    }

    IDialogueUI* UI() const;
    FlowElement* flowElement() const;
    // The conversation's first steps: the lines of the children wired to the element's input.
    std::vector<DialogueLine*> StartLines() const;
    // Starts nothing and never calls afterCB: presenters run dialogues themselves. True when the
    // presenter exists.
    bool Play(DoAfter afterCB) override;
    bool isPlaying() const override { return _isPlaying; }
    void isPlaying(bool value) { _isPlaying = value; }
    std::string name() const override;

private:
    bool _isPlaying = false;
};

class DialogueLine : public host::Component, public IParasiteHolder {
public:
    std::string Speaker;
    std::string Text;  // authoring text; the shown text comes from the table
    int sortOrder = 0;
    std::string OverrideSpriteName;  // designer data; nothing reads it
    std::string SpokenLineId;        // empty: a functional step that only runs its instructions
    ParasiteList _Parasites;

    template <class V>
    void VisitFields(V& v) {
        v("Speaker", Speaker);
        v("Text", Text);
        v("sortOrder", sortOrder);
        v("OverrideSpriteName", OverrideSpriteName);
        v("SpokenLineId", SpokenLineId);
        v.Property("_Parasites", [this] { return std::vector<Parasite>(_Parasites.items.begin(), _Parasites.items.end()); },
                   [this](const std::vector<Parasite>& p) { _Parasites.items.assign(p.begin(), p.end()); });
    }

    FlowElement* flowElement() const;
    std::vector<DialogueLine*> NextLines() const;
    // The record named Speaker itself, not what it stands for.
    AbstractEntityContent* speakerEntity() const;
    // The registered line of the id; none for an empty or unknown id (nothing is loaded here).
    LinePtr line() const;
    bool isFunctional() const { return SpokenLineId.empty(); }
    // Every instruction component of the object in order, then doAfter.
    void RunInstructions(DoAfter doAfter);
    bool Play(DoAfter) { return true; }

    Parasite* GetOrAddParasite(std::string_view key) override { return _Parasites.GetOrAddParasite(key); }
    bool HasParasite(std::string_view key) const override { return _Parasites.HasParasite(key); }
    void SetString(std::string_view key, std::string_view value) override { _Parasites.SetString(key, value); }
    void SetFloat(std::string_view key, float value) override { _Parasites.SetFloat(key, value); }
    std::string GetString(std::string_view key) const override { return _Parasites.GetString(key); }
    float GetFloat(std::string_view key) const override { return _Parasites.GetFloat(key); }
};

class DefaultDialogue : public host::Component {
public:
    std::string DialogueUIName;
    template <class V>
    void VisitFields(V& v) {
        v("DialogueUIName", DialogueUIName);
    }

protected:
    void OnStart() override;
};

class DefaultLine : public host::Component, public IEventListener {
public:
    std::string spokenLineId;
    bool PreventDefault = false;
    GameEvent _Event;
    bool _isActive = true;
    DialogueDisplaySettings settings;

    template <class V>
    void VisitFields(V& v) {
        v("spokenLineId", spokenLineId);
        v("PreventDefault", PreventDefault);
        v("_Event", _Event);
        v("_isActive", _isActive);
        v("settings", settings);
    }

    bool isPlaying() const { return _isPlaying; }

    std::string name() const override;
    const GameEvent& Event() const override { return _Event; }
    void Event(const GameEvent& pattern) override { _Event = pattern; }
    // Plays the line at once; false (nothing played, doAfter not called) for another event or a line id
    // the table lacks.
    bool Listen(const GameEvent& evt, DoAfter doAfter) override;
    bool Matches(const GameEvent& evt) const override { return _Event.Match(evt); }
    bool isActive() const override { return _isActive; }
    void isActive(bool value) override { _isActive = value; }
    // Below the story's listeners for the same event.
    int priority() const override { return -_Event.abstractionLevel() - 200; }
    void Enable() override { _isActive = true; }
    void Disable() override { _isActive = false; }
    bool listenerRelevant() const override { return false; }
    host::Object* gameObject() const override { return GetObject(); }
    const host::Identity& listenerIdentity() const override { return *this; }

protected:
    void OnStart() override;

private:
    bool _isPlaying = false;
};

}  // namespace OrbelSystem
