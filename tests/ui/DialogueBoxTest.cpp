/*
 * Follows single lines through the speech box, from being offered or shown to their callback, by
 * comparing a trace with one entry per frame of 0.1 s. Callbacks write into the same trace, so its
 * order also shows in which frame a line ended and whether it succeeded (+) or was dropped (-).
 * Taps, voice clips, pauses, hiding and fading are put between the frames.
 */
#include "ui/DialogueFixture.h"

#include "host/HostTypes.h"
#include "host/Log.h"
#include "host/render/Camera.h"

namespace dialoguetest {

TEST_F(DialogueFixture, AQueuedLineIsTypedWhenTheFlowGateOpensAndWaitsForATapThatEndsIt) {
    ui->AddOption(Line("1", "Hallo"), {}, Report("line"));
    Frame();
    EXPECT_EQ(trace, ". ");  // nothing before the gate opens
    // Blocking and releasing the lock with the same holder opens the gate, and the queued line
    // starts.
    Content::FlowLock().Block(*ui);
    Content::FlowLock().Unblock(*ui);
    trace.clear();
    // Five frames type the word; the other four outlast the 0.3 s wait, yet without auto-advance
    // the line stays until the tap.
    Frames(9);
    box->SkipLine();
    Frames(2);
    EXPECT_EQ(trace, "H Ha Hal Hall Hallo Hallo Hallo Hallo Hallo Hallo line+ . ");
}

TEST_F(DialogueFixture, TheFirstTapCompletesTheTextAndTheSecondEndsTheLine) {
    box->skipBehaviour.steps = {SkipLineState::SkipText, SkipLineState::Confirm};
    box->ShowLine(Line("1", "Guten Tag"), {}, Report("line"));
    Frames(2);
    // A tap takes effect one frame late: the next frame still types "Gut", and the full text
    // follows.
    box->SkipLine();
    Frames(5);
    box->SkipLine();
    Frames(2);
    EXPECT_EQ(trace, "G Gu Gut Guten Tag Guten Tag Guten Tag Guten Tag Guten Tag line+ . ");
}

TEST_F(DialogueFixture, TheVoicePlaysBesideTheTypingAndAnAutoAdvancedLineEndsAfterBoth) {
    ui->_AutoAdvance = true;
    // Typing is done in the fifth frame, but the clip sounds through the seventh, so the line may
    // not end before that.
    WriteVoice("2_DE__Hallo", 0.75f);
    box->ShowLine(Line("2", "Hallo"), {}, Report("line"));
    Frames(10);
    EXPECT_EQ(trace, "H~ Ha~ Hal~ Hall~ Hallo~ Hallo~ Hallo~ Hallo Hallo line+ . ");
}

TEST_F(DialogueFixture, ADefaultTapStopsTheVoiceAndEndsTheLine) {
    // The clip is far longer than the test, so silence in the trace can only come from the tap.
    WriteVoice("2_DE__Hallo", 2);
    box->ShowLine(Line("2", "Hallo"), {}, Report("line"));
    Frames(2);
    box->SkipLine();
    Frames(3);
    EXPECT_EQ(trace, "H~ Ha~ Hal~ Hallo line+ . ");
}

TEST_F(DialogueFixture, APauseHoldsTheVoiceAndTheTypingWhereTheyAre) {
    WriteVoice("2_DE__Hallo", 2);
    box->ShowLine(Line("2", "Hallo"), {}, Report("line"));
    Frames(2);
    Content::gamePaused(true);
    Frames(3);
    Content::gamePaused(false);
    Frames(2);
    EXPECT_EQ(trace, "H~ Ha~ Ha Ha Ha Hal~ Hall~ ");
    // Only the four frames outside the pause count, which gives about 0.4 s of playback.
    EXPECT_LT(box->entity()->audioSource()->Time(), 0.45f);  // resumed where it stopped, not 0.7 s on
}

TEST_F(DialogueFixture, AVoiceOnlyLineKeepsTheBoxHiddenAndEndsWithItsClip) {
    ui->_AutoAdvance = true;
    ui->mediaType(DialogueLineMediaType::Audio);
    WriteVoice("2_DE__Hallo", 0.35f);
    box->ShowLine(Line("2", "Hallo"), {}, Report("line"));
    Frames(6);
    EXPECT_EQ(trace, ".~ .~ .~ . . line+ . ");
}

TEST_F(DialogueFixture, DroppedLinesReportFalse) {
    // Cancelled while it runs; replaced by a new line; shown on an inactive box; offered without any box.
    box->ShowLine(Line("1", "Eins"), {}, Report("cancelled"));
    Frame();
    ui->Abort();
    box->ShowLine(Line("2", "Zwei"), {}, Report("replaced"));
    Frame();
    box->ShowLine(Line("3", "Drei"), {}, Report("new"));
    box->GetObject()->SetActive(false);
    box->ShowLine(Line("4", "Vier"), {}, Report("inactive"));
    ui->fallbackBox = nullptr;
    host::LogCapture capture;
    ui->AddOption(Line("5", "Fünf"), {}, Report("nobox"));
    // No frame runs after "Z", so the last three drops are reported by the calls themselves and
    // not in a later frame.
    EXPECT_EQ(trace, "E cancelled- Z replaced- inactive- nobox- ");
    EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "No speech box for '' of line '5'"));
}

