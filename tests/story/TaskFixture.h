#pragma once
// A world with one host component for running tasks, fresh statics, and a few test task kinds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CoreStatics.h"
#include "core/content/Task.h"
#include "host/Log.h"
#include "host/World.h"
#include "story/StoryTypes.h"

namespace storytest {

using namespace OrbelSystem::Scripting;

// Records its start and reports ok (false: failure) after `frames` frames (0: does not wait).
class Probe : public Task {
public:
    Probe(std::vector<std::string>* journal, std::string label, int frames = 0, bool ok = true)
        : journal_(journal), label_(std::move(label)), frames_(frames), ok_(ok) {}
    void DoAction() override { journal_->push_back(label_); }
    bool needsWaiting() const override { return frames_ > 0; }
    void Cancel() override { journal_->push_back(label_ + ".cancel"); }
    host::Routine WaitForFinish(host::Component&, TaskDoneCallback done) override {
        for (int i = 1; i < frames_; ++i) co_await host::NextFrame{};
        journal_->push_back(label_ + (ok_ ? ".ok" : ".fail"));
        if (done) done(ok_, *this);
    }

private:
    std::vector<std::string>* journal_;
    std::string label_;
    int frames_;
    bool ok_;
};

struct TaskFixture : ::testing::Test {
    host::World world;
    host::Component* host = nullptr;
    std::vector<std::string> journal;
    std::vector<std::string> reports;

    void SetUp() override {
        OrbelSystem::CoreStatics::ResetAll();
        OrbelSystem::RegisterStoryTypes();
        host = world.CreateObject("Host")->AddComponent<host::Component>();
    }
    void TearDown() override { OrbelSystem::CoreStatics::ResetAll(); }

    std::shared_ptr<Probe> P(const std::string& label, int frames = 0, bool ok = true) {
        return std::make_shared<Probe>(&journal, label, frames, ok);
    }
    // A done callback that writes "ok:<description>" or "fail:<description>" and checks the reporter.
    TaskDoneCallback Reporter(const TaskPtr& expected) {
        Task* want = expected.get();
        return [this, want](bool ok, Task& task) {
            EXPECT_EQ(&task, want);
            reports.push_back(ok ? "ok" : "fail");
        };
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(0.25f);
    }
};

}  // namespace storytest
