/*
 * Opens the clothes panel through the wardrobe's activator and checks what it offers, what a press
 * changes and which events it raises. The activator holds the allowed and forbidden clothes, the
 * panel makes a button for each group that may be offered, and the active dresser carries out the
 * change. SetUp wires the panel while it is hidden and only then activates it. Tests alter the
 * activator's lists and call Open again, since the new values are seen at the next opening.
 */
#include <gtest/gtest.h>

#include "host/HostTypes.h"
#include "host/render/Screen.h"
#include "host/ui/Image.h"
#include "host/ui/LayoutGroup.h"
#include "scene/SceneFixture.h"
#include "scene/SkinChanger.h"
#include "ui/ClothesChanger.h"

namespace {

using namespace scenetest;

ClothGroup Group(std::string name, std::string icon, std::vector<std::string> clothes) {
    ClothGroup g;
    g.name = std::move(name);
    g.icon = std::move(icon);
    g.clothes = std::move(clothes);
    return g;
}

// A wardrobe that opens the panel for Mia; Mia's own object is elsewhere unless asked for, and a stand-in
// dresser acting on her record is below the panel.
struct Wardrobe : SceneFixture {
    std::shared_ptr<EntityContent> mia, wardrobe;
    ClothesChangerUI* panel = nullptr;
    ClothesChangerActivate* activator = nullptr;
    SkinChanger* standIn = nullptr;
    host::Object* buttons = nullptr;

    void SetUp() override {
        SceneFixture::SetUp();
        host::RegisterHostTypes();  // buttons are copies of a template with an image
        mia = Record("Mia");
        wardrobe = Record("Wardrobe");
        host::Object* ui = Hidden("Panel");
        panel = ui->AddComponent<ClothesChangerUI>();
        panel->targetName = "Mia";
        buttons = world.CreateObject("Buttons", ui);
        buttons->AddComponent<host::GridLayoutGroup>()->cellSize = {100, 80};
        host::Object* templ = world.CreateObject("Template", ui);
        templ->SetActive(false);
        world.CreateObject("Icon", templ)->AddComponent<host::Image>();
        panel->buttonTemplate = host::Weak<host::Object>(templ);
        panel->Container = host::Weak<host::Object>(buttons);
        standIn = Dresser(world.CreateObject("Mirror", ui));
        standIn->dressedRecord = "Mia";
        panel->fallbackDresser = host::Weak<SkinChanger>(standIn);
        // Template, container and fallback dresser are all set by now, so whatever the panel does
        // on becoming active finds them.
        ui->SetActive(true);

        Entity* e = EntityObject("Wardrobe");
        activator = e->GetObject()->AddComponent<ClothesChangerActivate>();
        activator->allowedClothGroups = {"Top", "Hat", "Scarf"};
        e->GetObject()->SetActive(true);
        Frames();
    }
    SkinChanger* Dresser(host::Object* parent) {
        auto* changer = world.CreateObject("Kid", parent)->AddComponent<SkinChanger>();
        changer->clothesGroups = {Group("Top", "Kid/Shirt", {"shirt", "coat"}), Group("Eyes", "", {"front", "back"}),
                                  Group("Hat", "Kid/Hat", {"Empty", "cap"}), Group("Scarf", "Kid/Scarf", {"Empty", "scarf"})};
        // Index 3 is Scarf, so this line depends on the order of the list above.
        changer->clothesGroups[3].blockingClothes = {"Hat"};
        return changer;
    }
    void Open() {
        activator->DefaultAction();
        Frames();
    }
    // Takes the first child of each button as its icon, so the template's icon must stay its first
    // child. The template itself is beside the container, not in it, and is not counted.
    std::string Icons() const {
        std::string s;
        for (host::Object* b : buttons->Children()) s += b->Children().front()->GetComponent<host::Image>()->SpritePath() + " ";
        return s;
    }
};

TEST_F(Wardrobe, OpeningOffersTheAllowedGroupsWithIconsAndRebuildsWithoutDoubles) {
    Open();
    EXPECT_TRUE(panel->visible());
    EXPECT_TRUE(buttons->ActiveSelf());
    EXPECT_EQ(Icons(), "Kid/Shirt Kid/Hat Kid/Scarf ");  // the eyes have no icon
    EXPECT_EQ(events, (std::vector<std::string>{"activate Wardrobe"}));

    mia->ClothStack()->Set("Hat", "cap");  // the scarf is kept out while a hat is worn
    // Only Top is left of these three: the cap blocks Scarf, and Eyes has no icon. The single path
    // below also proves that the buttons of the first opening are gone.
    activator->allowedClothGroups = {"Top", "Scarf", "Eyes"};
    Open();
    EXPECT_EQ(Icons(), "Kid/Shirt ");
}

TEST_F(Wardrobe, APressStepsTheGroupIntoTheRecordsOutfit) {
    Open();
    // The first button is Top's, whose list is shirt, coat, so one press moves from the first
    // entry to the second.
    buttons->Children().front()->GetComponent<PointerDownTrigger>()->onPointerDown();
    EXPECT_EQ(mia->ClothStack()->Get("Top"), "coat");
    EXPECT_EQ(standIn->CurrentCloth("Top"), "coat");
}

TEST_F(Wardrobe, TheCharactersOwnDresserIsUsedWhileItsObjectIsLoaded) {
    Entity* miaObject = EntityObject("Mia");
    SkinChanger* own = Dresser(miaObject->GetObject());
    miaObject->GetObject()->SetActive(true);
    Frames();
    EXPECT_EQ(panel->dresser(), own);
    activator->forbiddenClothes = {"coat"};
    Open();
    EXPECT_EQ(own->forbiddenClothes, (std::vector<std::string>{"coat"}));
}

TEST_F(Wardrobe, HidingThePanelRaisesDeactivateOnce) {
    Open();
    events.clear();
    // Only the first call finds the panel open; the second must add no further event.
    panel->Hide(false);
    panel->Hide(false);
    EXPECT_FALSE(buttons->ActiveSelf());
    EXPECT_EQ(events, (std::vector<std::string>{"deactivate Wardrobe"}));
}

TEST_F(Wardrobe, CellsShrinkOnlyOnSmallScreens) {
    panel->cellScaleFactor = 0.5f;
    struct Case {
        float dpi;
        // A 1024 x 768 screen has a diagonal of 1280 pixels, so these densities make it 9 and 12
        // inches. At 9 inches the 100 x 80 cell is halved. The larger screen comes second to show
        // that the full size returns and the factor does not pile up.
        host::Vec2 cell;
    } cases[] = {{1280.0f / 9, {50, 40}}, {1280.0f / 12, {100, 80}}};
    host::Screen::SetSize(1024, 768);
    for (const Case& c : cases) {
        host::Screen::SetDpi(c.dpi);
        Open();
        EXPECT_EQ(panel->grid()->cellSize, c.cell) << c.dpi;
    }
    // Screen values are static and would otherwise carry over into later tests.
    host::Screen::Reset();
}

}  // namespace
