// A virtual X display for tests that play the game in a real window: the X server (Xvfb), the mouse and
// keyboard (xdotool) and screenshots (ImageMagick's import).
#pragma once

#include "tests/window/test_process.h"

#include <SDL.h>
#include <SDL_image.h>

#include <poll.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <set>

namespace ragbox::testing
{

/// The first program that the real-window tests need but that is not on the PATH, or "" when all are.
inline std::string missingDisplayProgram()
{
    for (const char* program : {"Xvfb", "xdotool", "import"})
    {
        if (!haveProgram(program))
        {
            return program;
        }
    }
    return "";
}

/// A rectangle in screen pixels: top-left corner and size.
struct PixelRect
{
    int x = 0; ///< left edge, pixels from the left of the screen
    int y = 0; ///< top edge, pixels from the top of the screen
    int w = 0; ///< width in pixels
    int h = 0; ///< height in pixels
};

/// A picture as 0xRRGGBB values, row by row from the top.
struct Picture
{
    int width = 0;                ///< in pixels
    int height = 0;               ///< in pixels
    std::vector<uint32_t> pixels; ///< width × height values

    /// The colour at a pixel.
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

/// Reads a PNG (or any picture SDL_image reads); nothing when it cannot be read.
inline std::optional<Picture> loadPicture(const std::filesystem::path& file)
{
    SDL_Surface* image = IMG_Load(file.string().c_str());
    if (!image)
    {
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(image);
    if (!rgba)
    {
        return std::nullopt;
    }
    Picture picture;
    picture.width = rgba->w;
    picture.height = rgba->h;
    picture.pixels.reserve(static_cast<size_t>(rgba->w) * rgba->h);
    for (int y = 0; y < rgba->h; ++y)
    {
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x)
        {
            const Uint8* p = row + x * 4;
            picture.pixels.push_back(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
        }
    }
    SDL_FreeSurface(rgba);
    return picture;
}

/// The number of distinct colours on a grid of every `step`-th pixel: a blank screen has one or two.
inline size_t distinctColours(const Picture& picture, int step = 4)
{
    std::set<uint32_t> colours;
    for (int y = 0; y < picture.height; y += step)
    {
        for (int x = 0; x < picture.width; x += step)
        {
            colours.insert(picture.at(x, y));
        }
    }
    return colours.size();
}

/// The number of pixels in which two pictures of the same size differ by more than `threshold` in a colour
/// channel (0 to 255), so that edges smoothed a little differently need not count; every pixel when their
/// sizes differ.
inline size_t differingPixels(const Picture& a, const Picture& b, int threshold = 0)
{
    if (a.width != b.width || a.height != b.height)
    {
        return std::max(a.pixels.size(), b.pixels.size());
    }
    size_t count = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i)
    {
        for (int shift : {16, 8, 0})
        {
            const int difference = static_cast<int>((a.pixels[i] >> shift) & 0xff) -
                                   static_cast<int>((b.pixels[i] >> shift) & 0xff);
            if (std::abs(difference) > threshold)
            {
                ++count;
                break;
            }
        }
    }
    return count;
}

/// A top-level window on the display.
struct XWindow
{
    std::string id; ///< the X window id, as xdotool prints it
    int left = 0;   ///< screen x of the window's top-left corner, pixels
    int top = 0;    ///< screen y of the window's top-left corner, pixels
};

/// An X server of its own for one test, without a window manager; stopped when it goes out of scope.
class VirtualDisplay
{
  public:
    /// Starts Xvfb with one screen of `width` × `height` pixels. Xvfb picks a free display number itself
    /// and reports it; false when it does not come up within 10 s.
    bool start(int width, int height, const std::filesystem::path& log)
    {
        int fds[2];
        if (::pipe(fds) != 0)
        {
            return false;
        }
        const bool started = m_server.start({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                             std::to_string(width) + "x" + std::to_string(height) + "x24",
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
            return false;
        }
        m_name = ":" + number;
        return true;
    }

    /// The display's name, for DISPLAY (":1" and so on); "" before it started.
    const std::string& name() const { return m_name; }

    /// Runs `xdotool ARGUMENTS` on this display, at most `timeoutSeconds`.
    RunResult xdotool(const std::string& arguments, const std::filesystem::path& workDir,
                      int timeoutSeconds = 30) const
    {
        return runCommand("env DISPLAY=" + shellQuote(m_name) + " xdotool " + arguments, workDir,
                          timeoutSeconds);
    }

    /// Waits up to `timeoutSeconds` for a visible window with exactly this title; its id and position.
    std::optional<XWindow> findWindow(const std::string& title, const std::filesystem::path& workDir,
                                      int timeoutSeconds = 30) const
    {
        const RunResult search = xdotool(
            "search --sync --onlyvisible --name " + shellQuote("^" + title + "$"), workDir, timeoutSeconds);
        if (search.exitCode != 0 || search.out.empty())
        {
            return std::nullopt;
        }
        XWindow window;
        window.id = search.out.substr(0, search.out.find('\n'));
        const RunResult geometry = xdotool("getwindowgeometry --shell " + window.id, workDir, 10);
        std::istringstream lines(geometry.out);
        for (std::string line; std::getline(lines, line);)
        {
            if (line.rfind("X=", 0) == 0)
            {
                window.left = std::stoi(line.substr(2));
            }
            else if (line.rfind("Y=", 0) == 0)
            {
                window.top = std::stoi(line.substr(2));
            }
        }
        return window;
    }

    /// Saves the screen, or only `area` of it, as a PNG; false when import failed.
    bool screenshot(const std::filesystem::path& file, const std::filesystem::path& workDir,
                    std::optional<PixelRect> area = std::nullopt) const
    {
        std::string crop;
        if (area)
        {
            crop = " -crop " + std::to_string(area->w) + "x" + std::to_string(area->h) + "+" +
                   std::to_string(area->x) + "+" + std::to_string(area->y) + " +repage";
        }
        const RunResult r = runCommand("import -display " + shellQuote(m_name) + " -window root" + crop +
                                           " " + shellQuote("png:" + file.string()),
                                       workDir, 30);
        return r.exitCode == 0;
    }

    /// Takes screenshots of `area`, `interval` apart, until three in a row differ from each other in at
    /// most `tolerance` pixels (what is shown there has come to rest) and, when `unlike` is given, differ
    /// from it in more than `tolerance` pixels (something new has arrived). Pixels count as different when
    /// a colour channel differs by more than a quarter of its range: a picture moved by a fraction of a
    /// pixel differs only in the smoothing of its edges. The last screenshot, or nothing after
    /// `timeoutSeconds`.
    std::optional<Picture> waitUntilStill(const PixelRect& area, const std::filesystem::path& workDir,
                                          double timeoutSeconds, size_t tolerance,
                                          const Picture* unlike = nullptr,
                                          std::chrono::milliseconds interval = std::chrono::milliseconds(250))
    {
        const std::filesystem::path file = workDir / "poll.png";
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
        std::optional<Picture> previous;
        int stillInARow = 0;
        while (std::chrono::steady_clock::now() < until)
        {
            std::optional<Picture> now = screenshot(file, workDir, area) ? loadPicture(file) : std::nullopt;
            if (now)
            {
                constexpr int kThreshold = 64;
                const bool arrived = !unlike || differingPixels(*now, *unlike, kThreshold) > tolerance;
                const bool still = previous && differingPixels(*now, *previous, kThreshold) <= tolerance;
                stillInARow = arrived && still ? stillInARow + 1 : 0;
                if (stillInARow >= 2)
                {
                    return now;
                }
                previous = std::move(now);
            }
            std::this_thread::sleep_for(interval);
        }
        return std::nullopt;
    }

  private:
    Process m_server;
    std::string m_name;
};

} // namespace ragbox::testing