TEST_F(DialogueFixture, AMissingClipIsOneLineNamingTheLineAndTheTextStillShows) {
    host::LogCapture capture;
    box->ShowLine(Line("7", "Ohne <b>Ton"), {}, Report("line"));
    Frames(2);
    std::vector<std::string> aboutTheLine;
    for (const auto& l : capture.Lines())
        if (l.level == host::LogLevel::Warning && l.text.find('7') != std::string::npos) aboutTheLine.push_back(l.text);
    // The expected clip name joins the id, the language and the text's words without spaces or
    // brackets, so "<b>Ton" becomes "BTon". Comparing the whole list also fails on a second
    // warning about the same line.
    EXPECT_EQ(aboutTheLine, std::vector<std::string>{"Line '7': no voice clip DialogueAudio/7_DE__OhneBTon"});
    EXPECT_EQ(trace, "O Oh ");
}

TEST_F(DialogueFixture, ALineAfterAFadeOutIsShownAtFullOpacity) {
    ui->_AutoAdvance = true;
    ui->mediaType(DialogueLineMediaType::Text);
    box->FadeOutDuration = 0.2f;
    box->typeWriterBehaviour = DialogueBox::TypeWriterBehaviour::NoTypewriter;
    box->ShowLine(Line("1", "Eins"), {}, Report("first"));
    Frames(8);
    // The first line leaves the text fully transparent; the second would stay invisible if showing
    // it did not restore the alpha.
    EXPECT_EQ(box->TextLine()->color.a, 0);
    box->ShowLine(Line("2", "Zwei"), {}, Report("second"));
    Frame();
    EXPECT_EQ(box->TextLine()->color.a, 1);
}

TEST_F(DialogueFixture, HidingThePresenterHidesTheBoxWhileTheLineRunsOn) {
    ui->_AutoAdvance = true;
    ui->mediaType(DialogueLineMediaType::Text);
    box->ShowLine(Line("1", "Ja"), {}, Report("line"));
    Frame();
    ui->Hide(false);
    Frames(7);
    // "Ja" takes two frames to type and three to wait, so it ends in the sixth frame, exactly as
    // it would in a visible box.
    EXPECT_EQ(trace, "J . . . . line+ . . . ");
}

TEST_F(DialogueFixture, NoLineIsRefusedWithAnErrorAndReportedAsDropped) {
    host::LogCapture log;
    box->ShowLine(nullptr, {}, Report("none"));
    EXPECT_EQ(trace, "none- ");
    EXPECT_TRUE(log.Contains(host::LogLevel::Error, "Speech box SpeechBox was given no line to show"));
    Frames(2);
    EXPECT_FALSE(DialogueUI::IsRunning());
}

TEST_F(DialogueFixture, ABoxThatScalesWithTheRoomCameraKeepsItsSizeOnScreenAtEachLine) {
    host::RegisterHostTypes();
    std::ofstream(dir.Path() / "Scenes" / "Garden.json")
        << R"({"objects": [{"name": "Garden", "components": [{"type": "TestRoom"}], "children": [
              {"name": "Camera", "components": [{"type": "Camera", "orthographicSize": 5}]}]}]})";
    Content* game = MakeContent("Garden");
    ASSERT_TRUE(RunUntilStarted(game));
    host::Object* bubble = world->CreateObject("Bubble");
    // Inactive until the flags are set, because the proportion to the camera is taken once the box
    // runs.
    bubble->SetActive(false);
    bubble->SetLocalScale({2, 2, 2});
    auto* scaled = bubble->AddComponent<DialogueBox>();
    scaled->scaleWithCameraSize = true;
    scaled->xFliped = true;
    bubble->SetActive(true);
    Frames(1);
    // Camera size 5 divided by scale 2. At size 10 the same proportion gives scale 10 / 2.5 = 4,
    // and the flip makes x negative.
    EXPECT_FLOAT_EQ(scaled->cameraSizeProportion, 2.5f);
    game->MainCamera()->orthographicSize = 10;  // zoomed out: the box grows with the view
    scaled->ShowLine(Line("1", "Hallo"), {}, nullptr);
    EXPECT_EQ(bubble->LocalScale(), (host::Vec3{-4, 4, 4}));
}

}  // namespace dialoguetest
