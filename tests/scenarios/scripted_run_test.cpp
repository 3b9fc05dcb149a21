// A whole scripted run of the real game executable: spawn a crate, press, drag and release it, zoom the
// camera through the controller's fields, start and end the slow motion, and read all of it in the dumps.
#include "tests/support/local_http.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

namespace fs = std::filesystem;
using nlohmann::json;

// What one run of the program leaves behind: how it ended and all it wrote to standard error,
// which the tests print when a check fails.
struct RunResult
{
    // Stays at -1 for a run that did not exit by itself, such as one ended by a signal; a real
    // exit status lies in 0 to 255, so the two can't be confused.
    int exitCode = -1;
    std::string errors;
};

// Runs the game headless on a script; the script's dumps land in `dir`.
RunResult runScript(const fs::path& dir, const std::string& script)
{
    const fs::path file = dir / "script.txt";
    const fs::path err = dir / "stderr.txt";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // script before the game opens it.
    std::ofstream(file) << script;
    // The quotes keep a path with spaces as one word for the shell. The fixed seed gives each run
    // the same random start.
    const std::string command = std::string("'") + RAGBOX_BINARY + "' --headless --seed 3 --promo-list " +
                                ragbox::testing::kNoPromotionList + " --script '" + file.string() + "' 2> '" +
                                err.string() + "'";
    // Blocks until the game has ended, so the dumps and the error text are complete when they are
    // read. The result is a wait status, not the exit code, and has to be decoded with the macros
    // below.
    const int status = std::system(command.c_str());
    std::ifstream in(err);
    std::stringstream text;
    text << in.rdbuf();
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}

// A dump that is absent or cut short makes the parser throw, which fails the test at once instead
// of passing on an empty state.
json load(const fs::path& file)
{
    std::ifstream in(file);
    return json::parse(in);
}

// Goes through the whole list, so the last of several objects with one name wins; nullptr when
// there is none. The result points into `dump`, which must outlive it.
const json* named(const json& dump, const std::string& name)
{
    const json* found = nullptr;
    for (const json& o : dump["objects"])
    {
        if (o["name"] == name)
        {
            found = &o;
        }
    }
    return found;
}

struct ScriptedRun : ::testing::Test
{
    // One folder per test and process: ctest runs tests side by side.
    fs::path dir = fs::path(::testing::TempDir()) /
                   ("ragbox_scripted_run_" +
                    std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                    std::to_string(::getpid()));
    void SetUp() override
    {
        // A folder left over from an earlier process with the same id goes first, so that an old
        // dump can't be read as one from this run.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
};

} // namespace

// One run writes five dumps at successive stages, and they are read only after the game has
// exited. The crate's id from the first dump ties the later ones to the same object.
TEST_F(ScriptedRun, SpawnDragZoomAndSlowMotionShowInTheDump)
{
    const std::string d = dir.string() + "/";
    // The order matters: the crate is spawned at height -3 and gets 90 frames to fall, because the
    // pointer then goes down at -5.35, where it should be resting. The single frame after each
    // press or release lets the game handle it before the next step.
    const RunResult run = runScript(dir, "spawn crate 0 -3\n"
                                         "frames 90\n"
                                         "dump " +
                                             d +
                                             "landed.json\n"
                                             "pointer down 0 -5.35\n"
                                             "frames 1\n"
                                             "dump " +
                                             d +
                                             "pressed.json\n"
                                             "pointer move 3 -1\n"
                                             "frames 40\n"
                                             "dump " +
                                             d +
                                             "dragged.json\n"
                                             "pointer up 3 -1\n"
                                             "frames 1\n"
                                             "set MainCamera display orthSize 3.7\n"
                                             "set MainCamera display zoomIn true\n"
                                             "set MainCamera display slowMotionGo true\n"
                                             "frames 10\n"
                                             "dump " +
                                             d +
                                             "slow.json\n"
                                             "frames 40\n"
                                             "dump " +
                                             d + "end.json\n");
    // Stops here on a failed run, since the dumps below may then not exist.
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    const json landed = load(dir / "landed.json");
    const json* crate = named(landed, "crate(Clone)");
    ASSERT_NE(crate, nullptr);
    const long long crateId = (*crate)["id"];
    EXPECT_NEAR((*crate)["y"].get<double>(), -5.35, 0.1) << "the crate rests on the floor";
    const json& display = (*named(landed, "MainCamera"))["behaviours"]["display"];
    EXPECT_NE(std::find(display["globalList"].begin(), display["globalList"].end(), crateId),
              display["globalList"].end())
        << "a spawned copy is registered for delete-all";

    const json pressed = load(dir / "pressed.json");
    EXPECT_EQ((*named(pressed, "crate(Clone)"))["behaviours"]["stickPress"]["press"], true);
    EXPECT_EQ((*named(pressed, "MainCamera"))["behaviours"]["display"]["pressedInst"], crateId);
    EXPECT_EQ((*named(pressed, "MouseHinge"))["joints"][0]["connected"], crateId);

    const json dragged = load(dir / "dragged.json");
    // The crate hangs on a joint and need not sit exactly at the pointer: with 0.6 of play its x
    // may lie from 2.4 to 3.6 and its y from -1.6 to -0.4. The pointer itself is checked tightly
    // below.
    EXPECT_NEAR((*named(dragged, "crate(Clone)"))["x"].get<double>(), 3.0, 0.6);
    EXPECT_NEAR((*named(dragged, "crate(Clone)"))["y"].get<double>(), -1.0, 0.6);
    EXPECT_NEAR(dragged["pointer"]["x"].get<double>(), 3.0, 1e-3);

    const json slow = load(dir / "slow.json");
    EXPECT_EQ((*named(slow, "crate(Clone)"))["behaviours"]["stickPress"]["press"], false);
    EXPECT_EQ((*named(slow, "MouseHinge"))["joints"][0]["connected"], nullptr)
        << "the release frees the hinge";
    EXPECT_EQ((*named(slow, "MainCamera"))["behaviours"]["display"]["slowMotionGo"], true);
    // Only ten frames after the fields were set the zoom is still under way, so the check asks
    // just for a size below 5, not for the target.
    EXPECT_LT(slow["camera"]["orthographicSize"].get<double>(), 5.0) << "zooming in";

    const json end = load(dir / "end.json");
    const json& after = (*named(end, "MainCamera"))["behaviours"]["display"];
    EXPECT_EQ(after["slowMotionGo"], false) << "slow motion ends half a game second later";
    EXPECT_EQ(end["timeScale"], 1.0);
    EXPECT_NEAR(end["fixedDeltaTime"].get<double>(), 0.02, 1e-6);
    EXPECT_EQ(after["zoomIn"], false);
    // The zoom may stop on its target of 3.7 or slightly past it: together the two checks accept
    // sizes above 3.625 and up to 3.7001.
    EXPECT_LE(end["camera"]["orthographicSize"].get<double>(), 3.7 + 1e-4);
    EXPECT_GT(end["camera"]["orthographicSize"].get<double>(), 3.7 - 0.075);
}

TEST_F(ScriptedRun, ABadLineStopsTheRunWithItsNumber)
{
    const RunResult run = runScript(dir, "frames 2\n# a comment\nspawn nothing 0 0\nframes 2\n");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.errors.find("script.txt:3:"), std::string::npos) << run.errors;
}
