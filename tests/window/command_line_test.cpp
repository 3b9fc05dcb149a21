// The game executable's command line: headless scripted runs, dumps, screenshots and exit codes.
#include "tests/window/test_process.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace
{

using namespace ragbox::testing;
namespace fs = std::filesystem;

// Runs the real executable as a child process and checks its exit code, its error output and the
// files it writes. Each test works in a directory named after itself, so tests do not overwrite
// each other's scripts, dumps or scenes. SetUp() must have filled dir and assets before the
// helpers are used.
class CommandLineTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        dir =
            std::make_unique<TempDir>(fs::path(RAGBOX_BINARY).parent_path() / "test_runs" / ("cli_" + name));
        // A tiny game of its own: the executable needs a scene of the game's name and nothing else.
        assets = dir->path() / "assets";
        // An ofstream does not create missing folders, so these have to exist before the scene is
        // written.
        fs::create_directories(assets / "scenes");
        std::ofstream(assets / "scenes" / "SampleScene.json") << R"({
  "name": "SampleScene",
  "objects": [
    { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0],
      "components": [ { "type": "camera", "orthographicSize": 5, "background": [0, 0, 1] } ] }
  ]
})";
    }

    fs::path write(const std::string& name, const std::string& text)
    {
        const fs::path file = dir->path() / name;
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the executable starts.
        std::ofstream(file) << text;
        return file;
    }

    RunResult ragbox(const std::string& arguments)
    {
        return runCommand(shellQuote(RAGBOX_BINARY) + " " + arguments, dir->path());
    }

    std::string assetsArg() const { return "--assets " + shellQuote(assets.string()); }

    std::unique_ptr<TempDir> dir;
    fs::path assets;
};

TEST_F(CommandLineTest, HeadlessScriptRunsAndDumpsOnExit)
{
    const fs::path script = write("run.txt", "# three frames\ndt 0.05\nframes 3\n");
    const fs::path dump = dir->path() / "dump.json";
    const RunResult r = ragbox("--headless " + assetsArg() + " --script " + shellQuote(script.string()) +
                               " --dump-on-exit " + shellQuote(dump.string()) + " --size 320x200 --seed 7");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const nlohmann::json state = nlohmann::json::parse(readText(dump));
    EXPECT_EQ(state["frame"], 3);
    // Three frames of 0.05 s make 0.15 s; the tolerance allows for rounding in the sum.
    EXPECT_NEAR(state["unscaledTime"].get<double>(), 0.15, 1e-6);
    EXPECT_NEAR(state["camera"]["aspect"].get<double>(), 320.0 / 200.0, 1e-5);
}

TEST_F(CommandLineTest, ScreenshotHasTheSizeAndTheCameraBackground)
{
    const fs::path shot = dir->path() / "shot.png";
    const fs::path script = write("shot.txt", "frames 1\nscreenshot " + shot.string() + "\n");
    const RunResult r =
        ragbox("--headless " + assetsArg() + " --script " + shellQuote(script.string()) + " --size 320x200");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    SDL_Surface* image = IMG_Load(shot.string().c_str());
    ASSERT_NE(image, nullptr) << IMG_GetError();
    EXPECT_EQ(image->w, 320);
    EXPECT_EQ(image->h, 200);
    // Converted so that the bytes of each pixel are in R, G, B, A order whatever format the PNG
    // was loaded in.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
    // The pixel at column 160, row 100, the middle of the 320x200 picture. Rows are stepped by
    // pitch, which may be larger than width times 4. The scene holds nothing but a camera, so its
    // background [0, 0, 1] must show here as 0, 0, 255.
    const auto* p = static_cast<const Uint8*>(rgba->pixels) + 100 * rgba->pitch + 160 * 4;
    EXPECT_EQ(p[0], 0);
    EXPECT_EQ(p[1], 0);
    EXPECT_EQ(p[2], 255);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(image);
}

