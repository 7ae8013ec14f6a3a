#include "core/content/Content.h"

#include "core/AbstractEntityContent.h"
#include "core/CSVFormat.h"
#include "core/Connections.h"
#include "core/content/ContentNeighbours.h"
#include "host/Log.h"
#include "host/Object.h"
#include "host/Preferences.h"
#include "host/World.h"
#include "host/input/Input.h"

namespace OrbelSystem {

namespace {
std::vector<IInventoryPanel*> Panels() {
    return Neighbours::Interface().InventoryPanels();
}
constexpr std::uintptr_t kSnapHandler = 1;
constexpr std::uintptr_t kPowerHandler = 2;
constexpr std::uintptr_t kAfterPlacing = 3;
}  // namespace

// --- inventory -------------------------------------------------------------------------------------------

bool Content::AddToInventory(AbstractEntityContent* item, std::string_view inventoryName) {
    if (!item) return false;
    for (IInventoryPanel* panel : Panels()) {
        if (!panel->hasCapacity() || (!inventoryName.empty() && panel->name() != inventoryName)) continue;
        panel->Add(*item);
        return true;
    }
    return false;
}

bool Content::RemoveFromInventory(AbstractEntityContent* item, std::string_view inventoryName) {
    if (!item) return false;
    for (IInventoryPanel* panel : Panels()) {
        if (!panel->Contains(*item) || (!inventoryName.empty() && panel->name() != inventoryName)) continue;
        panel->Remove(*item);
        return true;
    }
    return false;
}

bool Content::AnyInventoryContains(const AbstractEntityContent* item) const {
    if (!item) return false;
    for (IInventoryPanel* panel : Panels())
        if (panel->Contains(*item)) return true;
    return false;
}

AbstractEntityContent* Content::selectedInInventory() const {
    for (IInventoryPanel* panel : Panels())
        if (AbstractEntityContent* selected = panel->selected()) return selected;
    return nullptr;
}

void Content::_PopulateInventories() {
    const std::vector<IInventoryPanel*> panels = Panels();
    if (panels.empty()) return;
    // The records are the truth: what a game played before this one left in a panel goes.
    for (IInventoryPanel* panel : panels) panel->Empty();
    for (const auto& [name, record] : AbstractEntityContent::ByName().Entries()) {
        if (!record || !record->InInventory()) continue;
        const std::string inventory = record->containingInventory();
        for (IInventoryPanel* panel : panels)
            if (panel->name() == inventory) {
                panel->Add(*record);
                break;
            }
    }
}

void Content::AddToInventory(AbstractEntityContent& record, std::string_view panel) { AddToInventory(&record, panel); }
void Content::RemoveFromInventory(AbstractEntityContent& record, std::string_view panel) {
    RemoveFromInventory(&record, panel);
}

void Content::SubscribeAfterPlacing(AbstractEntityContent& record) {
    AfterPlacingOnRoomChange().Remove(record, kAfterPlacing);
    AbstractEntityContent* target = &record;
    AfterPlacingOnRoomChange().Add(record, [target](const ChangeRoomEventData& data) {
        target->CheckIfAllowedOnEnterRoom(data.RoomEntered, data.RoomLeft);
    }, kAfterPlacing);
}

void Content::UnsubscribeAfterPlacing(AbstractEntityContent& record) {
    AfterPlacingOnRoomChange().Remove(record, kAfterPlacing);
}

// --- relation mirrors ------------------------------------------------------------------------------------

OneToOneConnections& Content::snappedTo() { return SnappedToTable(); }
ManyToOneConnections& Content::poweredBy() { return PoweredByTable(); }

void Content::_InitalizeConnections() {
    Connections::ClearAll();
    // The tables outlive the facade: remove before adding, so a change is handled once however often
    // the game starts or loads.
    snappedTo().ChangeConnection.Remove(*this, kSnapHandler);
    poweredBy().ChangeConnection.Remove(*this, kPowerHandler);
    snappedTo().ChangeConnection.Add(*this, [this](const ConnectionChangeEventData& d) {
        _HandleSnapToConnectionChange(d);
    }, kSnapHandler);
    poweredBy().ChangeConnection.Add(*this, [this](const ConnectionChangeEventData& d) {
        _HandlePoweredByConnectionChange(d);
    }, kPowerHandler);
    // Read in place, not copied: the handlers change the records' fields, never the table.
    const auto& records = AbstractEntityContent::ByName().Entries();
    for (std::size_t i = 0; i < records.size(); ++i) {
        const EntityPtr record = records[i].second;
        if (!record) continue;
        const std::string snapped = record->snappedTo();
        if (!snapped.empty()) snappedTo().Connect(record->name(), snapped);
        const std::string powered = record->poweredBy();
        if (!powered.empty()) poweredBy().Connect(record->name(), powered);
    }
}

void Content::_HandleSnapToConnectionChange(const ConnectionChangeEventData& data) {
    AbstractEntityContent* record = AbstractEntityContent::FromName(data.source);
    if (!record) return;
    const bool connect = data.eventType == ConnectionChangeEventData::EventType::Connect;
    record->SetSnappedTo(connect ? data.target : std::string());
}

void Content::_HandlePoweredByConnectionChange(const ConnectionChangeEventData& data) {
    AbstractEntityContent* record = AbstractEntityContent::FromName(data.source);
    if (!record) return;
    const bool connect = data.eventType == ConnectionChangeEventData::EventType::Connect;
    record->SetPoweredBy(connect ? data.target : std::string());
}

// --- language and texts ----------------------------------------------------------------------------------

std::string Content::_currentLanguage;

namespace {
std::unordered_map<std::string, std::string>& UITexts() {
    static std::unordered_map<std::string, std::string> texts;
    return texts;
}
bool& UITextsFailed() {
    static bool failed = false;
    return failed;
}
}  // namespace

host::Event<>& Content::LanguageChanged() {
    static host::Event<> e;
    return e;
}

std::string Content::currentLanguage() {
    if (_currentLanguage.empty()) _currentLanguage = host::Preferences::GetString("Language", "DE");
    return _currentLanguage;
}

void Content::currentLanguage(std::string_view language) {
    if (language.empty() || (!_currentLanguage.empty() && language == _currentLanguage)) return;
    _currentLanguage = std::string(language);
    host::Preferences::SetString("Language", _currentLanguage);
    Neighbours::Dialogue().LoadLines(_currentLanguage);
    ClearUITexts();  // the interface texts follow the language like the lines
    LanguageChanged().Raise();
}

const std::unordered_map<std::string, std::string>& Content::LocalizedUITexts() {
    auto& texts = UITexts();
    if (!texts.empty() || UITextsFailed()) return texts;
    host::Log::Info("Trying to load UI Localization");
    auto table = CSVFormat::ReadResources("UI/" + currentLanguage());
    if (!table) {
        UITextsFailed() = true;
        return texts;
    }
    // A key given twice keeps its last text; rows without a text are skipped.
    for (const auto& row : *table)
        if (row.size() >= 2) texts[row[0]] = row[1];
    return texts;
}

void Content::ClearUITexts() {
    UITexts().clear();
    UITextsFailed() = false;
}

// --- lookups ---------------------------------------------------------------------------------------------

IDialogueUI* Content::GetDialogueUI(std::string_view uiName) const {
    return Neighbours::Interface().DialogueUI(uiName);
}

IInterfaceElement* Content::GetInterfaceElement(std::string_view elName) const {
    return elName.empty() ? nullptr : Neighbours::Interface().InterfaceElement(elName);
}

std::shared_ptr<Scripting::PointerHelp> Content::HelpPointer() { return Neighbours::Interface().PointerHelpTask(); }

void Content::CancelAllDialogues() {
    Neighbours::Interface().AbortAllDialogues();
    _InRandomLineMode = false;
}

Quest* Content::CurrentQuest() const { return Neighbours::Story().ActiveQuest(); }

void Content::CurrentQuest(Quest* quest) {
    if (quest == CurrentQuest()) return;
    Neighbours::Story().SwitchQuest(quest);
}

int Content::QuestCounter() const {
    int* counter = Neighbours::Story().ActiveQuestCounter();
    return counter ? *counter : -1;
}

void Content::QuestCounter(int value) {
    int* counter = Neighbours::Story().ActiveQuestCounter();
    if (!counter) {
        host::Log::Warning("Trying to set Quest counter but no quest is active.");
        return;
    }
    *counter = value;
}

int Content::FailCounter() const {
    IContentRoom* room = CurrentRoom();
    IMiniGame* game = room ? room->miniGame() : nullptr;
    return game ? game->FailCounter() : -1;
}

int Content::SuccessCounter() const {
    IContentRoom* room = CurrentRoom();
    IMiniGame* game = room ? room->miniGame() : nullptr;
    return game ? game->SuccessCounter() : -1;
}

int Content::CurrentLevel() const {
    IContentRoom* room = CurrentRoom();
    IMiniGame* game = room ? room->miniGame() : nullptr;
    return game ? game->CurrentLevel() : -1;
}

void Content::StartMiniGame() {
    IContentRoom* room = CurrentRoom();
    if (IMiniGame* game = room ? room->miniGame() : nullptr) game->StartGame(true);
}

void Content::AdvanceMiniGame() {
    IContentRoom* room = CurrentRoom();
    if (IMiniGame* game = room ? room->miniGame() : nullptr) game->StartGame(false);
}

AbstractEntityContent* Content::PlayerEntity() const { return AbstractEntityContent::FromName(playerName); }

host::Object* Content::DefaultPhrases() {
    if (host::Object* kept = _DefaultPhrases.Get()) return kept;
    host::Object* holder = GetObject()->FindChild("DefaultPhrases");
    if (!holder) holder = GetWorld().CreateObject("DefaultPhrases", GetObject());
    _DefaultPhrases = holder;
    return holder;
}

ILightStrength* Content::globalLight() {
    if (!_globalLight) {
        host::Object* holder = GetWorld().FindObject("GlobalLight");
        if (!holder) return nullptr;
        holder->ForEachComponent<host::Component>([&](host::Component& c) {
            if (!dynamic_cast<ILightStrength*>(&c)) return true;
            _globalLight = &c;
            return false;
        });
    }
    return dynamic_cast<ILightStrength*>(_globalLight.Get());
}

void Content::useMultitouch(bool value) {
    _useMultitouch = value;
    host::Input::SetMultiTouchEnabled(value);
}

void Content::AutoContinue(double seconds) {
    AutoContinueNextLine = true;
    if (seconds >= 0) {
        OverrideWaitTimeOfNextLine = true;
        OverrideWaitTimeForNextLine = static_cast<float>(seconds);
    }
}

void Content::WaitTime(double seconds) {
    OverrideWaitTimeOfNextLine = true;
    OverrideWaitTimeForNextLine = static_cast<float>(seconds);
}

}  // namespace OrbelSystem
