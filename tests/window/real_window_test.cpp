// The game in a real window on a virtual X display, played with the mouse: a crate is dragged, a figure
// is spawned from the inventory and dragged onto the trash bin, and a pistol from page 2 of the inventory is
// held near a standing figure until it shoots it, and a figure is given a hat and boots and then poisoned
// with a syringe, and a bomb from page 1 is blown up by its detonator button beside a standing figure.
// Each run takes a screenshot, closes the window with Ctrl+Q and reads the dump written on
// exit.
#include "tests/support/local_http.h"
#include "tests/window/x_display.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace
{

using namespace ragbox::testing;
namespace fs = std::filesystem;
using json = nlohmann::json;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// Generous: a sanitizer build starts and runs the game several times slower.
constexpr double kSlowStartSeconds = 90;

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

const json* findByName(const json& dump, const std::string& name)
{
    for (const json& o : dump["objects"])
    {
        if (o["name"] == name)
        {
            return &o;
        }
    }
    return nullptr;
}

const json* findWithBehaviour(const json& dump, const std::string& behaviour)
{
    for (const json& o : dump["objects"])
    {
        if (o.contains("behaviours") && o["behaviours"].contains(behaviour))
        {
            return &o;
        }
    }
    return nullptr;
}

// Every object below `rootId`, at any depth.
std::vector<const json*> descendants(const json& dump, long long rootId)
{
    std::map<long long, long long> parentOf;
    for (const json& o : dump["objects"])
    {
        if (!o["parent"].is_null())
        {
            parentOf[o["id"].get<long long>()] = o["parent"].get<long long>();
        }
    }
    std::vector<const json*> found;
    for (const json& o : dump["objects"])
    {
        for (auto it = parentOf.find(o["id"].get<long long>()); it != parentOf.end();
             it = parentOf.find(it->second))
        {
            if (it->second == rootId)
            {
                found.push_back(&o);
                break;
            }
        }
    }
    return found;
}

size_t countNamed(const json& dump, const std::string& name)
{
    return static_cast<size_t>(std::count_if(dump["objects"].begin(), dump["objects"].end(),
                                             [&](const json& o) { return o["name"] == name; }));
}

// Where a world point appears in the window, through the dump's camera.
struct WindowPoint
{
    int x = 0;
    int y = 0;
};

WindowPoint toWindow(const json& camera, float x, float y)
{
    const float ppu = kHeight / (2.0f * camera["orthographicSize"].get<float>());
    return {static_cast<int>(std::lround(kWidth / 2.0f + (x - camera["x"].get<float>()) * ppu)),
            static_cast<int>(std::lround(kHeight / 2.0f - (y - camera["y"].get<float>()) * ppu))};
}

// The middle of a UI element's rectangle in window pixels.
WindowPoint screenCentre(const json& element)
{
    const json& r = element["screen"];
    return {static_cast<int>(std::lround(r["x"].get<float>() + r["w"].get<float>() / 2)),
            static_cast<int>(std::lround(r["y"].get<float>() + r["h"].get<float>() / 2))};
}

class RealWindowTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        const std::string missing = missingDisplayProgram();
        if (!missing.empty())
        {
            GTEST_SKIP() << missing << " is missing";
        }
        // Kept after the run, so the screenshot and the logs can be looked at.
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        dir = std::make_unique<TempDir>(
            fs::path(RAGBOX_BINARY).parent_path() / "test_runs" / ("window_" + name), true);
    }

    fs::path file(const std::string& name) const { return dir->path() / name; }

    /// Runs the same scene headless at the window's size; the script's dumps are read afterwards.
    RunResult runHeadless(const std::string& script)
    {
        std::ofstream(file("headless.txt")) << script;
        return runCommand(shellQuote(RAGBOX_BINARY) + " --headless --size 1280x720 --promo-list " +
                              kNoPromotionList + " --script " + shellQuote(file("headless.txt").string()),
                          dir->path(), 300);
    }

    /// Replays record.txt headless at the window's size into replay.json, with the settings the window was
    /// opened with: the promotion list's address is part of the dump too.
    RunResult replayRecord()
    {
        return runCommand(shellQuote(RAGBOX_BINARY) + " --headless --size 1280x720 --promo-list " +
                              kNoPromotionList + " --script " + shellQuote(file("record.txt").string()) +
                              " --dump-on-exit " + shellQuote(file("replay.json").string()),
                          dir->path(), 300);
    }

    /// Starts a virtual display and the game in a window on it, and waits until the scene is drawn and at
    /// rest.
    void openGame(const std::vector<std::string>& env = {"SDL_AUDIODRIVER=dummy"},
                  const std::vector<std::string>& extraArgs = {})
    {
        ASSERT_TRUE(display.start(kWidth, kHeight, file("xvfb.log"))) << readText(file("xvfb.log"));
        // Under the leak checker, the X, GL and D-Bus libraries behind a real window keep a few
        // allocations of their own to the end; the game's own memory is checked by the headless tests.
        const char* asan = std::getenv("ASAN_OPTIONS");
        const std::string asanOptions =
            std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") + "detect_leaks=0";
        std::vector<std::string> gameEnv = env;
        gameEnv.push_back("DISPLAY=" + display.name());
        gameEnv.push_back(asanOptions);
        std::vector<std::string> args{RAGBOX_BINARY,   "--dump-on-exit", file("exit.json").string(),
                                      "--size",        "1280x720",       "--promo-list",
                                      kNoPromotionList};
        args.insert(args.end(), extraArgs.begin(), extraArgs.end());
        ASSERT_TRUE(game.start(args, gameEnv, file("game.log")));
        const auto found = display.findWindow("Ragbox", dir->path(), static_cast<int>(kSlowStartSeconds));
        ASSERT_TRUE(found) << "no game window; game log:\n" << readText(file("game.log"));
        window = *found;

        // The window may be shown before the first frame is presented.
        const PixelRect all{window.left, window.top, kWidth, kHeight};
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(kSlowStartSeconds);
        bool drawn = false;
        while (!drawn && std::chrono::steady_clock::now() < until)
        {
            const auto shot = display.screenshot(file("poll.png"), dir->path(), all)
                                  ? loadPicture(file("poll.png"))
                                  : std::nullopt;
            drawn = shot && distinctColours(*shot) > 8;
            if (!drawn)
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(250));
            }
        }
        ASSERT_TRUE(drawn) << "the window stayed blank; game log:\n" << readText(file("game.log"));
        ASSERT_TRUE(display.waitUntilStill(all, dir->path(), kSlowStartSeconds, 200))
            << "the scene never came to rest";
    }

    /// An xdotool command that moves the mouse to a point of the window.
    std::string moveTo(WindowPoint p) const
    {
        return " mousemove " + std::to_string(window.left + p.x) + " " + std::to_string(window.top + p.y);
    }

    /// Clicks the middle of each UI element in the window, one after another.
    void click(std::initializer_list<const json*> elements)
    {
        for (const json* element : elements)
        {
            const RunResult clicked = display.xdotool(
                moveTo(screenCentre(*element)) + " sleep 0.3 mousedown 1 sleep 0.3 mouseup 1 sleep 0.3",
                dir->path());
            ASSERT_EQ(clicked.exitCode, 0) << clicked.err;
        }
    }

    /// What a headless run of the same clicks sees of a thing spawned from an inventory page.
    struct FromPage
    {
        json page1;                   // before the page button is pressed: the buttons move with the panel
        json page;                    // with the page shown
        json landed;                  // once what the cell spawned has landed
        const json* button = nullptr; // the page's button in page1
        const json* cell = nullptr;   // the cell in page
    };

    /// Presses the page's button and then the cell, headless, and reads where the button and the cell are
    /// and where what the cell spawned lands.
    void spawnFromPage(int pageNumber, const std::string& cellName, FromPage& seen)
    {
        const std::string buttonName = "page" + std::to_string(pageNumber) + "Button";
        const RunResult run =
            runHeadless("frames 5\ndump " + file("page1.json").string() + "\npress " + buttonName +
                        "\nframes 2\ndump " + file("page.json").string() + "\npress " + cellName +
                        "\nframes 150\ndump " + file("landed.json").string() + "\n");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        seen.page1 = json::parse(readText(file("page1.json")));
        seen.page = json::parse(readText(file("page.json")));
        seen.landed = json::parse(readText(file("landed.json")));
        seen.button = findByName(seen.page1, buttonName);
        ASSERT_TRUE(seen.button && seen.button->contains("screen")) << "no " << buttonName << " on screen";
        seen.cell = findByName(seen.page, cellName);
        ASSERT_TRUE(seen.cell && seen.cell->contains("screen"))
            << "no cell " << cellName << " on page " << pageNumber;
    }

    /// Saves a screenshot of the window and expects it to show more than a blank screen.
    void expectScreenshotNotBlank(const fs::path& shot)
    {
        ASSERT_TRUE(
            display.screenshot(shot, dir->path(), PixelRect{window.left, window.top, kWidth, kHeight}));
        const auto picture = loadPicture(shot);
        ASSERT_TRUE(picture) << IMG_GetError();
        EXPECT_GT(distinctColours(*picture), 8u) << "the screenshot is blank";
    }

    /// Closes the window as a player would (Ctrl+Q) and reads the dump written on exit into `after`.
    void closeGame(json& after)
    {
        display.xdotool("windowfocus --sync " + window.id + " key ctrl+q", dir->path(), 10);
        auto code = game.waitFor(kSlowStartSeconds);
        if (!code)
        {
            ADD_FAILURE() << "the game did not quit on Ctrl+Q";
            game.signal(SIGTERM); // SDL turns this into a quit too, so the dump is still written
            code = game.waitFor(kSlowStartSeconds);
        }
        ASSERT_TRUE(code) << "the game did not exit";
        ASSERT_EQ(*code, 0) << readText(file("game.log"));
        after = json::parse(readText(file("exit.json")));
    }

    std::unique_ptr<TempDir> dir;
    VirtualDisplay display; // declared before the game, so the game ends first
    Process game;
    XWindow window;
};

