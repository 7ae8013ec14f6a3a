#pragma once
// Named story values (counters, flags, reading settings) readable and writable as integer, boolean or
// text. Each registers itself by name; the owner (the facade's content) keeps the object alive and the
// registry forgets it when it is destroyed.
#include <string>
#include <string_view>
#include <variant>

#include "core/RecordTasks.h"
#include "host/Event.h"
#include "host/Registry.h"

namespace OrbelSystem {

class SavedVariable {
public:
    enum class Type { Boolean = 0, Integer = 1, String = 2 };
    using Value = std::variant<int, bool, std::string>;

    static host::Registry<SavedVariable*>& ByName();
    // The registered variable of that name, or null.
    static SavedVariable* FromName(std::string_view name) { return ByName().Get(name); }

    SavedVariable(const SavedVariable&) = delete;
    SavedVariable& operator=(const SavedVariable&) = delete;
    virtual ~SavedVariable();

    const std::string& name() const { return _name; }
    // Moves the registry entry: the old name's entry goes, the new name's entry becomes this variable.
    void name(std::string_view value);

    virtual Type type() const = 0;
    virtual int Integer() const = 0;
    virtual void Integer(int value) = 0;
    virtual bool Boolean() const = 0;
    virtual void Boolean(bool value) = 0;
    virtual std::string String() const = 0;
    virtual void String(std::string_view value) = 0;
    virtual Value ObjectValue() const = 0;

    host::Event<SavedVariable&> Changed;

protected:
    SavedVariable() = default;  // registers nothing
    void OnChange() { Changed.Raise(*this); }

private:
    std::string _name;
};

class SavedInteger : public SavedVariable {
public:
    SavedInteger() = default;
    explicit SavedInteger(std::string_view name, int start = 0) : value(start) { this->name(name); }

    Type type() const override { return Type::Integer; }
    int Integer() const override { return value; }
    void Integer(int v) override;
    bool Boolean() const override { return value > 0; }
    void Boolean(bool b) override;
    std::string String() const override;
    void String(std::string_view s) override;
    Value ObjectValue() const override { return value; }
    // A new task setting this variable; none without the story side.
    std::shared_ptr<Scripting::SetSavedInteger> Do() const;

    int value = 0;
};

class SavedBoolean : public SavedVariable {
public:
    SavedBoolean() = default;
    explicit SavedBoolean(std::string_view name, bool start = false) : value(start) { this->name(name); }

    Type type() const override { return Type::Boolean; }
    int Integer() const override { return value ? 1 : 0; }
    void Integer(int v) override;
    bool Boolean() const override { return value; }
    void Boolean(bool b) override;
    std::string String() const override { return value ? "true" : "false"; }
    void String(std::string_view s) override;
    Value ObjectValue() const override { return value; }
    // A new task setting this variable; none without the story side.
    std::shared_ptr<Scripting::SetSavedBoolean> Do() const;

    bool value = false;
};

class SavedString : public SavedVariable {
public:
    SavedString() = default;
    explicit SavedString(std::string_view name, std::string start = {}) : value(std::move(start)) {
        this->name(name);
    }

    Type type() const override { return Type::String; }
    int Integer() const override;
    void Integer(int v) override;
    bool Boolean() const override;
    void Boolean(bool b) override;
    std::string String() const override { return value; }
    void String(std::string_view s) override;
    Value ObjectValue() const override { return value; }

    std::string value;
};

}  // namespace OrbelSystem
