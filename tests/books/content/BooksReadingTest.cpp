// The books' reading settings across a save: the loaded values reach the speaker presenter and the
// book-text voice toggle, whatever the running game had, and bubbles and character voices stay one on.
#include <string>

#include "BooksFixture.h"
#include "ui/DialogueUI.h"
#include "ui/UIElement.h"

namespace bookscontenttest {
namespace {

using BooksReading = BooksFixture;
using M = DialogueLineMediaType;

TEST_F(BooksReading, ALoadedGameReadsWithTheSavedSettings) {
    struct Case {
        bool fileBubbles, fileVoices;
        bool bubbles, voices;
        M media;
    };
    const Case cases[] = {
        {false, true, false, true, M::Audio},            // saved with bubbles off: loads with bubbles off
        {false, false, true, false, M::Audio | M::Text},  // both off in the file: bubbles come back on
    };
    DialogueUI* presenter = world->CreateObject("DialogueUI")->AddComponent<DialogueUI>();
    host::Object* toggle = world->CreateObject("BookTextVoiceoverToggle");
    toggle->AddComponent<UIElement>();
    UserInterface::FillRegistries();
    TestBooks* books = StartGame();
    for (const Case& c : cases) {
        books->Settings.Tandem(false);
        books->Settings.SpeechBubbles(true);
        books->Settings.DubbingCharacters(true);
        toggle->SetActive(true);
        ASSERT_TRUE(books->Save());
        std::string text = File("1.save");
        Replace(text, "<Settings_SpeechBubbles>true<", "<Settings_SpeechBubbles>" + std::string(c.fileBubbles ? "true" : "false") + "<");
        Replace(text, "<Settings_DubbingCharacters>true<", "<Settings_DubbingCharacters>" + std::string(c.fileVoices ? "true" : "false") + "<");
        host::Storage::WriteText("1.save", text);

        ASSERT_TRUE(Load(books));
        EXPECT_EQ(books->Settings.SpeechBubbles(), c.bubbles);
        EXPECT_EQ(books->Settings.DubbingCharacters(), c.voices);
        EXPECT_EQ(presenter->mediaType(), c.media);
        EXPECT_FALSE(toggle->ActiveSelf());  // reading alone hides it, though it was saved shown
    }
}

}  // namespace
}  // namespace bookscontenttest
