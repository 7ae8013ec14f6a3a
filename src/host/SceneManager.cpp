#include "host/SceneManager.h"

#include <algorithm>
#include <utility>

#include "host/Log.h"
#include "host/Resources.h"
#include "host/SceneLoader.h"
#include "host/World.h"

namespace host {

std::function<bool()> SceneOperation::DonePredicate() const {
    return [this] { return done_; };
}

std::string SceneManager::ScenePath(std::string_view name) {
    std::string_view bare = name;
    if (bare.starts_with("Scenes/")) bare.remove_prefix(7);
    if (!Resources::IsSafePath(bare)) return {};
    return (Resources::DataRoot() / "Scenes" / (std::string(bare) + ".json")).string();
}

bool SceneManager::IsLoaded(std::string_view name) const {
    std::string_view bare = name;
    if (bare.starts_with("Scenes/")) bare.remove_prefix(7);
    for (Scene* s : world_.Scenes())
        if (s->Name() == bare || s->Path() == name) return true;
    return false;
}

Scene* SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    SceneOperation op;
    op.name_ = std::string(name);
    op.mode_ = mode;
    return Activate(op);
}

Scene* SceneManager::Activate(SceneOperation& op) {
    std::string file = ScenePath(op.name_);
    if (file.empty()) {
        Log::Error("Scene name refused: '" + op.name_ + "'");
        op.failed_ = op.done_ = true;
        return nullptr;
    }
    if (op.mode_ == LoadSceneMode::Single) {
        for (Scene* s : world_.Scenes())
            if (s != world_.KeptScene()) world_.UnloadScene(s);
    }
    Scene* scene = nullptr;
    if (op.read_.valid() || op.readDone_) {
        BeginBuild(op);
        scene = SceneLoader::FinishBuild(std::move(op.build_));
        FreeOffFrame(std::move(op.readDone_));
    } else {
        scene = SceneLoader::LoadFile(world_, op.name_, file);
    }
    op.scene_ = scene;
    op.failed_ = scene == nullptr;
    op.progress_ = 1;
    op.done_ = true;
    if (scene && op.mode_ == LoadSceneMode::Single) world_.SetActiveScene(scene);
    return scene;
}

SceneManager::~SceneManager() {
    // What waiting loads made goes with the world, also when a caller keeps its operation.
    for (auto& op : pending_) op->build_.reset();
}

void SceneManager::BeginBuild(SceneOperation& op) {
    if (!op.read_.valid()) return;
    op.readDone_ = op.read_.get();
    op.build_ = SceneLoader::BeginBuild(world_, op.name_, op.readDone_);
}

void SceneManager::FreeOffFrame(std::shared_ptr<ReadScene> read) {
    // Freeing a large parsed file costs as much as a frame.
    if (!read) return;
    // A finished future is dropped; one still freeing is kept, since dropping it would wait for it.
    std::erase_if(freeing_, [](const std::future<void>& f) {
        return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    freeing_.push_back(std::async(std::launch::async, [read = std::move(read)]() mutable { read.reset(); }));
}

std::shared_ptr<SceneOperation> SceneManager::StartReading(std::string_view name, LoadSceneMode mode) {
    auto op = std::make_shared<SceneOperation>();
    op->name_ = std::string(name);
    op->mode_ = mode;
    if (std::string file = ScenePath(name); !file.empty())
        op->read_ = std::async(std::launch::async, [file] { return SceneLoader::ReadFile(file); });
    pending_.push_back(op);
    return op;
}

std::vector<std::shared_ptr<SceneOperation>>::iterator SceneManager::FindPrepared(std::string_view name) {
    return std::find_if(prepared_.begin(), prepared_.end(), [name](const auto& op) { return op->name_ == name; });
}

std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    auto taken = FindPrepared(name);
    if (mode == LoadSceneMode::Single) taken = prepared_.erase(prepared_.begin(), taken);
    if (taken == prepared_.end()) return StartReading(name, mode);
    // The load takes what was read and made, and waits its frame as any other.
    std::shared_ptr<SceneOperation> prepared = std::move(*taken);
    prepared_.erase(taken);
    auto op = std::make_shared<SceneOperation>();
    op->name_ = std::string(name);
    op->mode_ = mode;
    op->read_ = std::move(prepared->read_);
    op->readDone_ = std::move(prepared->readDone_);
    op->build_ = std::move(prepared->build_);
    prepared->done_ = true;  // taken: nothing is left of it to advance
    std::erase(pending_, prepared);
    pending_.push_back(op);
    return op;
}

void SceneManager::Prepare(std::string_view name) {
    if (IsPrepared(name)) return;
    if (prepared_.size() >= kMostPrepared) prepared_.erase(prepared_.begin());
    auto op = StartReading(name, LoadSceneMode::Additive);
    op->allowSceneActivation = false;
    prepared_.push_back(std::move(op));
}

bool SceneManager::IsPrepared(std::string_view name) const {
    return std::any_of(prepared_.begin(), prepared_.end(), [name](const auto& op) { return op->name_ == name; });
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    auto op = std::make_shared<SceneOperation>();
    op->name_ = std::string(name);
    op->unload_ = true;
    pending_.push_back(op);
    return op;
}

bool SceneManager::UnloadScene(std::string_view name) {
    std::string_view bare = name;
    if (bare.starts_with("Scenes/")) bare.remove_prefix(7);
    Scene* s = world_.FindScene(bare);
    if (!s) s = world_.FindScene(name);
    if (!s) return false;
    world_.UnloadScene(s);
    return true;
}

void SceneManager::Update() {
    const auto start = std::chrono::steady_clock::now();
    // One frame of "loading" at least, so callers see the operation pending across a frame.
    for (auto& op : std::exchange(pending_, {})) {
        if (op->done_) continue;
        if (op->framesWaited_++ < 1) { op->progress_ = 0.5f; pending_.push_back(op); continue; }
        if (op->unload_) {
            if (!UnloadScene(op->name_)) op->failed_ = true;
            op->progress_ = 1;
            op->done_ = true;
            continue;
        }
        if (!op->allowSceneActivation) { op->progress_ = 0.9f; pending_.push_back(op); continue; }
        Activate(*op);
    }
    BuildWaiting(start + buildBudget_);
}

void SceneManager::BuildWaiting(std::chrono::steady_clock::time_point deadline) {
    for (size_t i = 0; i < pending_.size();) {
        SceneOperation& op = *pending_[i];
        if (op.unload_ || (!op.read_.valid() && !op.build_)) { ++i; continue; }
        // Held and let go by its caller: nothing can activate it any more (once read, so that dropping it
        // does not wait for the reading).
        if (!op.allowSceneActivation && pending_[i].use_count() == 1) {
            if (op.read_.valid() && op.read_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) { ++i; continue; }
            // Nothing is made of a file no one will use: only what was made already goes.
            op.build_.reset();
            if (op.read_.valid()) op.readDone_ = op.read_.get();
            FreeOffFrame(std::move(op.readDone_));
            pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // A frame with time to spare waits for the reading rather than leave its share unused.
        if (op.read_.valid() && op.read_.wait_until(deadline) != std::future_status::ready) return;
        BeginBuild(op);
        if (op.build_) SceneLoader::ContinueBuild(*op.build_, deadline);
        if (std::chrono::steady_clock::now() >= deadline) return;
        ++i;
    }
}

}  // namespace host
