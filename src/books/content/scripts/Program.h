#pragma once
// A compiled script: the phrases of one table row as a list of bound operations. Each operation is a
// plain function with the names and values of its phrase, bound when the row was compiled; running one
// looks nothing up by name, except what the called operation itself does. An instruction or a set-up
// runs its operations in order (a guard may end it early); a condition is true when every test of any of
// its alternatives is.
#include <string>
#include <vector>

#include "books/content/scripts/ScriptNames.h"

namespace OrbelSystem {

class BooksContent;

namespace BookScripts {

// A bound name: a record (or "the involved C": the first member of C in the current game event), a
// variable, category, saved variable, text field or interface element.
struct Operand {
    const NameBinding* name = nullptr;
    bool involved = false;  // name is the category whose involved member is meant

    AbstractEntityContent* Record(BooksContent& c) const;
    EntityPtr SharedRecord(BooksContent& c) const;
    VariableEntityContent* Variable(BooksContent& c) const { return name->variable(c); }
    EntityCategory* Category(BooksContent& c) const { return name->category(c); }
    SavedVariable* Saved(BooksContent& c) const { return name->saved(c); }
    std::string& Field(BooksContent& c) const { return *name->field(c); }
    IInterfaceElement* Element(BooksContent& c) const { return name->element(c); }
};

struct Op;
using Condition = std::vector<std::vector<Op>>;  // any of: all of

struct Op {
    // An action's result says whether the script goes on; a test's is its truth.
    using Run = bool (*)(const Op&, BooksContent&);
    Run run = nullptr;
    Operand a, b;             // the phrase's names, in order
    std::string text, text2;  // its quoted texts, in order
    double number = 0;
    int flag = 0;             // a gaze direction, the ignoreDeactivate flag, ...
    Condition condition;      // a guard's test
};

using Program = std::vector<Op>;

inline void RunProgram(const Program& program, BooksContent& content) {
    for (const Op& op : program)
        if (!op.run(op, content)) return;
}

inline bool TestCondition(const Condition& condition, BooksContent& content) {
    for (const std::vector<Op>& all : condition) {
        bool holds = true;
        for (const Op& op : all)
            if (!op.run(op, content)) {
                holds = false;
                break;
            }
        if (holds) return true;
    }
    return false;
}

}  // namespace BookScripts
}  // namespace OrbelSystem