TEST_F(RealWindowTest, DraggingACrateWithTheMouseMovesIt)
{
    // Where the crate rests once the scene has settled: the same physics, run headless.
    const RunResult settle = runHeadless("frames 150\ndump " + file("settled.json").string() + "\n");
    ASSERT_EQ(settle.exitCode, 0) << settle.err;
    const json settled = json::parse(readText(file("settled.json")));
    const json* crate = nullptr;
    for (const json& o : settled["objects"])
    {
        std::string name = o["name"].get<std::string>();
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        if (name.find("crate") != std::string::npos && o.contains("body") && o["body"]["type"] == "dynamic")
        {
            crate = &o;
            break;
        }
    }
    ASSERT_NE(crate, nullptr) << "the scene has no dynamic crate";
    const long long crateId = (*crate)["id"].get<long long>();
    const float crateX = (*crate)["x"].get<float>();
    const float crateY = (*crate)["y"].get<float>();
    const WindowPoint p = toWindow(settled["camera"], crateX, crateY);
    ASSERT_TRUE(p.x > 0 && p.x < kWidth && p.y > 0 && p.y < kHeight)
        << "the crate is off screen at " << p.x << "," << p.y;

    openGame();
    ASSERT_FALSE(HasFatalFailure());

    // Press on the crate, carry it up and to the right, and let go.
    std::string drag = moveTo(p) + " sleep 0.3 mousedown 1 sleep 0.3";
    for (int i = 1; i <= 20; ++i)
    {
        drag += moveTo({p.x + i * 12, p.y - i * 6}) + " sleep 0.04";
    }
    drag += " sleep 0.5 mouseup 1";
    const RunResult dragged = display.xdotool(drag, dir->path());
    ASSERT_EQ(dragged.exitCode, 0) << dragged.err;
    std::this_thread::sleep_for(std::chrono::milliseconds(500));

    expectScreenshotNotBlank(file("screenshot.png"));
    json after;
    closeGame(after);
    ASSERT_FALSE(HasFatalFailure());

    const json* moved = findById(after, crateId);
    ASSERT_NE(moved, nullptr) << "the crate is gone";
    const float dx = (*moved)["x"].get<float>() - crateX;
    const float dy = (*moved)["y"].get<float>() - crateY;
    EXPECT_GT(std::sqrt(dx * dx + dy * dy), 1.0f) << "the crate stayed at " << crateX << "," << crateY;
    EXPECT_GT(after["frame"].get<long long>(), 60);
}