TEST_F(CommandLineTest, BadScriptExitsTwoNamingTheLine)
{
    const fs::path script = write("bad.txt", "frames 1\nfly away\n");
    const RunResult r = ragbox("--headless " + assetsArg() + " --script " + shellQuote(script.string()));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("bad.txt:2"), std::string::npos) << r.err;
}

TEST_F(CommandLineTest, BrokenAssetsExitOneWithAMessage)
{
    // Opening the file again truncates it, which replaces the valid scene from SetUp() with one
    // whose object name is a number.
    std::ofstream(assets / "scenes" / "SampleScene.json")
        << R"({ "name": "SampleScene", "objects": [ { "name": 3 } ] })";
    const fs::path script = write("run.txt", "frames 1\n");
    RunResult r = ragbox("--headless " + assetsArg() + " --script " + shellQuote(script.string()));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("SampleScene.json"), std::string::npos) << r.err;

    // The second case is an assets folder that does not exist. It shares exit code 1 with broken
    // data, while bad arguments and scripts give 2.
    r = ragbox("--headless --assets " + shellQuote((dir->path() / "nowhere").string()));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("nowhere"), std::string::npos) << r.err;
}

TEST_F(CommandLineTest, BadArgumentsExitTwoWithUsage)
{
    // Covers an unknown option, a size without a height, a zero width, a negative and a
    // non-numeric seed, an unknown platform, and an option that lacks its value.
    const char* cases[] = {"--bogus",     "--size 12",       "--size 0x10", "--seed -1",
                           "--seed many", "--platform mars", "--script"};
    for (const char* arguments : cases)
    {
        const RunResult r = ragbox(std::string("--headless ") + arguments);
        EXPECT_EQ(r.exitCode, 2) << arguments;
        EXPECT_NE(r.err.find("usage:"), std::string::npos) << arguments << ": " << r.err;
    }
    const RunResult missing =
        ragbox("--headless --script " + shellQuote((dir->path() / "none.txt").string()));
    EXPECT_EQ(missing.exitCode, 2);
}

TEST_F(CommandLineTest, AScriptThatIsAFolderIsRefused)
{
    // On Linux a folder can be opened for reading like a file and fails only when it is read, so
    // the test asks for a message that names the real cause.
    const RunResult r = ragbox("--headless " + assetsArg() + " --script " + shellQuote(dir->path().string()));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("is a folder"), std::string::npos) << r.err;
}

