/*
 * Checks the pieces a recorded run depends on: the SHA-256 digest, the recorder that writes a
 * header, frames and an end to a file, the reader that refuses damaged files, and the player that
 * feeds the events back. The round trip sets preferences, records input, reads the file and
 * replays it, comparing the results with what went in. Events fed to InputFeed belong to the next
 * Frame call, so the order of feeding and Frame calls decides which frame holds them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/common/Replay.h"
#include "app/common/Sha256.h"
#include "engine/input/Input.h"
#include "engine/store/KeyValueStore.h"
#include "platform/headless/TestProcess.h"

namespace {

TEST(Sha256, KnownDigests) {
    struct Case {
        std::string in, hex;
    };
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        // two blocks, the padding spilling into the second
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000, 'a'), "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3"},
    };
    for (const Case& c : cases) EXPECT_EQ(app::Sha256::Hex(c.in), c.hex) << c.in.size() << " bytes";
    // fed in pieces, the same digest
    app::Sha256 pieces;
    // Bytes go in one at a time, so the digest has to carry a part-filled block between calls. The
    // 56-byte message needs 56 + 1 + 8 = 65 bytes with padding, one more than a block of 64.
    for (char ch : cases[2].in) pieces.Update(std::string_view(&ch, 1));
    EXPECT_EQ(pieces.HexDigest(), cases[2].hex);
}

// Every kind of input event, its clock and its screen come back from the file as they were fed,
// and the profile snapshot goes back into a store key by key with its type.
TEST(Replay, WhatIsRecordedPlaysBackTheSame) {
    eng::TestProcess process;
    const std::string path = (std::filesystem::path(process.DataDir()) / "run.replay").string();
    eng::Prefs::SetInt("Gold", 120);
    eng::Prefs::SetFloat("Volume", 0.25f);
    // Quotes and a newline would break a file read line by line unless they are escaped on the way
    // out.
    eng::Prefs::SetString("Name", "Hunter \"7\"\n");

    app::ReplayHeader h;
    h.seed = 99;
    h.stage = 3;
    h.clock = {2026, 1, 2, 3, 4, 5};
    // Taken after the three values are set, since the header carries what the store holds at this
    // point.
    h.profile = eng::Prefs::Get().Entries();
    app::ReplayRecorder rec;
    std::string error;
    ASSERT_TRUE(rec.Open(path, h, error)) << error;
    EXPECT_EQ(eng::Clock::Now(), h.clock);  // pinned for what reads it before the first frame

    eng::InputFeed::PointerDown(0, {10.5f, 20.25f});
    eng::InputFeed::Key(eng::KeyCode::A, true, true);
    eng::InputFeed::Text("é\"x");
    rec.Frame(1.0f / 60.0f);
    eng::InputFeed::GamepadAxis(eng::GamepadAxis::LeftX, -0.75f);
    eng::InputFeed::GamepadButton(eng::GamepadButton::South, true);
    eng::InputFeed::ReleaseAll();
    // An awkward fraction that is compared exactly later: the file must hold enough digits to give
    // back the same float.
    rec.Frame(0.1234567f);
    // No input comes before this one, so the three frames hold 3, 3 and 0 events, the six the
    // listener counts later.
    rec.Frame(0.02f);
    ASSERT_TRUE(rec.Finish({3, "{\"stage\":3}", "abc"}, error)) << error;

    app::Replay replay;
    ASSERT_TRUE(app::ReadReplay(path, replay, error)) << error;
    EXPECT_EQ(replay.header.seed, 99u);
    EXPECT_EQ(replay.header.stage, 3);
    EXPECT_EQ(replay.header.clock, h.clock);
    ASSERT_EQ(replay.frames.size(), 3u);
    EXPECT_EQ(replay.frames[1].dt, 0.1234567f);
    ASSERT_TRUE(replay.end);
    EXPECT_EQ(replay.end->frames, 3);
    EXPECT_EQ(replay.end->eventsSha256, "abc");

    // the events go back into the feed in order, seen again by a listener
    std::vector<eng::InputEvent> seen;
    eng::InputFeed::SetListener([&](const eng::InputEvent& e) { seen.push_back(e); });
    app::ReplayPlayer player(replay);
    EXPECT_EQ(player.Next(), 1.0f / 60.0f);
    EXPECT_EQ(player.Next(), 0.1234567f);
    player.Next();
    EXPECT_EQ(player.Next(), 1.0f / 60.0f);  // past the end: a plain frame, counted
    EXPECT_EQ(player.overrun(), 1);
    // The listener writes to the local seen, so it is taken off before the test ends.
    eng::InputFeed::SetListener({});
    ASSERT_EQ(seen.size(), 6u);
    using K = eng::InputEvent::Kind;
    EXPECT_EQ(seen[0].kind, K::PointerDown);
    EXPECT_EQ(seen[0].pos, eng::Vector2(10.5f, 20.25f));
    EXPECT_TRUE(seen[1].down && seen[1].repeat);
    EXPECT_EQ(seen[2].text, "é\"x");
    EXPECT_EQ(seen[3].value, -0.75f);
    EXPECT_EQ(seen[4].kind, K::PadButton);
    EXPECT_EQ(seen[5].kind, K::ReleaseAll);

    // the profile into a fresh store
    eng::Prefs::DeleteAll();
    // The store was just emptied, so the values read below can only come from the replay's header.
    app::RestoreProfile(replay.header.profile);
    EXPECT_EQ(eng::Prefs::GetInt("Gold"), 120);
    EXPECT_EQ(eng::Prefs::GetFloat("Volume"), 0.25f);
    EXPECT_EQ(eng::Prefs::GetString("Name"), "Hunter \"7\"\n");
}

TEST(Replay, AFileThatIsNotOneIsRefusedWithItsLine) {
    eng::TestProcess process;
    // A valid first line, so the rows that start with it fail on a later line and the error must
    // give that line's number, counted from 1.
    const std::string header =
        R"({"replay":1,"seed":1,"stage":1,"bot":false,"max_seconds":10,"weapon":0,"no_robots":false,"dev":false,)"
        R"("lang":"","clock":"2026-01-02 03:04:05","screen":[540,960],"dpi":160,"profile":[]})";
    struct Case {
        std::string text, says;
    };
    const Case cases[] = {
        {"", "empty file"},
        {"not json\n", ":1:"},
        {R"({"frames":[]})" "\n", "not a replay"},
        {R"({"replay":2})" "\n", "version 2"},
        {header + "\n" + R"({"dt":-1})" + "\n", ":2: a frame time"},
        {header + "\n" + R"({"dt":0.1,"in":[[99,0,0,0,false,false,0,""]]})" + "\n", ":2: an input event"},
        {header + "\n" + R"({"dt":0.1,"clock":"yesterday"})" + "\n", ":2: a clock reading"},
        {header + "\n" + R"({"end":{"frames":0,"events_sha256":""}})" + "\n" + R"({"dt":0.1})" + "\n", ":3: lines after the end"},
    };
    const std::string path = (std::filesystem::path(process.DataDir()) / "bad.replay").string();
    for (const Case& c : cases) {
        // The temporary stream closes at the end of the statement, so the text is written out
        // before ReadReplay opens the file.
        std::ofstream(path, std::ios::binary) << c.text;
        app::Replay replay;
        std::string error;
        EXPECT_FALSE(app::ReadReplay(path, replay, error)) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << "got: " << error;
    }
    // a recording cut short reads, without an end
    std::ofstream(path, std::ios::binary) << header << "\n" << R"({"dt":0.1})" << "\n";
    app::Replay replay;
    std::string error;
    ASSERT_TRUE(app::ReadReplay(path, replay, error)) << error;
    EXPECT_EQ(replay.frames.size(), 1u);
    // The missing end is how a reader tells a cut-short recording from a finished one.
    EXPECT_FALSE(replay.end);
}

}  // namespace
