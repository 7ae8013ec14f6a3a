/*
 * Holds the fallback sides and the dialogue event as function-local statics, so each is built at
 * its first use, whatever order other static objects start in.
 */
#include "core/Neighbours.h"

namespace OrbelSystem {

ISceneSide& ISceneSide::Absent() {
    static NoSceneSide side;
    return side;
}
IStorySide& IStorySide::Absent() {
    static NoStorySide side;
    return side;
}
IWorldSide& IWorldSide::Absent() {
    static NoWorldSide side;
    return side;
}
IDialogueSide& IDialogueSide::Absent() {
    static NoDialogueSide side;
    return side;
}
IInterfaceSide& IInterfaceSide::Absent() {
    static NoInterfaceSide side;
    return side;
}

host::Event<>& Neighbours::DialogueEnded() {
    static host::Event<> event;
    return event;
}

void Neighbours::UninstallAll() {
    Neighbour<ISceneSide>::Install(nullptr);
    Neighbour<IStorySide>::Install(nullptr);
    Neighbour<IWorldSide>::Install(nullptr);
    Neighbour<IDialogueSide>::Install(nullptr);
    Neighbour<IInterfaceSide>::Install(nullptr);
    // The event is a static that outlives the installed sides, so it has to be emptied separately.
    DialogueEnded().Clear();
}

}  // namespace OrbelSystem
