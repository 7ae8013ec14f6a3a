// The school book's scripts played as its flow plays them: the unpacking games' reset, Pellox's food
// wish, and the feeding played as a story scene.
#include <string>

#include "BookScenarios.h"
#include "core/EntityCategory.h"
#include "core/content/GameEvent.h"
#include "host/Log.h"

namespace bookscripttest {
namespace {

// The unpacking room: items with and without a bag state, their snap targets; the math pencil case is
// not loaded.
std::string UnpackingRoom() {
    using S = BookScenarios;
    // MathBook and Atlas have no "bag" state, so a reset must fall back to "idle" for them.
    // PencilCaseMath is left out although its snap target is present, which brings about the
    // warning the unpacking cases expect. The objects are joined by commas as elements of a JSON
    // array.
    std::string room;
    for (const std::string& object :
         {S::EntityObject("MathBook_School_Unpacking", {"idle", "snapped"}),
          S::EntityObject("Ruler_School_Unpacking", {"bag", "snapped"}),
          S::EntityObject("ScienceBook_School_Unpacking", {"bag", "snapped"}),
          S::EntityObject("Atlas_School_Unpacking", {"idle", "snapped"}),
          S::EntityObject("PencilCaseScience_School_Unpacking", {"bag", "snapped"}),
          S::EntityObject("SnapMathBook_School_Unpacking"), S::EntityObject("SnapPencilCaseMath_School_Unpacking"),
          S::EntityObject("SnapRuler_School_Unpacking"), S::EntityObject("SnapAtlas_School_Unpacking"),
          S::EntityObject("SnapPencilCaseScience_School_Unpacking"),
          S::EntityObject("SnapScienceBook_School_Unpacking")})
        room += (room.empty() ? "" : ", ") + object;
    return room;
}

// Every item off, in its snapped state and snapped to its target, as a finished game leaves them.
void Packed(BookScenarios& s) {
    // Works on the records of both categories, so PencilCaseMath is packed too although it has no
    // scene object. That is why its record can later be seen keeping "snapped".
    for (EntityCategory* items : {s.books->MathItems.get(), s.books->ScienceItems.get()})
        for (const EntityPtr& item : items->entities()) {
            item->Disable();
            item->state("snapped");
            // A target is named after its item: Ruler_School_Unpacking snaps to
            // SnapRuler_School_Unpacking.
            item->SetSnappedTo("Snap" + item->name());
        }
}

// Each member: on or off, the record's state, the scene object's state ("-" when not loaded), whether
// it is snapped to anything.
std::string Members(const EntityCategory& category) {
    // Members are separated by " | ". A packed ruler would read "off,snapped,snapped,snapped":
    // off, record state, scene state, attached. A shown snap target has no states and reads
    // "on,,". A reset item must lack the last part, which shows that its attachment was cleared.
    std::string all;
    for (const EntityPtr& member : category.entities()) {
        const Entity* scene = BookScenarios::SceneObject(member->name());
        all += (all.empty() ? "" : " | ") + BookScenarios::OnOff(*member) + "," + member->state() + "," +
               (scene ? scene->currentState() : "-") + (member->IsAttached() ? ",snapped" : "");
    }
    return all;
}

// Conditions 23 and 24: whether a food is wished for, and whether the food taking part is the wished one.
std::string Wish(BookScenarios& s) {
    // Two digits, the wish first: "11" is a wish that the food meets, "00" is no wish and no
    // match.
    return std::to_string(s.Ask("00000023")) + std::to_string(s.Ask("00000024"));
}

// The food comes first in the event and the receiver second. The event also decides which food
// condition 24 sees as taking part.
void Give(BookScenarios& s, const char* food) { s.books->TriggerEvent(GameEvent("give", {food, "Pellox"})); }

// Expected as the log line of the two unpacking cases; the other cases name none.
constexpr const char* kPencilCaseNotLoaded =
    "Unpacking reset of MathItems: PencilCaseMath_School_Unpacking is not loaded; its state is left as it is";

struct SchoolScenarios : BookScenarios {};

TEST_F(SchoolScenarios, TheSchoolBooksScriptsDoWhatTheirRowsSay) {
    // The three contexts have to exist for the cases to activate them by name.
    StartIn("School_Unpacking", UnpackingRoom(),
            {"MOSK_Game_UnpackingMath", "MOSK_Game_UnpackingScience", "MOSK_Game_Feeding"});
    // The cases run in order on one content and build on each other: the snap target case does
    // nothing itself and reads what the math unpacking left, and the wish cases continue from the
    // egg.
    Play({
        {"the math game's unpacking: each item in its bag state, or its default state without one; the pencil "
         "case not loaded keeps its state; the science pencil case hidden again",
         [](BookScenarios& s) {
             // Starts from off and "snapped", so each "on" and each "bag" or "idle" must come from
             // the reset. The math items read MathBook, PencilCaseMath, Ruler, and the science
             // items ScienceBook, Atlas, PencilCaseScience. The last one is back in "bag" yet off,
             // because it is reset and also hidden.
             Packed(s);
             s.Activate("MOSK_Game_UnpackingMath");
         },
         [](BookScenarios& s) { return Members(*s.books->MathItems) + " / " + Members(*s.books->ScienceItems); },
         "on,idle,idle | on,snapped,- | on,bag,bag / on,bag,bag | on,idle,idle | off,bag,bag", kPencilCaseNotLoaded},
        {"the math game's snap targets are shown, the science game's hidden", [](BookScenarios&) {},
         [](BookScenarios& s) { return Members(*s.books->MathSnaps) + " / " + Members(*s.books->ScienceSnaps); },
         "on,, | on,, | on,, / off,, | off,, | off,,"},
        {"the science game's unpacking: its pencil case and targets, the math ones hidden",
         [](BookScenarios& s) {
             // The previous unpacking left the items out, so they are packed again; otherwise this
             // reset would have nothing to change.
             Packed(s);
             s.Activate("MOSK_Game_UnpackingScience");
         },
         [](BookScenarios& s) {
             // One target from each game is enough to tell them apart: the ruler's belongs to the
             // math game and must be off, the atlas's to the science game and must be on.
             return Members(*s.books->ScienceItems) + " / " + OnOff(*s.books->PencilCaseMath_School_Unpacking) + " " +
                    OnOff(*s.books->SnapRuler_School_Unpacking) + " " + OnOff(*s.books->SnapAtlas_School_Unpacking);
         },
         "on,bag,bag | on,idle,idle | on,bag,bag / off off on", kPencilCaseNotLoaded},
        {"the egg wished for and given",
         [](BookScenarios& s) {
             // Key 0000009F makes the egg the wish. The next case clears it with 000000A2 without
             // a new event, so the egg is still the food taking part, and only the missing wish
             // turns "11" into "00".
             s.RunKey("0000009F");
             Give(s, "Egg_School3");
         },
         Wish, "11"},
        {"the wish cleared: the egg given is not the wished food", [](BookScenarios& s) { s.RunKey("000000A2"); }, Wish,
         "00"},
        {"the wish cleared, the cookie given", [](BookScenarios& s) { Give(s, "Cookie_School3"); }, Wish, "00"},
        {"the wish cleared, no food taking part",
         [](BookScenarios& s) { s.books->TriggerEvent(GameEvent("clicked", {"Pellox"})); }, Wish, "00"},
        {"the feeding is a story scene: the mini-game flag goes off, every food is there and Pellox sits",
         [](BookScenarios& s) {
             // The flags and foods are set to the opposite of what is expected, so that the result
             // can come only from the scene's set-up.
             s.books->Settings.IsMiniGame(true);
             s.books->Settings.CameFromBook(false);
             s.books->Foods_School3->Disable();
             s.Activate("MOSK_Game_Feeding");
         },
         [](BookScenarios& s) {
             TestBooks& b = *s.books;
             std::string foods;
             for (const EntityPtr& food : b.Foods_School3->entities()) foods += " " + OnOff(*food) + "," + food->state();
             // The leading "01" is the mini-game flag off and the came-from-book flag on. Each of
             // the four foods then adds its own "on,idle".
             return std::to_string(b.Settings.IsMiniGame()) + std::to_string(b.Settings.CameFromBook()) + " " +
                    b.LastSCHOOLScene + " " + b.Pellox->state() + foods;
         },
         "01 MOSK_Game_Feeding sitting on,idle on,idle on,idle on,idle"},
    });
}

}  // namespace
}  // namespace bookscripttest
