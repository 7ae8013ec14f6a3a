#pragma once
// A single-assignment value with a completion callback that runs once both are given (and again on
// every later value).
#include <functional>
#include <utility>

#include "host/Log.h"

namespace OrbelSystem {

template <class T>
class Future {
public:
    using Action = std::function<void(const T&)>;

    const Action& ToDo() const { return _toDo; }
    void ToDo(Action action) {
        _toDo = std::move(action);
        if (_WasSet && _toDo) _toDo(_Value);
    }

    bool WasSet() const { return _WasSet; }

    const T& Value() const { return _Value; }
    void Value(T value) {
        _Value = std::move(value);
        if (_WasSet) host::Log::Warning("Future value of type was set more than once.");
        _WasSet = true;
        if (_toDo) _toDo(_Value);
    }

private:
    Action _toDo;
    bool _WasSet = false;
    T _Value{};
};

}  // namespace OrbelSystem