TEST_F(RealWindowTest, AFigureFromTheInventoryDraggedOntoTheBinIsDeleted)
{
    // The same clicks, headless: where the cell and the bin are on screen, and where the figure stands.
    const RunResult headless =
        runHeadless("frames 5\ndump " + file("before.json").string() +
                    "\npress StickCell\nframes 150\ndump " + file("standing.json").string() + "\n");
    ASSERT_EQ(headless.exitCode, 0) << headless.err;
    const json before = json::parse(readText(file("before.json")));
    const json standing = json::parse(readText(file("standing.json")));

    const json* cell = findByName(before, "StickCell");
    ASSERT_TRUE(cell && cell->contains("screen")) << "no inventory cell StickCell on screen";
    const json* bin = findByName(before, "bin");
    bin = bin ? bin : findWithBehaviour(before, "bin");
    ASSERT_TRUE(bin && bin->contains("screen")) << "no trash bin on screen";
    const json* controller = findWithBehaviour(before, "display");
    ASSERT_NE(controller, nullptr);
    const json& globalList = (*controller)["behaviours"]["display"]["globalList"];
    const std::string swish = (*cell)["behaviours"]["createInstance"]["swish"].get<std::string>();
    const json deathCries = (*controller)["behaviours"]["display"]["stickDead"];

    const json* figure = findByName(standing, "Stick(Clone)");
    ASSERT_NE(figure, nullptr) << "pressing StickCell spawned no figure";
    const std::vector<const json*> parts = descendants(standing, (*figure)["id"].get<long long>());
    const json* head = nullptr;
    for (const json* part : parts)
    {
        head = (*part)["tag"] == "glava" ? part : head;
    }
    ASSERT_NE(head, nullptr) << "the figure has no head";
    ASSERT_TRUE((*figure)["behaviours"]["stick"]["stay"].get<bool>()) << "the figure does not stand";

    // The window area of the head once the figure stands. The arms swing for many seconds after the
    // landing; the head and the health bar above it keep still to a fraction of a pixel.
    const WindowPoint grab =
        toWindow(standing["camera"], (*head)["x"].get<float>(), (*head)["y"].get<float>());
    PixelRect headArea{grab.x - 20, grab.y - 50, 40, 68};
    ASSERT_TRUE(headArea.x >= 0 && headArea.y >= 0 && headArea.x + headArea.w <= kWidth &&
                headArea.y + headArea.h <= kHeight)
        << "the figure stands off screen, its head at " << grab.x << "," << grab.y;
    const WindowPoint cellPoint = screenCentre(*cell);
    const WindowPoint binPoint = screenCentre(*bin);

    openGame();
    ASSERT_FALSE(HasFatalFailure());
    headArea.x += window.left;
    headArea.y += window.top;
    ASSERT_TRUE(display.screenshot(file("empty.png"), dir->path(), headArea));
    const auto empty = loadPicture(file("empty.png"));
    ASSERT_TRUE(empty);

    // A click on the cell: the button acts on the release over it.
    const RunResult clicked =
        display.xdotool(moveTo(cellPoint) + " sleep 0.3 mousedown 1 sleep 0.3 mouseup 1", dir->path());
    ASSERT_EQ(clicked.exitCode, 0) << clicked.err;
    ASSERT_TRUE(display.waitUntilStill(headArea, dir->path(), kSlowStartSeconds, 30, &*empty))
        << "no figure came to stand where the headless run put it";

    // Press on the head, lift the figure to the bin's height, carry it right onto the bin, and let go.
    // Small slow steps, so that the figure swings gently and no joint breaks on the way.
    std::string drag = moveTo(grab) + " sleep 0.4 mousedown 1 sleep 0.4";
    constexpr int kStep = 10;
    WindowPoint at = grab;
    while (at.y - kStep > binPoint.y)
    {
        at.y -= kStep;
        drag += moveTo(at) + " sleep 0.05";
    }
    at.y = binPoint.y;
    while (at.x + kStep < binPoint.x)
    {
        at.x += kStep;
        drag += moveTo(at) + " sleep 0.05";
    }
    drag += moveTo(binPoint) + " sleep 1 mouseup 1";
    const RunResult dragged = display.xdotool(drag, dir->path(), 120);
    ASSERT_EQ(dragged.exitCode, 0) << dragged.err;
    display.waitUntilStill(PixelRect{window.left, window.top, kWidth, kHeight}, dir->path(), 30, 200);

    expectScreenshotNotBlank(file("screenshot.png"));
    json after;
    closeGame(after);
    ASSERT_FALSE(HasFatalFailure());

    // The click spawned one item, registered for the delete-all button, and that entry now reads as
    // absent.
    const json* controllerAfter = findWithBehaviour(after, "display");
    ASSERT_NE(controllerAfter, nullptr);
    const json& listAfter = (*controllerAfter)["behaviours"]["display"]["globalList"];
    ASSERT_EQ(listAfter.size(), globalList.size() + 1) << listAfter.dump();
    EXPECT_EQ(std::count(listAfter.begin(), listAfter.end(), nullptr),
              std::count(globalList.begin(), globalList.end(), nullptr) + 1)
        << listAfter.dump();

    // Nothing of the figure is left: neither its root nor any of its parts, and no part lost its figure.
    EXPECT_EQ(findByName(after, "Stick(Clone)"), nullptr) << "the figure is still there";
    std::set<std::string> partNames;
    for (const json* part : parts)
    {
        partNames.insert((*part)["name"].get<std::string>());
    }
    for (const std::string& name : partNames)
    {
        EXPECT_EQ(countNamed(after, name), countNamed(before, name)) << "a part \"" << name << "\" is left";
    }
    for (const json& o : after["objects"])
    {
        EXPECT_TRUE(o["parent"].is_null() || findById(after, o["parent"].get<long long>()))
            << o["name"] << " lost its parent";
    }

    // The cell's sound says the figure came from the click; no death cry says it did not fall apart and
    // remove itself on the way, so the bin deleted it.
    bool swished = false;
    for (const json& sound : after["sounds"])
    {
        swished = swished || sound["clip"] == swish;
        EXPECT_EQ(std::count(deathCries.begin(), deathCries.end(), sound["clip"]), 0)
            << "a figure cried out: it broke apart while dragged";
    }
    EXPECT_TRUE(swished) << "the cell's sound was never played";
}

