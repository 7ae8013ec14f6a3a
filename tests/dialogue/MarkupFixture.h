/*
 * Gives each test its own data folder and a shared MarkUp built in code, so results do not depend
 * on the shipped settings. SetUp writes the tables, moves the data root and installs the markup;
 * Render then goes through that shared instance, and TearDown puts the global state back. A test
 * may swap the database's files, the hooks or the instance in between.
 */
#pragma once
// A temp resource folder with small word tables and a markup set up as a designer would: line breaks,
// tandem text, templates of prefix "w", a custom "laut" style, rich text, whitespace and text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "dialogue/AudioFileInformation.h"
#include "dialogue/DisplayedLine.h"
#include "dialogue/MarkUp.h"
#include "dialogue/StoryValues.h"
#include "dialogue/TemplateDatabase.h"
#include "host/Resources.h"
#include "support/TempDir.h"

namespace markuptest {

using namespace OrbelSystem;
using namespace OrbelSystem::TextMarkup;

// Binary mode keeps "\n" as one byte on every platform. The unnamed stream closes at the end of
// its statement, so the file is complete on return.
inline void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

class MarkupFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const auto res = temp.Path() / "Resources";
        // Header cells name the parameters a form needs, row cells hold the words. A cell such as
        // kind=k or genus=f is a parameter the word supplies: choosing B sets genus=f, which is
        // what A needs for "die".
        WriteFile(res / "WordDB/w/Test.csv",
                  "Key;form=a;form=b;genus=f;Default\n"
                  "X;Xa;Xb;;Xdef;kind=k\n"
                  "A;;;die;;\n"
                  "B;;;;Katze;genus=f\n"
                  "D;;;;eins;;zwei\n"
                  "P;x=y;;;P\n"
                  "Apfel;;;;Apfel\n"
                  "Straße;;;;Straße\n"
                  "Leer\n");
        // One header cell holds two pairs here, and X repeats a key from the first table.
        WriteFile(res / "WordDB/w/Multi.csv",
                  ";form=a case=b;\n"
                  "M;Mab;Mdef\n"
                  "X;dup\n");
        // The root is the folder that contains Resources, not Resources itself.
        host::Resources::SetDataRoot(temp.Path());
        database = std::make_shared<TemplateDatabase>();
        database->prefix = std::string("w");  // a literal assigned in place makes GCC warn of overlapping copies
        // Test comes first, so its X is kept over the one in Multi.
        database->files = {"Test", "Multi"};
        // The markup and the fixture share this database, so a test can query or change the one
        // that rendering uses.
        MarkUp::SetInstance(MakeMarkup(database));
    }

    // All of this outlives the fixture object, so anything left set would leak into the next test.
    // The data root must leave the temp folder before that member is destroyed.
    void TearDown() override {
        MarkUp::Destroy();
        AudioFileInformation::ForgetFileNameOverrides();
        DisplayedLine::ById().clear();
        StoryValues::CurrentValue = nullptr;
        StoryValues::SavedBoolean = nullptr;
        host::Resources::SetDataRoot(testsupport::DataDir());
    }

    // The rule list ends with the general kinds. HandleWhitespace stands before HandleText, and
    // the tests expect a lone blank between tags as a whitespace token, not as text.
    static std::shared_ptr<MarkUp> MakeMarkup(std::shared_ptr<TemplateDatabase> db) {
        auto markup = std::make_shared<MarkUp>();
        auto tandem = std::make_shared<TandemTokenFactory>();
        // The tests switch tandem text off and on through this variable name.
        tandem->varToCheck = "Settings_Tandem";
        tandem->effect.firstSettings.bold = true;
        auto templates = std::make_shared<TemplateText>();
        templates->database = std::move(db);
        auto laut = std::make_shared<HandleCustomToken>();
        laut->tag = TextOrRegex("laut");
        laut->richText.firstSettings.bold = true;
        laut->richText.firstSettings.setSize = true;
        laut->richText.firstSettings.textSize = 30;
        laut->annotation = "laut";
        markup->TagReplacementRules = {std::make_shared<BrTokenFactory>(), tandem, templates, laut,
                                       std::make_shared<KeepRichText>(), std::make_shared<HandleWhitespace>(),
                                       std::make_shared<HandleText>()};
        return markup;
    }

    // Uses a fresh context per call, so no template parameters carry over between calls. Without a
    // typewriter, the full text appears even at time 0.
    static std::string Render(std::string_view text, MarkupRenderingSettings settings, float time = 0,
                              const std::optional<TypeWriterSettings>& typeWriter = std::nullopt) {
        MarkupRenderingContext context(settings);
        context.time = time;
        context.typeWriter = typeWriter;
        TokenizedSequence sequence = MarkUp::Instance()->Tokenize(text);
        sequence.Render(context);
        return context.GetResult();
    }

    static constexpr MarkupRenderingSettings RichText{MarkupRenderTags::RichText, HandleRuntimeTokens::Resolve, false};
    static constexpr MarkupRenderingSettings Plain{MarkupRenderTags::None, HandleRuntimeTokens::Resolve, false};

    testsupport::TempDir temp;
    std::shared_ptr<TemplateDatabase> database;
};

}  // namespace markuptest
