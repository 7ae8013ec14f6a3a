// A faulty table is one error line per fault, naming the file, the line and the name; the rows without a
// fault still compile.
#include <string>

#include "ScriptFixture.h"

namespace bookscripttest {
namespace {

using TableFaults = ScriptFixture;

constexpr const char* kBlocks =
    "book: instructions \"00000000\" to \"00000001\"; conditions \"00000000\" to \"00000000\"\n";

TEST_F(TableFaults, EachFaultNamesTheFileTheLineAndTheName) {
    struct Case {
        const char* what;
        std::string rows;
        const char* fault;
    };
    // Fills the condition block, since a key without a row is a fault of its own and would add a
    // second line to a case. The case about a faulty condition brings its own section instead.
    const std::string good = "[conditions]\n\"00000000\": Settings_Tandem\n";
    const Case cases[] = {
        {"an unknown record", "[instructions]\n\"00000000\": auto\n\"00000001\": Pirkka mouth \"Smile\"\n" + good,
         "Test.txt:4: unknown name Pirkka in \"Pirkka mouth \"Smile\"\""},
        {"words no phrase has", "[instructions]\n\"00000000\": auto\n\"00000001\": Pirka dances\n" + good,
         "Test.txt:4: no phrase says this in \"Pirka dances\""},
        {"a name of the wrong kind", "[instructions]\n\"00000000\": auto\n\"00000001\": Settings_Tandem on\n" + good,
         "Test.txt:4: no phrase says this in \"Settings_Tandem on\""},
        {"a key given twice", "[instructions]\n\"00000000\": auto\n\"00000001\": auto\n\"00000001\": random\n" + good,
         "Test.txt:5: the key \"00000001\" is given twice"},
        {"a key outside the block",
         "[instructions]\n\"00000000\": auto\n\"00000001\": auto\n\"00000002\": auto\n" + good,
         "Test.txt:5: the key \"00000002\" lies outside the book's block"},
        {"a key missing from the block", "[instructions]\n\"00000000\": auto\n" + good,
         "Test.txt:1: the instruction key \"00000001\" has no row"},
        {"a key in lower case", "[instructions]\n\"00000000\", \"0000000a\": auto\n\"00000001\": auto\n" + good,
         "Test.txt:3: the key \"0000000a\" is not eight upper-case hexadecimal digits"},
        {"an unknown context", "[set-ups]\nFENLO_Scene99: story\n[instructions]\n\"00000000\", \"00000001\": auto\n" + good,
         "Test.txt:3: unknown context FENLO_Scene99"},
        {"a bookmark without the header's field",
         "[set-ups]\nFENLO_Scene1: bookmark\n[instructions]\n\"00000000\", \"00000001\": auto\n" + good,
         "Test.txt:3: the book's header names no bookmark field in \"bookmark\""},
        {"an unknown name in a condition",
         "[instructions]\n\"00000000\", \"00000001\": auto\n[conditions]\n\"00000000\": Settings_Tandem and Settings_Nope\n",
         "Test.txt:5: unknown name Settings_Nope in \"Settings_Tandem and Settings_Nope\""},
        {"an unclosed quote", "[instructions]\n\"00000000\", \"00000001\": Pirka \"idle\n" + good,
         "Test.txt:3: a quote is not closed in \"Pirka \"idle\""},
        {"the fault on its continuation line",
         "[instructions]\n\"00000000\", \"00000001\": auto;\n    random;\n    Quen off\n" + good,
         "Test.txt:5: unknown name Quen in \"Quen off\""},
        {"as naming no row", "[instructions]\n\"00000000\": auto\n\"00000001\": as \"00000007\" with Pirka\n" + good,
         "Test.txt:4: \"as\" names no other row: 00000007 in \"as \"00000007\" with Pirka\""},
    };
    // Faults() ends each fault with a newline and the whole text is compared, so a case fails on a
    // second fault as well as on a wrong one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CompiledBook& book = Compile(kBlocks + c.rows);
        EXPECT_EQ(Faults(book), std::string(c.fault) + "\n");
    }
}

TEST_F(TableFaults, TheRowsWithoutAFaultStillCompile) {
    // Row 00000001 has the unknown name. It is dropped from the compiled instructions but is not
    // also reported as a key without a row, so there is one fault and not two.
    const CompiledBook& book = Compile(std::string(kBlocks) +
                                      "[instructions]\n\"00000000\": Pirka \"idle\"\n\"00000001\": Pirkka on\n"
                                      "[conditions]\n\"00000000\": Settings_Tandem\n");
    EXPECT_EQ(book.faults.size(), 1u);
    // Stops the test here, as the next line reads the first element.
    ASSERT_EQ(book.instructions.size(), 1u);
    EXPECT_EQ(book.instructions[0].first, "00000000");
    EXPECT_EQ(book.conditions.size(), 1u);
}

TEST_F(TableFaults, AFileWithoutItsHeaderSaysSo) {
    // A section heading stands where the header should be. The missing header is the only fault
    // reported; nothing is said about keys or the absent conditions.
    const CompiledBook& book = Compile("[instructions]\n");
    EXPECT_EQ(Faults(book), "Test.txt:1: the file does not begin with its header line (book: ...)\n");
}

}  // namespace
}  // namespace bookscripttest
