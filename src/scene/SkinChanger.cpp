/*
 * Turns a choice of cloth into a record entry, knock-on choices in other groups and attachments on
 * the skeleton. A group's setter enters SelectThroughRules, which calls ActivateCloth, whose rules
 * set further groups and so come back to SelectThroughRules; activating_ holds the groups of that
 * running chain. ReloadSetup goes the other way, from the record to indices and slots, with the
 * rules off. OnCreate has to run before a group is set, since it gives the groups their parent and
 * fills the rule lookups.
 */
#include "scene/SkinChanger.h"

#include <algorithm>

#include "core/AbstractEntityContent.h"
#include "core/ClothStack.h"
#include "core/MatchUtil.h"
#include "core/save/SavingContent.h"
#include "host/Log.h"
#include "host/Object.h"
#include "scene/Entity.h"

namespace OrbelSystem {

namespace {
constexpr std::string_view kSkinParasite = "skin";

bool Contains(const std::vector<std::string>& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}
}  // namespace

// ---- the group

void ClothGroup::selectedCloth(int index) {
    // Choosing the index already held neither writes nor draws the cloth again. A group without a
    // living parent only stores the number.
    if (index == _selectedCloth) return;
    if (SkinChanger* owner = parent.Get()) owner->SelectThroughRules(*this, index);
    else _selectedCloth = index;
}

std::string ClothGroup::selectedClothName() const {
    if (_selectedCloth < 0 || static_cast<size_t>(_selectedCloth) >= clothes.size()) return {};
    return clothes[static_cast<size_t>(_selectedCloth)];
}

// ---- companions

SkinChanger::SkinChange& SkinChanger::ChangeSkin() {
    static SkinChange event;
    return event;
}

Entity* SkinChanger::entity() {
    if (!entity_) entity_ = host::Weak<Entity>(GetObject()->GetComponentInParent<Entity>(true));
    return entity_.Get();
}

host::Skeleton* SkinChanger::skeleton() {
    if (!skeleton_) skeleton_ = host::Weak<host::Skeleton>(GetComponent<host::Skeleton>());
    return skeleton_.Get();
}

AbstractEntityContent* SkinChanger::record() {
    // A named record wins over the entity above: a mirror image in a wardrobe dresses its character.
    if (!dressedRecord.empty()) return AbstractEntityContent::FromName(dressedRecord);
    // Reached only without a dressedRecord: a name that finds nothing does not fall back to the
    // entity.
    if (Entity* e = entity()) return e->contentEntity();
    host::Object* parentObject = GetObject()->Parent();
    return parentObject ? AbstractEntityContent::FromName(parentObject->Name()) : nullptr;
}

// ---- skins

std::string SkinChanger::currentSkin() {
    AbstractEntityContent* r = record();
    if (!r) return {};
    r->GetOrAddParasite(kSkinParasite);
    return r->GetString(kSkinParasite);
}

void SkinChanger::currentSkin(std::string_view name) {
    // A name missing from skeletonSkins is still written to the record, but the skeleton keeps its
    // look.
    if (Contains(skeletonSkins, name)) ChangeSkeletonSkin(name);
    if (AbstractEntityContent* r = record()) r->SetString(kSkinParasite, name);
}

void SkinChanger::ChangeSkeletonSkin(std::string_view name) {
    host::Skeleton* s = skeleton();
    if (!Contains(skeletonSkins, name) || !s || !s->IsValid()) return;
    s->SetSkin(name);
    ChangeSkin().Raise(std::string(name));
}

SkinChanger::DressChange& SkinChanger::Dressed() {
    static DressChange event;
    return event;
}

// ---- clothes

void SkinChanger::SelectThroughRules(ClothGroup& group, int index) {
    // A group already in the chain is refused. With rules leading from A to B and back to A, the
    // inner call for A returns here and the outer one stores A's index.
    if (std::find(activating_.begin(), activating_.end(), &group) != activating_.end()) {
        host::Log::Warning("Cloth rules loop back to group " + group.name + " on " + GetObject()->Name());
        return;
    }
    activating_.push_back(&group);
    if (index >= 0 && static_cast<size_t>(index) < group.clothes.size())
        ActivateCloth(group, group.clothes[static_cast<size_t>(index)], true, false);
    activating_.pop_back();
    // Stored after the activation, so rules running in between still read the former index of this
    // group.
    group._selectedCloth = index;
    if (activating_.empty()) Dressed().Raise(*this);
}

void SkinChanger::ActivateCloth(ClothGroup& group, std::string_view cloth, bool stack, bool ignoreDeactivate) {
    if (stack)
        if (AbstractEntityContent* r = record())
            if (OrbelSystem::ClothStack* clothStack = r->ClothStack()) clothStack->Set(group.name, cloth);

    // Despite its name, the flag switches off both kinds of rule. Callers that pass true have the
    // index in place already.
    if (!ignoreDeactivate) {
        if (cloth != kEmptyCloth) {
            auto [first, last] = specialDeactivate_.equal_range(group.name);
            for (auto it = first; it != last; ++it) {
                ClothGroup& target = clothesGroups[static_cast<size_t>(it->second)];
                target.selectedCloth(0);
                // Emptying the target may release groups that the target itself had kept empty.
                // With rules from A to B and from B to C, putting a cloth on A empties B, and C is
                // filled again if it is empty and not blocked.
                auto [rFirst, rLast] = specialDeactivate_.equal_range(target.name);
                for (auto r = rFirst; r != rLast; ++r) {
                    ClothGroup& refill = clothesGroups[static_cast<size_t>(r->second)];
                    if (&refill == &group || refill.selectedCloth() != 0) continue;
                    if (MatchUtil::AnyMatching(refill.blockingClothes, currentClothes())) continue;
                    const int index = target.alwaysAllowEmpty ? 0 : 1;
                    if (static_cast<size_t>(index) >= refill.clothes.size()) continue;
                    // Written directly and activated with the rules off, so the refill cannot set
                    // off another round that empties the target or the group.
                    refill._selectedCloth = index;
                    ActivateCloth(refill, refill.selectedClothName(), true, true);
                    host::Log::Error(refill.name + " reactivated because of " + target.name);
                }
            }
        } else {
            // Index 1 is the first cloth after the empty one in the layout
            // GenerateClothesStructure builds, so taking off this group's cloth puts that one on
            // each target.
            auto [first, last] = specialActivate_.equal_range(group.name);
            for (auto it = first; it != last; ++it) clothesGroups[static_cast<size_t>(it->second)].selectedCloth(1);
        }
    }

    // Matched by address: a group object outside clothesGroups, such as a copy, gets its stack
    // entry and rules but draws nothing.
    const bool ours = std::any_of(clothesGroups.begin(), clothesGroups.end(),
                                  [&](const ClothGroup& g) { return &g == &group; });
    if (!ours) return;
    if (ignoreDeactivate && debug) host::Log::Warning(group.name + ": " + std::string(cloth));
    host::Skeleton* s = skeleton();
    if (!s || !s->IsValid()) return;
    for (const std::string& slot : group.boneSlots)
        if (s->GetAttachment(slot, cloth)) s->SetAttachment(slot, cloth);
}

bool SkinChanger::Offered(const ClothGroup& group, int index) const {
    const std::string& cloth = group.clothes[static_cast<size_t>(index)];
    if (Contains(group.blockedClothes, cloth) || Contains(forbiddenClothes, cloth)) return false;
    return cloth != kEmptyCloth || allowEmptySlot || group.alwaysAllowEmpty;
}

void SkinChanger::IncreaseSelected(ClothGroup& group) {
    const int count = static_cast<int>(group.clothes.size());
    if (count == 0) return;
    const int start = std::clamp(group.selectedCloth(), 0, count - 1);
    int index = start;
    // Each step is a full selection with rules, stack and event, also for clothes that are then
    // passed over. With three clothes and start 2 the order is 0, 1, 2; the walk ends at the first
    // one offered, or back at the start.
    do {
        index = (index + 1) % count;
        group.selectedCloth(index);
    } while (index != start && !Offered(group, index));
}

ClothGroup* SkinChanger::ClothGroupByName(std::string_view name) {
    for (ClothGroup& g : clothesGroups)
        if (g.name == name) return &g;
    return nullptr;
}

std::vector<std::string> SkinChanger::currentClothes() const {
    std::vector<std::string> names;
    names.reserve(clothesGroups.size());
    for (const ClothGroup& g : clothesGroups) names.push_back(g.selectedClothName());
    return names;
}

// An outfit entry counts for a group only when it names this group and one of its clothes (a cloth name
// shared by two groups would otherwise dress both).
void SkinChanger::ReloadSetup() {
    AbstractEntityContent* r = record();
    OrbelSystem::ClothStack* clothStack = r ? r->ClothStack() : nullptr;
    if (clothStack && !clothStack->stack.empty()) {
        // Everything goes back to index 0 first, without touching the stack, so groups the outfit
        // does not mention lose their former cloth.
        for (ClothGroup& g : clothesGroups) {
            g._selectedCloth = 0;
            ActivateCloth(g, g.selectedClothName(), false, true);
        }
        const ClothStackEntry& outfit = clothStack->stack.back();
        for (ClothGroup& g : clothesGroups) {
            if (!outfit.HasSlot(g.name)) continue;
            const std::string cloth = outfit.Get(g.name);
            auto it = std::find(g.clothes.begin(), g.clothes.end(), cloth);
            if (it == g.clothes.end()) continue;
            // Set directly with the rules off: the record already holds their outcome, and running
            // them again could alter the outfit. Dressed is not raised either, so changers
            // answering each other's event do not go round in circles.
            g._selectedCloth = static_cast<int>(it - g.clothes.begin());
            ActivateCloth(g, cloth, true, true);
        }
        return;
    }
    for (ClothGroup& g : clothesGroups) ActivateCloth(g, g.selectedClothName(), false, true);
}

// ---- life cycle

void SkinChanger::BuildRuleLookups() {
    specialActivate_.clear();
    specialDeactivate_.clear();
    const int count = static_cast<int>(clothesGroups.size());
    for (const ClothSpecial& rule : special) {
        // Rules with an index out of range are dropped, which lets ActivateCloth use the stored
        // target index unchecked.
        if (rule.selectedGroupNum < 0 || rule.selectedGroupNum >= count || rule.targetGroupNum < 0 ||
            rule.targetGroupNum >= count)
            continue;
        auto& lookup = rule.activate ? specialActivate_ : specialDeactivate_;
        // Keyed by the group's name at this moment, so a later rename needs a new call; groups
        // sharing a name share their rules.
        lookup.emplace(clothesGroups[static_cast<size_t>(rule.selectedGroupNum)].name, rule.targetGroupNum);
    }
}

void SkinChanger::OnCreate() {
    for (ClothGroup& g : clothesGroups) g.parent = host::Weak<SkinChanger>(this);
    BuildRuleLookups();
}

void SkinChanger::OnEnable() {
    SavingContent::Loaded().Remove(*this);
    SavingContent::Loaded().Add(*this, [this](const LoadedGameEventData&) { _HanldeLoadedGame(); });
    Dressed().Remove(*this);
    Dressed().Add(*this, [this](SkinChanger& by) {
        // Two changers without a record would compare equal as null, hence the extra test.
        if (&by != this && by.record() && by.record() == record()) ReloadSetup();
    });
    // Catches up with changes made while this component was disabled and not listening.
    ReloadSetup();
}

void SkinChanger::OnDisable() {
    SavingContent::Loaded().Remove(*this);
    Dressed().Remove(*this);
}
void SkinChanger::OnDestroy() {
    SavingContent::Loaded().Remove(*this);
    Dressed().Remove(*this);
}

// ---- the record side

bool SkinChanger::HasClothGroup(std::string_view group) const {
    return const_cast<SkinChanger*>(this)->ClothGroupByName(group) != nullptr;
}

std::vector<std::string> SkinChanger::Clothes(std::string_view group) const {
    const ClothGroup* g = const_cast<SkinChanger*>(this)->ClothGroupByName(group);
    return g ? g->clothes : std::vector<std::string>{};
}

void SkinChanger::SelectCloth(std::string_view group, int index) {
    if (ClothGroup* g = ClothGroupByName(group)) g->selectedCloth(index);
}

void SkinChanger::ActivateClothDirectly(std::string_view group, int index, std::string_view cloth) {
    ClothGroup* g = ClothGroupByName(group);
    if (!g) return;
    // Neither rules nor a check that index and cloth belong together, so the caller must pass a
    // matching pair. SelectThroughRules is bypassed, so the event is raised here.
    g->_selectedCloth = index;
    ActivateCloth(*g, cloth, true, true);
    Dressed().Raise(*this);
}

std::string SkinChanger::CurrentCloth(std::string_view group) const {
    const ClothGroup* g = const_cast<SkinChanger*>(this)->ClothGroupByName(group);
    return g ? g->selectedClothName() : std::string();
}

// ---- designer tools

void SkinChanger::GenerateClothesStructure() {
    clothes.clear();
    skeletonClothes.clear();
    clothesGroups.clear();
    groupNames.clear();
    host::Skeleton* s = skeleton();
    if (!s || !s->IsValid()) return;
    for (const std::string& skin : s->SkinNames())
        if (skin != "default" && !Contains(skeletonSkins, skin)) skeletonSkins.push_back(skin);
    // The map sorts by name, so this list keeps the order of first sight, which decides the order
    // and numbering of the groups.
    std::vector<std::string> order;
    for (const auto& [slot, names] : s->AttachmentNamesPerSlot()) {
        if (slot.find("_Default") != std::string::npos) continue;
        for (const std::string& name : names) {
            if (name == kEmptyCloth) continue;
            auto [it, added] = skeletonClothes.try_emplace(name, Cloth{name, {}});
            if (added) order.push_back(name);
            it->second.boneSlots.push_back(slot);
        }
    }
    int running = 0;
    for (const std::string& name : order) {
        const Cloth& cloth = skeletonClothes[name];
        clothes.push_back(cloth);
        bool placed = false;
        // Clothes filling exactly the same slots share a group. Two clothes both on slots X and Y
        // end in one group, while a cloth on X alone starts another.
        for (ClothGroup& g : clothesGroups)
            if (g.boneSlots == cloth.boneSlots) {
                g.clothes.push_back(name);
                placed = true;
            }
        if (placed) continue;
        ClothGroup g;
        g.name = "Group_" + std::to_string(++running) + "_RENAME";
        g.boneSlots = cloth.boneSlots;
        g.clothes = {std::string(kEmptyCloth), name};
        g.parent = host::Weak<SkinChanger>(this);
        clothesGroups.push_back(std::move(g));
        groupNames.push_back(clothesGroups.back().name);
    }
}

void SkinChanger::MoveClothGroupUp(const ClothGroup& group) {
    // Starts at 1 because the first group cannot rise. After the swap the caller's reference names
    // the neighbour that moved down.
    for (size_t i = 1; i < clothesGroups.size(); ++i)
        if (&clothesGroups[i] == &group) {
            std::swap(clothesGroups[i], clothesGroups[i - 1]);
            if (i < groupNames.size()) std::swap(groupNames[i], groupNames[i - 1]);
            return;
        }
}

void SkinChanger::FetchGroupNames() {
    groupNames.clear();
    for (const ClothGroup& g : clothesGroups) groupNames.push_back(g.name);
}

}  // namespace OrbelSystem
