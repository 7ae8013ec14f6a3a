/*
 * Backs the scene, room, inventory and content interfaces with plain in-memory state, so core code
 * can run without a real scene. Entities, object positions and panels sit in maps keyed by name,
 * and lookups lend raw pointers into them, so the owning scene must outlive its borrowers. Most
 * setters just store what the getters return, while several visual calls append to a log on the
 * entity. Callbacks run before the call that received them returns, so tests need no waiting.
 */
#pragma once
// Stand-ins for the scene side, installed into the record seams for one test.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/AbstractEntityContent.h"
#include "core/SceneSide.h"

namespace fake {

using namespace OrbelSystem;

struct Movement : IMovementSide {
    std::vector<host::Vec3> walks;
    bool allowed = true, fast = false;
    int recalculated = 0;
    // Arrival is immediate: the point is recorded first, so doAfter already finds it in walks, and
    // the follow-up runs nested inside the caller's own call. The allowed flag is not consulted
    // here.
    void MoveTo(host::Vec3 p, bool, DoAfter doAfter) override {
        walks.push_back(p);
        if (doAfter) doAfter();
    }
    void PauseMovement() override {}
    void ResumeMovement() override {}
    void StopMovement() override {}
    bool movementAllowed() const override { return allowed; }
    void movementAllowed(bool v) override { allowed = v; }
    bool running() const override { return fast; }
    void running(bool v) override { fast = v; }
    void RecalculatePathfindingOfCurrentMoveTo() override { ++recalculated; }
    // Peak comes before end, both within this call, and either callback may be empty.
    void Grab(IEntitySceneSide&, bool, DoAfter onPeak, DoAfter onEnd) override {
        if (onPeak) onPeak();
        if (onEnd) onEnd();
    }
    // Goes through Grab, so giving keeps the same peak-then-end order; the callbacks are by-value
    // parameters and can be moved on.
    void Give(IEntitySceneSide& o, bool b, DoAfter p, DoAfter e) override { Grab(o, b, std::move(p), std::move(e)); }
};

struct SkinChanger : ISkinChangerSide {
    // std::less<> lets find take a string_view without building a string. operator[] still needs a
    // real key, hence the conversions in the setters below.
    std::map<std::string, std::vector<std::string>, std::less<>> groups;
    std::map<std::string, int, std::less<>> selected;
    bool HasClothGroup(std::string_view g) const override { return groups.count(std::string(g)) != 0; }
    // Returns a copy, and an unknown group looks the same as a group without clothes;
    // HasClothGroup tells the two apart.
    std::vector<std::string> Clothes(std::string_view g) const override {
        auto it = groups.find(g);
        return it == groups.end() ? std::vector<std::string>{} : it->second;
    }
    // Stores the index as given, without looking at groups, so a test can select before or after
    // it fills them.
    void SelectCloth(std::string_view g, int i) override { selected[std::string(g)] = i; }
    void ActivateClothDirectly(std::string_view g, int i, std::string_view) override { selected[std::string(g)] = i; }
    // Turns the stored index back into a name: with groups["hat"] = {"red", "blue"} and index 1
    // the result is "blue". A group without a selection gives an empty string. A stored index must
    // lie within the group's list.
    std::string CurrentCloth(std::string_view g) const override {
        auto it = selected.find(g);
        return it == selected.end() ? std::string() : Clothes(g)[static_cast<size_t>(it->second)];
    }
};

struct Entity : IEntitySceneSide {
    bool active = true;
    host::Vec3 pos, localPos, euler, scale{1, 1, 1};
    host::Quat rot;
    std::string skin, stateShown;
    std::map<std::string, host::Vec3, std::less<>> markers;
    // Null until a test assigns one, and movement() then returns null, which stands for an entity
    // that cannot walk. The changer below works the same way.
    std::unique_ptr<Movement> walker;
    std::unique_ptr<SkinChanger> changer;
    // Holds the logged calls in the order they arrived, so tests can check sequence as well as
    // presence. Calls with empty bodies leave no trace here.
    std::vector<std::string> calls;
    bool applySaved = true;

