// The character choice hands the chosen skin to the player and the others to the named characters; a
// missing record or player is skipped with a warning, and a target that is no room leaves the screen lit.
#include <gtest/gtest.h>

#include <memory>

#include "books/shell/Library.h"
#include "core/CoreStatics.h"
#include "core/EntityContent.h"
#include "host/Log.h"
#include "host/Object.h"
#include "host/World.h"
#include "ui/ScreenFader.h"

namespace booktest {
namespace {
using namespace OrbelSystem;

TEST(CharacterChoice, AMissingRecordOrPlayerIsSkippedWithAWarning) {
    CoreStatics::ResetAll();
    host::World world;
    auto pip = std::make_shared<EntityContent>("Pip");
    auto mia = std::make_shared<EntityContent>("Mia");
    pip->Register();
    mia->Register();
    auto* panel = world.CreateObject("Characters")->AddComponent<AssignOtherCharacters>();
    panel->characterNames = {"Nobody", "Pip", "Mia"};
    panel->characterSkins = {"Red", "Green", "Blue"};
    panel->LoadSceneWhenDone = "GirlRoom";
    host::LogCapture log;
    panel->Choose("Green");
    EXPECT_TRUE(log.Contains("there is no player for the skin Green"));
    EXPECT_TRUE(log.Contains("no record named 'Nobody'"));
    EXPECT_TRUE(log.Contains("Assigned Blue to Pip"));
    EXPECT_EQ(pip->IconBaseName(), "Blue");
    EXPECT_EQ(mia->IconBaseName(), "Mia");  // the names ran out
    EXPECT_TRUE(log.Contains("'GirlRoom' is no room"));
    EXPECT_FALSE(ScreenFader::isFadedOut()) << "never blacked for a room change that cannot happen";
    CoreStatics::ResetAll();
}

}  // namespace
}  // namespace booktest
