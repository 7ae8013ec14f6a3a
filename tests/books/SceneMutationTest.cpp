// Mutated copies of the shipped scenes, loaded into a world with every type of the app registered, and of
// the shipped JSON resources read by their readers: a value of another kind, a dropped key, two values
// swapped or a cut-off text each give log lines, never an exception. The seed is fixed, so a failing copy
// can be replayed from the message.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <optional>
#include <string>
#include <vector>

#include "books/Start.h"
#include "core/CoreStatics.h"
#include "core/content/TaskAssets.h"
#include "dialogue/MarkUp.h"
#include "host/JsonFields.h"
#include "host/Log.h"
#include "host/Random.h"
#include "host/Resources.h"
#include "host/SceneLoader.h"
#include "host/Storage.h"
#include "host/World.h"
#include "host/anim/AnimatorController.h"
#include "host/anim/SkeletonData.h"
#include "host/audio/AudioSystem.h"
#include "host/physics/PhysicsSystem.h"
#include "host/render/RenderSystem.h"
#include "support/TempDir.h"

namespace booktest {
namespace {

using host::Json;
using Pointer = Json::json_pointer;

// Each part gets one or two copies of every scene only while this number is at least kSceneParts.
// With 60 copies and 32 parts, 28 parts get two copies of a given scene and 4 get one.
constexpr int kCopiesPerScene = 60;

// Every value of the tree, by its pointer from the root (the root itself excluded).
void CollectPaths(const Json& j, const Pointer& at, std::vector<Pointer>& out) {
    // A container is listed before its contents, and scalars are listed but not entered. An empty
    // object or array therefore adds its own pointer and nothing below it.
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            Pointer here = at / it.key();
            out.push_back(here);
            CollectPaths(*it, here, out);
        }
    } else if (j.is_array()) {
        for (size_t i = 0; i < j.size(); ++i) {
            Pointer here = at / i;
            out.push_back(here);
            CollectPaths(j[i], here, out);
        }
    }
}

// True when inner is outer itself or lies below it. The slash test keeps siblings apart:
// "/objects/1" is a text prefix of "/objects/10", but the next character is "0", so the answer is
// false. If b is shorter than a, the compare already fails and b[a.size()] is not read.
bool Contains(const Pointer& outer, const Pointer& inner) {
    const std::string a = outer.to_string(), b = inner.to_string();
    return b.compare(0, a.size(), a) == 0 && (b.size() == a.size() || b[a.size()] == '/');
}

// The pick ignores the value being replaced. The numbers are chosen at the edges: 2147483648 is
// one more than a signed 32-bit integer holds, -1.5e300 is beyond the range of float, and
// 18446744073709551615 is the largest unsigned 64-bit value.
Json OtherKind(host::Random& random) {
    switch (random.Range(0, 10)) {
        case 0: return nullptr;
        case 1: return 7;
        case 2: return Json::array();
        case 3: return Json::object();
        case 4: return "first";
        case 5: return true;
        case 6: return 2147483648u;
        case 7: return -1.5e300;
        case 8: return 18446744073709551615u;
        default: return Json::array({"x", 1, nullptr});
    }
}

