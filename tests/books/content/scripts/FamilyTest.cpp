// The three families over all the books' tables together: 546 instruction scripts "00000000" to
// "00000221" and 115 condition scripts "00000000" to "00000072", each registered once, in increasing key
// order, without a gap; 69 scene set-ups in their attachment order, none for QuillmoorAnimation.
#include <cstdio>
#include <string>
#include <vector>

#include "BookRoomFixture.h"

namespace bookscripttest {
namespace {

// Pads to eight upper-case hexadecimal digits, so 26 gives "0000001A". A 32-bit number needs eight
// characters and the terminator, well within the buffer.
std::string Key(unsigned number) {
    char text[16];
    std::snprintf(text, sizeof text, "%08X", number);
    return text;
}

// Compares the entry at each position with the key that belongs there, so a missing, repeated or
// misplaced key shows up at the first position it disturbs. With keys 0, 1 and 3 and a count of 4
// the answer is "at 00000002: 00000003".
template <class Registry>
std::string FirstGap(const Registry& scripts, unsigned count) {
    const auto& entries = scripts.Entries();
    // The size is tested before the entry is read, so a registry that is too short reports "the
    // end" instead of reading past it.
    for (unsigned n = 0; n < count; ++n)
        if (n >= entries.size() || entries[n].first != Key(n))
            return "at " + Key(n) + ": " + (n < entries.size() ? entries[n].first : std::string("the end"));
    // Getting here means at least count entries matched, so the unsigned subtraction cannot wrap.
    return entries.size() == count ? "none" : std::to_string(entries.size() - count) + " keys too many";
}

// The list is compared entry by entry, so a set-up added, removed or moved in the tables needs the
// same change here.
constexpr const char* kSetUpOrder[] = {
    "FENLO_Game_ShoppingBasket", "StartMenu", "IntroCutscene",
    // garden
    "FENLO_Scene1", "FENLO_Game_WateringFlowers", "FENLO_Scene2", "FENLO_Scene3", "FENLO_Scene4", "FENLO_Scene5",
    "FENLO_Scene6", "FENLO_Game_BirdhouseInYourSoul", "FENLO_Scene7", "FENLO_Game_GardenHouse", "FENLO_Scene8",
    "FENLO_Scene9", "FENLO_Scene10", "FENLO_Scene11", "FENLO_Game_DrawPet", "FENLO_JumpAndRun",
    // circus
    "TRUV_Scene1", "TRUV_Musicians", "TRUV_Scene2", "TRUV_Scene3", "TRUV_Scene4", "TRUV_Scene5", "TRUV_Duck",
    "TRUV_Scene6", "TRUV_Scene7", "TRUV_Scene8", "TRUV_Scene9", "TRUV_JumpAndRun",
    // school
    "MOSK_Scene1", "MOSK_Scene2", "MOSK_Game_UnpackingMath", "MOSK_Scene3", "MOSK_Scene4", "MOSK_Game_Drawing",
    "MOSK_Scene5", "MOSK_Scene6", "MOSK_Game_SMS", "MOSK_Scene7", "MOSK_Scene8a", "MOSK_Scene8b",
    "MOSK_Game_UnpackingScience", "MOSK_Scene9", "MOSK_Scene10", "MOSK_Game_Feeding", "MOSK_Scene11",
    "MOSK_JumpAndRun",
    // bear
    "KALMO_Scene1", "KALMO_Scene2", "KALMO_AWord", "KALMO_Scene3", "KALMO_Scene4", "KALMO_Scene5", "KALMO_Frog",
    "KALMO_MoreFrogs", "KALMO_Scene6", "KALMO_Hat", "KALMO_Scene7", "KALMO_Vase", "KALMO_Scene8",
    "KALMO_JumpAndRun",
    // forest
    "FOREST_Scene1", "FOREST_Berries", "FOREST_Scene2", "FOREST_Feeding", "FOREST_Scene3", "FOREST_JumpAndRun",
};

using Families = BookRoomFixture;

TEST_F(Families, EveryKeyOfEachFamilyIsRegisteredOnceInOneUnbrokenIncreasingRun) {
    // The capture has to exist before the content is made, or errors logged while the tables are
    // built would be missed.
    host::LogCapture log;
    books = MakeContent();
    EXPECT_EQ(log.Count(host::LogLevel::Error), 0u) << "the tables compile without a fault";
    // 546 keys counted from zero end at 545, which is 221 in hexadecimal; 115 end at 114, which is
    // 72.
    EXPECT_EQ(FirstGap(books->ActionScripts(), 546), "none") << "instruction scripts";
    EXPECT_EQ(FirstGap(books->ConditionScripts(), 115), "none") << "condition scripts";
}

TEST_F(Families, The69SetUpsAttachInTheirOrderAndQuillmoorAnimationHasNone) {
    books = MakeContent();
    std::vector<std::string> order;
    for (const auto& [context, program] : books->Scripts()->setUps) order.push_back(context);
    // Comparing whole vectors checks number, order and names at once, so a set-up for
    // QuillmoorAnimation, which the list lacks, would fail here too.
    EXPECT_EQ(order, std::vector<std::string>(std::begin(kSetUpOrder), std::end(kSetUpOrder)));
}

}  // namespace
}  // namespace bookscripttest
