#pragma once
// Open-ended key/value annotations kept by records, the facade, dialogue lines and quests.
#include <list>
#include <optional>
#include <string>
#include <string_view>

namespace OrbelSystem {

struct Parasite {
    static constexpr std::string_view TypeName = "Parasite";  // element name of list items in save files
    std::string Key;
    std::optional<std::string> Value;  // none until written

    template <class V>
    void VisitFields(V& v) {
        v("Key", Key);
        v("Value", Value);
    }
};

class IParasiteHolder {
public:
    virtual ~IParasiteHolder() = default;
    // The first parasite with the key, appended (without value) when there is none. The pointer stays
    // valid while the holder lives; callers may keep it and write its Value.
    virtual Parasite* GetOrAddParasite(std::string_view key) = 0;
    virtual bool HasParasite(std::string_view key) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    // "" for a key never set (nothing is added) and for a parasite without value.
    virtual std::string GetString(std::string_view key) const = 0;
    // 0 for a missing key or a text that is no number.
    virtual float GetFloat(std::string_view key) const = 0;
};

// The holder contract over an ordered list; numbers as locale-independent text that reads back exactly.
class ParasiteList {
public:
    Parasite* GetOrAddParasite(std::string_view key);
    const Parasite* Find(std::string_view key) const;
    bool HasParasite(std::string_view key) const { return Find(key) != nullptr; }
    void SetString(std::string_view key, std::string_view value);
    void SetFloat(std::string_view key, float value);
    std::string GetString(std::string_view key) const;
    float GetFloat(std::string_view key) const;

    // A list keeps parasites in place while it grows, and an empty one allocates nothing (most records
    // never get a parasite).
    std::list<Parasite> items;
};

}  // namespace OrbelSystem
