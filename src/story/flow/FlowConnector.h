#pragma once
// One input or output of a flow element. A wire is recorded in both connectors' lists (Connect records one
// direction). The list is non-owning: connectors of destroyed elements read as none.
#include <string>
#include <vector>

#include "host/Fields.h"
#include "host/Identity.h"

namespace OrbelSystem {

class FlowElement;

class FlowConnector : public host::Identity {
public:
    enum class ConnectionType { Input = 0, Output = 1 };

    std::string name;  // the label, "Input_0_Door"
    std::vector<host::Weak<FlowConnector>> Connected;
    ConnectionType Direction = ConnectionType::Input;
    int Index = 0;
    host::Weak<FlowElement> parent;

    FlowElement* element() const { return parent.Get(); }
    bool IsInput() const { return Direction == ConnectionType::Input; }
    bool IsOutput() const { return Direction == ConnectionType::Output; }

    bool IsConnected(const FlowConnector* c) const;
    // Appends c unless it is already there; one direction only.
    void Connect(FlowConnector* c);
    // Removes the wire from both ends.
    void Disconnect(FlowConnector* c);
    // Removes this connector from every wired connector's list, then empties its own.
    void ClearConnections();
    // The wired connectors that still exist, in wiring order.
    std::vector<FlowConnector*> Wired() const;
};

HOST_ENUM(FlowConnector::ConnectionType, Input, Output);

}  // namespace OrbelSystem
