#pragma once
// Switches the event listeners of its element and the elements below it on while the room entered is one
// of its rooms (or a close-up of one), off otherwise; at every phase of every room change.
#include <string>
#include <vector>

#include "host/Component.h"

namespace OrbelSystem {

class FlowElement;
struct ChangeRoomEventData;

class ActiveInRoom : public host::Component {
public:
    std::vector<std::string> ActivatingRooms;

    FlowElement* flowElement() const;
    void HandleRoomChange(const ChangeRoomEventData& evtData);

    template <class V>
    void VisitFields(V& v) {
        v("ActivatingRooms", ActivatingRooms);
    }

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

// Instruction block of a dialogue line, run through the facade's (empty) integer-keyed table.
class FlowInstructions : public host::Component {
public:
    std::string Code;
    int Key = 0;

    bool check() const { return true; }
    bool isPlaying() const { return false; }
    bool Run();

    template <class V>
    void VisitFields(V& v) {
        v("Code", Code);
        v("Key", Key);
    }
};

}  // namespace OrbelSystem