    bool activeSelf() const override { return active; }
    void SetActive(bool a) override { active = a; }
    std::string Skin() const override { return skin; }
    void Skin(std::string_view s) override { skin = std::string(s); }
    host::Vec3 position() const override { return pos; }
    void position(host::Vec3 v) override { pos = v; }
    host::Quat rotation() const override { return rot; }
    void rotation(host::Quat q) override { rot = q; }
    host::Vec3 localPosition() const override { return localPos; }
    void localPosition(host::Vec3 v) override { localPos = v; }
    host::Vec3 localEulerAngles() const override { return euler; }
    void localEulerAngles(host::Vec3 v) override { euler = v; }
    host::Vec3 localScale() const override { return scale; }
    void localScale(host::Vec3 v) override { scale = v; }
    bool ApplySavedPosition() const override { return applySaved; }
    // Logs the x coordinate alone. For a floating-point x, std::to_string prints six decimals, so
    // x = 2 gives "LookAtPoint 2.000000".
    void LookAtPoint(host::Vec3 p) override { calls.push_back("LookAtPoint " + std::to_string(p.x)); }
    void LookRight() override { calls.push_back("LookRight"); }
    void SetGaze(GazeDirectionKind) override { calls.push_back("SetGaze"); }
    void FadeIn(float) override { calls.push_back("FadeIn"); }
    void FadeOut(float) override { calls.push_back("FadeOut"); }
    // The entry is written before the callback runs, so anything the callback logs comes after it.
    void PlayAnimation(std::string_view n, DoAfter d) override {
        calls.push_back("Play " + std::string(n));
        if (d) d();
    }
    void AnimationTrigger(std::string_view) override {}
    void AnimationBool(std::string_view, bool) override {}
    // The explicit optional gives both branches of the conditional a common type, which nullopt
    // and a bare Vec3 lack.
    std::optional<host::Vec3> MarkerPosition(std::string_view n) const override {
        auto it = markers.find(n);
        return it == markers.end() ? std::nullopt : std::optional<host::Vec3>(it->second);
    }
    void ReactiveState() override { calls.push_back("ReactiveState"); }
    std::string currentState() const override { return stateShown; }
    void currentState(std::string_view s) override { stateShown = std::string(s); }
    void sortingOrder(int) override {}
    void WalkTo() override {}
    void UnSnapWithoutTrigger() override { calls.push_back("UnSnap"); }
    void AllowGroupMovement(bool) override {}
    bool IsHooveredDropArea() const override { return false; }
    bool IsCurrentlyDragged() const override { return false; }
    IMovementSide* movement() override { return walker.get(); }
    ISkinChangerSide* skinChanger() override { return changer.get(); }
};

struct Room : IRoomSide {
    std::string roomName;
    bool closeUp = false;
    int removedPlaced = 0;
    std::string name() const override { return roomName; }
    bool IsCloseUp() const override { return closeUp; }
    // Counts requests, whether or not the entity was ever placed in this room.
    void RemoveEntityIfPlaced(AbstractEntityContent&) override { ++removedPlaced; }
    void ApplyDepth(IMovementSide&) override {}
};

struct Panel : IInventoryUI {
    std::string panelName;
    std::vector<AbstractEntityContent*> items;
    // Keeps a pointer without owning the record, so the record must outlive its stay in the panel.
    // The record is also told the panel's name, which keeps both sides in step. Adding twice
    // stores two pointers.
    void Add(AbstractEntityContent& r) override {
        items.push_back(&r);
        r.containingInventory(panelName);
    }
    // Erases every matching pointer, so one call undoes repeated adds. The record's inventory name
    // is cleared even if the record was not in this panel.
    void Remove(AbstractEntityContent& r) override {
        std::erase(items, &r);
        r.containingInventory("");
    }
    bool Contains(const AbstractEntityContent& r) const override {
        return std::find(items.begin(), items.end(), &r) != items.end();
    }
};

struct Content : IContentSide {
    bool skip = false;
    std::string player;
    // Borrowed from the test; null means there is no current room.
    Room* room = nullptr;
    // A running balance: two subscriptions and one removal leave 1, and zero means they are
    // paired.
    int subscriptions = 0;
    bool InSkipMode() const override { return skip; }
    std::string PlayerName() const override { return player; }
    IRoomSide* currentRoom() override { return room; }
    bool inMemoryOperation() const override { return false; }
    bool IsChangingRoom() const override { return false; }
    void AddToInventory(AbstractEntityContent&, std::string_view) override {}
    // Clears the name on the record only; a panel's items list changes through Panel::Remove.
    void RemoveFromInventory(AbstractEntityContent& r, std::string_view) override { r.containingInventory(""); }
    void SubscribeAfterPlacing(AbstractEntityContent&) override { ++subscriptions; }
    void UnsubscribeAfterPlacing(AbstractEntityContent&) override { --subscriptions; }
    // Loading completes at once, and whenDone runs before the call returns.
    void LoadScene(std::string_view, bool, bool, bool, DoAfter whenDone) override {
        if (whenDone) whenDone();
    }
};

// Holds the fakes by name and installs itself as the scene side and, for its panels, the interface side.
struct Scene : NoSceneSide, NoInterfaceSide {
    std::map<std::string, std::unique_ptr<Entity>, std::less<>> entities;
    std::map<std::string, host::Vec3, std::less<>> objects;
    std::map<std::string, std::unique_ptr<Panel>, std::less<>> panels;
    Content content;

    IEntitySceneSide* FindEntity(std::string_view n) override {
        auto it = entities.find(n);
        return it == entities.end() ? nullptr : it->second.get();
    }
    std::optional<host::Vec3> FindObjectPosition(std::string_view n) override {
        auto it = objects.find(n);
        return it == objects.end() ? std::nullopt : std::optional<host::Vec3>(it->second);
    }
    IInventoryUI* FindInventory(std::string_view n) override {
        auto it = panels.find(n);
        return it == panels.end() ? nullptr : it->second.get();
    }
    // Declared after the maps and the content, so these two are built last and destroyed first,
    // while everything a lookup touches still exists.
    InstalledSide<ISceneSide> sceneSide{*this};
    InstalledSide<IInterfaceSide> interfaceSide{*this};

    Scene() { SceneSide::content = &content; }
    // The destructor body runs before members are destroyed, so the reset happens while content is
    // still alive.
    ~Scene() { SceneSide::Reset(); }

    // Adding a name again destroys the earlier entity, and references or pointers to it become
    // invalid. References to other entities stay good, because each one has its own allocation.
    Entity& Add(const std::string& name) { return *(entities[name] = std::make_unique<Entity>()); }
    Panel& AddPanel(const std::string& name) {
        auto& p = panels[name] = std::make_unique<Panel>();
        // Panel::Add copies this name into the records, so it has to match the map key for a
        // record's inventory name to lead back here.
        p->panelName = name;
        return *p;
    }
};

}  // namespace fake