TEST_F(RealWindowTest, APistolFromPageTwoHeldNearAFigureShootsIt)
{
    // The same clicks, headless: where the page button and the cell are, where the pistol lands and where
    // the scene's figure stands.
    FromPage seen;
    spawnFromPage(2, "puska1Cell", seen);
    ASSERT_FALSE(HasFatalFailure());
    const json& landed = seen.landed;
    const json* pistol = findByName(landed, "puska1(Clone)");
    ASSERT_NE(pistol, nullptr) << "pressing puska1Cell spawned no pistol";
    const json* figure = nullptr;
    for (const json& o : landed["objects"])
    {
        if (o["tag"] == "stick" && o["active"].get<bool>() && o["behaviours"].contains("stick") &&
            o["behaviours"]["stick"]["stay"].get<bool>())
        {
            figure = &o;
            break;
        }
    }
    ASSERT_NE(figure, nullptr) << "no standing figure in the scene";
    const long long figureId = (*figure)["id"].get<long long>();
    ASSERT_EQ((*figure)["behaviours"]["stick"]["health"].get<int>(), 10);

    // Hold the pistol two units to the side of the figure, at the height of its chest.
    const float figureX = (*figure)["x"].get<float>();
    const float figureY = (*figure)["y"].get<float>();
    const float side = (*pistol)["x"].get<float>() >= figureX ? 1.0f : -1.0f;
    const WindowPoint grab =
        toWindow(landed["camera"], (*pistol)["x"].get<float>(), (*pistol)["y"].get<float>());
    const WindowPoint aim = toWindow(landed["camera"], figureX + 2.0f * side, figureY + 0.4f);

    openGame();
    ASSERT_FALSE(HasFatalFailure());
    click({seen.button, seen.cell});
    ASSERT_FALSE(HasFatalFailure());
    // The pistol falls from the spawn point to the floor.
    std::this_thread::sleep_for(std::chrono::seconds(3));

    std::string carry = moveTo(grab) + " sleep 0.4 mousedown 1 sleep 0.3";
    constexpr int kSteps = 25;
    for (int i = 1; i <= kSteps; ++i)
    {
        const WindowPoint at{grab.x + (aim.x - grab.x) * i / kSteps, grab.y + (aim.y - grab.y) * i / kSteps};
        carry += moveTo(at) + " sleep 0.04";
    }
    // Held there, it fires every half second; a few shots bring the figure down.
    carry += " sleep 4";
    const RunResult held = display.xdotool(carry, dir->path(), 60);
    ASSERT_EQ(held.exitCode, 0) << held.err;
    expectScreenshotNotBlank(file("screenshot.png"));
    display.xdotool("mouseup 1", dir->path());

    json after;
    closeGame(after);
    ASSERT_FALSE(HasFatalFailure());
    const json* shot = findById(after, figureId);
    ASSERT_NE(shot, nullptr) << "the figure is gone";
    EXPECT_LT((*shot)["behaviours"]["stick"]["health"].get<int>(), 10) << "the pistol never hurt the figure";
    int shots = 0;
    for (const json& sound : after["sounds"])
    {
        shots += sound["clip"] == "shotPistol" ? 1 : 0;
    }
    EXPECT_GE(shots, 2) << "the held pistol did not keep firing";
}

