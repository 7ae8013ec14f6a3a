// Mia walks in both rooms (one figure of several rooms, so no room keeps her position). Things the child
// plays with are tapped from where Mia stands; doors are walked to.
#include "books/sample/SampleContent.h"

namespace OrbelSystem {

void SampleContent::SetUpWalking() {
    Mia->multipleRooms(true);
    *Mia->allowedRooms() = {"DemoRoom1", "DemoRoom2"};
    for (const auto& thing : {Ball, Stone, Can, Bed, Key, Picture, Painting, Pip}) thing->WalkToOnClick(false);
}

}  // namespace OrbelSystem
