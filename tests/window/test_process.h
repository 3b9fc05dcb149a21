// Helpers for tests that run the game executable and other programs.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace ragbox::testing
{

/// Quotes a word for the shell.
inline std::string shellQuote(const std::string& word)
{
    std::string out = "'";
    for (char c : word)
    {
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return out + "'";
}

/// The whole text of a file, or "" when it cannot be read.
inline std::string readText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The outcome of a finished command.
struct RunResult
{
    int exitCode = -1; ///< the exit status, or -1 when it did not exit normally
    std::string out;   ///< what it wrote on stdout
    std::string err;   ///< what it wrote on stderr
};

/// Runs a shell command line to its end, at most `timeoutSeconds`, keeping its output in `workDir`.
inline RunResult runCommand(const std::string& commandLine, const std::filesystem::path& workDir,
                            int timeoutSeconds = 120)
{
    const std::filesystem::path out = workDir / "command.out";
    const std::filesystem::path err = workDir / "command.err";
    const std::string line = "timeout -k 5 " + std::to_string(timeoutSeconds) + " " + commandLine + " >" +
                             shellQuote(out.string()) + " 2>" + shellQuote(err.string()) + " </dev/null";
    const int status = std::system(line.c_str());
    RunResult r;
    r.exitCode = (status != -1 && WIFEXITED(status)) ? WEXITSTATUS(status) : -1;
    r.out = readText(out);
    r.err = readText(err);
    return r;
}

/// True when a program is on the PATH.
inline bool haveProgram(const std::string& name)
{
    return std::system(("command -v " + shellQuote(name) + " >/dev/null 2>&1").c_str()) == 0;
}

/// A fresh directory for one test, removed again when it goes out of scope unless `keep`.
class TempDir
{
  public:
    explicit TempDir(const std::filesystem::path& path, bool keep = false) : m_path(path), m_keep(keep)
    {
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TempDir()
    {
        if (!m_keep)
        {
            std::error_code ignored;
            std::filesystem::remove_all(m_path, ignored);
        }
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return m_path; }

  private:
    std::filesystem::path m_path;
    bool m_keep;
};

} // namespace ragbox::testing
