#pragma once
// Named relation tables between entity names ("snappedTo", "poweredBy"). Tables hold names only and
// raise a change event after every connect and disconnect; subscribers see the tables after the change.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/OrderedDictionary.h"
#include "host/Event.h"
#include "host/Registry.h"

namespace OrbelSystem {

struct ConnectionChangeEventData {
    enum class EventType { Connect = 0, Disconnect = 1 };
    EventType eventType = EventType::Connect;
    std::string connectionType;
    std::string source;
    std::string target;
};

class Connections {
public:
    using Visitor = std::function<void(const std::string& source, const std::string& target)>;

    static host::Registry<Connections*>& ByName();
    // Clear on every registered table (no events).
    static void ClearAll();

    Connections(const Connections&) = delete;
    Connections& operator=(const Connections&) = delete;
    virtual ~Connections();

    const std::string& name() const { return _name; }
    void name(std::string_view value);

    virtual void Clear() = 0;
    // The source's target; "" when the source is not connected.
    virtual std::string operator[](std::string_view source) const = 0;
    // Once per connected source, over the links as they were when the walk began.
    virtual void ForEach(const Visitor& callback) const = 0;
    virtual void DisconnectSource(std::string_view source) = 0;
    virtual void DisconnectTarget(std::string_view target) = 0;
    virtual void Connect(std::string_view source, std::string_view target) = 0;
    bool Connected(std::string_view source, std::string_view target) const;

    host::Event<const ConnectionChangeEventData&> ChangeConnection;

protected:
    Connections() = default;
    void OnChangeConnection(const ConnectionChangeEventData& data) { ChangeConnection.Raise(data); }
    ConnectionChangeEventData Data(ConnectionChangeEventData::EventType type, std::string_view source,
                                   std::string_view target) const;

private:
    std::string _name;
};

// One object per target, one target per object.
class OneToOneConnections : public Connections {
public:
    OneToOneConnections() = default;
    explicit OneToOneConnections(std::string_view tableName) { name(tableName); }

    void Clear() override;
    std::string operator[](std::string_view source) const override { return TargetOf(source); }
    void ForEach(const Visitor& callback) const override;
    void DisconnectSource(std::string_view source) override;
    void DisconnectTarget(std::string_view target) override;
    // A target held by another source is first released from it (with its own Disconnect event), so
    // both maps always mirror each other.
    void Connect(std::string_view source, std::string_view target) override;

    std::string SourceOf(std::string_view target) const;
    std::string TargetOf(std::string_view source) const;

    const OrderedDictionary<std::string>& SourceToTarget() const { return sourceToTarget_; }
    const OrderedDictionary<std::string>& TargetToSource() const { return targetToSource_; }

private:
    OrderedDictionary<std::string> sourceToTarget_;
    OrderedDictionary<std::string> targetToSource_;
};

// Many sources may hang on one target.
class ManyToOneConnections : public Connections {
public:
    ManyToOneConnections() = default;
    explicit ManyToOneConnections(std::string_view tableName) { name(tableName); }

    void Clear() override;
    std::string operator[](std::string_view source) const override { return TargetOf(source); }
    void ForEach(const Visitor& callback) const override;
    void DisconnectSource(std::string_view source) override;
    void DisconnectTarget(std::string_view target) override;
    void Connect(std::string_view source, std::string_view target) override;

    // The target's sources in connection order (empty after its last source left); null for a target
    // never connected. Valid until the table changes.
    const std::vector<std::string>* SourcesOf(std::string_view target) const;
    std::string TargetOf(std::string_view source) const;

    const OrderedDictionary<std::string>& SourceToTarget() const { return sourceToTarget_; }

private:
    OrderedDictionary<std::string> sourceToTarget_;
    OrderedDictionary<std::vector<std::string>> targetToSource_;
};

// The two tables of the running game; created and registered on first use.
OneToOneConnections& SnappedToTable();
ManyToOneConnections& PoweredByTable();

}  // namespace OrbelSystem