TEST_F(RealWindowTest, AFigureDressedInAHatAndBootsIsPoisonedByTheSyringeFromPageOne)
{
    // The same clicks, headless, one item at a time: where each cell is, where its item lands, and where
    // the scene's figure stands.
    const auto landing = [&](const std::string& item, const std::string& pageClick)
    {
        const std::string before = file(item + "_page.json").string();
        const std::string landed = file(item + "_landed.json").string();
        const RunResult run = runHeadless("frames 5\n" + pageClick + "dump " + before + "\npress " + item +
                                          "Cell\nframes 150\ndump " + landed + "\n");
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return std::make_pair(json::parse(readText(before)), json::parse(readText(landed)));
    };
    const auto [hatPage, hatLanded] = landing("hat1", "");
    const auto [bootsPage, bootsLanded] = landing("boots", "");
    // The syringes share page 1 with the wearables.
    const auto [syringePage, syringeLanded] = landing("spric6", "");
    ASSERT_FALSE(HasFailure());

    const json* figure = nullptr;
    for (const json& o : hatLanded["objects"])
    {
        if (o["tag"] == "stick" && o["active"].get<bool>() && o["behaviours"].contains("stick") &&
            o["behaviours"]["stick"]["stay"].get<bool>())
        {
            figure = &o;
            break;
        }
    }
    ASSERT_NE(figure, nullptr) << "no standing figure in the scene";
    const long long figureId = (*figure)["id"].get<long long>();
    const float chestX = (*figure)["x"].get<float>();
    const float chestY = (*figure)["y"].get<float>() + 0.2f;

    // A click on an item's cell, then a slow carry from where the item lands into the figure's chest.
    struct Step
    {
        std::string item;
        const json& page;
        const json& landed;
    };
    const std::vector<Step> steps{{"hat1", hatPage, hatLanded},
                                  {"boots", bootsPage, bootsLanded},
                                  {"spric6", syringePage, syringeLanded}};
    std::vector<std::pair<WindowPoint, WindowPoint>> carries;
    std::vector<WindowPoint> cells;
    for (const Step& step : steps)
    {
        const json* cell = findByName(step.page, step.item + "Cell");
        ASSERT_TRUE(cell && cell->contains("screen")) << "no cell " << step.item << "Cell";
        const json* item = findByName(step.landed, step.item + "(Clone)");
        ASSERT_NE(item, nullptr) << "pressing " << step.item << "Cell spawned nothing";
        cells.push_back(screenCentre(*cell));
        carries.emplace_back(
            toWindow(step.landed["camera"], (*item)["x"].get<float>(), (*item)["y"].get<float>()),
            toWindow(step.landed["camera"], chestX + 0.3f, chestY));
    }

    openGame();
    ASSERT_FALSE(HasFatalFailure());
    const auto click = [&](WindowPoint p)
    {
        const RunResult clicked =
            display.xdotool(moveTo(p) + " sleep 0.3 mousedown 1 sleep 0.3 mouseup 1 sleep 0.3", dir->path());
        ASSERT_EQ(clicked.exitCode, 0) << clicked.err;
    };
    const auto carryAndHold = [&](WindowPoint from, WindowPoint to, double holdSeconds)
    {
        std::string carry = moveTo(from) + " sleep 0.4 mousedown 1 sleep 0.3";
        constexpr int kSteps = 25;
        for (int i = 1; i <= kSteps; ++i)
        {
            carry += moveTo({from.x + (to.x - from.x) * i / kSteps, from.y + (to.y - from.y) * i / kSteps}) +
                     " sleep 0.04";
        }
        carry += " sleep " + std::to_string(holdSeconds);
        const RunResult held = display.xdotool(carry, dir->path(), 60);
        ASSERT_EQ(held.exitCode, 0) << held.err;
    };
    for (std::size_t i = 0; i < steps.size(); ++i)
    {
        click(cells[i]);
        // The item falls from the spawn point to the floor.
        std::this_thread::sleep_for(std::chrono::seconds(3));
        carryAndHold(carries[i].first, carries[i].second, 0.6);
        if (steps[i].item != "spric6")
        {
            display.xdotool("mouseup 1", dir->path());
        }
    }
    // The syringe stays in the hand: the figure wears its hat and boots while the poison works.
    expectScreenshotNotBlank(file("screenshot.png"));
    display.xdotool("mouseup 1", dir->path());

    json after;
    closeGame(after);
    ASSERT_FALSE(HasFatalFailure());
    const json* poisoned = findById(after, figureId);
    ASSERT_NE(poisoned, nullptr) << "the figure is gone";
    const json& s = (*poisoned)["behaviours"]["stick"];
    EXPECT_TRUE(s["sesir"].get<bool>()) << "the hat was not put on";
    EXPECT_TRUE(s["boots"].get<bool>()) << "the boots were not put on";
    EXPECT_TRUE(s["stay"].get<bool>()) << "a full poisoning leaves a figure at full health standing";
    // Poisoned: either the poison still works, or it has taken its four ticks of 2 points.
    const int health = s["health"].get<int>();
    EXPECT_TRUE(s["deathing"].get<bool>() || health == 2) << s.dump();
    EXPECT_EQ(findByName(after, "hat1(Clone)"), nullptr) << "the hat was not used up";
    EXPECT_EQ(findByName(after, "boots(Clone)"), nullptr) << "the boots were not used up";
    EXPECT_NE(findByName(after, "spric6(Clone)"), nullptr) << "the syringe is never used up";
    int injections = 0;
    for (const json& sound : after["sounds"])
    {
        injections += sound["clip"] == "spric6Inject" ? 1 : 0;
    }
    EXPECT_GE(injections, 1) << "the syringe's sound was never played";
}

