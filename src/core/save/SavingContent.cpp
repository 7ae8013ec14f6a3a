/*
 * Saves the running game into a slot's files and brings it back from them. A save fills a meta
 * record and a state record from the live game, then writes them at once or hands them to the
 * background writer. A load checks the file first, keeps the state parsed by that check, and then
 * works as a coroutine through entities, interface, rooms and camera before it fades in. The flags
 * isSaving and isLoading keep the two from overlapping, and the autosaves on quit, lost focus and
 * room change go through the same Save.
 */
#include "core/save/SavingContent.h"

#include <filesystem>
#include <limits>
#include <utility>
#include <vector>

#include "core/CoreStatics.h"
#include "core/RoomContent.h"
#include "core/content/ContentNeighbours.h"
#include "host/Log.h"
#include "host/Object.h"
#include "host/Resources.h"
#include "host/Storage.h"
#include "host/Time.h"
#include "host/Xml.h"

namespace OrbelSystem {

namespace {
// Falls back to the relative name when storage gives no full path, so a message still names the
// file.
std::string FullPathText(std::string_view relative) {
    auto full = host::Storage::FullPath(relative);
    return full ? full->string() : std::string(relative);
}

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

// A slot's files that cannot be loaded are about to be replaced by the next save: one copy of them stays
// beside the slot for the player or a later version to recover. A state already kept leaves the copies be.
void KeepDamagedCopies(const SaveGameFiles& files, std::string_view stateText) {
    // A blank state holds nothing to recover, and copying it would overwrite an earlier copy that
    // does.
    if (IsBlank(stateText)) return;
    const std::string stateCopy = files.state + ".damaged";
    if (host::Storage::ReadText(stateCopy) == stateText) return;
    std::string kept;
    // Each file is copied on its own, so a missing meta file does not cost the state its copy. The
    // warning lists just the copies that were made, and is left out when there are none.
    for (const std::string* file : {&files.state, &files.meta}) {
        const std::string copy = *file + ".damaged";
        if (!host::Storage::FileExists(*file) || !host::Storage::Copy(*file, copy)) continue;
        if (!kept.empty()) kept += ", ";
        kept += copy;
    }
    if (!kept.empty())
        host::Log::Warning(FullPathText(files.state) + " cannot be loaded; a copy of it is kept as " + kept + ".");
}
}  // namespace

SaveGameFiles SaveGameFiles::ForSlot(std::string_view filename) {
    // An empty filename means the slot from the settings, and if that is empty too, the fixed
    // names below. A slot "slot1" gives "slot1.save", "slot1.metasave" and "slot1.png".
    const std::string slot = !filename.empty() ? std::string(filename) : Content::GameSettings::SaveGameSlot;
    if (slot.empty()) return {"game.save", "game.metasave", "screenshot.png"};
    return {slot + ".save", slot + ".metasave", slot + ".png"};
}

host::Event<const SavingGameEventData&>& SavingContent::Saving() {
    // Being local to the function, the event is made on the first call, so code running during
    // static initialisation can already subscribe.
    static host::Event<const SavingGameEventData&> e;
    return e;
}
host::Event<const LoadedGameEventData&>& SavingContent::Loaded() {
    static host::Event<const LoadedGameEventData&> e;
    return e;
}

namespace {
// The class-wide events are subscribed by objects of one game; a reset or the end of the game drops them.
const bool kResetRegistered = [] {
    CoreStatics::AddResetHook([] {
        SavingContent::Saving().Clear();
        SavingContent::Loaded().Clear();
    });
    return true;
}();
}  // namespace

void SavingContent::OnDestroy() {
    (void)kResetRegistered;
    host::Storage::FlushWrites();  // the game's autosaves are on disk when it ends
    // A duplicate facade going away leaves the running game's subscribers alone.
    if (!Content::Instance() || Content::Instance() == this) {
        Saving().Clear();
        Loaded().Clear();
    }
    Content::OnDestroy();
}

void SavingContent::OnApplicationQuit() {
    // Save still refuses while a load or another save runs. The flush comes after it and in either
    // case, so background writes already queued are finished before the base class quits.
    if (AutoSaveAtApplicationQuit && (!Content::Instance() || Content::Instance() == this)) Save(AutoSaveFile);
    host::Storage::FlushWrites();
    Content::OnApplicationQuit();
}

void SavingContent::OnApplicationFocus(bool focused) {
    // Acts only on losing the focus, and not in a facade that is a duplicate of the running one.
    if (focused || !AutoSaveAtApplicationQuit || (Content::Instance() && Content::Instance() != this)) return;
    host::Log::Info("Saving as the app lost its focus");
    Save(AutoSaveFile);
}

// A null room has no say, so the save goes ahead. Written in the background, it does not make the
// room change wait for the disk.
void SavingContent::AfterRoomChangePlaced(IContentRoom* room) {
    if (Has(autoSaveBehaviour, AutoSaveFlags::OnRoomChange) && !(room && room->PreventsSavingOnRoomChange()))
        Save(AutoSaveFile, {.inBackground = true});
}

// Null when there is no running content, and also when the running one is not a SavingContent.
SavingContent* SavingContent::Instance() { return dynamic_cast<SavingContent*>(Content::Instance()); }

// The isSaving test also stops a subscriber of Saving from starting a second save inside the
// first.
bool SavingContent::preventSaving() const {
    if (isLoading || isSaving) return true;
    if (PreventSavingWithoutQuest && !Neighbours::Story().QuestActive()) return true;
    return Neighbours::Interface().DialoguePreventsSaving();
}

host::Routine SavingContent::SaveIcon(float duration) {
    if (host::Object* icon = saveIcon.Get()) icon->SetActive(true);
    co_await host::Seconds(duration);
    // The icon is fetched again because it may have been destroyed during the wait.
    if (host::Object* icon = saveIcon.Get()) icon->SetActive(false);
}

void SavingContent::BuildRecords(ContentGameState& state, SaveGameMetaInformation& meta) {
    meta.timePlayed = timePlayed();
    meta.currentRoom = CurrentRoomName();
    state.gameStarted = gameStartedTime();
    state.CurrentRoom = CurrentRoomName();
    const RoomContent* room = RoomContent::FromName(CurrentRoomName());
    // LastRoom is filled only for a close-up. In a close-up "Desk" of the room "Office",
    // CurrentRoom is "Desk" and LastRoom "Office", and Load opens them in the order Office, Desk.
    // In an ordinary room LastRoom stays empty.
    state.LastRoom = room && room->IsCloseUp() ? room->CloseUpOf() : std::string();
    state.timesLoaded = TimesLoaded;
    state.timePlayed = timePlayed();
    state.gameStartedWithSkip = GameStartedWithSkip;
    state.ActiveContext = Neighbours::Story().ActiveContext();
    // Without a known room the camera state keeps its defaults, zeros and no restriction.
    if (room) Neighbours::World().CameraState(state.cameraState);
    state.Parasites.assign(_Parasites.items.begin(), _Parasites.items.end());
}

bool SavingContent::Save(std::string_view filename, const SaveSettings& settings) {
    if (preventSaving()) return false;
    // No path from here to the reset further down returns early. One added later must clear the
    // flag first, or preventSaving would refuse each save after it.
    isSaving = true;
    if (saveIcon) {
        // The earlier routine is stopped so that its timer does not hide the icon too soon: with a
        // duration of 2 seconds and saves at 0 and 1, the icon goes at 3, not at 2.
        StopRoutine(saveIconRoutine_);
        saveIconRoutine_ = StartRoutine(SaveIcon(saveIconDuration));
    }
    // The old files stay until the new ones are complete: each write replaces its file atomically.
    const SaveGameFiles files = SaveGameFiles::ForSlot(filename);
    if (TakeScreenShotWithSaveGame) {
        const auto png = Neighbours::World().TakeScreenShot();
        const std::string failure = "Could not write the save game picture " + FullPathText(files.screenshot);
        // A batch of its own: a picture that cannot be written must not hold the save back.
        if (!png.empty() && settings.inBackground)
            host::Storage::WriteTextsInBackground({{files.screenshot, std::string(png.begin(), png.end())}}, failure);
        else if (!png.empty() && !host::Storage::WriteBytes(files.screenshot, png))
            host::Log::Warning(failure);
    }
    const std::string statePath = FullPathText(files.state);
    // Raised before the records are filled, so what subscribers change in the game can still go
    // into this save.
    Saving().Raise(SavingGameEventData{statePath});

    SaveGameMetaInformation meta;
    ContentGameState state;
    // Must come before the first entry is set, as an entry written earlier would go into the
    // record's own text instead. The cache is a member and so outlives this local record.
    state.UseCache(entryCache_);
    {
        // Only read from here to the text: every record's getters may find their entity once.
        const SceneSide::LookupMemo lookups;
        BuildRecords(state, meta);
        _SaveEntityData(state);
        _SaveInterfaceStates(state);
        Neighbours::Interface().SaveMixerGroupVolumes(state.mixerGroupVolumes);
        // Runs last, with both records filled, so its changes win: of two entries with the same
        // name the state keeps the one written later.
        _CustomPreSaveActions(state, meta);
    }

    bool ok = false;
    if (settings.inBackground) {
        // Meta first, then state, as below; a failed write leaves its file as it was.
        const std::string failure = "Could not save the game to " + statePath + "; the previous save game is kept.";
        // Moved in, not listed in braces: an initialiser list would copy them. The state goes as its pieces,
        // joined on the writer thread.
        std::vector<host::Storage::TextFile> texts(2);
        texts[0] = {files.meta, host::ToXmlText(meta)};
        texts[1] = {files.state, {}, state.Pieces()};
        // The message travels with the batch because a write can still fail after this function
        // has returned.
        ok = host::Storage::WriteTextsInBackground(std::move(texts), failure);
    } else {
        ok = host::Storage::WriteText(files.meta, host::ToXmlText(meta));
        host::Log::Info("Close Meta FileStream");
        // The state is written only once the meta file is through; if the meta write fails, both
        // files still hold the previous save.
        if (ok) {
            ok = host::Storage::WriteText(files.state, state.Text());
            host::Log::Info("Close Save FileStream");
        }
    }
    isSaving = false;
    if (!ok) {
        host::Log::Error("Could not save the game to " + statePath + "; the previous save game is kept.");
        return false;
    }
    host::Log::Info("Saved to File " + statePath);
    return true;
}

// Blank text gets a message of its own instead of a parser fault. The text is passed by value and
// moved on because the record parses it in place and keeps it.
bool SavingContent::ReadState(std::string text, ContentGameState& state, std::string_view contextName) {
    if (IsBlank(text)) {
        host::Log::Error(std::string(contextName) + ": the save game is empty");
        return false;
    }
    return state.Parse(std::move(text), contextName);
}

namespace {
// Sets path before it reads, so a caller can name the file in its message even when nothing comes
// back.
std::optional<std::string> ReadSaveText(std::string_view filename, bool isAbsolutePath, std::string& path) {
    if (isAbsolutePath) {
        path = std::string(filename);
        return host::ReadFileText(std::filesystem::path(path));
    }
    const SaveGameFiles files = SaveGameFiles::ForSlot(filename);
    path = FullPathText(files.state);
    if (!host::Storage::FileExists(files.state)) return std::nullopt;
    return host::Storage::ReadText(files.state);
}
}  // namespace

bool SavingContent::SaveExists(std::string_view filename) const {
    return host::Storage::FileExists(SaveGameFiles::ForSlot(filename).state);
}

bool SavingContent::CanLoad(std::string_view filename, bool isAbsolutePath) const {
    if (isLoading || isSaving) return false;
    std::string path;
    // A missing file answers false with no error logged here; one that exists but cannot be read
    // is logged below.
    if (isAbsolutePath ? !std::filesystem::exists(std::filesystem::path(std::string(filename))) : !SaveExists(filename))
        return false;
    auto text = ReadSaveText(filename, isAbsolutePath, path);
    if (!text) {
        host::Log::Error("could not load file " + path);
        return false;
    }
    // A save that cannot be read back counts as none, so the start does not hang on it.
    if (Loadable(*text, path)) return true;
    // Only a slot has copies kept, as their names are made from the slot's files.
    if (!isAbsolutePath) KeepDamagedCopies(SaveGameFiles::ForSlot(filename), *text);
    return false;
}

// Keeps the parsed state beside its text in checked_, so checking the same content again, or
// loading it right after, needs no second parse. A failed parse is not kept and is tried again
// next time. The room checks run on every call, since they depend on the current loading behaviour
// and the rooms known now.
bool SavingContent::Loadable(const std::string& text, const std::string& path) const {
    if (!checked_ || checked_->text != text) {
        checked_.reset();
        auto read = std::make_unique<ContentGameState>();
        if (!ReadState(text, *read, path)) {
            host::Log::Error("Error loading file.");
            return false;
        }
        checked_.emplace(CheckedState{text, std::move(read)});
    }
    const ContentGameState& state = *checked_->state;
    if (Has(loadingBehaviour, LoadingBehaviour::LoadRoom)) {
        if (state.LastRoom.empty() && state.CurrentRoom.empty()) {
            host::Log::Error("No Room given in Save Game");
            return false;
        }
        // An empty name is passed over, as LastRoom is empty for a save made outside a close-up;
        // the test above has made sure that one of the two is given.
        for (const std::string* room : {&state.LastRoom, &state.CurrentRoom})
            if (!room->empty() && !RoomContent::FromName(*room)) {
                host::Log::Error(path + ": the saved room '" + *room + "' is not known to the system.");
                return false;
            }
    }
    return true;
}

// Undoes what Load sets up at its start. Load calls it on each exit after taking the block; at the
// normal end two of the flags are already cleared, and clearing them again changes nothing.
void SavingContent::Release(host::InstanceId blocker) {
    InteractionLock().Unblock(blocker);
    SuppressEvents = false;
    isLoading = false;
}

// The filename is taken by value because it is used after the routine has been suspended, when a
// caller's string could be gone. The outcome is left in lastLoadSucceeded_, which is cleared first
// so that a refused load does not show the success of the one before.
host::Routine SavingContent::Load(std::string filename, bool isAbsolutePath) {
    lastLoadSucceeded_ = false;
    if (!CanLoad(filename, isAbsolutePath)) co_return;
    CancelAllDialogues();
    Neighbours::Interface().Black();
    // Set only after CanLoad, which refuses while this flag is on.
    isLoading = true;
    const host::InstanceId blocker = InteractionLock().Block();
    SuppressEvents = true;

    std::string path;
    auto text = ReadSaveText(filename, isAbsolutePath, path);
    if (!text) {
        Release(blocker);
        host::Log::Error("could not load file " + path);
        co_return;
    }
    std::unique_ptr<ContentGameState> read;
    // The file is read again and compared, so the state from the check is used only if the content
    // is still the same.
    if (checked_ && checked_->text == *text) read = std::move(checked_->state);
    // With its state moved out, the entry has to go: Loadable would find the text matching and
    // follow a null pointer.
    checked_.reset();
    if (!read) {
        read = std::make_unique<ContentGameState>();
        if (!ReadState(std::move(*text), *read, path)) {
            Release(blocker);
            host::Log::Error("Error loading file.");
            co_return;
        }
    }
    ContentGameState& state = *read;
    _CustomPreLoadActions(state);
    // The rooms the load opens are made while the interface and the shared entities load.
    if (Has(loadingBehaviour, LoadingBehaviour::LoadRoom)) {
        PrepareRoomScene(state.LastRoom);
        PrepareRoomScene(state.CurrentRoom);
    }
    gameStartedTime(state.gameStarted);
    _Parasites.items.assign(state.Parasites.begin(), state.Parasites.end());
    // A count at the top of its range stays there.
    TimesLoaded = state.timesLoaded < std::numeric_limits<int>::max() ? state.timesLoaded + 1 : state.timesLoaded;
    timePlayed(state.timePlayed);
    GameStartedWithSkip = state.gameStartedWithSkip;
    Neighbours::Interface().Black();

    // Only the reading of saved entity values is optional; the registering and list building after
    // it run for every load that gets this far.
    if (Has(loadingBehaviour, LoadingBehaviour::LoadEntityData)) {
        host::Log::Info("Loading Entity Data");
        _LoadEntityData(state);
    }
    _RegisterEntities();
    _InitilizeCategoryLists();
    _InitalizeConnections();
    _PopulateInventories();
    AssureHasSkipInstructions();

    co_await Neighbours::Interface().LoadUserInterface();
    co_await Neighbours::World().LoadGlobalEntities();

    if (Has(loadingBehaviour, LoadingBehaviour::LoadRoom)) {
        host::Log::Info("Loading Room");
        // A save made in a close-up opens the room it belongs to first and the close-up second, so
        // the close-up ends as the current room.
        if (!state.LastRoom.empty()) {
            co_await ChangeRoomRoutine(state.LastRoom, false, false, false, {}, {});
            co_await ChangeRoomRoutine(state.CurrentRoom, false, false, false, {}, {});
        } else if (!state.CurrentRoom.empty()) {
            co_await ChangeRoomRoutine(state.CurrentRoom, false, false, false, {}, {});
        } else {
            // The check normally rules this out, but a state parsed in this routine, after the
            // file changed in between, has not had its rooms checked. lastLoadSucceeded_ stays
            // false.
            host::Log::Error("No Room given in Save Game");
            Release(blocker);
            co_return;
        }
    } else {
        host::Log::Info("Loading StartScene");
        co_await ChangeRoomRoutine(StartScene, FadeOnStart, true, false, {}, {});
    }
    // Waits until the room change is done, as the state belongs to the camera of the current room.
    if (Has(loadingBehaviour, LoadingBehaviour::LoadCameraState)) Neighbours::World().SetCameraState(state.cameraState);
    SuppressEvents = false;
    InteractionLock().Free();
    if (Has(loadingBehaviour, LoadingBehaviour::LoadInterfaceStates)) {
        host::Log::Info("Loading Interface States.");
        _LoadInterfaceStates(state);
    }
    Neighbours::Interface().LoadMixerGroupVolumes(state.mixerGroupVolumes);
    // Both flags are set before the event is raised, so subscribers see a finished load and
    // isLoading no longer keeps them from saving.
    isLoading = false;
    lastLoadSucceeded_ = true;
    Loaded().Raise(LoadedGameEventData{filename});
    // ActiveContext is unset when the save was made with no context active, and then none is
    // activated. PlayLoadedContext decides only whether the context is also played.
    if (Has(loadingBehaviour, LoadingBehaviour::LoadContext) && state.ActiveContext)
        Neighbours::Story().ActivateContext(*state.ActiveContext, Has(loadingBehaviour, LoadingBehaviour::PlayLoadedContext));

    host::Log::Info("Fading in");
    _CustomSetup();
    // A fader that never reports would keep the interaction gate held: give up after the fade's time.
    auto fadedIn = std::make_shared<bool>(false);
    // The callback shares ownership of the flag, so a fade that reports after this routine has
    // given up still writes to live memory.
    Neighbours::Interface().FadeIn(SceneTransitionFadeTime, [fadedIn] { *fadedIn = true; });
    // Allows one second beyond the fade: a fade of 0.5 seconds is given up after 1.5. Unscaled
    // time keeps the limit working while the game's time is slowed or paused.
    const double giveUpAt = host::Time::UnscaledNow() + SceneTransitionFadeTime + 1.0;
    while (!*fadedIn && host::Time::UnscaledNow() < giveUpAt) co_await host::NextFrame{};
    if (!*fadedIn) host::Log::Warning("The fade-in after loading did not report its end.");
    Release(blocker);
    // Comes after the release, so that events are no longer suppressed when the start event is
    // triggered.
    if (Has(loadingBehaviour, LoadingBehaviour::TriggerStartEvent)) TriggerEvent(GameEvent("start"));
}

void SavingContent::DeleteSaveGame(std::string_view filename) {
    const SaveGameFiles files = SaveGameFiles::ForSlot(filename);
    // The state goes first: SaveExists looks at that file alone, so the slot counts as empty from
    // then on. Copies ending in ".damaged" are left in place.
    for (const std::string* f : {&files.state, &files.screenshot, &files.meta})
        if (host::Storage::FileExists(*f)) host::Storage::Delete(*f);
}

std::map<std::string, SaveGameMetaInformation> SavingContent::GetSavegameMetaInformation() {
    std::map<std::string, SaveGameMetaInformation> out;
    constexpr std::string_view kExtension = ".metasave";
    for (const std::string& file : host::Storage::ListFiles("", kExtension)) {
        auto text = host::Storage::ReadText(file);
        SaveGameMetaInformation meta;
        // A meta file that cannot be read or parsed is skipped, so one bad slot does not hide the
        // others.
        if (!text || !host::FromXmlText(*text, meta, file)) continue;
        // The key is the slot's name, the file name without its extension: "slot1.metasave" has 14
        // characters, less 9 for the extension leaves "slot1".
        out[file.substr(0, file.size() - kExtension.size())] = meta;
    }
    return out;
}

}  // namespace OrbelSystem
