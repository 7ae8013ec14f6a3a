// Presentation: sorting with the shadow one below, fades, facing, animations and markers.
#include "scene/SceneFixture.h"

#include "host/Log.h"
#include "host/anim/Skeleton.h"
#include "host/render/SpriteRenderer.h"
#include "host/Resources.h"
#include "host/anim/AnimatorController.h"
#include "scene/Marker.h"
#include "scene/Hopper.h"
#include "support/TempDir.h"

namespace scenetest {
namespace {

using Presentation = SceneFixture;

// The child named "Shadow" gets 10 - 1 = 9, while the entity's own renderer and the one on the
// body get 10. The getter returns the value that was set, not the shadow's.
TEST_F(Presentation, TheSortingOrderGoesToEveryRendererAndTheShadowOneBelow) {
    Entity* e = EntityObject("Mia");
    e->GetObject()->AddComponent<host::SpriteRenderer>();
    host::Object* body = world.CreateObject("Body", e->GetObject());
    auto* bodyRenderer = body->AddComponent<host::SpriteRenderer>();
    auto* shadow = world.CreateObject("Shadow", e->GetObject())->AddComponent<host::SpriteRenderer>();
    e->GetObject()->SetActive(true);
    e->sortingOrder(10);
    EXPECT_EQ(bodyRenderer->sortingOrder, 10);
    EXPECT_EQ(e->GetObject()->GetComponent<host::SpriteRenderer>()->sortingOrder, 10);
    EXPECT_EQ(shadow->sortingOrder, 9);
    EXPECT_EQ(e->sortingOrder(), 10);
}

TEST_F(Presentation, WithoutRenderersUnderTheBodyTheEntityLeavesStatesThatSortThemselves) {
    Entity* e = EntityObject("Chest");
    // The body exists but has no renderer, so the sorting order has to go to the states. The first
    // one keeps its initial 0 because it does not hand its sorting to the entity, and the second
    // gets 4 although it is not the state shown.
    world.CreateObject("Body", e->GetObject());
    EntityState* own = State(e, "own", true);
    auto* ownRenderer = own->GetObject()->AddComponent<host::SpriteRenderer>();
    EntityState* shared = State(e, "shared");
    shared->EntityConrolsSortingOrder = true;
    auto* sharedRenderer = shared->GetObject()->AddComponent<host::SpriteRenderer>();
    e->GetObject()->SetActive(true);
    e->sortingOrder(4);
    EXPECT_EQ(ownRenderer->sortingOrder, 0);
    EXPECT_EQ(sharedRenderer->sortingOrder, 4);
}

TEST_F(Presentation, FadesRampTheAlphaOverTheirDurationAndEndAtOnceInSkipMode) {
    // A frame of 0.25 s out of 0.5 s moves the alpha by 0.5. Fading in gives 0, 0.5, 1. Fading out
    // gives 1, 0.5, and then 1 again, because the entity is switched off at the end and its alpha
    // is restored for the next time it is shown. In skip mode the end is reached within the call,
    // so those rows hold one value and run no frames.
    struct Case {
        bool fadeIn;
        bool skip;
        std::vector<float> alphas;  // after the call, then after each frame
        bool enabledAfter;
    } cases[] = {
        {true, false, {0, 0.5f, 1, 1}, true},
        {false, false, {1, 0.5f, 1, 1}, false},
        {true, true, {1}, true},
        {false, true, {1}, false},
    };
    for (const Case& c : cases) {
        auto lamp = Record("Lamp");
        Entity* e = EntityObject("Lamp");
        e->fadeInOutDuration = 0.5f;  // two frames of 0.25 s
        auto* sprite = e->GetObject()->AddComponent<host::SpriteRenderer>();
        e->GetObject()->SetActive(true);
        Frames();
        // A fade in starts from a disabled record, so the entity is switched off first. A fade out
        // starts from the enabled one.
        if (c.fadeIn) lamp->IsEnabled(false);
        if (c.skip) Content::StartForceSkip();
        std::vector<float> seen;
        if (c.fadeIn) lamp->FadeIn(0);
        else lamp->FadeOut(0);
        seen.push_back(sprite->color.a);
        for (size_t i = 1; i < c.alphas.size(); ++i) {
            Frames();
            seen.push_back(sprite->color.a);
        }
        // Skip mode is set through static calls on Content, so it is ended within the row and does
        // not reach the next one.
        if (c.skip) Content::EndForcSkip();
        // The alphas are compared exactly, which works because 0, 0.5 and 1 have exact float
        // values.
        EXPECT_EQ(seen, c.alphas) << c.fadeIn << c.skip;
        EXPECT_EQ(lamp->IsEnabled(), c.enabledAfter) << c.fadeIn << c.skip;
        EXPECT_EQ(e->GetObject()->ActiveSelf(), c.enabledAfter) << c.fadeIn << c.skip;
        e->GetObject()->Destroy();
        Frames();
    }
}

TEST_F(Presentation, FacingFollowsTheDrawingsConvention) {
    // The data root has to be set before LoadData looks up the skeleton by its relative name.
    host::Resources::SetDataRoot(testsupport::DataDir());
    // The entity stands at x = 0. A drawing that looks left is flipped for a point at 5 and not
    // for one at 0, so a point straight at the entity's x counts as left. A drawing that looks
    // right is flipped for -5. In all four rows lookingRight has the same value as the flip.
    struct Case {
        bool looksLeft;
        float pointX;
        bool flip;
        bool lookingRight;
    } cases[] = {{true, 5, true, true}, {true, 0, false, false}, {false, 5, false, false}, {false, -5, true, true}};
    for (const Case& c : cases) {
        Entity* e = EntityObject("Mia");
        auto* skeleton = e->GetObject()->AddComponent<host::Skeleton>();
        ASSERT_TRUE(skeleton->LoadData("Skeletons/Kid"));
        e->_CharacterLooksLeft = c.looksLeft;
        e->GetObject()->SetActive(true);
        e->LookAtPoint({c.pointX, 0, 0});
        EXPECT_EQ(skeleton->FlipX(), c.flip) << c.looksLeft << " " << c.pointX;
        EXPECT_EQ(e->lookingRight, c.lookingRight) << c.looksLeft << " " << c.pointX;
        e->GetObject()->Destroy();
    }
}

TEST_F(Presentation, WithoutAnAnimatorOrInSkipModeOrForAnUnknownStateTheCompletionRunsAtOnce) {
    auto pip = Record("Pip");
    Entity* e = EntityObject("Pip");
    e->GetObject()->SetActive(true);
    // The count is checked right after each call with no frame in between, so a completion that
    // was put off to a later frame would fail the test.
    int done = 0;
    pip->Animation("Hop", [&] { ++done; });
    EXPECT_EQ(done, 1);

    auto* animator = e->GetObject()->AddComponent<host::Animator>();
    animator->SetController(host::AnimatorController::FromJsonText(kHopper, "Animators/Hopper.json"));
    e->_stateAnimator = animator;
    host::LogCapture log;
    // The controller has no "Jump", so the completion runs although nothing is played. A caller
    // waiting for it would otherwise hang on a misspelt name.
    pip->Animation("Jump", [&] { ++done; });
    EXPECT_EQ(done, 2);
    EXPECT_TRUE(log.Contains(host::LogLevel::Warning, "Pip: Entity: the animator has no state 'Jump'"));
    Content::StartForceSkip();
    pip->Animation("Jump", [&] { ++done; });
    Content::EndForcSkip();
    EXPECT_EQ(done, 3);
}

TEST_F(Presentation, TheMarkerIsTheOnlyOneOrTheOneNamedMarker) {
    Entity* e = EntityObject("Bench");
    world.CreateObject("Left", e->GetObject())->AddComponent<Marker>();
    e->GetObject()->SetActive(true);
    // A single marker is used whatever its name. With two of them, as on the gate below, the one
    // named "Marker" is taken although it was added second.
    EXPECT_EQ(e->marker()->GetObject()->Name(), "Left");

    Entity* f = EntityObject("Gate");
    world.CreateObject("Mia", f->GetObject())->AddComponent<Marker>();
    host::Object* named = world.CreateObject("Marker", f->GetObject());
    named->AddComponent<Marker>();
    // The offset sets this marker apart from Mia's, so an x of 1 further down shows which of them
    // answered.
    named->SetLocalPosition({1, 0, 0});
    f->GetObject()->SetActive(true);
    EXPECT_EQ(f->marker()->GetObject(), named);
    EXPECT_EQ(f->MarkerByName("Mia")->GetObject()->Name(), "Mia");
    // An unknown name falls back to the entity's main marker and does not give null.
    EXPECT_EQ(f->MarkerByName("Pip"), f->marker());
    EXPECT_EQ(f->MarkerPosition("Pip")->x, 1);
}

}  // namespace
}  // namespace scenetest
