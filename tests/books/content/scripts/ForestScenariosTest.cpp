// The forest book's scripts played as its flow plays them: the bucket waiting at the pond, the town
// mouse in and out of bed, and the feeding played twice.
#include <string>

#include "BookScenarios.h"
#include "scene/Dragable.h"

namespace bookscripttest {
namespace {

// The forest's room: the mice, the bucket that can be dragged, the bed, the berries and their places.
std::string ForestRoom() {
    using S = BookScenarios;
    std::string room = S::EntityObject("Bucket_Forest1", {"static", "floating"}, R"(, {"type": "Dragable"})");
    for (const char* record : {"TownMouse", "TownMouseSleeping", "FatherMouse", "MotherMouse", "KidMousePink",
                               "KidMouseBlue", "Bed_Forest1", "Door_Forest1", "Raspberry_Forest1",
                               "Blueberry_Forest1", "RaspberrySnap", "BlueberrySnap"})
        room += ", " + S::EntityObject(record);
    for (const char* place : {"Bucket_Pond", "Town_Pond", "KidPink_Pond", "KidBlue_Pond", "Mother_Bed"})
        room += R"(, {"name": ")" + std::string(place) + R"(", "position": [3, -1, 0]})";
    return room;
}

std::string Number(float value) {
    std::string text = std::to_string(value);
    return text.substr(0, text.find('.') + 2);
}

// The bucket: on or off, its state, where its drop resets to.
std::string Bucket(BookScenarios& s) {
    const Dragable* drag = BookScenarios::SceneObject("Bucket_Forest1")->GetComponent<Dragable>();
    return BookScenarios::OnOff(*s.books->Bucket_Forest1) + " " + s.books->Bucket_Forest1->state() + " reset at " +
           Number(drag->startPosition.x) + "," + Number(drag->startPosition.y);
}

// The town mouse's bed (condition 3F), the berries counted and whether that is enough (condition 42).
std::string Bed(BookScenarios& s) {
    return std::string(s.Ask("0000003F") ? "in bed" : "not in bed") + ", " +
           std::to_string(s.books->Forest.BerryCount()) + " berries" + (s.Ask("00000042") ? ", fed" : "");
}

struct ForestScenarios : BookScenarios {};

TEST_F(ForestScenarios, TheForestBooksScriptsDoWhatTheirRowsSay) {
    StartIn("Forest1", ForestRoom(), {"FOREST_Scene2", "FOREST_Feeding", "FOREST_Scene3", "FOREST_Berries"});
    world->FindObject("Bucket_Forest1")->SetPosition({-2, 0, 0});
    Play({
        {"the second scene hides the bucket, which remembers the pond as its drop's reset place",
         [](BookScenarios& s) { s.Activate("FOREST_Scene2"); }, Bucket, "off static reset at 3.0,-1.0"},
        {"the second scene gets the town mouse out of bed", [](BookScenarios&) {}, Bed, "not in bed, 0 berries"},
        {"\"00000111\" shows the bucket floating", [](BookScenarios& s) { s.RunKey("00000111"); }, Bucket,
         "on floating reset at 3.0,-1.0"},
        {"the feeding puts the town mouse into bed and counts from 0",
         [](BookScenarios& s) {
             s.books->Forest.BerryCount(3);
             s.Activate("FOREST_Feeding");
         },
         Bed, "in bed, 0 berries"},
        {"five berries fed",
         [](BookScenarios& s) {
             for (int i = 0; i < 5; ++i) s.RunKey("00000129");
         },
         Bed, "in bed, 5 berries, fed"},
        {"the feeding played again starts over, the town mouse still in bed",
         [](BookScenarios& s) { s.Activate("FOREST_Feeding"); }, Bed, "in bed, 0 berries"},
        {"the last scene keeps the town mouse in bed and ends the book",
         [](BookScenarios& s) { s.Activate("FOREST_Scene3"); },
         [](BookScenarios& s) { return Bed(s) + ", " + s.books->LastBook + ", " + s.books->LastFORESTScene; },
         "in bed, 0 berries, ZORV, FOREST_Scene3"},
        {"the berries bush is a mini game, the feeding is not",
         [](BookScenarios& s) { s.Activate("FOREST_Berries"); },
         [](BookScenarios& s) {
             const bool berries = s.books->Settings.IsMiniGame();
             s.Activate("FOREST_Feeding");
             return std::to_string(berries) + std::to_string(s.books->Settings.IsMiniGame());
         },
         "10"},
    });
}

}  // namespace
}  // namespace bookscripttest
