/*
 * Dresses a character through its record or its skin changer and checks that the skeleton, the
 * selected index of each group and the stored outfit agree. Most tests call Build first, which
 * makes a fresh record, entity, skeleton and changer, and then set a cloth on the record or step a
 * group. The change travels to the slots of the skeleton, and rules between groups may pass it on
 * to further groups. The later tests cover reloading, a second skeleton that dresses the same
 * record, skins and the gaze.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/Log.h"
#include "host/anim/Skeleton.h"
#include "host/anim/SkeletonData.h"
#include "scene/GazeDirection.h"
#include "scene/SkinChanger.h"
#include "scene/SceneFixture.h"

namespace {

using namespace scenetest;

// Three slots: a hat that can be emptied, a coat that cannot, and the eyes; one extra skin.
constexpr const char* kSkeleton = R"({
  "bones": [{"name": "root"}],
  "slots": [{"name": "hat", "bone": "root", "attachment": "Empty"},
            {"name": "coat", "bone": "root", "attachment": "blue"},
            {"name": "eyes", "bone": "root", "attachment": "front"}],
  "skins": {
    "default": {"hat": {"Empty": {}, "cap": {"sprite": "Cap"}, "crown": {"sprite": "Crown"}},
                "coat": {"blue": {"sprite": "Blue"}, "red": {"sprite": "Red"}},
                "eyes": {"front": {"sprite": "Front"}, "back": {"sprite": "Back"}, "up": {"sprite": "Up"}}},
    "Winter": {"coat": {"blue": {"sprite": "BlueWool"}}}
  }
})";

// A group's clothes are attachment names tried on each of its slots, and their order matters
// because the selection is an index into the list.
ClothGroup Group(std::string name, std::vector<std::string> slots, std::vector<std::string> clothes) {
    ClothGroup g;
    g.name = std::move(name);
    g.boneSlots = std::move(slots);
    g.clothes = std::move(clothes);
    return g;
}

struct Dressing : SceneFixture {
    std::shared_ptr<EntityContent> kid;
    Entity* entity = nullptr;
    host::Skeleton* skeleton = nullptr;
    SkinChanger* changer = nullptr;

    // Groups: 0 Hat [Empty, cap, crown], 1 Coat [blue, red], 2 Eyes [front, back, up].
    // A fresh record and character each time.
    void Build(std::vector<ClothSpecial> rules = {}, const std::function<void(SkinChanger&)>& more = {}) {
        // The character of the case before goes first, with a frame to let it disappear, so that
        // it does not react to the new record of the same name.
        if (entity) {
            entity->GetObject()->Destroy();
            Frames();
        }
        kid = Record("Kid");
        entity = EntityObject("Kid");
        host::Object* body = world.CreateObject("Body", entity->GetObject());
        skeleton = body->AddComponent<host::Skeleton>();
        skeleton->SetData(host::SkeletonData::FromJsonText(kSkeleton, "test skeleton"));
        changer = body->AddComponent<SkinChanger>();
        changer->skeletonSkins = {"Winter"};
        changer->clothesGroups = {Group("Hat", {"hat"}, {"Empty", "cap", "crown"}),
                                  Group("Coat", {"coat"}, {"blue", "red"}),
                                  Group("Eyes", {"eyes"}, {"front", "back", "up"})};
        changer->special = std::move(rules);
        // Runs while the entity is still hidden, so what it changes is already in place when the
        // changer starts.
        if (more) more(*changer);
        entity->GetObject()->SetActive(true);
        Frames();
    }
    // Dereferences the lookup at once, so the name must be one of the changer's groups.
    ClothGroup& G(const char* name) { return *changer->ClothGroupByName(name); }
    std::string Shown(const char* slot) const { return skeleton->AttachmentName(slot); }
    std::string Worn(const char* group) { return kid->ClothStack()->stack.empty() ? "" : kid->ClothStack()->Get(group); }
};

// A step moves on by one and wraps, passing over what is not offered. From crown, index 2, it
// meets Empty at 0, which is not allowed, and ends on cap at 1. With cap blocked too, the pass
// comes back round to crown. The blocked list belongs to the group and the forbidden one to the
// changer, and either is enough to skip a cloth.
TEST_F(Dressing, SteppingSkipsWhatIsNotOfferedAndEndsWhereItStartedWhenNothingQualifies) {
    struct Case {
        int from;
        bool allowEmptySlot, alwaysAllowEmpty;
        std::vector<std::string> blocked, forbidden;
        std::string ends;
    } cases[] = {
        {0, false, false, {}, {}, "cap"},
        {2, false, false, {}, {}, "cap"},            // wraps past "Empty"
        {2, true, false, {}, {}, "Empty"},
        {2, false, true, {}, {}, "Empty"},            // the group's own allowance
        {0, false, false, {"cap"}, {}, "crown"},
        {0, false, false, {}, {"cap"}, "crown"},
        {2, false, false, {"cap"}, {}, "crown"},      // one pass, back on the start
        {0, true, false, {"cap"}, {"crown"}, "Empty"},
    };
    Build();
    for (const Case& c : cases) {
        ClothGroup& hat = G("Hat");
        // Sets the index directly, so each case has its own starting point and does not depend on
        // where the last one ended.
        hat._selectedCloth = c.from;
        hat.blockedClothes = c.blocked;
        hat.alwaysAllowEmpty = c.alwaysAllowEmpty;
        changer->allowEmptySlot = c.allowEmptySlot;
        changer->forbiddenClothes = c.forbidden;
        changer->IncreaseSelected(hat);
        EXPECT_EQ(hat.selectedClothName(), c.ends) << "from " << c.from;
        EXPECT_EQ(Shown("hat"), c.ends) << "from " << c.from;
        EXPECT_EQ(kid->IsClothSet("Hat", c.ends), true) << "from " << c.from;
    }
}

TEST_F(Dressing, ASlotWithoutTheClothKeepsWhatItShowsAndAGroupWithoutClothesIsLeftAlone) {
    Build();
    // One group now dresses two slots, and a cloth missing from one of them must not stop the
    // other from changing.
    G("Coat").boneSlots = {"coat", "hat"};  // the hat slot has no "red"
    kid->SetCloth("Coat", "red");
    EXPECT_EQ(Shown("coat"), "red");
    EXPECT_EQ(Shown("hat"), "Empty");
    // Without clothes there is no index to wrap to, so the step has to leave the selection at 0.
    ClothGroup empty = Group("None", {}, {});
    changer->IncreaseSelected(empty);
    EXPECT_EQ(empty.selectedCloth(), 0);
}

// A rule names the group that triggers it, the group it changes and whether it reacts to taking
// off (true) or to wearing (false). So {0, 2, false} means that wearing a hat resets the eyes. The
// last case shows the reverse of such a rule: emptying the hat refills the coat, and that is
// logged as an error.
TEST_F(Dressing, RulesEmptyFillAndRefillOtherGroups) {
    struct Case {
        std::vector<ClothSpecial> rules;
        std::string group, cloth;
        std::string hat, coat, eyes;  // shown afterwards
        const char* log;
    } cases[] = {
        // Wearing a hat empties... the eyes group has no "Empty", so its first cloth is shown.
        {{{0, 2, false}}, "Hat", "cap", "cap", "blue", "front", nullptr},
        // Taking the coat off fills the hat with its first real cloth.
        {{{1, 0, true}}, "Coat", "Empty", "cap", "blue", "back", nullptr},
        // Wearing eyes "up" empties the hat (to index 0), whose own rule then refills the coat to index 1.
        {{{2, 0, false}, {0, 1, false}}, "Eyes", "up", "Empty", "red", "up", "Coat reactivated because of Hat"},
    };
    for (const Case& c : cases) {
        // Crown and back are not the first choices of their groups, so a rule that sets cap or
        // front makes a visible difference.
        Build(c.rules, [](SkinChanger& s) {
            s.clothesGroups[0]._selectedCloth = 2;  // crown
            s.clothesGroups[2]._selectedCloth = 1;  // back
        });
        // Empty stands at index 1 here, so taking off has to be recognised by the cloth's name and
        // not by index 0. The coat slot has no such attachment, which is why blue stays on show.
        if (c.group == "Coat") G("Coat").clothes = {"blue", "Empty", "red"};
        if (c.group == "Coat") G("Coat")._selectedCloth = 2;
        if (c.group == "Eyes") G("Coat")._selectedCloth = 0;
        host::LogCapture log;
        kid->SetCloth(c.group, c.cloth);
        EXPECT_EQ(Shown("hat"), c.hat) << c.group;
        EXPECT_EQ(Shown("coat"), c.coat) << c.group;
        EXPECT_EQ(Shown("eyes"), c.eyes) << c.group;
        // A case without a log text must produce no message about reactivating at all, so the
        // common part of that message is searched for instead.
        EXPECT_EQ(log.Contains(host::LogLevel::Error, c.log ? c.log : " reactivated because of "), c.log != nullptr);
    }
}

TEST_F(Dressing, EmptyingAGroupRemovesItFromTheOutfit) {
    Build({{1, 0, false}});
    kid->SetCloth("Hat", "crown");
    EXPECT_EQ(Worn("Hat"), "crown");
    kid->SetCloth("Coat", "red");  // wearing a coat empties the hat
    // An emptied group is dropped from the outfit and not stored with the cloth Empty.
    EXPECT_FALSE(kid->ClothStack()->HasSlot("Hat"));
    EXPECT_EQ(Shown("hat"), "Empty");
    EXPECT_EQ(Worn("Coat"), "red");
}

TEST_F(Dressing, RulesThatCallEachOtherBackAreCutInsteadOfRecursingForever) {
    // Wearing a hat empties the coat; emptying the coat fills the hat.
    host::LogCapture log;
    // The coat needs an Empty of its own here, or it could not be emptied and the second rule
    // would never be triggered.
    Build({{0, 1, false}, {1, 0, true}}, [](SkinChanger& s) { s.clothesGroups[1].clothes = {"Empty", "blue", "red"}; });
    // Red is selected so that there is something to take off. Putting on the crown empties the
    // coat, which calls for filling the hat again. That call is cut with a warning, so the crown
    // stays and is not replaced by cap, the first real cloth.
    G("Coat")._selectedCloth = 2;
    kid->SetCloth("Hat", "crown");
    EXPECT_EQ(Shown("hat"), "crown");
    EXPECT_EQ(G("Hat").selectedClothName(), "crown");
    EXPECT_EQ(G("Coat").selectedClothName(), "Empty");
    EXPECT_TRUE(log.Contains(host::LogLevel::Warning, "Cloth rules loop back to group Hat"));
}

// The preselected cloth counts only while the outfit is empty, and showing it must not write it to
// the record. Once the outfit holds anything, it decides alone: the hat is not in it and falls
// back from cap to Empty.
TEST_F(Dressing, ReloadAppliesTheOutfitOrTheDesignersChoiceWithoutWritingAnEmptyStack) {
    Build({}, [](SkinChanger& s) { s.clothesGroups[0]._selectedCloth = 1; });
    EXPECT_EQ(Shown("hat"), "cap");
    EXPECT_TRUE(kid->ClothStack()->stack.empty());

    kid->ClothStack()->Set("Coat", "red");
    kid->ClothStack()->Set("Eyes", "red");  // not a cloth of the group: ignored
    changer->ReloadSetup();
    EXPECT_EQ(Shown("hat"), "Empty");  // every group back to its first cloth, then the outfit
    EXPECT_EQ(Shown("coat"), "red");
    EXPECT_EQ(Shown("eyes"), "front");
    EXPECT_EQ(G("Coat").selectedCloth(), 1);
}

TEST_F(Dressing, AStandInAndTheCharacterWearTheSameWhicheverOfThemIsDressed) {
    Build();
    // The stand-in is the mirror image inside a wardrobe, an entity of its own: it dresses its named record.
    auto wardrobeRecord = Record("Wardrobe");
    Entity* wardrobe = EntityObject("Wardrobe");
    host::Object* mirror = Hidden("MirrorImage", wardrobe->GetObject());
    auto* image = mirror->AddComponent<host::Skeleton>();
    image->SetData(host::SkeletonData::FromJsonText(kSkeleton, "test skeleton"));
    auto* standIn = mirror->AddComponent<SkinChanger>();
    // Without this name the changer would have no reason to leave its own entity, the wardrobe,
    // whose record must stay empty to the end.
    standIn->dressedRecord = "Kid";
    standIn->clothesGroups = {Group("Hat", {"hat"}, {"Empty", "cap", "crown"}),
                              Group("Coat", {"coat"}, {"blue", "red"})};
    mirror->SetActive(true);
    wardrobe->GetObject()->SetActive(true);
    Frames();

    standIn->IncreaseSelected(*standIn->ClothGroupByName("Hat"));
    EXPECT_EQ(Shown("hat") + " " + image->AttachmentName("hat"), "cap cap");
    changer->IncreaseSelected(G("Coat"));
    EXPECT_EQ(Shown("coat") + " " + image->AttachmentName("coat"), "red red");
    EXPECT_EQ(standIn->CurrentCloth("Coat"), "red");
    EXPECT_TRUE(wardrobeRecord->ClothStack()->stack.empty());
}

// Winter brings only a blue coat. Red is therefore looked up in the default skin, while blue now
// resolves to the woollen one.
TEST_F(Dressing, ASkinChangeKeepsTheClothesAndAnUnknownSkinIsOnlyStored) {
    Build();
    kid->SetCloth("Coat", "red");
    changer->currentSkin("Winter");
    EXPECT_EQ(skeleton->SkinName(), "Winter");
    EXPECT_EQ(skeleton->CurrentAttachment("coat")->sprite, "Red");  // resolved in the default skin
    kid->SetCloth("Coat", "blue");
    EXPECT_EQ(skeleton->CurrentAttachment("coat")->sprite, "BlueWool");

    // The changer remembers the unknown name, but the skeleton keeps the last skin it could find.
    changer->currentSkin("Summer");
    EXPECT_EQ(skeleton->SkinName(), "Winter");
    EXPECT_EQ(changer->currentSkin(), "Summer");
}

// Sideways eyes depend on the gaze and the facing together: both to the right gives front, and a
// gaze against the facing gives back. Looking up ignores the facing.
TEST_F(Dressing, EyesLookingSidewaysFollowTheTurnsOfTheCharacter) {
    Build();
    auto* gaze = changer->GetObject()->AddComponent<GazeDirection>();
    // Holds the name of the cloth group, not of the skeleton's slot, which is written in lower
    // case. The three names below must be clothes of that group.
    gaze->eyesSlotName = "Eyes";
    gaze->eyesForward = "front";
    gaze->eyesBackwards = "back";
    gaze->eyesUp = "up";
    std::string trace;
    auto turn = [&](bool right) {
        // The facing is a plain field, so a frame has to pass before the eyes can follow it.
        entity->lookingRight = right;
        Frames();
        trace += Shown("eyes") + " ";
    };
    kid->SetGaze(GazeDirectionKind::Right);
    turn(true);
    turn(false);
    kid->SetGaze(GazeDirectionKind::Left);
    turn(true);
    kid->SetGaze(GazeDirectionKind::Up);
    turn(false);
    EXPECT_EQ(trace, "front back back up ");
    // The eyes are worn like any other cloth, so the gaze also ends up in the record's outfit.
    EXPECT_EQ(Worn("Eyes"), "up");
}

}  // namespace
