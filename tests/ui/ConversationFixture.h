#pragma once
// A running game (player "Mia") with a flow scene of conversations written as small graphs: nodes of
// dialogue steps below a dialogue node, wired like the flow scene's own wires, and a line table made from
// the steps' (id, speaker, text). Used by the phone chat and the quiz tests.
#include "core/content/ContentFixture.h"

#include <array>

#include "dialogue/Dialogue.h"
#include "dialogue/DialogueTypes.h"
#include "dialogue/DisplayedLine.h"
#include "host/HostTypes.h"
#include "host/JsonFields.h"
#include "host/SceneLoader.h"
#include "story/flow/Flow.h"
#include "story/flow/FlowElement.h"
#include "ui/UiTypes.h"

namespace conversationtest {

using namespace OrbelSystem;

struct Step {
    std::string name;
    std::string id;  // empty: a functional step
    int in = 1, out = 1;
};

// An element node: FlowElement plus further components, with children.
inline host::Json Node(const std::string& name, int in, int out, host::Json extra = host::Json::array(),
                       host::Json children = host::Json::array()) {
    host::Json components = host::Json::array({host::Json{{"type", "FlowElement"}, {"Inputs", in}, {"Outputs", out}}});
    for (auto& c : extra) components.push_back(c);
    return host::Json{{"name", name}, {"components", components}, {"children", children}};
}

inline host::Json DialogueNode(const std::string& name, const std::string& ui, const std::vector<Step>& steps,
                               host::Json extra = host::Json::array(), int in = 1) {
    host::Json children = host::Json::array();
    for (const Step& s : steps)
        children.push_back(Node(s.name, s.in, s.out, host::Json::array({host::Json{{"type", "DialogueLine"}, {"SpokenLineId", s.id}}})));
    host::Json components = host::Json::array({host::Json{{"type", "Dialogue"}, {"UIName", ui}}});
    for (auto& c : extra) components.push_back(c);
    return Node(name, in, 0, components, children);
}

struct ConversationFixture : contenttest::ContentFixture {
    contenttest::TestContent* game = nullptr;

    void SetUp() override {
        ContentFixture::SetUp();
        host::RegisterHostTypes();
        RegisterFlowTypes();
        RegisterDialogueTypes();
        RegisterUiTypes();
        DisplayedLine::ById().clear();
        game = MakeContent();
        ASSERT_TRUE(RunUntilStarted(game));
        game->playerName = "Mia";
    }
    void TearDown() override {
        DisplayedLine::ById().clear();
        ContentFixture::TearDown();
    }
    void Lines(const std::vector<std::array<std::string, 3>>& rows) {
        for (const auto& [id, speaker, text] : rows) DisplayedLine::Create(speaker, text, id, "");
    }
    void LoadFlow(host::Json nodes, const std::vector<std::string>& wires) {
        host::Json flow{{"name", "Flow"},
                        {"components", host::Json::array({host::Json{{"type", "Flow"}, {"wires", wires}}})},
                        {"children", std::move(nodes)}};
        host::SceneLoader::LoadText(*world, "Flow", host::Json{{"objects", host::Json::array({flow})}}.dump(),
                                    "Scenes/Flow.json");
        world->Step(0.01f);
    }
    template <class T = DialogueLine>
    T* At(const std::string& path) {
        host::Object* flow = world->FindObject("Flow");
        host::Object* o = flow ? flow->FindChild(path) : nullptr;
        return o ? o->GetComponent<T>() : nullptr;
    }
};

}  // namespace conversationtest
