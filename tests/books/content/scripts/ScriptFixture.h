#pragma once
// The books' content in its creation step with its records registered and its categories made, and
// small script tables compiled against its names: a phrase or a condition run on the content as a row of
// its own, with the garden's conventions (bookmark LastFENLOScene, ignoreDeactivate true).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../BooksFixture.h"
#include "books/content/scripts/ScriptBook.h"
#include "books/content/scripts/ScriptNames.h"
#include "host/Log.h"
#include "story/flow/FlowContext.h"

namespace bookscripttest {

using namespace OrbelSystem;
using namespace OrbelSystem::BookScripts;
using bookscontenttest::TestBooks;

inline constexpr const char* kHeader =
    "book: instructions \"00000000\" to \"00000000\"; conditions \"00000000\" to \"00000000\"; "
    "bookmark LastFENLOScene; ignoreDeactivate true\n";

struct ScriptFixture : bookscontenttest::BooksFixture {
    TestBooks* books = nullptr;
    std::vector<std::unique_ptr<CompiledBook>> compiled;

    void SetUp() override {
        BooksFixture::SetUp();
        RegisterElements();
        books = MakeContent();
        books->_RegisterEntities();
        books->_InitilizeCategoryLists();
        books->_InitalizeConnections();
    }
    // The project's script tables in this test's data folder.
    void CopyProjectTables() {
        const auto from = testsupport::DataDir() / "Resources" / "Content" / "Scripts";
        const auto to = dir.Path() / "Resources" / "Content" / "Scripts";
        std::filesystem::create_directories(to);
        for (const auto& entry : std::filesystem::directory_iterator(from))
            std::filesystem::copy_file(entry.path(), to / entry.path().filename());
        host::Resources::ClearCache();
    }
    // A table's text compiled; its faults, each "file:line: what".
    const CompiledBook& Compile(const std::string& text) {
        compiled.push_back(CompileBook("Test.txt", text, BooksContent::ScriptNames()));
        return *compiled.back();
    }
    static std::string Faults(const CompiledBook& book) {
        std::string all;
        for (const std::string& fault : book.faults) all += fault + "\n";
        return all;
    }
    // The phrases as one instruction script, run on the content.
    void Run(const std::string& phrases) {
        const CompiledBook& book = Compile(std::string(kHeader) + "[instructions]\n\"00000000\": " + phrases +
                                           "\n[conditions]\n\"00000000\": Settings_Tandem\n");
        ASSERT_EQ(Faults(book), "");
        RunProgram(*book.instructions.at(0).second, *books);
    }
    // The condition script's answer.
    bool Test(const std::string& condition) {
        const CompiledBook& book = Compile(std::string(kHeader) + "[instructions]\n\"00000000\": auto\n" +
                                           "[conditions]\n\"00000000\": " + condition + "\n");
        EXPECT_EQ(Faults(book), "");
        return !book.conditions.empty() && TestCondition(*book.conditions.at(0).second, *books);
    }
    // The phrases as the scene set-up of the context.
    void SetUpRow(const std::string& context, const std::string& phrases) {
        const CompiledBook& book = Compile(std::string(kHeader) + "[set-ups]\n" + context + ": " + phrases +
                                           "\n[instructions]\n\"00000000\": auto\n[conditions]\n\"00000000\": "
                                           "Settings_Tandem\n");
        ASSERT_EQ(Faults(book), "");
        RunProgram(*book.setUps.at(0).second, *books);
    }
    // A flow context of that name, registered as the flow scene's would be.
    FlowContext* MakeContext(const std::string& name) {
        return world->CreateObject(name)->AddComponent<FlowContext>();
    }
    void Steps(int frames, float dt = 0.1f) {
        for (int i = 0; i < frames; ++i) world->Step(dt);
    }
};

}  // namespace bookscripttest
