// The phrase table of the books' scripts and the operations its phrases compile to.
#include "books/content/scripts/Phrases.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <unordered_set>

#include "books/content/BooksContent.h"
#include "core/EntityCategory.h"
#include "core/SavedVariable.h"
#include "core/Semaphore.h"
#include "core/VariableEntityContent.h"
#include "host/Log.h"
#include "scene/Dragable.h"
#include "scene/Entity.h"
#include "story/TaskFactories.h"
#include "ui/IInterfaceElement.h"
#include "world/Room.h"
#include "world/SystemCamera.h"

namespace OrbelSystem::BookScripts {

// ---- operands

AbstractEntityContent* Operand::Record(BooksContent& c) const {
    // The binding's accessor runs here, each time the phrase runs, so a record that a load has
    // replaced since the row compiled is the one found.
    if (!involved) return name->record(c);
    // "The involved C" has an answer only while an event is current: the category filters which of
    // the event's objects is meant. Without the category or an event the result is null, and the
    // operations then leave their phrase out.
    EntityCategory* category = name->category(c);
    const GameEvent* event = c.CurrentEvent();
    return category && event ? event->InvolvedObjectOfType(*category) : nullptr;
}

// An event hands out a plain pointer, but an entity variable has to be given a shared one. The
// involved member therefore takes a detour: its record gives a name, and the name gives the shared
// record.
EntityPtr Operand::SharedRecord(BooksContent& c) const {
    if (!involved) return name->shared(c);
    return AbstractEntityContent::SharedFromName(AbstractEntityContent::NameOf(Record(c)));
}

namespace {

// ---- operations: a missing record, category or element (a faulty load, "the involved C" with no
// member taking part, an interface not loaded) leaves the phrase out

template <class Action>
bool OnRecord(const Op& op, BooksContent& c, const Action& action) {
    // The result is true whether or not the record was there: a phrase that is left out looks to
    // the caller just like one that ran.
    if (AbstractEntityContent* record = op.a.Record(c)) action(*record);
    return true;
}
template <class Action>
bool OnCategory(const Op& op, BooksContent& c, const Action& action) {
    if (EntityCategory* category = op.a.Category(c)) action(*category);
    return true;
}
template <class Action>
bool OnElement(const Op& op, BooksContent& c, const Action& action) {
    if (IInterfaceElement* element = op.a.Element(c)) action(*element);
    return true;
}

bool Execute(const Op& op, BooksContent& c) {
    c.Execute(op.text);
    return true;
}
bool Hear(const Op& op, BooksContent& c) {
    c.WaitFor(Scripting::Run::Sound(op.text));
    return true;
}
bool Wait(const Op& op, BooksContent& c) {
    c.Wait(op.number);
    return true;
}
bool SegmentOn(const Op&, BooksContent&) {
    Content::StartSkipSegment(false);
    return true;
}
bool SegmentOnWithFade(const Op&, BooksContent&) {
    Content::StartSkipSegment(true);
    return true;
}
bool SegmentOff(const Op&, BooksContent&) {
    Content::EndSkipSegment();
    return true;
}
bool ClearSegments(const Op&, BooksContent&) {
    Content::ClearSkipSegment();
    return true;
}
bool Block(const Op&, BooksContent&) {
    Content::InteractionLock().StackedBlock();
    return true;
}
bool Unblock(const Op&, BooksContent&) {
    Content::InteractionLock().StackedUnblock();
    return true;
}
bool Default(const Op&, BooksContent& c) {
    c.DoDefault(0);
    return true;
}
bool Random(const Op&, BooksContent& c) {
    c.InRandomLineMode(true);
    return true;
}
bool Auto(const Op&, BooksContent& c) {
    c.AutoContinueNextLine = true;
    return true;
}
bool NextLine(const Op& op, BooksContent& c) {
    c.OverrideWaitTimeOfNextLine = true;
    c.OverrideWaitTimeForNextLine = static_cast<float>(op.number);
    return true;
}
// The name is kept and not the record, so the choice still holds after TakeRecords has put a new
// record object in the field.
bool PlayerIs(const Op& op, BooksContent& c) {
    return OnRecord(op, c, [&](AbstractEntityContent& r) { c.playerName = r.name(); });
}
bool RecordOn(const Op& op, BooksContent& c) {
    return OnRecord(op, c, [](AbstractEntityContent& r) { r.Enable(); });
}
bool RecordOff(const Op& op, BooksContent& c) {
    return OnRecord(op, c, [](AbstractEntityContent& r) { r.Disable(); });
}
bool RecordState(const Op& op, BooksContent& c) {
    return OnRecord(op, c, [&](AbstractEntityContent& r) { r.state(op.text); });
}
bool RecordSkin(const Op& op, BooksContent& c) {
    return OnRecord(op, c, [&](AbstractEntityContent& r) { r.Skin(op.text); });
}
// Serves two phrases. With "E skin its name" op.text is empty and the skin is the bare name; with
// a suffix "_Wet" a record named Bear gets "Bear_Wet". Rows that name a record directly never get
// here, because FixItsName turns them into RecordSkin while they compile.
bool RecordSkinOfItsName(const Op& op, BooksContent& c) {
    return OnRecord(op, c, [&](AbstractEntityContent& r) { r.Skin(r.name() + op.text); });
}
// Expects the cloth group in op.text, the cloth in op.text2 and ignoreDeactivate in op.flag. The
// mouth phrases quote only one text, so their prepare step has to rearrange the op before this can
// run.
bool RecordCloth(const Op& op, BooksContent& c) {
    return OnRecord(op, c, [&](AbstractEntityContent& r) { r.SetCloth(op.text, op.text2, op.flag != 0); });
}
// op.flag is the index that DirectionOf found in kDirections, cast straight to the enum. "Left"
// arrives as 3, so the enumerator with the value 3 is the one used.
bool RecordGaze(const Op& op, BooksContent& c) {
    return OnRecord(op, c, [&](AbstractEntityContent& r) { r.SetGaze(static_cast<GazeDirectionKind>(op.flag)); });
}
// The other record is resolved first: if it is missing the whole phrase is left out, and the first
// record keeps looking where it did.
bool RecordLooksAt(const Op& op, BooksContent& c) {
    AbstractEntityContent* other = op.b.Record(c);
    if (!other) return true;
    return OnRecord(op, c, [&](AbstractEntityContent& r) { r.LookAt(other->name()); });
}
bool RecordLooksLeft(const Op& op, BooksContent& c) {
    return OnRecord(op, c, [](AbstractEntityContent& r) { r.LookLeft(); });
}
bool RecordLooksRight(const Op& op, BooksContent& c) {
    return OnRecord(op, c, [](AbstractEntityContent& r) { r.LookRight(); });
}
bool RecordBoolOn(const Op& op, BooksContent& c) {
    return OnRecord(op, c, [&](AbstractEntityContent& r) { r.AnimationBool(op.text, true); });
}
bool RecordBoolOff(const Op& op, BooksContent& c) {
    return OnRecord(op, c, [&](AbstractEntityContent& r) { r.AnimationBool(op.text, false); });
}
bool RecordPlays(const Op& op, BooksContent& c) {
    return OnRecord(op, c, [&](AbstractEntityContent& r) { r.Animation(op.text); });
}
bool RecordTrigger(const Op& op, BooksContent& c) {
    return OnRecord(op, c, [&](AbstractEntityContent& r) { r.AnimationTrigger(op.text); });
}
// The tables' walks and jumps go through the records' older entries, which say they are obsolete.
bool RecordWalksTo(const Op& op, BooksContent& c) {
    // The true is all that sets this apart from "walks by path to", which passes false to the same
    // call.
    return OnRecord(op, c, [&](AbstractEntityContent& r) { r.MoveToGameObject(op.text, true); });
}
bool RecordJumpsTo(const Op& op, BooksContent& c) {
    return OnRecord(op, c, [&](AbstractEntityContent& r) { r.TeleportToGameObject(op.text); });
}
bool RecordWalksByPath(const Op& op, BooksContent& c) {
    return OnRecord(op, c, [&](AbstractEntityContent& r) { r.MoveToGameObject(op.text, false); });
}
bool RecordJumpsToItsName(const Op& op, BooksContent& c) {
    return OnRecord(op, c, [&](AbstractEntityContent& r) { r.TeleportToGameObject(r.name() + op.text); });
}
// The scene object may be named apart from its record; without one loaded there is no place to go to.
bool RecordJumpsToItsObjectName(const Op& op, BooksContent& c) {
    return OnRecord(op, c, [&](AbstractEntityContent& r) {
        if (Entity* entity = Entity::FromName(r.name())) r.TeleportToGameObject(entity->GetObject()->Name() + op.text);
    });
}
// Goes through TeleportTo with a record's name, unlike "jumps to", which passes its quoted text to
// TeleportToGameObject.
bool RecordJumpsOnto(const Op& op, BooksContent& c) {
    AbstractEntityContent* other = op.b.Record(c);
    if (!other) return true;
    return OnRecord(op, c, [&](AbstractEntityContent& r) { r.TeleportTo(other->name()); });
}
bool RecordSnappedTo(const Op& op, BooksContent& c) {
    AbstractEntityContent* other = op.b.Record(c);
    if (!other) return true;
    return OnRecord(op, c, [&](AbstractEntityContent& r) { r.SetSnappedTo(other->name()); });
}
bool RecordUnsnapped(const Op& op, BooksContent& c) {
    return OnRecord(op, c, [](AbstractEntityContent& r) { r.ForceUnsnap(); });
}
// The empty name is what "E is snapped to nothing" tests for. "E unsnapped" is a phrase of its own
// and goes through ForceUnsnap instead.
bool RecordSnappedToNothing(const Op& op, BooksContent& c) {
    return OnRecord(op, c, [](AbstractEntityContent& r) { r.SetSnappedTo(""); });
}
// Whether the loaded scene object has a state of that name.
bool HasState(Entity& entity, std::string_view state) {
    entity.states();  // collects the state names on first use
    const std::vector<std::string>& names = entity.stateNames;
    return std::find(names.begin(), names.end(), state) != names.end();
}
// Only a loaded scene object knows its states; a record without one keeps the state it has.
bool RecordStateIfItHasIt(const Op& op, BooksContent& c) {
    return OnRecord(op, c, [&](AbstractEntityContent& r) {
        // The first text is the state wished for, the second the one to fall back on. Only the
        // first is checked against the entity's states; the second is set as it stands.
        if (Entity* entity = Entity::FromName(r.name())) r.state(HasState(*entity, op.text) ? op.text : op.text2);
    });
}
// The drop's reset place becomes where the scene object stands; nothing without one that can be dragged.
bool RecordStartHere(const Op& op, BooksContent& c) {
    return OnRecord(op, c, [](AbstractEntityContent& r) {
        Entity* entity = Entity::FromName(r.name());
        // Two things can be missing here, the loaded entity and its Dragable component; either one
        // leaves drag null and the start position untouched.
        if (Dragable* drag = entity ? entity->GetComponent<Dragable>() : nullptr) drag->SetStartPosition();
    });
}
bool CategoryOn(const Op& op, BooksContent& c) {
    return OnCategory(op, c, [](EntityCategory& k) { k.Enable(); });
}
bool CategoryOff(const Op& op, BooksContent& c) {
    return OnCategory(op, c, [](EntityCategory& k) { k.Disable(); });
}
bool CategoryState(const Op& op, BooksContent& c) {
    return OnCategory(op, c, [&](EntityCategory& k) { k.state(op.text); });
}
// Each member back in the bag, one after the other: on, released from its snap, and in the state "bag"
// where its scene object has one, else the default state. A member whose scene object is not loaded
// keeps its state, with a warning: whether it has a bag state is not known.
bool UnpackingReset(const Op& op, BooksContent& c) {
    return OnCategory(op, c, [](EntityCategory& k) {
        for (const EntityPtr& member : k.entities()) {
            member->Enable();
            member->SetSnappedTo("");
            // Asked of the member itself and not looked up by name; the cast gives null both when
            // there is no entity and when it is of another class.
            auto* entity = dynamic_cast<Entity*>(member->entity());
            if (!entity) {
                host::Log::Warning("Unpacking reset of " + k.name() + ": " + member->name() +
                                   " is not loaded; its state is left as it is");
                // Only the state is skipped. The member was already turned on and released above,
                // so those two steps hold for members that are not loaded too.
                continue;
            }
            member->state(HasState(*entity, "bag") ? "bag" : "");
        }
    });
}
// The letters of a word laid out in the room, member by member: on, "static", at "Letter" + k + "_Room",
// k counting up from the row's number.
bool LettersFrom(const Op& op, BooksContent& c) {
    // The order of k.entities() decides which letter lands where. With "letters of C from 3" and
    // three members, the places are "Letter3_Room", "Letter4_Room" and "Letter5_Room"; the number
    // moves on after each member, so the first one gets the row's own number.
    return OnCategory(op, c, [&](EntityCategory& k) {
        int place = static_cast<int>(op.number);
        for (const EntityPtr& letter : k.entities()) {
            letter->Enable();
            letter->state("static");
            letter->TeleportTo("Letter" + std::to_string(place++) + "_Room");
        }
    });
}
// The value goes through SharedRecord because the variable takes a shared pointer. Operand a is
// the variable and b the record, in the order in which the pattern "V := E" names them.
bool VariableTo(const Op& op, BooksContent& c) {
    if (VariableEntityContent* variable = op.a.Variable(c)) variable->SetCurrentValue(op.b.SharedRecord(c));
    return true;
}
bool VariableToNone(const Op& op, BooksContent& c) {
    if (VariableEntityContent* variable = op.a.Variable(c)) variable->SetCurrentValue(nullptr);
    return true;
}
// The slot B admits only variables marked as boolean, so a row such as "B := true" on an integer
// variable is refused when it compiles. The phrases "story", "mini game" and "from book" also end
// here or in SavedFalse, but their variable comes from BindSetting, which looks it up by name
// alone.
bool SavedTrue(const Op& op, BooksContent& c) {
    op.a.Saved(c)->Boolean(true);
    return true;
}
bool SavedFalse(const Op& op, BooksContent& c) {
    op.a.Saved(c)->Boolean(false);
    return true;
}
bool SavedTo(const Op& op, BooksContent& c) {
    op.a.Saved(c)->Integer(static_cast<int>(op.number));
    return true;
}
// Reads and writes through the same pointer, so the variable is looked up once for both halves of
// the step.
bool SavedUp(const Op& op, BooksContent& c) {
    SavedVariable* saved = op.a.Saved(c);
    saved->Integer(saved->Integer() + 1);
    return true;
}
// Also runs the "bookmark" phrase, whose field and text are not in the row: Bookmark fills them in
// from the book and the set-up's context.
bool FieldTo(const Op& op, BooksContent& c) {
    op.a.Field(c) = op.text;
    return true;
}
bool FieldToNone(const Op& op, BooksContent& c) {
    op.a.Field(c).clear();
    return true;
}
bool Highlight(const Op& op, BooksContent& c) {
    return OnElement(op, c, [](IInterfaceElement& e) { e.Highlight(); });
}
bool Show(const Op& op, BooksContent& c) {
    return OnElement(op, c, [](IInterfaceElement& e) { e.Show(false); });
}
bool Hide(const Op& op, BooksContent& c) {
    return OnElement(op, c, [](IInterfaceElement& e) { e.Hide(false); });
}
// The binding holds a pointer to a member function of BooksContent, so the routine's steps have
// all been taken by the time this returns.
bool CallRoutine(const Op& op, BooksContent& c) {
    (c.*op.a.name->routine)();
    return true;
}
bool GoToRoom(const Op& op, BooksContent& c) {
    c.LoadScene(op.text);
    return true;
}
bool StopSounds(const Op&, BooksContent& c) {
    c.StopPlayingSounds();
    return true;
}
// Three things must be there for the camera to move: a current room of type Room, a camera in it,
// and the record. If one is missing the phrase does nothing and still returns true.
bool CameraJumpsTo(const Op& op, BooksContent& c) {
    auto* room = dynamic_cast<Room*>(c.CurrentRoom());
    SystemCamera* camera = room ? room->Camera() : nullptr;
    AbstractEntityContent* record = op.a.Record(c);
    if (camera && record) camera->JumpTo(record->name());
    return true;
}
bool Log(const Op& op, BooksContent&) {
    host::Log::Info(op.text);
    return true;
}

// ---- tests

bool IsTrue(const Op& op, BooksContent& c) { return op.a.Saved(c)->Boolean(); }
bool IsFalse(const Op& op, BooksContent& c) { return !op.a.Saved(c)->Boolean(); }
bool Greater(const Op& op, BooksContent& c) { return op.a.Saved(c)->Integer() > op.number; }
bool Less(const Op& op, BooksContent& c) { return op.a.Saved(c)->Integer() < op.number; }
bool AtLeast(const Op& op, BooksContent& c) { return op.a.Saved(c)->Integer() >= op.number; }
bool AtMost(const Op& op, BooksContent& c) { return op.a.Saved(c)->Integer() <= op.number; }
bool Equals(const Op& op, BooksContent& c) { return op.a.Saved(c)->Integer() == op.number; }
// A missing category makes this false, as it does AnyInState, so a faulty load never counts as
// every member being in the state.
bool AllInState(const Op& op, BooksContent& c) {
    EntityCategory* category = op.a.Category(c);
    return category && category->AreAllInState(op.text);
}
bool AnyInState(const Op& op, BooksContent& c) {
    EntityCategory* category = op.a.Category(c);
    return category && category->IsAnyInState(op.text);
}
// A missing record fails the test instead of stopping the script. The same holds for the tests of
// skin, attachment, being on and being snapped to nothing below.
bool InState(const Op& op, BooksContent& c) {
    AbstractEntityContent* record = op.a.Record(c);
    return record && record->IsInState(op.text);
}
// The skin of the loaded scene object; the empty text without one.
bool SkinIs(const Op& op, BooksContent& c) {
    AbstractEntityContent* record = op.a.Record(c);
    return record && record->Skin() == op.text;
}
bool IsAttached(const Op& op, BooksContent& c) {
    AbstractEntityContent* record = op.a.Record(c);
    return record && record->IsAttached();
}
bool IsOn(const Op& op, BooksContent& c) {
    AbstractEntityContent* record = op.a.Record(c);
    return record && record->IsEnabled();
}
// A record that is missing altogether is not "snapped to nothing": the answer is false, since
// there is no snap to ask about.
bool IsSnappedToNothing(const Op& op, BooksContent& c) {
    AbstractEntityContent* record = op.a.Record(c);
    return record && record->snappedTo().empty();
}
bool SameRecord(const Op& op, BooksContent& c) { return AbstractEntityContent::Equal(op.a.Record(c), op.b.Record(c)); }
// "None" and "set" ask HasValue about the same lookup, so for one operand at one moment exactly
// one of them is true.
bool IsNone(const Op& op, BooksContent& c) { return !AbstractEntityContent::HasValue(op.a.Record(c)); }
bool IsSet(const Op& op, BooksContent& c) { return AbstractEntityContent::HasValue(op.a.Record(c)); }
bool FieldIs(const Op& op, BooksContent& c) { return op.a.Field(c) == op.text; }
bool FieldIsNone(const Op& op, BooksContent& c) { return op.a.Field(c).empty(); }
// A test named by the slot T is looked up when the row compiles, so a wrong name is reported then.
// The quoted form below hands its text to the content only when it runs.
bool CallTest(const Op& op, BooksContent& c) { return (c.*op.a.name->test)(); }
bool ContentTest(const Op& op, BooksContent& c) { return c.Test(op.text); }

// ---- what rows and books fill in

std::string Bookmark(Op& op, const RowContext& row) {
    // The prepare steps share one contract: they run after Match has filled the op, complete it
    // from the row or its book, and return the fault, or an empty string when the op is ready.
    if (row.setUpContext.empty()) return "a bookmark stands only in a scene set-up";
    if (!row.book.bookmark) return "the book's header names no bookmark field";
    // The word "bookmark" brings no operand and no text, so both are supplied here for FieldTo. In
    // a book whose bookmark field is LastFENLOScene, a set-up of the context "Garden" compiles to
    // LastFENLOScene := "Garden".
    op.a.name = row.book.bookmark;
    op.text = std::string(row.setUpContext);
    return {};
}
// Gives a phrase that names no variable its fixed one. "story" and "mini game" both come here for
// Settings_IsMiniGame and differ only in the value written. A variable missing from the name table
// is a fault of the row, found before anything runs.
std::string BindSetting(Op& op, const RowContext& row, std::string_view name) {
    op.a.name = row.names.Find(NameKind::Saved, name);
    return op.a.name ? std::string() : "the saved variable " + std::string(name) + " is missing";
}
std::string MiniGameFlag(Op& op, const RowContext& row) { return BindSetting(op, row, "Settings_IsMiniGame"); }
std::string FromBookFlag(Op& op, const RowContext& row) { return BindSetting(op, row, "Settings_CameFromBook"); }
std::string Mouth(Op& op, bool ignoreDeactivate) {
    // Match put the row's only quoted text in op.text, where RecordCloth expects the group. It has
    // to move to text2 before "Mouth" is written, or the cloth's name would be lost. The phrase E
    // mouth "Smiling" ends as SetCloth("Mouth", "Smiling", flag).
    op.text2 = std::move(op.text);
    op.text = "Mouth";
    op.flag = ignoreDeactivate;
    return {};
}
std::string BookMouth(Op& op, const RowContext& row) { return Mouth(op, row.book.ignoreDeactivate); }
std::string MouthIgnoring(Op& op, const RowContext&) { return Mouth(op, true); }
std::string MouthHeeding(Op& op, const RowContext&) { return Mouth(op, false); }
std::string BookCloth(Op& op, const RowContext& row) {
    // Group and cloth are both quoted in the row and already stand in the right order; only the
    // book's default for the flag is missing.
    op.flag = row.book.ignoreDeactivate;
    return {};
}

// A record's own name is known when the row compiles; an entity variable's or the involved member's only
// when it runs.
std::string FixItsName(Op& op, Op::Run fixed) {
    // Involved members and entity variables keep the run function from the table, which joins the
    // name at run time. For the record Bear and the suffix "_Wet", op.text becomes "Bear_Wet" and
    // the op runs the plain function. Doing only one of the two would either add the name twice or
    // leave it out.
    if (op.a.involved || op.a.name->kind != NameKind::Record) return {};
    op.text = std::string(op.a.name->name) + op.text;
    op.run = fixed;
    return {};
}
std::string SkinOfItsName(Op& op, const RowContext&) { return FixItsName(op, RecordSkin); }
std::string JumpToItsName(Op& op, const RowContext&) { return FixItsName(op, RecordJumpsTo); }

// In a pattern a single capital from SlotOf's list is a slot, a quoted text stands for whatever
// text the row quotes, and other words and signs must appear as written. The optional third entry
// is the prepare step. The rows are tried from the top and the first match is taken, so where two
// patterns could fit the same words the earlier one decides.
constexpr Phrase kActionPhrases[] = {
    {"run \"X\"", Execute},
    {"hear \"X\"", Hear},
    {"wait N s", Wait},
    {"segment on", SegmentOn},
    {"segment on with fade", SegmentOnWithFade},
    {"segment off", SegmentOff},
    {"clear segments", ClearSegments},
    {"block", Block},
    {"unblock", Unblock},
    {"default", Default},
    {"random", Random},
    {"auto", Auto},
    {"next line N s", NextLine},
    {"player is E", PlayerIs},
    {"E on", RecordOn},
    {"E off", RecordOff},
    {"E \"s\"", RecordState},
    {"E skin \"k\"", RecordSkin},
    {"E skin its name", RecordSkinOfItsName, SkinOfItsName},
    {"E skin its name + \"s\"", RecordSkinOfItsName, SkinOfItsName},
    {"E mouth \"m\"", RecordCloth, BookMouth},
    {"E mouth \"m\" ( ignoreDeactivate true )", RecordCloth, MouthIgnoring},
    {"E mouth \"m\" ( ignoreDeactivate false )", RecordCloth, MouthHeeding},
    {"E cloth \"G\" \"c\"", RecordCloth, BookCloth},
    {"E gaze D", RecordGaze},
    {"E looks at F", RecordLooksAt},
    {"E looks left", RecordLooksLeft},
    {"E looks right", RecordLooksRight},
    {"E bool \"b\" on", RecordBoolOn},
    {"E bool \"b\" off", RecordBoolOff},
    {"E plays \"a\"", RecordPlays},
    {"E trigger \"t\"", RecordTrigger},
    {"E walks to \"M\"", RecordWalksTo},
    {"E jumps to \"M\"", RecordJumpsTo},
    {"E walks by path to \"M\"", RecordWalksByPath},
    {"E jumps to its name + \"s\"", RecordJumpsToItsName, JumpToItsName},
    {"E jumps to its scene object name + \"s\"", RecordJumpsToItsObjectName},
    {"E jumps onto F", RecordJumpsOnto},
    {"E snapped to F", RecordSnappedTo},
    {"E unsnapped", RecordUnsnapped},
    {"E snapped to nothing", RecordSnappedToNothing},
    {"E when loaded \"s\" if it has that state else \"t\"", RecordStateIfItHasIt},
    {"E start here", RecordStartHere},
    {"C on", CategoryOn},
    {"C off", CategoryOff},
    {"C \"s\"", CategoryState},
    {"unpacking reset of C", UnpackingReset},
    {"letters of C from N", LettersFrom},
    {"V := E", VariableTo},
    {"V := none", VariableToNone},
    {"B := true", SavedTrue},
    {"B := false", SavedFalse},
    {"I := N", SavedTo},
    {"I + 1", SavedUp},
    {"X := \"t\"", FieldTo},
    {"X := none", FieldToNone},
    {"highlight U", Highlight},
    {"show U", Show},
    {"hide U", Hide},
    {"bookmark", FieldTo, Bookmark},
    {"story", SavedFalse, MiniGameFlag},
    {"mini game", SavedTrue, MiniGameFlag},
    {"from book", SavedTrue, FromBookFlag},
    {"R", CallRoutine},
    {"go to room \"R\"", GoToRoom},
    {"stop sounds", StopSounds},
    {"camera jumps to E", CameraJumpsTo},
    {"log \"t\"", Log},
};

// Same notation as the actions, but here the returned bool is the answer. "E is none" and "E is
// set" stand before "E is F", so the words none and set are read as the phrase's own before they
// are tried as names.
constexpr Phrase kTestPhrases[] = {
    {"B", IsTrue},
    {"not B", IsFalse},
    {"I > N", Greater},
    {"I < N", Less},
    {"I >= N", AtLeast},
    {"I <= N", AtMost},
    {"I is N", Equals},
    {"all C \"s\"", AllInState},
    {"any C \"s\"", AnyInState},
    {"E is \"s\"", InState},
    {"the skin of E is \"k\"", SkinIs},
    {"E is attached", IsAttached},
    {"E is on", IsOn},
    {"E is snapped to nothing", IsSnappedToNothing},
    {"E is none", IsNone},
    {"E is set", IsSet},
    {"E is F", SameRecord},
    {"X is \"t\"", FieldIs},
    {"X is none", FieldIsNone},
    {"T", CallTest},
    {"test \"X\"", ContentTest},
};

// ---- matching

enum class Slot { Literal, Record, Variable, Category, Saved, Boolean, Integer, Field, Element, Routine, Test,
                  Direction, Number, Text };

// Meant for the tokens of patterns, not of rows. Only a one-letter word can be a slot; the small s
// in "wait N s" falls through to Literal and must be written in the row. E and F are the same kind
// of slot, and two letters merely let a pattern show its two records apart.
Slot SlotOf(const Token& token) {
    if (token.kind == Token::Kind::Text) return Slot::Text;
    if (token.kind != Token::Kind::Word || token.text.size() != 1) return Slot::Literal;
    switch (token.text[0]) {
        case 'E': case 'F': return Slot::Record;
        case 'V': return Slot::Variable;
        case 'C': return Slot::Category;
        case 'S': return Slot::Saved;
        case 'B': return Slot::Boolean;
        case 'I': return Slot::Integer;
        case 'X': return Slot::Field;
        case 'U': return Slot::Element;
        case 'R': return Slot::Routine;
        case 'T': return Slot::Test;
        case 'D': return Slot::Direction;
        case 'N': return Slot::Number;
        default: return Slot::Literal;
    }
}

// The kind of name a slot of one kind only takes.
NameKind KindOf(Slot slot) {
    // Match asks this only for the six kinds listed; the other slots have their own cases there,
    // so the default is never what decides a lookup.
    switch (slot) {
        case Slot::Variable: return NameKind::Variable;
        case Slot::Category: return NameKind::Category;
        case Slot::Field: return NameKind::Field;
        case Slot::Element: return NameKind::Element;
        case Slot::Routine: return NameKind::Routine;
        case Slot::Test: return NameKind::Test;
        default: return NameKind::Record;
    }
}

// The position in this list is what op.flag carries and RecordGaze casts to GazeDirectionKind, so
// the order must stay that of the enum.
constexpr std::string_view kDirections[] = {"Forward", "Back", "Right", "Left", "Up", "Down"};

// Returns -1 for a word that is no direction, the empty word included. CompilePhrase relies on
// this too, so that a capitalised "Left" is not reported as an unknown name.
int DirectionOf(std::string_view word) {
    for (size_t i = 0; i < std::size(kDirections); ++i)
        if (kDirections[i] == word) return static_cast<int>(i);
    return -1;
}

// The tokens are views into the phrase's pattern text and the pointer leads into one of the
// constant tables, so neither is owned here.
struct Pattern {
    const Phrase* phrase;
    std::vector<Token> tokens;
    size_t records = 0;  // each may stand as "the involved C", two tokens longer
};

// The names a phrase's words stand for, each looked up once whatever the patterns tried.
class TokenNames {
public:
    // Keeps references to both arguments, which must outlive it. CompilePhrase makes one for each
    // row and shares it among the patterns.
    TokenNames(const std::vector<Token>& tokens, const NameTable& names)
        : tokens_(tokens), names_(names), found_(tokens.size()) {}
    const NameBinding* Find(size_t i, NameKind kind) {
        // Positions past the end are allowed and find nothing, so Match can ask for the word after
        // "the involved" without checking the length first.
        if (i >= tokens_.size() || tokens_[i].kind != Token::Kind::Word) return nullptr;
        Found& f = found_[i][static_cast<size_t>(kind)];
        if (!f.looked) f = {true, names_.Find(kind, tokens_[i].text)};
        return f.binding;
    }

private:
    // looked is kept apart from binding so that a failed lookup is remembered as well; a null
    // binding alone could not tell "not there" from "not asked yet".
    struct Found {
        bool looked = false;
        const NameBinding* binding = nullptr;
    };
    const std::vector<Token>& tokens_;
    const NameTable& names_;
    std::vector<std::array<Found, static_cast<size_t>(NameKind::Count)>> found_;
};

struct PatternTable {
    std::vector<Pattern> patterns;
    std::unordered_set<std::string_view> words;  // the literal words of every pattern
};

PatternTable MakePatterns(std::span<const Phrase> table) {
    PatternTable made;
    for (const Phrase& phrase : table) {
        Pattern pattern{&phrase, {}};
        std::string fault;
        Tokenize(phrase.pattern, pattern.tokens, fault);
        for (const Token& t : pattern.tokens) {
            // These words let CompilePhrase tell a phrase's own capitalised word from a misspelt
            // name.
            if (t.kind == Token::Kind::Word && SlotOf(t) == Slot::Literal) made.words.insert(t.text);
            // The comparison counts as 0 or 1, so this adds up the pattern's record slots for the
            // length check in Match.
            pattern.records += SlotOf(t) == Slot::Record;
        }
        made.patterns.push_back(std::move(pattern));
    }
    return made;
}

const PatternTable& PatternsOf(std::span<const Phrase> table) {
    // Both tables are taken apart once, on the first call, and kept for the rest of the run.
    static const PatternTable actions = MakePatterns(kActionPhrases);
    static const PatternTable tests = MakePatterns(kTestPhrases);
    // The table is recognised by the address of its first row. A span that starts elsewhere gets
    // the patterns of the actions, so a further table would need a case of its own here.
    return table.data() == kTestPhrases ? tests : actions;
}

// The kind counts as well as the text: a quoted "on" does not pass for the word on.
bool Same(const Token& a, const Token& b) { return a.kind == b.kind && a.text == b.text; }

// Whether the tokens say the pattern, with what they name bound into op.
bool Match(const Pattern& pattern, const std::vector<Token>& tokens, TokenNames& names, Op& op) {
    // A record slot takes one token as a name and three as "the involved C". "E looks at F" has
    // four tokens and two record slots, so rows of four to eight tokens go on; the rest are turned
    // away before a name is looked up.
    if (tokens.size() < pattern.tokens.size() || tokens.size() > pattern.tokens.size() + 2 * pattern.records)
        return false;
    // An earlier pattern may have failed halfway and left its bindings, so each attempt starts
    // from an empty op. Whatever the caller had put in op is lost as well and must be filled in
    // after compiling.
    op = Op();
    op.run = pattern.phrase->run;
    size_t at = 0;
    int operands = 0, texts = 0;
    const auto word = [&](size_t i) -> std::string_view {
        return i < tokens.size() && tokens[i].kind == Token::Kind::Word ? tokens[i].text : std::string_view();
    };
    // The first name bound goes to a and the second to b, in the pattern's order; a third is
    // refused, since an op has room for two. A null binding fails too, so callers can pass a
    // lookup's result straight on.
    const auto bind = [&](const NameBinding* binding, bool involved = false) {
        if (!binding || operands == 2) return false;
        (operands++ == 0 ? op.a : op.b) = Operand{binding, involved};
        return true;
    };
    for (const Token& p : pattern.tokens) {
        const Slot slot = SlotOf(p);
        if (slot == Slot::Literal) {
            if (at >= tokens.size() || !Same(p, tokens[at])) return false;
            ++at;
            continue;
        }
        if (at >= tokens.size()) return false;
        const Token& t = tokens[at];
        switch (slot) {
            case Slot::Text:
                // A text slot takes only a quoted token. The first goes to text and the second to
                // text2, and a pattern with a third could never match.
                if (t.kind != Token::Kind::Text || texts == 2) return false;
                (texts++ == 0 ? op.text : op.text2) = std::string(t.text);
                break;
            case Slot::Number:
                // The whole token must be read as the number. Tokenize lets "1.2.3" through as one
                // token; from_chars stops short of its end, and the pattern is refused here.
                if (t.kind != Token::Kind::Number ||
                    std::from_chars(t.text.data(), t.text.data() + t.text.size(), op.number).ptr !=
                        t.text.data() + t.text.size())
                    return false;
                break;
            case Slot::Direction:
                op.flag = DirectionOf(word(at));
                if (op.flag < 0) return false;
                break;
            case Slot::Record:
                // The category follows two words later and is bound with the involved mark, which
                // sends Operand::Record to the event. Moving on by two here and by one at the
                // loop's end uses up the three tokens.
                if (word(at) == "the" && word(at + 1) == "involved") {
                    if (!bind(names.Find(at + 2, NameKind::Category), true)) return false;
                    at += 2;
                    break;
                }
                // A record is tried before an entity variable, so a name that is both means the
                // record. Either way the run function is the same, because the binding's accessor
                // hides the difference.
                if (!bind(names.Find(at, NameKind::Record)) && !bind(names.Find(at, NameKind::Variable)))
                    return false;
                break;
            case Slot::Saved:
            case Slot::Boolean:
            case Slot::Integer: {
                const NameBinding* saved = names.Find(at, NameKind::Saved);
                // The kind is checked while matching and not as a separate fault: a boolean
                // variable in "I + 1" simply fits no pattern, and the row ends with "no phrase
                // says this".
                if (!saved || (slot == Slot::Boolean && !saved->savedIsBoolean) ||
                    (slot == Slot::Integer && saved->savedIsBoolean) || !bind(saved))
                    return false;
                break;
            }
            case Slot::Variable:
            case Slot::Category:
            case Slot::Field:
            case Slot::Element:
            case Slot::Routine:
            case Slot::Test:
                if (!bind(names.Find(at, KindOf(slot)))) return false;
                break;
            case Slot::Literal:
                break;
        }
        ++at;
    }
    // The length check leaves room for the longer form of records, so words may be left over.
    // "Bear on now" passes it for the pattern "E on", but only two of its three tokens are used,
    // and it is refused here.
    return at == tokens.size();
}

bool IsWordCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

}  // namespace

// Works on the op's nested condition and not on its operands, and passes the outcome on as the
// result, where the actions in the table return true.
bool Unless(const Op& op, BooksContent& c) { return !TestCondition(op.condition, c); }
bool If(const Op& op, BooksContent& c) { return TestCondition(op.condition, c); }
// Tells by the run function whether op.text is a complete place name. A "jumps to its name" on a
// plain record counts, since FixItsName has made it a RecordJumpsTo with the full name; on a
// variable it does not, as its text is only the suffix.
bool NamesPlace(const Op& op) { return op.run == RecordWalksTo || op.run == RecordJumpsTo || op.run == RecordWalksByPath; }
bool TurnsDrawing(const Op& op) { return op.run == RecordLooksLeft || op.run == RecordLooksRight; }

std::span<const Phrase> ActionPhrases() { return kActionPhrases; }
std::span<const Phrase> TestPhrases() { return kTestPhrases; }

// The tokens are views into phrase, so its characters must outlive them. On a fault the result is
// false, and the tokens read before it stay in the list.
bool Tokenize(std::string_view phrase, std::vector<Token>& tokens, std::string& fault) {
    tokens.clear();
    // Longer signs come before the shorter ones they begin with; with ":" ahead of ":=", an
    // assignment would fall apart into a colon and a character that no phrase knows.
    constexpr std::string_view kSigns[] = {":=", ">=", "<=", ">", "<", "+", ":", ",", "(", ")"};
    size_t i = 0;
    while (i < phrase.size()) {
        const char c = phrase[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        if (c == '"') {
            // The next quote ends the text, as there is no way to escape one inside it. An empty
            // pair of quotes gives a text token of length zero.
            const size_t end = phrase.find('"', i + 1);
            if (end == std::string_view::npos) {
                fault = "a quote is not closed";
                return false;
            }
            tokens.push_back({Token::Kind::Text, phrase.substr(i + 1, end - i - 1)});
            i = end + 1;
            continue;
        }
        // Digits are tested before words because IsWordCharacter accepts them too. A name may
        // therefore contain digits but not begin with one.
        if (std::isdigit(static_cast<unsigned char>(c))) {
            size_t end = i;
            while (end < phrase.size() && (std::isdigit(static_cast<unsigned char>(phrase[end])) || phrase[end] == '.'))
                ++end;
            // Catches a number that runs into letters: "2.5 s" is a number and a word, while "3rd"
            // is a fault and not a 3 followed by rd.
            if (end < phrase.size() && IsWordCharacter(phrase[end])) {
                fault = "'" + std::string(phrase.substr(i)) + "' is neither a number nor a name";
                return false;
            }
            tokens.push_back({Token::Kind::Number, phrase.substr(i, end - i)});
            i = end;
            continue;
        }
        if (IsWordCharacter(c)) {
            size_t end = i;
            while (end < phrase.size() && IsWordCharacter(phrase[end])) ++end;
            tokens.push_back({Token::Kind::Word, phrase.substr(i, end - i)});
            i = end;
            continue;
        }
        bool signed_ = false;
        // substr shortens itself at the end of the phrase, so comparing a two-character sign with
        // the last character reads nothing beyond it.
        for (std::string_view sign : kSigns)
            if (phrase.substr(i, sign.size()) == sign) {
                tokens.push_back({Token::Kind::Sign, phrase.substr(i, sign.size())});
                i += sign.size();
                signed_ = true;
                break;
            }
        if (!signed_) {
            // A minus ends here as well, since it is not among the signs: numbers in the tables
            // cannot be negative.
            fault = std::string("the character '") + c + "' stands in no phrase";
            return false;
        }
    }
    return true;
}

// The first pattern that matches settles the row, even when its prepare step then reports a fault;
// later patterns are not tried. The caller must pass an empty fault, because a phrase without a
// prepare step returns success only if it is still empty.
bool CompilePhrase(std::span<const Phrase> table, const std::vector<Token>& tokens, const RowContext& row, Op& op,
                   std::string& fault) {
    const PatternTable& patterns = PatternsOf(table);
    TokenNames names(tokens, row.names);
    for (const Pattern& pattern : patterns.patterns) {
        if (!Match(pattern, tokens, names, op)) continue;
        if (pattern.phrase->prepare) fault = pattern.phrase->prepare(op, row);
        return fault.empty();
    }
    // Names begin with a capital; the phrases' own words do not.
    for (const Token& t : tokens)
        if (t.kind == Token::Kind::Word && std::isupper(static_cast<unsigned char>(t.text[0])) &&
            !patterns.words.count(t.text) && !row.names.Knows(t.text) && DirectionOf(t.text) < 0) {
            // Gives the likelier cause before the general one. If Baer is no known name, "Baer
            // looks left" is reported as an unknown name; "Bear looks sideways" with a known Bear
            // gets the general fault below. Only the first such word is named.
            fault = "unknown name " + std::string(t.text);
            return false;
        }
    fault = "no phrase says this";
    return false;
}

}  // namespace OrbelSystem::BookScripts