TEST_F(RealWindowTest, AFigureDraggedIntoTheCannonFromPageThreeIsFiredOutAsALimpCopy)
{
    // The same clicks, headless: where the page button and the cell are, where the cannon lands and where
    // the scene's figure stands.
    FromPage seen;
    spawnFromPage(3, "cannon1Cell", seen);
    ASSERT_FALSE(HasFatalFailure());
    const json& landed = seen.landed;
    const json* cannon = findByName(landed, "cannon1(Clone)");
    ASSERT_NE(cannon, nullptr) << "pressing cannon1Cell spawned no cannon";
    const json* figure = findByName(landed, "Stick");
    ASSERT_TRUE(figure && (*figure)["behaviours"]["stick"]["stay"].get<bool>()) << "no standing figure";
    const long long figureId = (*figure)["id"].get<long long>();

    // Drag the figure by its chest into the cannon's side.
    const WindowPoint grab =
        toWindow(landed["camera"], (*figure)["x"].get<float>(), (*figure)["y"].get<float>() + 0.2f);
    // Into its side a little above its middle: pressed down into the floor as well, a heavy figure would
    // tear at the hips before it went in.
    const WindowPoint into =
        toWindow(landed["camera"], (*cannon)["x"].get<float>(), (*cannon)["y"].get<float>() + 0.25f);

    openGame();
    ASSERT_FALSE(HasFatalFailure());
    click({seen.button, seen.cell});
    ASSERT_FALSE(HasFatalFailure());
    // The cannon falls from the spawn point to the floor.
    std::this_thread::sleep_for(std::chrono::seconds(3));

    std::string drag = moveTo(grab) + " sleep 0.4 mousedown 1 sleep 0.3";
    // The hand eases in and out as a finger does: a heavy figure yanked from rest at full speed would tear.
    constexpr int kSteps = 40;
    for (int i = 1; i <= kSteps; ++i)
    {
        const float t = static_cast<float>(i) / kSteps;
        const float eased = t * t * (3.0f - 2.0f * t);
        const WindowPoint at{static_cast<int>(std::lround(grab.x + (into.x - grab.x) * eased)),
                             static_cast<int>(std::lround(grab.y + (into.y - grab.y) * eased))};
        drag += moveTo(at) + " sleep 0.04";
    }
    drag += " sleep 0.3 mouseup 1 sleep 1";
    const RunResult dragged = display.xdotool(drag, dir->path(), 60);
    ASSERT_EQ(dragged.exitCode, 0) << dragged.err;
    // Swallowed, and smoking until the shot two seconds of game time after it went in. A sanitizer build
    // on a busy machine plays those two seconds in more than two seconds of real time: wait well past them
    // (the cannon fires only once).
    expectScreenshotNotBlank(file("loaded.png"));
    std::this_thread::sleep_for(std::chrono::milliseconds(4500));
    expectScreenshotNotBlank(file("screenshot.png"));

    json after;
    closeGame(after);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(findById(after, figureId), nullptr) << "the dragged figure was not swallowed";
    const json* firedCannon = findByName(after, "cannon1(Clone)");
    ASSERT_NE(firedCannon, nullptr);
    int shots = 0; // the cell plays the shot as well when it is clicked: only the cannon's own count
    for (const json& sound : after["sounds"])
    {
        shots += sound["clip"] == "cannonShot" && sound["object"] == (*firedCannon)["id"] ? 1 : 0;
    }
    const json* copy = findByName(after, "Stick(Clone)");
    ASSERT_NE(copy, nullptr) << "no copy came out of the cannon";
    EXPECT_FALSE((*copy)["behaviours"]["stick"]["stay"].get<bool>()) << "the copy comes out limp";
    EXPECT_EQ(shots, 1) << "the cannon fired " << shots << " times";
}

