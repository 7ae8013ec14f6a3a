#include "story/flow/FlowConnector.h"

#include <algorithm>

namespace OrbelSystem {

bool FlowConnector::IsConnected(const FlowConnector* c) const {
    if (!c) return false;
    return std::any_of(Connected.begin(), Connected.end(), [c](const auto& w) { return w.Get() == c; });
}

void FlowConnector::Connect(FlowConnector* c) {
    if (!c || IsConnected(c)) return;
    Connected.emplace_back(c);
}

void FlowConnector::Disconnect(FlowConnector* c) {
    if (!c) return;
    std::erase_if(Connected, [c](const auto& w) { return w.Id() == c->GetInstanceId(); });
    std::erase_if(c->Connected, [this](const auto& w) { return w.Id() == GetInstanceId(); });
}

void FlowConnector::ClearConnections() {
    for (auto& w : Connected)
        if (FlowConnector* other = w.Get())
            std::erase_if(other->Connected, [this](const auto& x) { return x.Id() == GetInstanceId(); });
    Connected.clear();
}

std::vector<FlowConnector*> FlowConnector::Wired() const {
    std::vector<FlowConnector*> out;
    out.reserve(Connected.size());
    for (const auto& w : Connected)
        if (FlowConnector* c = w.Get()) out.push_back(c);
    return out;
}

}  // namespace OrbelSystem
