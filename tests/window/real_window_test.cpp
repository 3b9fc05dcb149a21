// The game in a real window on a virtual X display: a crate is dragged with the mouse, a screenshot is taken,
// the window is closed, and the dump written on exit shows the crate moved.
#include "tests/window/test_process.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <thread>
#include <vector>

extern char** environ;

namespace
{

using namespace ragbox::testing;
namespace fs = std::filesystem;
using json = nlohmann::json;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// A program started in the background; killed and reaped when it goes out of scope.
class Process
{
  public:
    Process() = default;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process()
    {
        if (m_pid > 0 && !m_exited)
        {
            // Asked first, so that the X server removes its lock file and socket.
            ::kill(m_pid, SIGTERM);
            if (!waitFor(3))
            {
                ::kill(m_pid, SIGKILL);
                int status = 0;
                ::waitpid(m_pid, &status, 0);
            }
        }
    }

    /// Starts argv[0] from the PATH with extra environment entries, output into `log`.
    bool start(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
               const fs::path& log)
    {
        std::vector<std::string> env = extraEnv;
        for (char** e = environ; *e; ++e)
        {
            const std::string entry = *e;
            const std::string key = entry.substr(0, entry.find('='));
            if (std::none_of(extraEnv.begin(), extraEnv.end(),
                             [&](const std::string& x) { return x.rfind(key + "=", 0) == 0; }))
            {
                env.push_back(entry);
            }
        }
        std::vector<char*> argv;
        for (const std::string& a : args)
        {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (const std::string& e : env)
        {
            envp.push_back(const_cast<char*>(e.c_str()));
        }
        envp.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        const int rc = posix_spawnp(&m_pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0)
        {
            m_pid = -1;
        }
        return rc == 0;
    }

    /// Waits up to `seconds` for the program to end; its exit code, or nothing while it still runs.
    std::optional<int> waitFor(double seconds)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!m_exited)
        {
            int status = 0;
            if (::waitpid(m_pid, &status, WNOHANG) == m_pid)
            {
                m_exited = true;
                m_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                break;
            }
            if (std::chrono::steady_clock::now() > until)
            {
                return std::nullopt;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return m_code;
    }

    void signal(int sig)
    {
        if (m_pid > 0 && !m_exited)
        {
            ::kill(m_pid, sig);
        }
    }

    pid_t pid() const { return m_pid; }

  private:
    pid_t m_pid = -1;
    bool m_exited = false;
    int m_code = -1;
};

// Xvfb picks a free display itself and writes its number to a pipe.
std::optional<std::string> startXvfb(Process& xvfb, const fs::path& log)
{
    int fds[2];
    if (::pipe(fds) != 0)
    {
        return std::nullopt;
    }
    const bool started = xvfb.start({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                     std::to_string(kWidth) + "x" + std::to_string(kHeight) + "x24",
                                     "-nolisten", "tcp", "-noreset"},
                                    {}, log);
    ::close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (started && ::poll(&p, 1, 10000) > 0)
    {
        char c = 0;
        if (::read(fds[0], &c, 1) != 1 || c == '\n')
        {
            break;
        }
        number += c;
    }
    ::close(fds[0]);
    if (number.empty())
    {
        return std::nullopt;
    }
    return ":" + number;
}

const json* findCrate(const json& dump)
{
    for (const json& o : dump["objects"])
    {
        std::string name = o["name"].get<std::string>();
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        if (name.find("crate") != std::string::npos && o.contains("body") && o["body"]["type"] == "dynamic")
        {
            return &o;
        }
    }
    return nullptr;
}

const json* findById(const json& dump, long long id)
{
    for (const json& o : dump["objects"])
    {
        if (o["id"].get<long long>() == id)
        {
            return &o;
        }
    }
    return nullptr;
}

TEST(RealWindowTest, DraggingACrateWithTheMouseMovesIt)
{
    if (!haveProgram("Xvfb") || !haveProgram("xdotool"))
    {
        GTEST_SKIP() << "Xvfb or xdotool is missing";
    }
    if (!haveProgram("import"))
    {
        GTEST_SKIP() << "import (ImageMagick) is missing for the screenshot";
    }
    // Kept after the run, so the screenshot and the logs can be looked at.
    TempDir dir(fs::path(RAGBOX_BINARY).parent_path() / "test_runs" / "real_window", true);

    // Where the crate rests once the scene has settled: the same physics, run headless.
    const fs::path settleScript = dir.path() / "settle.txt";
    const fs::path settledDump = dir.path() / "settled.json";
    std::ofstream(settleScript) << "frames 150\ndump " << settledDump.string() << "\n";
    const RunResult settle = runCommand(shellQuote(RAGBOX_BINARY) + " --headless --size 1280x720 --script " +
                                            shellQuote(settleScript.string()),
                                        dir.path());
    ASSERT_EQ(settle.exitCode, 0) << settle.err;
    const json settled = json::parse(readText(settledDump));
    const json* crate = findCrate(settled);
    ASSERT_NE(crate, nullptr) << "the scene has no dynamic crate";
    const long long crateId = (*crate)["id"].get<long long>();
    const float crateX = (*crate)["x"].get<float>();
    const float crateY = (*crate)["y"].get<float>();
    const json& camera = settled["camera"];
    const float ppu = kHeight / (2.0f * camera["orthographicSize"].get<float>());
    const int px = static_cast<int>(std::lround(kWidth / 2.0f + (crateX - camera["x"].get<float>()) * ppu));
    const int py = static_cast<int>(std::lround(kHeight / 2.0f - (crateY - camera["y"].get<float>()) * ppu));
    ASSERT_TRUE(px > 0 && px < kWidth && py > 0 && py < kHeight)
        << "the crate is off screen at " << px << "," << py;

    Process xvfb;
    const auto display = startXvfb(xvfb, dir.path() / "xvfb.log");
    ASSERT_TRUE(display) << readText(dir.path() / "xvfb.log");
    const std::string onDisplay = "env DISPLAY=" + *display + " ";

    const fs::path exitDump = dir.path() / "exit.json";
    Process game;
    // Under the leak checker, the X, GL and D-Bus libraries behind a real window keep a few allocations of
    // their own to the end; the game's own memory is checked by the headless tests.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string asanOptions =
        std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") + "detect_leaks=0";
    ASSERT_TRUE(game.start({RAGBOX_BINARY, "--dump-on-exit", exitDump.string(), "--size", "1280x720"},
                           {"DISPLAY=" + *display, "SDL_AUDIODRIVER=dummy", asanOptions},
                           dir.path() / "game.log"));

    const RunResult search =
        runCommand(onDisplay + "xdotool search --sync --onlyvisible --name '^Ragbox$'", dir.path(), 30);
    ASSERT_EQ(search.exitCode, 0) << "no game window; game log:\n" << readText(dir.path() / "game.log");
    const std::string window = search.out.substr(0, search.out.find('\n'));
    const RunResult geometry =
        runCommand(onDisplay + "xdotool getwindowgeometry --shell " + window, dir.path(), 10);
    int left = 0;
    int top = 0;
    std::istringstream lines(geometry.out);
    for (std::string line; std::getline(lines, line);)
    {
        if (line.rfind("X=", 0) == 0)
        {
            left = std::stoi(line.substr(2));
        }
        else if (line.rfind("Y=", 0) == 0)
        {
            top = std::stoi(line.substr(2));
        }
    }

    std::this_thread::sleep_for(std::chrono::seconds(3)); // the scene settles in the window too

    // Press on the crate, carry it up and to the right, and let go.
    const int x0 = left + px;
    const int y0 = top + py;
    std::string drag = onDisplay + "xdotool mousemove --sync " + std::to_string(x0) + " " +
                       std::to_string(y0) + " sleep 0.3 mousedown 1 sleep 0.3";
    for (int i = 1; i <= 20; ++i)
    {
        drag +=
            " mousemove " + std::to_string(x0 + i * 12) + " " + std::to_string(y0 - i * 6) + " sleep 0.04";
    }
    drag += " sleep 0.5 mouseup 1";
    const RunResult dragged = runCommand(drag, dir.path(), 30);
    ASSERT_EQ(dragged.exitCode, 0) << dragged.err;
    std::this_thread::sleep_for(std::chrono::milliseconds(500));

    const fs::path shot = dir.path() / "screenshot.png";
    const RunResult imported = runCommand(
        "import -display " + *display + " -window root " + shellQuote(shot.string()), dir.path(), 30);
    EXPECT_EQ(imported.exitCode, 0) << imported.err;

    // Close as a player would (Ctrl+Q); the window manager's close button sends the same quit.
    runCommand(onDisplay + "xdotool windowfocus --sync " + window + " key ctrl+q", dir.path(), 10);
    auto code = game.waitFor(10);
    if (!code)
    {
        ADD_FAILURE() << "the game did not quit on Ctrl+Q";
        game.signal(SIGTERM); // SDL turns this into a quit too, so the dump is still written
        code = game.waitFor(10);
    }
    ASSERT_TRUE(code) << "the game did not exit";
    EXPECT_EQ(*code, 0) << readText(dir.path() / "game.log");

    const json after = json::parse(readText(exitDump));
    const json* moved = findById(after, crateId);
    ASSERT_NE(moved, nullptr) << "the crate is gone";
    const float dx = (*moved)["x"].get<float>() - crateX;
    const float dy = (*moved)["y"].get<float>() - crateY;
    EXPECT_GT(std::sqrt(dx * dx + dy * dy), 1.0f) << "the crate stayed at " << crateX << "," << crateY;
    EXPECT_GT(after["frame"].get<long long>(), 60);

    SDL_Surface* image = IMG_Load(shot.string().c_str());
    ASSERT_NE(image, nullptr) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
    std::set<Uint32> colours;
    for (int y = 0; y < rgba->h; y += 4)
    {
        for (int x = 0; x < rgba->w; x += 4)
        {
            const auto* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
            colours.insert(Uint32(p[0]) << 16 | Uint32(p[1]) << 8 | p[2]);
        }
    }
    EXPECT_GT(colours.size(), 8u) << "the screenshot is blank";
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(image);
}

} // namespace