TEST_F(RealWindowTest, ABombFromPageOneSetOffByItsDetonatorKillsTheFigureBesideIt)
{
    // Headless first, with the same clicks: where the cells and buttons are, where the bomb lands, where it
    // lies once it is carried aside, and where the figure then stands. The bombs share page 1 with the
    // figures.
    const RunResult landing =
        runHeadless("frames 5\ndump " + file("page1.json").string() + "\npress bomb1Cell\nframes 150\ndump " +
                    file("landed.json").string() + "\n");
    ASSERT_EQ(landing.exitCode, 0) << landing.err;
    const json page1 = json::parse(readText(file("page1.json")));
    const json landed = json::parse(readText(file("landed.json")));
    const json* bomb = findByName(landed, "bomb1(Clone)");
    ASSERT_NE(bomb, nullptr) << "pressing bomb1Cell spawned no bomb";
    const float bombX = (*bomb)["x"].get<float>();
    const float bombY = (*bomb)["y"].get<float>();
    // Carried 2.5 units to the left along the floor, so that the figure that comes next lands clear of it.
    const float restX = bombX - 2.5f;
    std::ostringstream carry;
    carry << "frames 5\npress bomb1Cell\nframes 150\npointer down " << bombX << " " << bombY
          << "\nframes 2\n";
    for (int i = 1; i <= 10; ++i)
    {
        carry << "pointer move " << bombX - 0.25f * static_cast<float>(i) << " " << bombY + 0.3f
              << "\nframes 2\n";
    }
    carry << "pointer up " << restX << " " << bombY + 0.3f << "\nframes 60\ndump "
          << file("carried.json").string() << "\nframes 2\ndump " << file("back.json").string()
          << "\npress StickCell\nframes 150\ndump " << file("standing.json").string() << "\n";
    const RunResult carried = runHeadless(carry.str());
    ASSERT_EQ(carried.exitCode, 0) << carried.err;
    const json afterCarry = json::parse(readText(file("carried.json")));
    const json back = json::parse(readText(file("back.json")));
    const json standing = json::parse(readText(file("standing.json")));
    const json* detonator = findByName(afterCarry, "detonateButton");
    ASSERT_TRUE(detonator && (*detonator)["active"].get<bool>() && detonator->contains("screen"))
        << "pressing the bomb showed no detonator button";
    const json* figure = findByName(standing, "Stick(Clone)");
    ASSERT_TRUE(figure && (*figure)["behaviours"]["stick"]["stay"].get<bool>()) << "no figure stands";
    const json* cells[] = {findByName(page1, "bomb1Cell"), findByName(back, "StickCell")};
    for (const json* element : {cells[0], cells[1]})
    {
        ASSERT_TRUE(element && element->contains("screen")) << "a button or cell is not on screen";
    }
    const WindowPoint grab = toWindow(landed["camera"], bombX, bombY);

    openGame();
    ASSERT_FALSE(HasFatalFailure());
    const auto click = [&](WindowPoint p)
    {
        const RunResult clicked =
            display.xdotool(moveTo(p) + " sleep 0.3 mousedown 1 sleep 0.3 mouseup 1 sleep 0.3", dir->path());
        ASSERT_EQ(clicked.exitCode, 0) << clicked.err;
    };
    click(screenCentre(*cells[0]));
    std::this_thread::sleep_for(std::chrono::seconds(3)); // the bomb falls to the floor

    // Press the bomb (its detonator button appears) and carry it aside.
    std::string drag = moveTo(grab) + " sleep 0.4 mousedown 1 sleep 0.3";
    const WindowPoint rest = toWindow(landed["camera"], restX, bombY + 0.3f);
    for (int i = 1; i <= 20; ++i)
    {
        drag += moveTo({grab.x + (rest.x - grab.x) * i / 20, grab.y + (rest.y - grab.y) * i / 20}) +
                " sleep 0.04";
    }
    drag += " sleep 0.3 mouseup 1 sleep 1";
    const RunResult dragged = display.xdotool(drag, dir->path(), 60);
    ASSERT_EQ(dragged.exitCode, 0) << dragged.err;

    // A figure from the same page lands beside it and stands.
    click(screenCentre(*cells[1]));
    std::this_thread::sleep_for(std::chrono::seconds(3));

    // The detonator: the blast throws the figure in slow motion; the screenshot shows the explosion.
    const RunResult detonated = display.xdotool(moveTo(screenCentre(*detonator)) +
                                                    " sleep 0.3 mousedown 1 sleep 0.1 mouseup 1 sleep 0.4",
                                                dir->path());
    ASSERT_EQ(detonated.exitCode, 0) << detonated.err;
    expectScreenshotNotBlank(file("screenshot.png"));
    std::this_thread::sleep_for(std::chrono::seconds(1));

    json after;
    closeGame(after);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(findByName(after, "bomb1(Clone)"), nullptr) << "the bomb is still there";
    // Thrown against a wall it may fall apart, but it is removed only 2 s of game time later.
    const json* dead = findByName(after, "Stick(Clone)");
    ASSERT_NE(dead, nullptr) << "the figure is gone";
    EXPECT_FALSE((*dead)["behaviours"]["stick"]["stay"].get<bool>()) << "the blast did not kill the figure";
    EXPECT_LE((*dead)["behaviours"]["stick"]["health"].get<int>(), 0);
    const json* button = findByName(after, "detonateButton");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE((*button)["active"].get<bool>()) << "the detonator button stays after its bomb is gone";
    int booms = 0;
    for (const json& sound : after["sounds"])
    {
        booms += sound["clip"] == "detonatorBoom" ? 1 : 0;
    }
    EXPECT_EQ(booms, 1) << "the detonator's explosion was not heard once";
}

} // namespace

