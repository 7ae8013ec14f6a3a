#pragma once
// The content of the sample story (data/Scenes/Flow.json): the ball, the garden things, the click counter, the celebration
// flag and the two rooms. Placed on the master scene's root, it starts the game like any content; the scene
// data sets its start room and that it continues a saved game.
#include <memory>
#include <vector>

#include "core/EntityContent.h"
#include "core/RoomContent.h"
#include "core/SavedVariable.h"
#include "core/save/SavingContent.h"

namespace OrbelSystem {

class SampleContent : public SavingContent {
public:
    std::shared_ptr<EntityContent> Ball = std::make_shared<EntityContent>("Ball");
    std::shared_ptr<EntityContent> Stone = std::make_shared<EntityContent>("Stone");
    // The garden: the watering can for the flower bed, the key under the stone for the gate's lock.
    std::shared_ptr<EntityContent> Can = std::make_shared<EntityContent>("Can");
    std::shared_ptr<EntityContent> Bed = std::make_shared<EntityContent>("Bed");
    std::shared_ptr<EntityContent> Key = std::make_shared<EntityContent>("Key");
    std::shared_ptr<EntityContent> Gate = std::make_shared<EntityContent>("Gate");
    std::shared_ptr<EntityContent> Door = std::make_shared<EntityContent>("Door");  // the kitchen's door to the garden
    // The kitchen: the picture on the wall opens its close-up, whose painting leads back.
    std::shared_ptr<EntityContent> Picture = std::make_shared<EntityContent>("Picture");
    std::shared_ptr<EntityContent> Painting = std::make_shared<EntityContent>("Painting");
    // The kitchen's cup: carried to a screen edge, it scrolls the view.
    std::shared_ptr<EntityContent> Cup = std::make_shared<EntityContent>("Cup");
    // Gestures: the garden's toy windmill spins; in the kitchen the safe opens by its dial's code, the
    // curtain swipes open and the lamp is its own switch.
    std::shared_ptr<EntityContent> Windmill = std::make_shared<EntityContent>("Windmill");
    std::shared_ptr<EntityContent> Safe = std::make_shared<EntityContent>("Safe");
    std::shared_ptr<EntityContent> SafeDial = std::make_shared<EntityContent>("SafeDial");
    std::shared_ptr<EntityContent> Curtain = std::make_shared<EntityContent>("Curtain");
    std::shared_ptr<EntityContent> Lamp = std::make_shared<EntityContent>("Lamp");
    std::shared_ptr<EntityContent> Wardrobe = std::make_shared<EntityContent>("Wardrobe");
    std::shared_ptr<EntityContent> Radio = std::make_shared<EntityContent>("Radio");
    std::shared_ptr<EntityContent> Apple = std::make_shared<EntityContent>("Apple");  // falls from its tree on a shake
    // The kitchen's drawer (a container behind its front) and the note with the safe's code in it.
    std::shared_ptr<EntityContent> Drawer = std::make_shared<EntityContent>("Drawer");
    std::shared_ptr<EntityContent> Note = std::make_shared<EntityContent>("Note");
    // The cast: Mia, the player, and Pip, the bird on the garden fence.
    std::shared_ptr<EntityContent> Mia = std::make_shared<EntityContent>("Mia");
    std::shared_ptr<EntityContent> Pip = std::make_shared<EntityContent>("Pip");
    // The garden's mini games: the easel opens the tracing of Pip's outline, the hopscotch sign the
    // jump-and-run; winning either leads back.
    std::shared_ptr<EntityContent> Easel = std::make_shared<EntityContent>("Easel");
    std::shared_ptr<EntityContent> Hopscotch = std::make_shared<EntityContent>("Hopscotch");
    // The kitchen's phone, with a badge for the chat's unread messages.
    std::shared_ptr<EntityContent> Phone = std::make_shared<EntityContent>("Phone");
    SavedInteger DemoClicks{"DemoClicks", 0};
    SavedBoolean DemoCelebrated{"DemoCelebrated", false};
    SavedInteger SafeDigit{"SafeDigit", 0};  // the safe dial's position
    SavedInteger Settings_Volume{"Settings_Volume", 10};  // the pause panel's volume, 0 to 10
    SavedInteger Settings_VoiceVolume{"Settings_VoiceVolume", 10};  // and its voices' volume
    RoomContent DemoRoom1{"DemoRoom1", {}, {"DemoDrawing", "DemoJump"}};
    RoomContent DemoRoom2{"DemoRoom2", {}, {"DemoPicture"}};
    RoomContent DemoPicture{"DemoPicture", "DemoRoom2"};
    RoomContent DemoDrawing{"DemoDrawing", "DemoRoom1"};
    RoomContent DemoJump{"DemoJump", "DemoRoom1"};

    template <class V>
    void VisitFields(V& v) {
        SavingContent::VisitFields(v);
    }

protected:
    // Every entity record, registered, saved and loaded alike.
    std::vector<std::shared_ptr<EntityContent>> Things() const;
    void _RegisterEntities() override;
    // Who walks and what is tapped from afar (SampleWalking.cpp).
    void SetUpWalking();
    void _RegisterFlowConditions() override;
    void _RegisterScripts() override;
    void _CustomSetup() override;  // the reading settings onto the presenter and the mixer
    void _SaveEntityData(ContentGameState& state) override;
    void _LoadEntityData(const ContentGameState& state) override;
};

}  // namespace OrbelSystem
