#include "ui/DialogueFixture.h"

#include <algorithm>

#include "dialogue/SayLine.h"
#include "host/Log.h"

namespace dialoguetest {

// The task on a running game: the fixture's presenter is the only one, so every name finds it.
struct SayLineTask : DialogueFixture {
    contenttest::TestContent* game = nullptr;
    std::string result;

    void SetUp() override {
        DialogueFixture::SetUp();
        game = MakeContent();
        ASSERT_TRUE(RunUntilStarted(game));
        ui->_AutoAdvance = true;
        DisplayedLine::Create("Apple", "Hallo", "0000002A", "");
    }
    std::shared_ptr<Scripting::SayLine> Task(const std::string& id) {
        auto task = Scripting::Task::Create<Scripting::SayLine>();
        task->SetId(id);
        return task;
    }
    void Run(const std::shared_ptr<Scripting::SayLine>& task) {
        task->Run(*game, [this](bool ok, Scripting::Task&) { result += ok ? "done+ " : "done- "; });
    }
    // The flow gate opens after a story step.
    void OpenGate() {
        Content::FlowLock().Block(*game);
        Content::FlowLock().Unblock(*game);
    }
};

TEST_F(SayLineTask, AWaitingTaskReportsTheFrameAfterItsLineEndedWithVoice) {
    WriteVoice("0000002A_DE_Apple_Hallo", 0.55f);
    auto task = Task("0000002A");
    Run(task);
    OpenGate();
    for (int i = 0; i < 12 && result.empty(); ++i) {
        Frame();
        trace += result;
    }
    EXPECT_EQ(trace, "H~ Ha~ Hal~ Hall~ Hallo~ Hallo Hallo Hallo . . done+ ");
}

TEST_F(SayLineTask, ATaskThatDoesNotWaitReportsAtOnceWhileItsLineIsQueued) {
    auto task = Task("0000002A")->dontWait();
    host::LogCapture capture;
    Run(task);
    EXPECT_EQ(result, "done+ ");
    EXPECT_TRUE(box->HasOptions());
    OpenGate();
    Frames(2);
    EXPECT_EQ(trace, "H Ha ");
    // Without a voice clip for the line: one warning naming it, the text still shows.
    const auto& lines = capture.Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const host::LogLine& l) {
                  return l.level == host::LogLevel::Warning && l.text.find("0000002A") != std::string::npos;
              }),
              1);
    EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "Line '0000002A': no voice clip"));
}

TEST_F(SayLineTask, ADroppedLineFailsTheTask) {
    auto task = Task("0000002A");
    Run(task);
    ui->Abort();  // nothing played yet: the queued option is emptied without a callback
    OpenGate();
    Frames(2);
    EXPECT_EQ(result, "");
    box->ShowLine(DisplayedLine::ById().at("0000002A"), {}, nullptr);
    Run(Task("0000002A"));
    ui->fallbackBox = nullptr;
    Run(Task("0000002A"));  // no box: dropped at once
    Frames(1);
    EXPECT_EQ(result, "done- ");
}

TEST_F(SayLineTask, UnknownSpeakersAndLinesAreLoggedOnce) {
    DisplayedLine::Create("Nobody", "Wer?", "0000002B", "");
    host::LogCapture capture;
    Run(Task("0000002B"));
    EXPECT_TRUE(capture.Contains(host::LogLevel::Error, "Speaker 'Nobody' was not found for line 'Wer?'."));
    EXPECT_FALSE(box->HasOptions());
    // A line missing from the table shows its key in the presenter's box, and the story goes on.
    capture.Clear();
    Run(Task("00000099"));
    EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "Line '00000099' is not in the line table Dialogues/DE"));
    ASSERT_TRUE(box->HasOptions());
    EXPECT_EQ(box->Options().front().line->text(), "00000099");
}

TEST_F(SayLineTask, AFreshTaskTakesTheNextFreeIdAndStoresItsTextCollapsed) {
    auto task = Scripting::Task::Create<Scripting::SayLine>();
    task->speaker("Apple");
    EXPECT_EQ(task->id(), "00000002");
    task->text("Ein  langer Satz ");
    EXPECT_EQ(task->text(), "Ein langer Satz");
    EXPECT_EQ(task->description(), "Apple says: 'Ein langer Satz'");
}

}  // namespace dialoguetest
