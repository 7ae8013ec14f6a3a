#pragma once
// Dresses a character drawn by a skeleton: whole skins, and clothes in groups (scene/Cloth.h).
//
// - The worn clothes live in the record's cloth stack; the group indices are rebuilt from it whenever the
//   component is enabled and after every load (ReloadSetup). The record is the one named dressedRecord,
//   else the entity's above it, else the one named like the component object's parent, so a stand-in (a
//   mirror image, even inside another entity) dresses its character without taking the character's name.
// - ActivateCloth writes the stack, applies the rules, then shows the cloth on the group's slots; a slot the
//   skeleton has no such attachment for keeps what it shows.
// - Rules may call back into a group being activated; such a loop is cut (with a warning) instead of
//   recursing without end.
// - Every skin changer of one record wears the same: after a change it raises Dressed, and the others of
//   that record (the character and its stand-ins) take the outfit over from the record.
// - The skin name is kept in the record's parasite "skin" while the game runs (looked up on each use).
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/SceneSide.h"
#include "host/Component.h"
#include "host/Event.h"
#include "host/anim/Skeleton.h"
#include "scene/Cloth.h"

namespace OrbelSystem {

class AbstractEntityContent;
class Entity;

class SkinChanger : public host::Component, public ISkinChangerSide {
public:
    using SkinChange = host::Event<const std::string&>;
    using DressChange = host::Event<SkinChanger&>;

    bool debug = false;
    std::vector<std::string> skeletonSkins;
    std::map<std::string, Cloth> skeletonClothes;  // editor use
    std::vector<Cloth> clothes;                    // editor use
    std::vector<ClothGroup> clothesGroups;         // in panel order
    std::vector<std::string> groupNames;           // parallel to clothesGroups
    std::vector<ClothSpecial> special;
    bool allowEmptySlot = true;
    std::vector<std::string> forbiddenClothes;
    std::string dressedRecord;

    template <class V>
    void VisitFields(V& v) {
        v("debug", debug);
        v("skeletonSkins", skeletonSkins);
        v("clothes", clothes);
        v("clothesGroups", clothesGroups);
        v("groupNames", groupNames);
        v("special", special);
        v("allowEmptySlot", allowEmptySlot);
        v("forbiddenClothes", forbiddenClothes);
        v("dressedRecord", dressedRecord);
    }

    static SkinChange& ChangeSkin();
    // Raised by the changer that dressed its record, once per chosen cloth (rules included).
    static DressChange& Dressed();

    Entity* entity();
    host::Skeleton* skeleton();
    // The record dressed: dressedRecord, else the entity's, else the one named like this object's parent.
    AbstractEntityContent* record();

    std::string currentSkin();
    void currentSkin(std::string_view name);
    void ChangeSkeletonSkin(std::string_view name);

    void ActivateCloth(ClothGroup& group, std::string_view cloth, bool stack, bool ignoreDeactivate);
    void IncreaseSelected(ClothGroup& group);
    ClothGroup* ClothGroupByName(std::string_view name);
    std::vector<std::string> currentClothes() const;
    void ReloadSetup();
    void _HanldeLoadedGame() { ReloadSetup(); }

    // Designer tools.
    void GenerateClothesStructure();
    void MoveClothGroupUp(const ClothGroup& group);
    void FetchGroupNames();

    // The record side.
    bool HasClothGroup(std::string_view group) const override;
    std::vector<std::string> Clothes(std::string_view group) const override;
    void SelectCloth(std::string_view group, int index) override;
    void ActivateClothDirectly(std::string_view group, int index, std::string_view cloth) override;
    std::string CurrentCloth(std::string_view group) const override;

    // The group setter's path: activation with stack and rules, cut when the group is already in the chain.
    void SelectThroughRules(ClothGroup& group, int index);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void BuildRuleLookups();
    bool Offered(const ClothGroup& group, int index) const;

    std::multimap<std::string, int> specialActivate_, specialDeactivate_;  // trigger name -> target index
    std::vector<const ClothGroup*> activating_;
    host::Weak<Entity> entity_;
    host::Weak<host::Skeleton> skeleton_;
};

}  // namespace OrbelSystem
