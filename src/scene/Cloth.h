#pragma once
// The designers' clothes of a skeleton: a cloth is one attachment name shown on some slots; a group holds
// the clothes that share the same slots, one worn at a time; a rule ties a change in one group to another.
// A group's selection goes through its skin changer (the setter activates first and stores the index after,
// so rules evaluated during the activation still see the old cloth of the group).
#include <string>
#include <vector>

#include "host/Component.h"
#include "host/Fields.h"

namespace OrbelSystem {

class SkinChanger;

struct Cloth {
    std::string name;
    std::vector<std::string> boneSlots;

    template <class V>
    void VisitFields(V& v) {
        v("name", name);
        v("boneSlots", boneSlots);
    }
};

struct ClothGroup {
    std::string name;
    std::string icon;  // sprite resource path shown in the clothes panel; "" = never offered there
    host::Weak<SkinChanger> parent;  // set by the owning skin changer for every group
    std::vector<std::string> boneSlots;
    std::vector<std::string> clothes;
    int _selectedCloth = 0;
    std::vector<std::string> blockedClothes;   // never offered in the in-game selection
    std::vector<std::string> blockingClothes;  // worn cloth names (refill rule) / outfit group names (panel)
    bool alwaysAllowEmpty = false;

    template <class V>
    void VisitFields(V& v) {
        v("name", name);
        v("icon", icon);
        v("boneSlots", boneSlots);
        v("clothes", clothes);
        v("_selectedCloth", _selectedCloth);
        v("blockedClothes", blockedClothes);
        v("blockingClothes", blockingClothes);
        v("alwaysAllowEmpty", alwaysAllowEmpty);
    }

    int selectedCloth() const { return _selectedCloth; }
    // Nothing when unchanged; else the parent activates the cloth at the new index (stack, rules), then
    // the index is stored. Without a parent, a bare store.
    void selectedCloth(int index);
    // The cloth at the selection; "" when the index lies outside the list.
    std::string selectedClothName() const;
};

struct ClothSpecial {
    int selectedGroupNum = 0;  // the group whose change triggers the rule
    int targetGroupNum = 0;    // the affected group
    bool activate = false;     // true: emptying the trigger fills the target; false: wearing empties it

    template <class V>
    void VisitFields(V& v) {
        v("selectedGroupNum", selectedGroupNum);
        v("targetGroupNum", targetGroupNum);
        v("activate", activate);
    }
};

}  // namespace OrbelSystem