// The frames of a record: the sum of its `frames` lines.
long long recordedFrames(const std::string& record)
{
    long long frames = 0;
    std::istringstream lines(record);
    std::string word;
    for (std::string line; std::getline(lines, line);)
    {
        std::istringstream words(line);
        long long n = 0;
        if (words >> word && word == "frames" && words >> n)
        {
            frames += n;
        }
    }
    return frames;
}

TEST_F(RealWindowTest, ARecordedGameReplaysHeadlessToTheSameDump)
{
    const RunResult headless = runHeadless("frames 2\ndump " + file("layout.json").string() + "\n");
    ASSERT_EQ(headless.exitCode, 0) << headless.err;
    const json layout = json::parse(readText(file("layout.json")));
    const json* cell = findByName(layout, "StickCell");
    const json* pause = findByName(layout, "pauseButton");
    const json* slow = findByName(layout, "slowButton");
    ASSERT_TRUE(cell && pause && slow);

    openGame({"SDL_AUDIODRIVER=dummy"}, {"--record", file("record.txt").string(), "--seed", "7"});
    ASSERT_FALSE(HasFatalFailure());
    // A figure from the inventory, slow time, a drag through the air, a pause and play again.
    const auto click = [&](WindowPoint p)
    { return moveTo(p) + " sleep 0.2 mousedown 1 sleep 0.2 mouseup 1"; };
    std::string play = click(screenCentre(*cell)) + " sleep 1.5" + click(screenCentre(*slow)) + " sleep 0.3";
    const WindowPoint from{640, 560};
    play += moveTo(from) + " mousedown 1";
    for (int i = 1; i <= 12; ++i)
    {
        play += moveTo({from.x - i * 15, from.y - i * 12}) + " sleep 0.03";
    }
    play += " mouseup 1 sleep 0.5" + click(screenCentre(*pause)) + " sleep 0.5" +
            click(screenCentre(*pause)) + " sleep 0.5";
    const RunResult played = display.xdotool(play, dir->path(), 120);
    ASSERT_EQ(played.exitCode, 0) << played.err;
    json after;
    closeGame(after);
    ASSERT_FALSE(HasFatalFailure());

    const std::string record = readText(file("record.txt"));
    EXPECT_NE(record.find("seed 7"), std::string::npos);
    EXPECT_NE(record.find("pointer down"), std::string::npos);
    EXPECT_EQ(recordedFrames(record), after["frame"].get<long long>()) << "every frame is recorded";

    const RunResult replayed = replayRecord();
    ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
    const json replay = json::parse(readText(file("replay.json")));
    ASSERT_NE(findByName(replay, "Stick(Clone)"), nullptr) << "the figure came from a recorded click";
    EXPECT_EQ(replay, after) << "the replay ended elsewhere";
}

TEST_F(RealWindowTest, AGameThatIsKilledLeavesItsRecordUpToThen)
{
    openGame({"SDL_AUDIODRIVER=dummy"}, {"--record", file("record.txt").string()});
    ASSERT_FALSE(HasFatalFailure());
    const RunResult moved =
        display.xdotool(moveTo({600, 400}) + " mousedown 1" + moveTo({700, 300}) + " sleep 0.5", dir->path());
    ASSERT_EQ(moved.exitCode, 0) << moved.err;
    game.signal(SIGKILL);
    ASSERT_TRUE(game.waitFor(kSlowStartSeconds));

    const std::string record = readText(file("record.txt"));
    EXPECT_NE(record.find("pointer down"), std::string::npos) << record;
    const long long frames = recordedFrames(record);
    EXPECT_GT(frames, 10);
    const RunResult replayed = replayRecord();
    ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
    EXPECT_EQ(json::parse(readText(file("replay.json")))["frame"].get<long long>(), frames);
}

TEST_F(RealWindowTest, ASoundCardThatIsMissingCostsOneLineOfOutput)
{
    // The audio driver is left to SDL: on a machine without a sound card (as CI machines are) the audio
    // libraries would print a page of errors if the game asked them to open a device.
    openGame({});
    ASSERT_FALSE(HasFatalFailure());
    json after;
    closeGame(after);
    const std::string log = readText(file("game.log"));
    EXPECT_LE(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_EQ(log.find("ALSA lib"), std::string::npos) << log;
}
