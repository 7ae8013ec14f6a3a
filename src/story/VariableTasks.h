#pragma once
// Tasks that set saved variables by name; an empty or unknown name changes nothing.
#include <string>

#include "core/content/Task.h"
#include "host/Fields.h"

namespace OrbelSystem::Scripting {

class SetSavedBoolean : public Task {
public:
    std::string variable;  // "The System variable that should be set by this task."
    bool setTo = false;    // "The value the specified variable should be set to."

    std::shared_ptr<SetSavedBoolean> setTrue();
    std::shared_ptr<SetSavedBoolean> setFalse();

    std::string description() const override;
    void DoAction() override;

    template <class V>
    void VisitFields(V& v) {
        v("variable", variable);
        v("setTo", setTo);
    }
};

class SetSavedInteger : public Task {
public:
    enum class Mode { Set = 0, Add = 1 };
    std::string variable;
    Mode mode = Mode::Set;
    int value = 0;

    std::shared_ptr<SetSavedInteger> set(int v);
    std::shared_ptr<SetSavedInteger> add(int v);
    std::shared_ptr<SetSavedInteger> substract(int v);

    std::string description() const override;
    void DoAction() override;

    template <class V>
    void VisitFields(V& v) {
        v("variable", variable);
        v("mode", mode);
        v("value", value);
    }
};
HOST_ENUM(SetSavedInteger::Mode, Set, Add);

}  // namespace OrbelSystem::Scripting
