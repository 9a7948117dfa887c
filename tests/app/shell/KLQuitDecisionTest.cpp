/*
 * Feeds KLQuitDecision::decide() a table of states and expects one outcome for each. Rows with two
 * flags set fix the precedence: publishing goes before recording, and recording before device
 * recording.
 */
#include "app/shell/KLQuitDecision.h"

#include <gtest/gtest.h>

using Outcome = KLQuitDecision::Outcome;

TEST(KLQuitDecision, TheFirstMatchDecides)
{
    // Starts each row with helperLaunched set and nothing else changed, which by itself leads to
    // AskKeepHelper. Each later row changes one field and must end in Terminate instead, so it
    // shows that this field alone suppresses the question.
    const auto state = [](auto change) {
        KLQuitDecision::State s;
        s.helperLaunched = true;
        change(s);
        return s;
    };
    const std::pair<KLQuitDecision::State, Outcome> cases[] = {
        { state([](auto &s) { s.publishing = true; s.recording = true; }), Outcome::ConfirmUpload },
        { state([](auto &s) { s.recording = true; s.deviceRecording = true; }), Outcome::ConfirmRecording },
        { state([](auto &s) { s.deviceRecording = true; }), Outcome::ConfirmDeviceRecording },
        { state([](auto &) {}), Outcome::AskKeepHelper },
        { state([](auto &s) { s.helperLaunched = false; }), Outcome::Terminate },
        { state([](auto &s) { s.runHelperAfterQuit = true; }), Outcome::Terminate },
        { state([](auto &s) { s.helperWarningShown = true; }), Outcome::Terminate },
        { state([](auto &s) { s.relaunching = true; }), Outcome::Terminate },
        { state([](auto &s) { s.migrating = true; }), Outcome::Terminate },
        { state([](auto &s) { s.externalQuit = true; }), Outcome::Terminate },
        { state([](auto &s) { s.helperQuitCommand = true; }), Outcome::Terminate },
    };
    int row = 0;
    for (const auto &[input, outcome] : cases)
        EXPECT_EQ(KLQuitDecision::decide(input), outcome) << "row " << row++;
}
