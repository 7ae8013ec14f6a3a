#pragma once
// Something that can be opened and closed: a container. The entity on the same object keeps it in step
// with its record: registering copies the record's open flag into it, and the entity's IsOpen write sets
// the record and then, when it differs, this.
namespace OrbelSystem {

class IOpenable {
public:
    virtual ~IOpenable() = default;
    virtual bool IsOpen() const = 0;
    virtual void IsOpen(bool value) = 0;
    // With triggering only the game event is raised; its default action does the change.
    virtual void Open(bool triggering) = 0;
    virtual void Close(bool triggering) = 0;
};

}  // namespace OrbelSystem