TEST_F(CommandLineTest, WithoutADisplayTheGameSaysSoInOneLineAndExits)
{
    // The variables are removed for the child only. Without this, a desktop session or a chosen
    // SDL video driver on the test machine would let the window open.
    const RunResult r = runCommand("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
                                       shellQuote(RAGBOX_BINARY) + " " + assetsArg(),
                                   dir->path(), 60);
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
    // Counting newlines holds the error output to exactly one line, so additional messages from
    // libraries would fail the test too.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

struct RefusedScript
{
    const char* name;
    std::string path;
    int exitCode;
    const char* message;
};

TEST_F(CommandLineTest, AScriptIsARegularFileOfAtMost4MiBAndAFailedReadFails)
{
    const fs::path big = dir->path() / "big.txt";
    std::ofstream(big, std::ios::binary) << std::string(4 * 1024 * 1024 + 1, '\n');
    const RefusedScript cases[] = {
        {"an endless device of zeros", "/dev/zero", 2, "is not a regular file"},
        {"an endless device of noise", "/dev/urandom", 2, "is not a regular file"},
        {"a file of 4 MiB and a byte", big.string(), 2, "is larger than 4 MiB"},
        {"a file whose read fails", "/proc/self/mem", 1, "cannot read the script"},
    };
    for (const RefusedScript& c : cases)
    {
        SCOPED_TRACE(c.name);
        const RunResult r = ragbox("--headless " + assetsArg() + " --script " + shellQuote(c.path));
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    // Exactly 4 MiB is a script (of empty lines).
    fs::resize_file(big, 4 * 1024 * 1024);
    const RunResult r = ragbox("--headless " + assetsArg() + " --script " + shellQuote(big.string()));
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST_F(CommandLineTest, TextThatIsNotUtf8IsRefusedAndTheDumpStillCompletes)
{
    // In the game's own scene, whose promotion banner has text fields.
    const fs::path bad = write("bad.txt", "frames 1\nset promoBanner LoadCustomAd urlPic1 \xff\n");
    const fs::path dump = dir->path() / "end.json";
    const RunResult r = ragbox("--headless --script " + shellQuote(bad.string()) + " --dump-on-exit " +
                               shellQuote(dump.string()));
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_NE(r.err.find("bad.txt:2"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("UTF-8"), std::string::npos) << r.err;
    const nlohmann::json state = nlohmann::json::parse(readText(dump), nullptr, false);
    EXPECT_FALSE(state.is_discarded()) << "the dump on exit was not written whole";
}

TEST_F(CommandLineTest, DownloadSettingsAreBoundedAndCarryNoLogin)
{
    const fs::path huge = dir->path() / "huge.pem";
    std::ofstream(huge, std::ios::binary) << std::string(4 * 1024 * 1024 + 1, 'A');
    const struct
    {
        const char* name;
        std::string arguments;
        const char* message;
    } cases[] = {
        {"a CA file over 4 MiB", "--ca-file " + shellQuote(huge.string()), "at most 4 MiB"},
        {"a CA file that is a device", "--ca-file /dev/zero", "readable PEM file"},
        {"a list address with a login", "--promo-list https://u:secret@127.0.0.1/list.txt",
         "without a user name or password"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const RunResult r = ragbox("--headless " + assetsArg() + " " + c.arguments);
        EXPECT_EQ(r.exitCode, 2) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("secret"), std::string::npos) << "the password was printed: " << r.err;
    }
}

TEST_F(CommandLineTest, ATemplateThatSpawnsItselfStopsTheGameAtStart)
{
    fs::create_directories(assets / "templates");
    std::ofstream(assets / "templates" / "puffer.json")
        << R"({ "name": "puffer", "components": [ { "type": "bure1", "dim": "puffer" } ] })";
    const fs::path script = write("run.txt", "frames 1\n");
    const RunResult r = ragbox("--headless " + assetsArg() + " --script " + shellQuote(script.string()));
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("puffer.json: the template spawns itself"), std::string::npos) << r.err;
}

} // namespace

namespace
{

TEST_F(CommandLineTest, ARunThatStopsOnAnErrorLeavesItsRecordUpToThen)
{
    const fs::path script =
        write("run.txt", "pointer move 10 20 px\ndt 0.05\nframes 3\npointer down 30 40 px\n"
                         "frames 2\nset Nothing camera orthographicSize 2\nframes 5\n");
    const fs::path record = dir->path() / "record.txt";
    const RunResult r = ragbox("--headless " + assetsArg() + " --seed 9 --script " +
                               shellQuote(script.string()) + " --record " + shellQuote(record.string()));
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_EQ(readText(record),
              "# A game recorded by ragbox. Replay it with: ragbox --headless --script FILE "
              "--size 1280x720 --platform desktop\n"
              "seed 9\npointer move 10 20 px\ndt 0.0500000007\nframes 3       \n"
              "pointer down 30 40 px\nframes 2       \n");
    const fs::path dump = dir->path() / "dump.json";
    const RunResult replay = ragbox("--headless " + assetsArg() + " --script " + shellQuote(record.string()) +
                                    " --dump-on-exit " + shellQuote(dump.string()));
    ASSERT_EQ(replay.exitCode, 0) << replay.err;
    EXPECT_EQ(nlohmann::json::parse(readText(dump))["frame"], 5);
}

TEST_F(CommandLineTest, ARecordThatCannotBeWrittenStopsTheRun)
{
    const fs::path script = write("run.txt", "frames 1\n");
    const RunResult r = ragbox("--headless " + assetsArg() + " --script " + shellQuote(script.string()) +
                               " --record " + shellQuote((dir->path() / "no" / "such" / "dir.txt").string()));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("cannot write"), std::string::npos) << r.err;
}

} // namespace
