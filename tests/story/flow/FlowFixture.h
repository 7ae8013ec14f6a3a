#pragma once
// Flow graphs for tests: a compact description of elements (name, connectors, a marking task, children,
// extra components) and wires, loaded as a flow scene through the scene loader; a journal of what ran.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/CoreStatics.h"
#include "core/content/Task.h"
#include "host/JsonFields.h"
#include "host/Log.h"
#include "host/Object.h"
#include "host/SceneLoader.h"
#include "host/TypeRegistry.h"
#include "host/World.h"
#include "story/flow/Flow.h"
#include "story/flow/FlowElement.h"

namespace flowtest {

using namespace OrbelSystem;

inline std::vector<std::string>* gJournal = nullptr;
inline void Note(const std::string& s) {
    if (gJournal) gJournal->push_back(s);
}

// Notes its label; reports ok (or failure) at once, or after `frames` frames.
class Mark : public Scripting::Task {
public:
    std::string label;
    int frames = 0;
    bool ok = true;
    void DoAction() override { Note(label); }
    bool needsWaiting() const override { return frames > 0; }
    host::Routine WaitForFinish(host::Component&, Scripting::TaskDoneCallback done) override {
        for (int i = 0; i < frames; ++i) co_await host::NextFrame{};
        Note(label + (ok ? ".ok" : ".fail"));
        if (done) done(ok, *this);
    }
    void Cancel() override { Note(label + ".cancel"); }
    template <class V>
    void VisitFields(V& v) {
        v("label", label);
        v("frames", frames);
        v("ok", ok);
    }
};

// How often the flow gate raised its unlock event (counted by a handler the fixture installs).
inline int gUnlocks = 0;

// Like a waiting line: waits until the flow gate raises its unlock event after the task started.
class AwaitUnlock : public Scripting::Task {
public:
    std::string label;
    void DoAction() override {
        seen_ = gUnlocks;
        Note(label);
    }
    bool needsWaiting() const override { return true; }
    host::Routine WaitForFinish(host::Component&, Scripting::TaskDoneCallback done) override {
        const int seen = seen_;
        co_await host::Until([seen] { return gUnlocks > seen; });
        Note(label + ".shown");
        if (done) done(true, *this);
    }
    template <class V>
    void VisitFields(V& v) {
        v("label", label);
    }

private:
    int seen_ = 0;
};

// One element of a test graph.
struct N {
    std::string name;
    int in = 1;
    int out = 1;
    host::Json task = nullptr;  // {"type": ..., ...} or null
    std::vector<N> children = {};
    host::Json extra = host::Json::array();  // further components
    bool await = true;
};

inline host::Json M(const std::string& label, int frames = 0, bool ok = true) {
    return host::Json{{"type", "Mark"}, {"label", label}, {"frames", frames}, {"ok", ok}};
}

inline host::Json ToJson(const N& n) {
    host::Json element{{"type", "FlowElement"}, {"Inputs", n.in}, {"Outputs", n.out}, {"AwaitTask", n.await}};
    if (!n.task.is_null()) element["Task"] = n.task;
    host::Json components = host::Json::array({element});
    for (const auto& c : n.extra) components.push_back(c);
    host::Json children = host::Json::array();
    for (const auto& c : n.children) children.push_back(ToJson(c));
    return host::Json{{"name", n.name}, {"components", components}, {"children", children}};
}

struct FlowFixture : ::testing::Test {
    std::unique_ptr<host::World> world = std::make_unique<host::World>();
    std::vector<std::string> journal;

    void SetUp() override {
        CoreStatics::ResetAll();
        RegisterFlowTypes();
        host::TypeRegistry<Scripting::Task>::Register<Mark>("Mark");
        host::TypeRegistry<Scripting::Task>::Register<AwaitUnlock>("AwaitUnlock");
        gJournal = &journal;
        gUnlocks = 0;
        Flow::Lock().OnUnLock.Add(host::NewEventKey(), [] { ++gUnlocks; });
    }
    void TearDown() override {
        world.reset();
        gJournal = nullptr;
        CoreStatics::ResetAll();
    }

    Flow* Load(const std::vector<N>& nodes, const std::vector<std::string>& wires,
               host::Json rootExtra = host::Json::array()) {
        host::Json children = host::Json::array();
        for (const auto& n : nodes) children.push_back(ToJson(n));
        host::Json flow{{"type", "Flow"}, {"wires", wires}};
        host::Json components = host::Json::array({flow});
        for (const auto& c : rootExtra) components.push_back(c);
        host::Json scene{{"objects", host::Json::array({host::Json{
                                         {"name", "Flow"}, {"components", components}, {"children", children}}})}};
        host::SceneLoader::LoadText(*world, "Flow", scene.dump(), "Scenes/Flow.json");
        return Flow::Instance();
    }
    FlowElement* E(const std::string& path) {
        host::Object* o = Flow::Instance()->GetObject()->FindChild(path);
        return o ? o->GetComponent<FlowElement>() : nullptr;
    }
    DoAfter After(const std::string& label = "after") {
        return [label] { Note(label); };
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Step(0.25f);
    }
};

}  // namespace flowtest
