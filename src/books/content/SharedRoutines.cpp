// The routines the scene set-ups and scripts of several books share; a table row calls one by its name.
// Each routine takes its steps in a fixed order; a step on a record whose scene object is not loaded
// changes the record alone, and the scene object shows it once it is.
#include <initializer_list>
#include <string>
#include <string_view>

#include "books/content/BooksContent.h"
#include "host/Log.h"

namespace OrbelSystem {

namespace {

// The records one routine acts on, fetched once: a field left empty (a faulty load can do that) is one
// warning naming the routine and the record, and the steps on it are left out.
class RoutineRecords {
public:
    explicit RoutineRecords(std::string_view routine) : routine_(routine) {}

    template <class Record>
    AbstractEntityContent* operator()(const std::shared_ptr<Record>& field, std::string_view name) const {
        if (!field) Missing("record", name);
        return field.get();
    }
    EntityCategory* operator()(const CategoryPtr& field, std::string_view name) const {
        if (!field) Missing("category", name);
        return field.get();
    }

private:
    void Missing(std::string_view kind, std::string_view name) const {
        host::Log::Warning(std::string(routine_) + ": the " + std::string(kind) + " " + std::string(name) +
                           " is missing; its steps are left out");
    }
    std::string_view routine_;
};

#define ROUTINE_RECORD(records, field) records(field, #field)

template <class Step>
void Each(std::initializer_list<AbstractEntityContent*> records, const Step& step) {
    for (AbstractEntityContent* record : records)
        if (record) step(*record);
}

}  // namespace

void BooksContent::CatBearBench() {
    const RoutineRecords records("CatBearBench");
    AbstractEntityContent* cat = ROUTINE_RECORD(records, Cat);
    AbstractEntityContent* bear = ROUTINE_RECORD(records, Bear);
    Each({cat, bear}, [](AbstractEntityContent& r) { r.state("sitting"); });
    if (cat) cat->TeleportTo("Cat_Bench");
    if (bear) bear->TeleportTo("Bear_Bench");
    Each({cat, bear}, [](AbstractEntityContent& r) { r.LookLeft(); });
    Each({cat, bear}, [](AbstractEntityContent& r) { r.SetCloth("Head", "Smiling", false); });
}

void BooksContent::MorvaTobbeDesk() {
    const RoutineRecords records("MorvaTobbeDesk");
    AbstractEntityContent* morva = ROUTINE_RECORD(records, Morva);
    AbstractEntityContent* tobbe = ROUTINE_RECORD(records, Tobbe);
    AbstractEntityContent* chair = ROUTINE_RECORD(records, MorvasChair_School2);
    AbstractEntityContent* teacher = ROUTINE_RECORD(records, Teacher);
    AbstractEntityContent* bag = ROUTINE_RECORD(records, Bag_School2);
    Each({morva, tobbe}, [](AbstractEntityContent& r) { r.Enable(); });
    if (morva && chair) morva->SetSnappedTo(chair->name());
    if (morva) morva->state("staticSit");
    if (tobbe) tobbe->state("static");
    if (teacher) Each({tobbe, morva}, [&](AbstractEntityContent& r) { r.LookAt(teacher->name()); });
    if (morva) morva->SetCloth("Mouth", "Smiling", false);
    if (bag) bag->Enable();
}

void BooksContent::DisableKalmoLettersStuff() {
    const RoutineRecords records("DisableKalmoLettersStuff");
    for (EntityCategory* category : {ROUTINE_RECORD(records, AllLetters_Castle2), ROUTINE_RECORD(records, Frogs_Castle2)})
        if (category) category->Disable();
    Each({ROUTINE_RECORD(records, Hat_Castle2), ROUTINE_RECORD(records, MagicCloud_Castle2),
          ROUTINE_RECORD(records, Rabbit_Castle2), ROUTINE_RECORD(records, Puddle_Castle2)},
         [](AbstractEntityContent& r) { r.Disable(); });
}

void BooksContent::AWordsAllInBubble() {
    const RoutineRecords records("AWordsAllInBubble");
    Each({ROUTINE_RECORD(records, Pineapple_Castle1), ROUTINE_RECORD(records, Apple_Castle1),
          ROUTINE_RECORD(records, Anchor_Castle1), ROUTINE_RECORD(records, Rabbit_Castle1),
          ROUTINE_RECORD(records, Lamp_Castle1)},
         [](AbstractEntityContent& r) { r.state("bubble"); });
}

void BooksContent::DisableKangaroos() {
    const RoutineRecords records("DisableKangaroos");
    Each({ROUTINE_RECORD(records, KangarooBig), ROUTINE_RECORD(records, KangarooSmall)},
         [](AbstractEntityContent& r) { r.Disable(); });
}

void BooksContent::TutorialKangarooSetup() {
    if (!Settings.PlayTutorialAgain()) {
        DisableKangaroos();
        return;
    }
    const RoutineRecords records("TutorialKangarooSetup");
    Settings.Tandem(Settings.Multiplayer());
    if (AbstractEntityContent* small = ROUTINE_RECORD(records, KangarooSmall)) small->Enable();
    if (AbstractEntityContent* big = ROUTINE_RECORD(records, KangarooBig)) big->IsEnabled(Settings.Multiplayer());
}

bool BooksContent::CheckGroceries() {
    // A grocery snapped to nothing, or to a record that is not its place, is not in place.
    const auto inPlace = [](const EntityPtr& item, const EntityPtr& place) {
        if (!item || !place) return false;
        const AbstractEntityContent* snapped = AbstractEntityContent::FromName(item->snappedTo());
        return AbstractEntityContent::HasValue(snapped) && AbstractEntityContent::Equal(snapped, place.get());
    };
    if (!inPlace(Apple_Garden_Groceries, ApplePosition_Garden_Groceries) ||
        !inPlace(Banana_Garden_Groceries, BananaPosition_Garden_Groceries) ||
        !inPlace(Carrot_Garden_Groceries, CarrotPosition_Garden_Groceries) ||
        !inPlace(Tomatoes_Garden_Groceries, TomatoesPosition_Garden_Groceries))
        return false;
    if (ShoppingBasketGroceries.AppleRotation() != RightAppleRotation ||
        ShoppingBasketGroceries.BananaRotation() != RightBananaRotation ||
        ShoppingBasketGroceries.CarrotRotation() != RightCarrotRotation)
        return false;
    const int tomatoes = ShoppingBasketGroceries.TomatoesRotation();
    return tomatoes == RightTomatoesRotation || tomatoes == RightTomatoesRotation2;
}

#undef ROUTINE_RECORD

}  // namespace OrbelSystem
