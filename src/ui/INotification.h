#pragma once
// The contracts of badge sources and of localized texts.
//
// `INotification`: what a badge shows a counter for (the inventory panel, the phone). `interfaceName` is the
// name a badge finds it by; writing `notificationNumber` raises `NotificationChange` with the new number.
// `IUIText`: a text filled from the interface text table; `descriptiveIDs` maps every key it uses to "".
#include <map>
#include <string>

#include "host/Event.h"

namespace OrbelSystem {

class INotification {
public:
    virtual ~INotification() = default;
    virtual std::string interfaceName() const = 0;
    virtual int notificationNumber() const = 0;
    virtual void notificationNumber(int value) = 0;
    host::Event<int> NotificationChange;  // the new number
};

class IUIText {
public:
    virtual ~IUIText() = default;
    virtual const std::map<std::string, std::string>& descriptiveIDs() = 0;
    virtual void descriptiveIDs(std::map<std::string, std::string> value) = 0;
};

}  // namespace OrbelSystem