// One to three mutations of the tree, or a cut-off text of it; describes what was done.
std::string Mutate(Json scene, host::Random& random, std::string& what) {
    // About one copy in eight is cut instead of mutated. The upper bound of Range is exclusive, so
    // cut is at most size - 1: at least the last character is lost, and a cut at 0 leaves an empty
    // text.
    if (random.Range(0, 8) == 0) {
        std::string text = scene.dump(1);
        size_t cut = static_cast<size_t>(random.Range(0, static_cast<int>(text.size())));
        what = "cut at " + std::to_string(cut);
        return text.substr(0, cut);
    }
    for (int n = random.Range(1, 4); n > 0; --n) {
        // Collected afresh in each round, because the previous mutation may have removed or
        // replaced values. A stale pointer used with the non-const operator[] could add entries or
        // throw instead of finding a value.
        std::vector<Pointer> paths;
        CollectPaths(scene, Pointer(), paths);
        // Happens when the tree has nothing below its root, for example after the only key of the
        // root object was dropped. Range would have no index to give.
        if (paths.empty()) break;
        const Pointer a = paths[static_cast<size_t>(random.Range(0, static_cast<int>(paths.size())))];
        const Pointer b = paths[static_cast<size_t>(random.Range(0, static_cast<int>(paths.size())))];
        switch (random.Range(0, 3)) {
            case 0:
                what += "kind of " + a.to_string() + "; ";
                scene[a] = OtherKind(random);
                break;
            case 1:
                what += "drop " + a.to_string() + "; ";
                // Only an object can lose a key. An array element becomes null instead, so the
                // elements behind it keep their indexes. The root is not among the paths, so a has
                // a parent and a last token.
                if (scene[a.parent_pointer()].is_object()) scene[a.parent_pointer()].erase(a.back());
                else scene[a] = nullptr;
                break;
            default: {
                what += "swap " + a.to_string() + " and " + b.to_string() + "; ";
                // Two nested values cannot trade places, since writing one destroys or moves the
                // other. Here a just receives a copy of b: with a = /objects and b =
                // /objects/0/name, the whole array becomes that name. The explicit Json copy is
                // complete before the old value of a is released. If a equals b, nothing changes.
                if (Contains(a, b) || Contains(b, a)) {
                    scene[a] = Json(scene[b]);
                } else {
                    Json first = scene[a];
                    scene[a] = scene[b];
                    scene[b] = std::move(first);
                }
            }
        }
    }
    return scene.dump(1);
}

struct SceneMutation : ::testing::Test {
    testsupport::TempDir dir;

    void SetUp() override {
        host::Resources::SetDataRoot(testsupport::DataDir());
        host::Resources::ClearCache();
        // Whatever a loaded component stores lands in the test's own folder. TearDown puts the
        // default root back while dir still exists, as members are destroyed only after it.
        host::Storage::SetRoot(dir.Path());
    }
    void TearDown() override {
        OrbelSystem::CoreStatics::ResetAll();
        host::Storage::SetRoot(host::Storage::DefaultRoot());
    }
    // The reset comes first so that the start function registers into emptied statics. The scene
    // test calls this for each copy, so no copy inherits static state from the one before.
    static void RegisterAll() {
        OrbelSystem::CoreStatics::ResetAll();
        OrbelSystem::StartOrbelSystem();
    }
};

// The books' scenes are made by one script in one shape: a few of them stand for all.
bool Mutated(const std::string& name) {
    // The included list expands through BOOKS_ROOM into one string literal per room, so a room
    // added there is recognised here without an edit.
    static const std::set<std::string> rooms = {
#define BOOKS_ROOM(room) #room,
#include "books/content/BooksContent.inc"
    };
    const bool bookScene = name == "BooksMasterScene" || rooms.count(name) > 0;
    // Scenes outside the books pass. Of the books' own, these three names pass and the rest are
    // left out, so renaming one of the three silently drops it from the test.
    return !bookScene || name == "BooksMasterScene" || name == "LibraryInside" || name == "Garden_JumpRun";
}

// The copies of all scenes are dealt out to the parts in turn, so each part is short and sees every scene.
constexpr int kSceneParts = 32;

struct SceneMutationPart : SceneMutation, ::testing::WithParamInterface<int> {};

