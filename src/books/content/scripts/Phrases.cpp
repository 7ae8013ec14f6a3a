// The phrase table of the books' scripts and the operations its phrases compile to.
#include "books/content/scripts/Phrases.h"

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
    if (!involved) return name->record(c);
    EntityCategory* category = name->category(c);
    const GameEvent* event = c.CurrentEvent();
    return category && event ? event->InvolvedObjectOfType(*category) : nullptr;
}

EntityPtr Operand::SharedRecord(BooksContent& c) const {
    if (!involved) return name->shared(c);
    return AbstractEntityContent::SharedFromName(AbstractEntityContent::NameOf(Record(c)));
}

namespace {

// ---- operations: a missing record, category or element (a faulty load, "the involved C" with no
// member taking part, an interface not loaded) leaves the phrase out

template <class Action>
bool OnRecord(const Op& op, BooksContent& c, const Action& action) {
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
bool RecordCloth(const Op& op, BooksContent& c) {
    return OnRecord(op, c, [&](AbstractEntityContent& r) { r.SetCloth(op.text, op.text2, op.flag != 0); });
}
bool RecordGaze(const Op& op, BooksContent& c) {
    return OnRecord(op, c, [&](AbstractEntityContent& r) { r.SetGaze(static_cast<GazeDirectionKind>(op.flag)); });
}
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
// The tables' walks and jumps go through the records' older entries, which say they are obsolete.
bool RecordWalksTo(const Op& op, BooksContent& c) {
    return OnRecord(op, c, [&](AbstractEntityContent& r) { r.MoveToGameObject(op.text, true); });
}
bool RecordJumpsTo(const Op& op, BooksContent& c) {
    return OnRecord(op, c, [&](AbstractEntityContent& r) { r.TeleportToGameObject(op.text); });
}
bool RecordSnappedTo(const Op& op, BooksContent& c) {
    AbstractEntityContent* other = op.b.Record(c);
    if (!other) return true;
    return OnRecord(op, c, [&](AbstractEntityContent& r) { r.SetSnappedTo(other->name()); });
}
bool RecordUnsnapped(const Op& op, BooksContent& c) {
    return OnRecord(op, c, [](AbstractEntityContent& r) { r.ForceUnsnap(); });
}
// The drop's reset place becomes where the scene object stands; nothing without one that can be dragged.
bool RecordStartHere(const Op& op, BooksContent& c) {
    return OnRecord(op, c, [](AbstractEntityContent& r) {
        Entity* entity = Entity::FromName(r.name());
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
bool VariableTo(const Op& op, BooksContent& c) {
    if (VariableEntityContent* variable = op.a.Variable(c)) variable->SetCurrentValue(op.b.SharedRecord(c));
    return true;
}
bool VariableToNone(const Op& op, BooksContent& c) {
    if (VariableEntityContent* variable = op.a.Variable(c)) variable->SetCurrentValue(nullptr);
    return true;
}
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
bool SavedUp(const Op& op, BooksContent& c) {
    SavedVariable* saved = op.a.Saved(c);
    saved->Integer(saved->Integer() + 1);
    return true;
}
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
bool AllInState(const Op& op, BooksContent& c) {
    EntityCategory* category = op.a.Category(c);
    return category && category->AreAllInState(op.text);
}
bool AnyInState(const Op& op, BooksContent& c) {
    EntityCategory* category = op.a.Category(c);
    return category && category->IsAnyInState(op.text);
}
bool InState(const Op& op, BooksContent& c) {
    AbstractEntityContent* record = op.a.Record(c);
    return record && record->IsInState(op.text);
}
bool SameRecord(const Op& op, BooksContent& c) { return AbstractEntityContent::Equal(op.a.Record(c), op.b.Record(c)); }
bool IsNone(const Op& op, BooksContent& c) { return !AbstractEntityContent::HasValue(op.a.Record(c)); }
bool IsSet(const Op& op, BooksContent& c) { return AbstractEntityContent::HasValue(op.a.Record(c)); }
bool FieldIs(const Op& op, BooksContent& c) { return op.a.Field(c) == op.text; }
bool FieldIsNone(const Op& op, BooksContent& c) { return op.a.Field(c).empty(); }
bool CallTest(const Op& op, BooksContent& c) { return (c.*op.a.name->test)(); }
bool ContentTest(const Op& op, BooksContent& c) { return c.Test(op.text); }

// ---- what rows and books fill in

std::string Bookmark(Op& op, const RowContext& row) {
    if (row.setUpContext.empty()) return "a bookmark stands only in a scene set-up";
    if (!row.book.bookmark) return "the book's header names no bookmark field";
    op.a.name = row.book.bookmark;
    op.text = std::string(row.setUpContext);
    return {};
}
std::string BindSetting(Op& op, const RowContext& row, std::string_view name) {
    op.a.name = row.names.Find(NameKind::Saved, name);
    return op.a.name ? std::string() : "the saved variable " + std::string(name) + " is missing";
}
std::string MiniGameFlag(Op& op, const RowContext& row) { return BindSetting(op, row, "Settings_IsMiniGame"); }
std::string FromBookFlag(Op& op, const RowContext& row) { return BindSetting(op, row, "Settings_CameFromBook"); }
std::string Mouth(Op& op, bool ignoreDeactivate) {
    op.text2 = std::move(op.text);
    op.text = "Mouth";
    op.flag = ignoreDeactivate;
    return {};
}
std::string BookMouth(Op& op, const RowContext& row) { return Mouth(op, row.book.ignoreDeactivate); }
std::string MouthIgnoring(Op& op, const RowContext&) { return Mouth(op, true); }
std::string MouthHeeding(Op& op, const RowContext&) { return Mouth(op, false); }
std::string BookCloth(Op& op, const RowContext& row) {
    op.flag = row.book.ignoreDeactivate;
    return {};
}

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
    {"E walks to \"M\"", RecordWalksTo},
    {"E jumps to \"M\"", RecordJumpsTo},
    {"E snapped to F", RecordSnappedTo},
    {"E unsnapped", RecordUnsnapped},
    {"E start here", RecordStartHere},
    {"C on", CategoryOn},
    {"C off", CategoryOff},
    {"C \"s\"", CategoryState},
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

constexpr std::string_view kDirections[] = {"Forward", "Back", "Right", "Left", "Up", "Down"};

int DirectionOf(std::string_view word) {
    for (size_t i = 0; i < std::size(kDirections); ++i)
        if (kDirections[i] == word) return static_cast<int>(i);
    return -1;
}

struct Pattern {
    const Phrase* phrase;
    std::vector<Token> tokens;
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
        for (const Token& t : pattern.tokens)
            if (t.kind == Token::Kind::Word && SlotOf(t) == Slot::Literal) made.words.insert(t.text);
        made.patterns.push_back(std::move(pattern));
    }
    return made;
}

const PatternTable& PatternsOf(std::span<const Phrase> table) {
    static const PatternTable actions = MakePatterns(kActionPhrases);
    static const PatternTable tests = MakePatterns(kTestPhrases);
    return table.data() == kTestPhrases ? tests : actions;
}

bool Same(const Token& a, const Token& b) { return a.kind == b.kind && a.text == b.text; }

// Whether the tokens say the pattern, with what they name bound into op.
bool Match(const Pattern& pattern, const std::vector<Token>& tokens, const NameTable& names, Op& op) {
    op = Op();
    op.run = pattern.phrase->run;
    size_t at = 0;
    int operands = 0, texts = 0;
    const auto word = [&](size_t i) -> std::string_view {
        return i < tokens.size() && tokens[i].kind == Token::Kind::Word ? tokens[i].text : std::string_view();
    };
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
                if (t.kind != Token::Kind::Text || texts == 2) return false;
                (texts++ == 0 ? op.text : op.text2) = std::string(t.text);
                break;
            case Slot::Number:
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
                if (word(at) == "the" && word(at + 1) == "involved") {
                    if (!bind(names.Find(NameKind::Category, word(at + 2)), true)) return false;
                    at += 2;
                    break;
                }
                if (!bind(names.Find(NameKind::Record, word(at))) && !bind(names.Find(NameKind::Variable, word(at))))
                    return false;
                break;
            case Slot::Saved:
            case Slot::Boolean:
            case Slot::Integer: {
                const NameBinding* saved = names.Find(NameKind::Saved, word(at));
                if (!saved || (slot == Slot::Boolean && !saved->savedIsBoolean) ||
                    (slot == Slot::Integer && saved->savedIsBoolean) || !bind(saved))
                    return false;
                break;
            }
            case Slot::Variable:
                if (!bind(names.Find(NameKind::Variable, word(at)))) return false;
                break;
            case Slot::Category:
                if (!bind(names.Find(NameKind::Category, word(at)))) return false;
                break;
            case Slot::Field:
                if (!bind(names.Find(NameKind::Field, word(at)))) return false;
                break;
            case Slot::Element:
                if (!bind(names.Find(NameKind::Element, word(at)))) return false;
                break;
            case Slot::Routine:
                if (!bind(names.Find(NameKind::Routine, word(at)))) return false;
                break;
            case Slot::Test:
                if (!bind(names.Find(NameKind::Test, word(at)))) return false;
                break;
            case Slot::Literal:
                break;
        }
        ++at;
    }
    return at == tokens.size();
}

bool IsWordCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

}  // namespace

bool Unless(const Op& op, BooksContent& c) { return !TestCondition(op.condition, c); }
bool If(const Op& op, BooksContent& c) { return TestCondition(op.condition, c); }
bool NamesPlace(const Op& op) { return op.run == RecordWalksTo || op.run == RecordJumpsTo; }

std::span<const Phrase> ActionPhrases() { return kActionPhrases; }
std::span<const Phrase> TestPhrases() { return kTestPhrases; }

bool Tokenize(std::string_view phrase, std::vector<Token>& tokens, std::string& fault) {
    tokens.clear();
    constexpr std::string_view kSigns[] = {":=", ">=", "<=", ">", "<", "+", ":", ",", "(", ")"};
    size_t i = 0;
    while (i < phrase.size()) {
        const char c = phrase[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        if (c == '"') {
            const size_t end = phrase.find('"', i + 1);
            if (end == std::string_view::npos) {
                fault = "a quote is not closed";
                return false;
            }
            tokens.push_back({Token::Kind::Text, phrase.substr(i + 1, end - i - 1)});
            i = end + 1;
            continue;
        }
        if (std::isdigit(static_cast<unsigned char>(c))) {
            size_t end = i;
            while (end < phrase.size() && (std::isdigit(static_cast<unsigned char>(phrase[end])) || phrase[end] == '.'))
                ++end;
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
        for (std::string_view sign : kSigns)
            if (phrase.substr(i, sign.size()) == sign) {
                tokens.push_back({Token::Kind::Sign, phrase.substr(i, sign.size())});
                i += sign.size();
                signed_ = true;
                break;
            }
        if (!signed_) {
            fault = std::string("the character '") + c + "' stands in no phrase";
            return false;
        }
    }
    return true;
}

bool CompilePhrase(std::span<const Phrase> table, const std::vector<Token>& tokens, const RowContext& row, Op& op,
                   std::string& fault) {
    const PatternTable& patterns = PatternsOf(table);
    for (const Pattern& pattern : patterns.patterns) {
        if (!Match(pattern, tokens, row.names, op)) continue;
        if (pattern.phrase->prepare) fault = pattern.phrase->prepare(op, row);
        return fault.empty();
    }
    // Names begin with a capital; the phrases' own words do not.
    for (const Token& t : tokens)
        if (t.kind == Token::Kind::Word && std::isupper(static_cast<unsigned char>(t.text[0])) &&
            !patterns.words.count(t.text) && !row.names.Knows(t.text) && DirectionOf(t.text) < 0) {
            fault = "unknown name " + std::string(t.text);
            return false;
        }
    fault = "no phrase says this";
    return false;
}

}  // namespace OrbelSystem::BookScripts
