/*
 * Connects the play-test menu to the game: its buttons start a recorded or replayed game, and a
 * marker follows the pointer. A start button first puts its recorder or replayer on an object that
 * outlives scene loads and only then begins the loading routine, so that component is there before
 * the new scene is. The list hands each copied button its recording name and slider, which are
 * read on a click. The marker works apart from this and takes its state from OrbelInput every
 * frame.
 */
#include "core/playtest/PlayTestControls.h"

#include <memory>

#include "core/content/Content.h"
#include "core/input/OrbelInput.h"
#include "core/playtest/OrbelTestRecorder.h"
#include "core/playtest/OrbelTestRunner.h"
#include "core/playtest/PlayTestRecords.h"
#include "host/Object.h"
#include "host/SceneManager.h"
#include "host/Storage.h"
#include "host/World.h"
#include "host/render/Camera.h"
#include "host/render/SpriteRenderer.h"
#include "host/ui/Button.h"
#include "host/ui/Slider.h"
#include "host/ui/Text.h"

namespace OrbelSystem {

namespace {

constexpr const char* kGameScene = "MasterScene";

// A new game in the scene (the game scene, or the library a recording began in), its loading shown on
// the slider.
host::Routine LoadNewGame(host::Weak<host::Slider> slider, std::string scene) {
    // Both settings are in place before the load begins, and a quest jump left from an earlier
    // start does not carry over.
    Content::GameSettings::JumpToQuest.clear();
    Content::GameSettings::StartNewGame = true;
    if (slider && slider->GetObject()->Parent()) slider->GetObject()->Parent()->SetActive(true);
    std::shared_ptr<host::SceneOperation> load =
        host::World::Current().Scenes_().LoadSceneAsync(scene, host::LoadSceneMode::Single);
    while (!load->IsDone()) {
        // The weak handle is tested again on each pass because the slider may be destroyed between
        // frames.
        if (slider) slider->value(load->Progress());
        co_await host::NextFrame{};
    }
}

host::Button* BindClick(host::Component& owner, host::Weak<host::Button>& button, std::function<void()> onClick) {
    if (!button) button = owner.GetComponent<host::Button>();
    if (button) {
        // Removing the owner's handler before adding the new one keeps a repeated call from
        // starting two games per click.
        button->onClick.Remove(owner);
        button->onClick.Add(owner, std::move(onClick));
    }
    return button.Get();
}

host::Object* KeptObject(const char* name) {
    host::World& world = host::World::Current();
    host::Object* object = world.CreateObject(name);
    world.KeepAcrossSceneLoads(object);
    return object;
}

}  // namespace

void ReplayUIList::OnEnable() {
    if (isInitalized) return;
    // Set before the template check, so a list without a template does not try again when enabled
    // later.
    isInitalized = true;
    if (!ButtonTemplate) return;
    for (const std::string& name : host::Storage::ListDirectories("Tests/Recorded")) {
        host::Object* copy = GetWorld().Instantiate(*ButtonTemplate, GetObject());
        copy->SetActive(true);
        if (auto* button = copy->GetComponentInChildren<StartReplayButton>(true)) {
            button->TestToRun = name;
            button->loadingSlider = LoadingSlider;
        }
        if (auto* text = copy->GetComponentInChildren<host::Text>(true)) text->text = name;
    }
}

void StartRecordingButton::OnStart() { BindClick(*this, _button, [this] { StartRecording(); }); }

void StartRecordingButton::StartRecording() {
    // The load takes several frames; a second click during it would create a second recorder.
    if (_button) _button->interactable = false;
    KeptObject("Recording")->AddComponent<OrbelTestRecorder>()->StartScene(kGameScene);
    StartRoutine(LoadNewGame(loadingSlider, kGameScene));
}

void StartReplayButton::OnStart() { BindClick(*this, _button, [this] { StartReplay(); }); }

void StartReplayButton::StartReplay() {
    if (_button) _button->interactable = false;
    host::Object* replay = KeptObject("Replay");
    auto* runner = replay->AddComponent<OrbelTestRunner>();
    runner->LoadTest(TestToRun);
    if (PositionIndicator) GetWorld().Instantiate(*PositionIndicator, replay)->SetActive(true);
    const auto& recording = runner->recordedTest();
    // Without a recording, or when it names no scene, the game scene is opened. The routine takes
    // the name by value and so keeps its own copy while it waits.
    StartRoutine(LoadNewGame(loadingSlider, recording && recording->scene ? *recording->scene : kGameScene));
}

host::SpriteRenderer* ScreenPositionIndicator::spriteRenderer() {
    if (!_spriteRenderer) _spriteRenderer = GetComponent<host::SpriteRenderer>();
    return _spriteRenderer.Get();
}

void ScreenPositionIndicator::shown(bool shown) {
    if (auto* sprite = spriteRenderer()) sprite->SetEnabled(shown);
}

void ScreenPositionIndicator::color(host::Color color) {
    if (auto* sprite = spriteRenderer()) sprite->color = color;
}

void ScreenPositionIndicator::screenPosition(host::Vec2 position) {
    host::Camera* camera = Content::Instance() ? Content::Instance()->MainCamera() : nullptr;
    if (!camera) return;
    host::Vec3 world = camera->ScreenToWorldPoint(host::Vec3(position, 0));
    // Depth comes from the camera, not the converted point: with the camera at z -10 the marker
    // lies at -8.
    world.z = camera->GetObject()->Position().z + 2;
    GetObject()->SetPosition(world);
}

void ScreenPositionIndicator::OnFrame() {
    const bool present = OrbelInput::pointerPresent();
    shown(present);
    if (!present) return;
    screenPosition(OrbelInput::pointerPosition());
    // Down is tested first, so a frame with both down and up shows red.
    color(OrbelInput::pointerDown() ? host::Color{1, 0, 0, 1}
          : OrbelInput::pointerUp() ? host::Color{0, 1, 0, 1}
                                    : host::Color{1, 1, 1, 1});
}

}  // namespace OrbelSystem
