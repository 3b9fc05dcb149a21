// The game's command line: what a run should do, checked before anything starts.
#pragma once

#include "engine/platform/platform.h"

#include <cstdint>
#include <optional>
#include <string>

namespace ragbox
{

/// Exit codes of the game executable.
enum ExitCode : int
{
    kExitOk = 0,      ///< done
    kExitFailure = 1, ///< broken assets, no window, a file that cannot be written
    kExitUsage = 2,   ///< a bad command line or a bad script
};

/// Largest window or headless image side, in pixels.
constexpr int kMaxViewSide = 16384;
/// Largest script file read, in bytes (4 MiB; a script of a million frames of play is a fraction of it).
constexpr std::uintmax_t kMaxScriptBytes = 4 * 1024 * 1024;

/// What the command line asks for.
struct Options
{
    bool headless = false;                 ///< no window and no sound
    std::string script;                    ///< script file; empty for none
    std::string dumpOnExit;                ///< dump file at the end; empty for none
    std::string record;                    ///< file the game is recorded into as a script; empty for none
    std::string assets = RAGBOX_ASSET_DIR; ///< folder of the authored data
    engine::Platform::Kind platform = engine::Platform::Kind::Desktop; ///< platform the game runs as
    std::uint32_t seed = 1;                                            ///< seed of the random source
    int width = 1280;                                                  ///< window or image width, pixels
    int height = 720;                                                  ///< window or image height, pixels
    bool help = false;                                                 ///< print the usage and stop
    std::string promoList; ///< an https address read instead of the promotion lists; empty for none
    std::string caFile;    ///< a PEM file of certificates trusted for downloads besides the system's
};

/// The options of a command line, or why it is wrong.
struct CommandLine
{
    Options options;   ///< valid when `error` is empty
    std::string error; ///< what is wrong, naming the argument; empty when all is well
};

/// The usage text, one line per form.
extern const char* const kUsage;

/// Parses the arguments after the program name.
CommandLine parseCommandLine(int argc, const char* const* argv);

/// The text of a script file, or why it cannot be read (a missing file, a folder, a device, a file over
/// kMaxScriptBytes, a read that failed).
struct ScriptFile
{
    std::optional<std::string> text; ///< the script, when it could be read
    std::string error;               ///< why not, otherwise
    /// The exit code for the error: kExitUsage for a file that is refused, kExitFailure for a read that
    /// failed.
    int exitCode = kExitOk;
};

/// Reads a script file: a regular file of at most kMaxScriptBytes.
ScriptFile readScriptFile(const std::string& path);

} // namespace ragbox