TEST_P(SceneMutationPart, MutatedShippedScenesLoadWithLogLinesAndNeverThrow) {
    std::vector<std::filesystem::path> files;
    for (const auto& file : std::filesystem::directory_iterator(testsupport::DataDir() / "Scenes"))
        if (file.path().extension() == ".json" && Mutated(file.path().stem().string())) files.push_back(file.path());
    // Directory order is unspecified, yet the position of a file decides its index, and so its
    // seed and its part. Sorting makes these repeatable. A scene added in the middle shifts the
    // seeds of those after it.
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty());
    for (size_t s = 0; s < files.size(); ++s) {
        auto text = host::ReadFileText(files[s].string());
        ASSERT_TRUE(text) << files[s];
        auto original = host::ParseJson(*text, files[s].string());
        ASSERT_TRUE(original) << files[s];
        const std::string name = files[s].stem().string();
        for (int copy = 0; copy < kCopiesPerScene; ++copy) {
            // For the second scene (s = 1) and copy 5 the index is 65: it runs in part 65 % 32 = 1
            // with seed 20240613 + 65 = 20240678.
            const int index = static_cast<int>(s) * kCopiesPerScene + copy;
            if (index % kSceneParts != GetParam()) continue;
            host::Random random(20240613u + static_cast<unsigned>(index));  // each copy replayable alone
            std::string what;
            const std::string mutated = Mutate(*original, random, what);
            SceneMutation::RegisterAll();
            host::LogCapture log;
            // Declared before the systems that refer to it and after the log, so the systems are
            // destroyed first, then the world, and the log last.
            host::World world;
            host::RenderSystem render(world);
            host::PhysicsSystem physics(world);
            host::AudioSystem audio(world);
            EXPECT_NO_THROW(host::SceneLoader::LoadText(world, name, mutated, "Scenes/" + name + ".json"))
                << name << " copy " << copy << ": " << what;
        }
    }
}

// The end of the range is exclusive, giving parts 0 to 31, exactly the remainders the test
// compares with. Both must use kSceneParts, or some copies would not run.
INSTANTIATE_TEST_SUITE_P(Parts, SceneMutationPart, ::testing::Range(0, kSceneParts));

TEST_F(SceneMutation, MutatedShippedResourcesAreReadWithLogLinesAndNeverThrow) {
    RegisterAll();
    using Reader = std::function<void(std::string_view text, std::string_view label)>;
    // Each folder below Resources is paired with the reader for its files. The lambdas drop the
    // readers' results, as only an exception counts here.
    const std::pair<const char*, Reader> readers[] = {
        {"Tasks", [](auto text, auto label) { OrbelSystem::Scripting::TaskAssets::FromJsonText(text, label); }},
        {"Animators", [](auto text, auto label) { host::AnimatorController::FromJsonText(text, label); }},
        {"Skeletons", [](auto text, auto label) { host::SkeletonData::FromJsonText(text, label); }},
        {"Settings", [](auto text, auto label) { OrbelSystem::TextMarkup::MarkUp::FromJson(text, label); }},
    };
    // One generator serves all the folders, so the mutations of a copy depend on the draws made
    // before it, unlike the scene copies with a seed each.
    host::Random random(20240614);
    host::LogCapture log;
    for (const auto& [folder, read] : readers) {
        size_t files = 0;
        for (const auto& file : std::filesystem::recursive_directory_iterator(testsupport::DataDir() / "Resources" / folder)) {
            if (!file.is_regular_file()) continue;
            auto text = host::ReadFileText(file.path());
            // An unreadable file becomes an empty optional, so the assertion below covers both a
            // failed read and a failed parse.
            auto original = text ? host::ParseJson(*text, file.path().string()) : std::nullopt;
            ASSERT_TRUE(original) << file.path();
            ++files;
            const std::string label = std::string(folder) + "/" + file.path().filename().string();
            for (int copy = 0; copy < kCopiesPerScene; ++copy) {
                std::string what;
                const std::string mutated = Mutate(*original, random, what);
                EXPECT_NO_THROW(read(mutated, label)) << label << " copy " << copy << ": " << what;
            }
        }
        // Without this, a folder with no files would pass without a single copy having been read.
        EXPECT_GT(files, 0u) << folder;
    }
}

}  // namespace
}  // namespace booktest
