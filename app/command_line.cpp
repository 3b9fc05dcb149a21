#include "app/command_line.h"

#include "engine/net/address.h"
#include "engine/net/http.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace ragbox
{

const char* const kUsage = "usage: ragbox [--headless] [--script FILE] [--dump-on-exit FILE] [--assets DIR]\n"
                           "              [--size WxH] [--seed N] [--platform desktop|android|ios]\n"
                           "              [--promo-list URL] [--ca-file PEM] [--record FILE]\n";

namespace
{

// Digits only (no sign, no spaces, no exponent), within lo..hi.
template <class T> bool parseWhole(const std::string& text, T lo, T hi, T& out)
{
    // The signed from_chars accepts a leading minus, so the first character is checked here; the
    // empty test must precede text[0].
    if (text.empty() || text[0] < '0' || text[0] > '9')
    {
        return false;
    }
    T v{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
    // Comparing end with the end of the text rejects trailing characters such as "12px". A number
    // too large for T arrives as an error code, not as a wrapped value.
    if (error != std::errc() || end != text.data() + text.size() || v < lo || v > hi)
    {
        return false;
    }
    out = v;
    return true;
}

bool parseSize(const std::string& text, int& width, int& height)
{
    // "1280x720" splits at index 4 into "1280" and "720". A second x fails the height, and a
    // missing side is an empty string, which parseWhole refuses. Width may already be stored when
    // height fails.
    const std::size_t x = text.find('x');
    return x != std::string::npos && parseWhole(text.substr(0, x), 1, kMaxViewSide, width) &&
           parseWhole(text.substr(x + 1), 1, kMaxViewSide, height);
}

} // namespace

CommandLine parseCommandLine(int argc, const char* const* argv)
{
    CommandLine result;
    Options& o = result.options;
    auto refuse = [&](const std::string& error)
    {
        result.error = error;
        return result;
    };
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        if (arg == "--headless")
        {
            o.headless = true;
            continue;
        }
        if (arg == "--help" || arg == "-h")
        {
            o.help = true;
            continue;
        }
        const bool takesValue = arg == "--script" || arg == "--dump-on-exit" || arg == "--assets" ||
                                arg == "--size" || arg == "--seed" || arg == "--platform" ||
                                arg == "--promo-list" || arg == "--ca-file" || arg == "--record";
        if (!takesValue)
        {
            return refuse("unknown argument '" + arg + "'");
        }
        if (i + 1 >= argc)
        {
            return refuse(arg + " needs a value");
        }
        const std::string v = argv[++i];
        // An empty file or folder name would quietly mean "none" or the current folder.
        if (v.empty())
        {
            return refuse(arg + " needs a value, got an empty one");
        }
        if (arg == "--script")
        {
            o.script = v;
        }
        else if (arg == "--dump-on-exit")
        {
            o.dumpOnExit = v;
        }
        else if (arg == "--record")
        {
            o.record = v;
        }
        else if (arg == "--assets")
        {
            o.assets = v;
        }
        else if (arg == "--size" && !parseSize(v, o.width, o.height))
        {
            return refuse("--size wants WIDTHxHEIGHT, each from 1 to " + std::to_string(kMaxViewSide) +
                          " pixels, got '" + v + "'");
        }
        else if (arg == "--seed" && !parseWhole<std::uint32_t>(v, 0, UINT32_MAX, o.seed))
        {
            return refuse("--seed wants a whole number from 0 to 4294967295, got '" + v + "'");
        }
        else if (arg == "--promo-list")
        {
            // Only https is ever downloaded; refusing here says so at once instead of showing no banner.
            if (v.rfind("https://", 0) != 0)
            {
                return refuse("--promo-list wants an https:// address, got '" + v + "'");
            }
            // A user name or password in the address would be sent to the host as a login.
            if (!engine::isDownloadAddress(v))
            {
                // Not repeated in the message: the password would end up in a log.
                return refuse("--promo-list wants an https:// address without a user name or password");
            }
            o.promoList = v;
        }
        else if (arg == "--ca-file")
        {
            std::error_code error;
            if (!std::filesystem::is_regular_file(v, error))
            {
                return refuse("--ca-file wants a readable PEM file, got '" + v + "'");
            }
            // Checked here, before any download reads it: a CA bundle is a few hundred KiB.
            const std::uintmax_t size = std::filesystem::file_size(v, error);
            if (error || size > engine::kMaxCaBundleBytes)
            {
                return refuse("--ca-file takes a PEM file of at most " +
                              std::to_string(engine::kMaxCaBundleBytes / (1024 * 1024)) + " MiB, got '" + v +
                              "'" + (error ? "" : " of " + std::to_string(size) + " bytes"));
            }
            o.caFile = v;
        }
        else if (arg == "--platform")
        {
            const auto kind = engine::Platform::parse(v);
            if (!kind)
            {
                return refuse("--platform wants desktop, android or ios, got '" + v + "'");
            }
            o.platform = *kind;
        }
    }
    return result;
}

ScriptFile readScriptFile(const std::string& path)
{
    std::error_code error;
    // A folder opens as a file on some systems and reads as an empty script.
    if (std::filesystem::is_directory(path, error))
    {
        return {std::nullopt, "the script " + path + " is a folder, not a file", kExitUsage};
    }
    if (!std::filesystem::exists(path, error))
    {
        return {std::nullopt, "cannot read the script " + path + ": no such file", kExitUsage};
    }
    // A device or a pipe (/dev/zero, /dev/urandom) never ends.
    if (!std::filesystem::is_regular_file(path, error))
    {
        return {std::nullopt, "the script " + path + " is not a regular file", kExitUsage};
    }
    const std::string tooLarge =
        "the script " + path + " is larger than " + std::to_string(kMaxScriptBytes / (1024 * 1024)) + " MiB";
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error && size > kMaxScriptBytes)
    {
        return {std::nullopt, tooLarge, kExitUsage};
    }
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        return {std::nullopt, "cannot read the script " + path, kExitFailure};
    }
    // At most one byte past the limit is read, so a file that grew since it was measured is refused too.
    std::string text(static_cast<std::size_t>(kMaxScriptBytes) + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad())
    {
        return {std::nullopt, "cannot read the script " + path, kExitFailure};
    }
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxScriptBytes)
    {
        return {std::nullopt, tooLarge, kExitUsage};
    }
    return {std::move(text), "", kExitOk};
}

} // namespace ragbox
