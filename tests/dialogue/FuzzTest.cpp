/*
 * Pushes 1500 pseudo-random strings through tokenizing, rendering and the typewriter cut, then
 * builds a displayed line from each and checks its audio file names. There are no expected
 * outputs, only properties that must hold whatever the input: valid UTF-8, text that does not
 * shrink as time grows, cuts on character borders and bounded name lengths. One seeded generator
 * feeds the whole loop, so adding or removing a draw changes the inputs that follow it.
 */
#include <gtest/gtest.h>

#include <random>

#include "MarkupFixture.h"
#include "dialogue/Utf8.h"
#include "host/Log.h"

namespace markuptest {
namespace {

// Relies on SequenceLength giving 1 for a byte that starts no valid sequence, so a length of 1 is
// right only for ASCII.
bool IsValidUtf8(std::string_view text) {
    for (size_t pos = 0; pos < text.size();) {
        size_t length = Utf8::SequenceLength(text, pos);
        // The cast matters where char is signed: 0xC3 would be negative there and the comparison
        // with 0x80 could not be true.
        if (length == 1 && static_cast<unsigned char>(text[pos]) >= 0x80) return false;
        pos += length;
    }
    return true;
}

// Random bytes biased towards the characters the grammar cares about.
std::string RandomText(std::mt19937& rng) {
    // Broken sequences such as a lone \xC3 are included on purpose, beside markup fragments. The
    // list has 24 entries, and pick must stay at 0 to 23 to match it.
    static const std::string pieces[] = {"<", ">", "/", "b", "i", "w:", "X", "A", "B", " ", "=", "form=a", "laut",
                                         "t", "br", "\n", "ä", "ß", "\xC3", "\xFF", "\xE2\x82", "Hallo", ".", "</"};
    std::uniform_int_distribution<int> count(0, 40), pick(0, 23), byte(0, 255), coin(0, 3);
    std::string text;
    // A count of 0 gives an empty string, so empty input is covered too.
    for (int i = count(rng); i > 0; --i) {
        // One draw in four adds a raw byte, the others a whole piece.
        if (coin(rng) == 0) text += static_cast<char>(byte(rng));
        else text += pieces[pick(rng)];
    }
    return text;
}

}  // namespace

using MarkupFuzzTest = MarkupFixture;

TEST_F(MarkupFuzzTest, RandomBytesThroughParserRendererAndTypewriter) {
    host::LogCapture quiet;  // unhandled and unresolved tokens are logged; only crashes matter here
    std::mt19937 rng(20240607);
    TypeWriterSettings writer;
    writer.defaultWaitingTime = 0.03f;
    writer.waitingTimes.push_back({TextOrRegex("[.!?]", true), 0.2f});
    const MarkupRenderingSettings modes[] = {
        {MarkupRenderTags::RichText, HandleRuntimeTokens::Resolve, false},
        {MarkupRenderTags::Annotation, HandleRuntimeTokens::Remove, true},
        {MarkupRenderTags::None, HandleRuntimeTokens::Keep, true},
    };
    for (int i = 0; i < 1500; ++i) {
        const std::string input = RandomText(rng);
        SCOPED_TRACE(input);
        TokenizedSequence sequence = MarkUp::Instance()->Tokenize(input);
        for (const auto& mode : modes) {
            MarkupRenderingContext context(mode);
            context.typeWriter = writer;
            std::string previous;
            // The times must rise, because each result is compared with the one before it.
            for (float t : {0.f, 0.05f, 0.3f, 1.f, 100.f}) {
                context.time = t;
                sequence.Render(context);
                std::string shown = context.GetResult();
                // Invalid bytes never match the grammar, so the output is always valid text.
                EXPECT_TRUE(IsValidUtf8(shown));
                if (mode.includedTags == MarkupRenderTags::None) {
                    EXPECT_GE(shown.size(), previous.size());  // more time never shows less
                }
                previous = shown;
            }
        }
        std::string part;
        float passed = 0;
        // At 0.03 s per character, 0.2 s is enough for six ordinary characters, so longer inputs
        // are cut.
        writer.SubStringAfter(input, 0.2f, part, passed);
        EXPECT_EQ(input.compare(0, part.size(), part), 0);
        // Counting the part's characters and turning that count back into an offset must land on
        // the cut. If "ä" were cut after its first byte, the part would count as one character,
        // but that character ends at offset 2, not 1.
        EXPECT_EQ(Utf8::OffsetOfCharacter(input, Utf8::CountCodePoints(part)), part.size());

        auto line = DisplayedLine::Create("Pirka", input, "0000002A", "");
        for (const auto& clip : line->audioFiles("DE", {})) {
            EXPECT_LE(clip.rawFilename.size(), AudioFileInformation::MaxFileNameLength);
        }
    }
}

}  // namespace markuptest
