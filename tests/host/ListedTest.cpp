/*
 * Compares the lookups that components join through a host::Listed member with the ordinary search
 * through components and children, which serves as the reference. One World is taken through a
 * series of changes, and both ways are asked after each. Two related lookups follow: a mark that
 * tells whether an object has gained components, and the first component that implements an
 * interface.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/Listed.h"
#include "host/World.h"

namespace {

struct Tagged : host::Component {
    std::string tag;
    explicit Tagged(std::string t = "") : tag(std::move(t)) {}
    // Built with this, so a Tagged or a type derived from it is listed without any call of its
    // own.
    host::Listed<Tagged> listed_{this};
};
struct TaggedMore : Tagged {
    using Tagged::Tagged;
};
struct Other : host::Component {};

std::string TagOf(const Tagged* t) { return t ? t->tag : "-"; }

// Whatever the objects' order, activity, parents and deaths, the lists find what a search finds.
TEST(Listed, TheListsFindWhatASearchThroughTheComponentsAndTheTreeFinds) {
    host::World world;
    host::Object* root = world.CreateObject("Root");
    host::Object* a = world.CreateObject("A", root);
    host::Object* b = world.CreateObject("B", root);
    host::Object* loose = world.CreateObject("Loose");
    root->AddComponent<Other>();
    // The steps build on each other and have to run in the order given.
    struct Step {
        const char* what;
        std::function<void()> change;
        const char* onRoot;    // ListedOn(root)
        const char* inTree;    // ListedInTree(root)
    };
    // Set by the fourth step and used by the fifth; the lambdas capture it by reference, so it is
    // declared before them.
    Tagged* first = nullptr;
    // The tree answer follows the walk, not the order of adding: a's component comes after b's but
    // is found first. A destroyed component drops out at once, without a Step. Once the root has
    // none left, a's own component comes before the one on loose below it; destroying a takes both
    // away and leaves b, inactive since the second step.
    const std::vector<Step> steps = {
        {"none yet", [] {}, "-", "-"},
        {"one on an inactive child", [&] { b->SetActive(false); b->AddComponent<Tagged>("b"); }, "-", "b"},
        {"one before it in the walk", [&] { a->AddComponent<TaggedMore>("a"); }, "-", "a"},
        {"two on the root", [&] { first = root->AddComponent<Tagged>("r1"); root->AddComponent<Tagged>("r2"); }, "r1", "r1"},
        {"the first on the root dead", [&] { first->Destroy(); }, "r2", "r2"},
        {"a tree moved under a child", [&] { loose->AddComponent<Tagged>("l"); loose->SetParent(a); }, "r2", "r2"},
        {"the root's gone at the frame's end", [&] { root->GetComponent<Tagged>()->Destroy(); world.Step(0.02f); }, "-", "a"},
        {"the child's subtree destroyed", [&] { a->Destroy(); }, "-", "b"},
    };
    // Compared as a whole after the loop, so a failure shows the entire sequence.
    std::string trace, expected;
    for (const Step& step : steps) {
        step.change();
        trace += std::string(step.what) + ": " + TagOf(host::ListedOn<Tagged>(*root)) + " " +
                 TagOf(host::ListedInTree<Tagged>(*root)) + "; ";
        expected += std::string(step.what) + ": " + step.onRoot + " " + step.inTree + "; ";
        for (host::Object* o : {root, a, b, loose}) {
            if (!o->IsAlive()) continue;
            EXPECT_EQ(host::ListedOn<Tagged>(*o), o->GetComponent<Tagged>()) << step.what << " on " << o->Name();
            // Passing true takes in inactive objects, as the lists do; otherwise b would be
            // missed.
            EXPECT_EQ(host::ListedInTree<Tagged>(*o), o->GetComponentInChildren<Tagged>(true))
                << step.what << " below " << o->Name();
        }
    }
    EXPECT_EQ(trace, expected);
}

// A companion remembered as missing must be looked for again once any component is added, also when as
// many were removed meanwhile.
TEST(Listed, AnObjectsMarkChangesWithEveryComponentAdded) {
    host::World world;
    host::Object* o = world.CreateObject("O");
    const auto empty = host::ComponentsMark::Of(*o);
    EXPECT_EQ(host::ComponentsMark::Of(*o), empty);
    auto* gone = o->AddComponent<Other>();
    const auto one = host::ComponentsMark::Of(*o);
    EXPECT_NE(one, empty);
    gone->Destroy();
    // The destroyed component is gone from the mark after this step, which brings back the value
    // of the empty object.
    world.Step(0.02f);
    EXPECT_EQ(host::ComponentsMark::Of(*o), empty);
    o->AddComponent<Other>();
    // The object again holds one Other, as it did for one, but the marks differ: a plain count of
    // components would not notice the change.
    EXPECT_NE(host::ComponentsMark::Of(*o), one);
    EXPECT_NE(host::ComponentsMark::Of(*o), empty);
}

// Not a component itself, so it can be reached only through a component that also derives from it.
struct Walks {
    virtual ~Walks() = default;
};
struct Walker : host::Component, Walks {};

// Remembering that a type is no walker must not hide a walker of another type, on this object or another.
TEST(Listed, TheFirstComponentOfAnInterfaceIsFoundAfterOthersWereFoundToBeNone) {
    host::World world;
    host::Object* stone = world.CreateObject("Stone");
    host::Object* ben = world.CreateObject("Ben");
    stone->AddComponent<Other>();
    stone->AddComponent<Tagged>("s");
    EXPECT_EQ(host::FirstAs<Walks>(*stone), nullptr);
    // Asked twice, so that an answer remembered from the first search is tested as well.
    EXPECT_EQ(host::FirstAs<Walks>(*stone), nullptr);
    ben->AddComponent<Other>();
    auto* first = ben->AddComponent<Walker>();
    auto* second = ben->AddComponent<Walker>();
    // The cast adjusts the pointer to the Walks part of the Walker, which is its second base.
    EXPECT_EQ(host::FirstAs<Walks>(*ben), static_cast<Walks*>(first));
    first->Destroy();
    EXPECT_EQ(host::FirstAs<Walks>(*ben), static_cast<Walks*>(second));
    // Stone was already found to have no walker; the new component must overturn that.
    auto* late = stone->AddComponent<Walker>();
    EXPECT_EQ(host::FirstAs<Walks>(*stone), static_cast<Walks*>(late));
}

}  // namespace
