#include "dialogue/DialogueTypes.h"

#include "core/Neighbours.h"
#include "dialogue/Dialogue.h"
#include "dialogue/DisplayedLine.h"
#include "dialogue/SayLine.h"
#include "host/TypeRegistry.h"

namespace OrbelSystem {

namespace {
class InstalledDialogueSide final : public IDialogueSide {
public:
    // A new language replaces the table: lines of the old one must not answer for ids the new one lacks.
    void LoadLines(std::string_view language) override {
        DisplayedLine::ById().clear();
        DisplayedLine::Load(std::string(language), read_);
    }

private:
    DisplayedLine::ReadTable read_;
};
}  // namespace

void RegisterDialogueTypes() {
    using Tasks = host::TypeRegistry<Scripting::Task>;
    Tasks::Register<Scripting::SayLine>("SayLine");
    Tasks::Register<Scripting::SayLine>("Entity/SayLine");
    using Components = host::TypeRegistry<host::Component>;
    Components::Register<Dialogue>("Dialogue");
    Components::Register<DialogueLine>("DialogueLine");
    Components::Register<DefaultDialogue>("DefaultDialogue");
    Components::Register<DefaultLine>("DefaultLine");
    static InstalledDialogueSide side;
    Neighbour<IDialogueSide>::Install(&side);
}

}  // namespace OrbelSystem
