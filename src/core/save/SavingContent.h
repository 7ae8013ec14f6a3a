#pragma once
// The facade with its save game: writes the meta record and then the state record as XML into the
// persistent data folder, named after the save slot, and reads them back with the load routine. The
// generated half of the content derives from this and fills the generated part through the hooks.
//
// Every file is written atomically, the state last: the previous save stays loadable until the new one
// is complete. A save that cannot be read (missing, empty, truncated, malformed, without a room) is
// reported and counts as absent, so the start goes the new-game way instead of hanging on a black screen;
// a copy of its files is kept beside the slot ("1.save.damaged") before the new game saves over them.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/content/Content.h"
#include "core/save/SaveGameRecords.h"
#include "host/Event.h"
#include "host/Fields.h"
#include "host/Routine.h"

namespace OrbelSystem {

enum class AutoSaveFlags { None = 0, OnRoomChange = 1, OnContextChange = 2 };
HOST_FLAGS(AutoSaveFlags, None, OnRoomChange, OnContextChange);

enum class LoadingBehaviour {
    None = 0,
    LoadRoom = 1,
    LoadEntityData = 2,
    LoadInterfaceStates = 4,
    LoadCameraState = 8,
    TriggerStartEvent = 16,
    LoadContext = 32,
    PlayLoadedContext = 64,
};
HOST_FLAGS(LoadingBehaviour, None, LoadRoom, LoadEntityData, LoadInterfaceStates, LoadCameraState,
           TriggerStartEvent, LoadContext, PlayLoadedContext);

constexpr bool Has(AutoSaveFlags flags, AutoSaveFlags f) { return (static_cast<int>(flags) & static_cast<int>(f)) != 0; }
constexpr bool Has(LoadingBehaviour flags, LoadingBehaviour f) {
    return (static_cast<int>(flags) & static_cast<int>(f)) != 0;
}
constexpr LoadingBehaviour operator|(LoadingBehaviour a, LoadingBehaviour b) {
    return static_cast<LoadingBehaviour>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr AutoSaveFlags operator|(AutoSaveFlags a, AutoSaveFlags b) {
    return static_cast<AutoSaveFlags>(static_cast<int>(a) | static_cast<int>(b));
}

// The files of one slot, relative to the persistent data folder.
struct SaveGameFiles {
    std::string state;
    std::string meta;
    std::string screenshot;
    // The file-name argument if not empty, else GameSettings.SaveGameSlot; both empty: the fixed names
    // "game.save", "game.metasave", "screenshot.png".
    static SaveGameFiles ForSlot(std::string_view filename);
};

// How a save writes its files.
struct SaveSettings {
    // The files are written on the storage's writer thread (host::Storage::WriteTextsInBackground), so the
    // frame that asks (an autosave at a room or chapter change) does not wait for the disk; the write stays
    // atomic, and the game's end and every later file access wait for it.
    bool inBackground = false;
};

struct SavingGameEventData {
    std::string path;  // the state file's full path
};
struct LoadedGameEventData {
    std::string path;  // the file-name argument of the load
};

class SavingContent : public Content {
public:
    AutoSaveFlags autoSaveBehaviour = AutoSaveFlags::None;
    LoadingBehaviour loadingBehaviour = LoadingBehaviour::LoadRoom | LoadingBehaviour::LoadEntityData |
                                        LoadingBehaviour::LoadInterfaceStates | LoadingBehaviour::LoadCameraState |
                                        LoadingBehaviour::LoadContext | LoadingBehaviour::PlayLoadedContext;
    bool TakeScreenShotWithSaveGame = false;
    host::Weak<host::Object> saveIcon;
    float saveIconDuration = 1;

    // The running facade when it saves; none otherwise.
    static SavingContent* Instance();

    bool preventSaving() const;
    // Writes meta, then state; false when skipped or a file could not be written (logged). In the
    // background, true once the files are handed on; a failure is logged when it happens.
    bool Save(std::string_view filename = {}) { return Save(filename, {}); }
    bool Save(std::string_view filename, const SaveSettings& settings);
    // Not while loading or saving; otherwise whether the state file exists and reads as a save game.
    bool SaveExists(std::string_view filename) const override;
    bool CanLoad(std::string_view filename) override { return CanLoad(filename, false); }
    bool CanLoad(std::string_view filename, bool isAbsolutePath) const;
    host::Routine LoadRoutine(std::string_view filename) override { return Load(std::string(filename), false); }
    host::Routine Load(std::string filename, bool isAbsolutePath);
    // Whether the last load routine got its game in.
    bool lastLoadSucceeded() const { return lastLoadSucceeded_; }
    host::Routine SaveIcon(float duration);

    static void DeleteSaveGame(std::string_view filename);
    static std::map<std::string, SaveGameMetaInformation> GetSavegameMetaInformation();
    // Reads and checks a state file's text; faults are logged under contextName.
    static bool ReadState(std::string text, ContentGameState& state, std::string_view contextName);

    static host::Event<const SavingGameEventData&>& Saving();
    static host::Event<const LoadedGameEventData&>& Loaded();

    template <class V>
    void VisitFields(V& v) {
        Content::VisitFields(v);
        v("autoSaveBehaviour", autoSaveBehaviour);
        v("loadingBehaviour", loadingBehaviour);
        v("TakeScreenShotWithSaveGame", TakeScreenShotWithSaveGame);
        v("saveIcon", saveIcon);
        v("saveIconDuration", saveIconDuration);
    }

protected:
    // -- hooks of the generated half
    virtual void _SaveEntityData(ContentGameState&) {}
    virtual void _LoadEntityData(const ContentGameState&) {}
    virtual void _SaveInterfaceStates(ContentGameState&) {}
    virtual void _LoadInterfaceStates(const ContentGameState&) {}
    virtual void _CustomPreSaveActions(ContentGameState&, SaveGameMetaInformation&) {}
    virtual void _CustomPreLoadActions(ContentGameState&) {}

    void OnDestroy() override;
    void OnApplicationQuit() override;
    // With the quit save on, losing the focus saves too: a phone may end a backgrounded app unasked.
    void OnApplicationFocus(bool focused) override;
    void AfterRoomChangePlaced(IContentRoom* room) override;

private:
    void BuildRecords(ContentGameState& state, SaveGameMetaInformation& meta);
    // Whether a state file's text reads as a save game this facade can start from (faults logged).
    bool Loadable(const std::string& text, const std::string& path) const;
    void Release(host::InstanceId blocker);
    host::RoutineHandle saveIconRoutine_;
    SaveEntryCache entryCache_;  // the last save's entries: a save writes again only what changed
    // The text Loadable read last and what it read: the start checks a save twice and then loads it, and
    // reading the same text again would triple the frame's cost. Kept until a load takes it.
    struct CheckedState {
        std::string text;
        std::unique_ptr<ContentGameState> state;
    };
    mutable std::optional<CheckedState> checked_;
    bool lastLoadSucceeded_ = false;
};

}  // namespace OrbelSystem
