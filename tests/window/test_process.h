// Helpers for tests that run the game executable and other programs.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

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

/// A program started in the background; asked to stop, then killed and reaped when it goes out of scope.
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
            // Asked first, so that an X server removes its lock file and socket.
            ::kill(m_pid, SIGTERM);
            if (!waitFor(3))
            {
                ::kill(m_pid, SIGKILL);
                int status = 0;
                ::waitpid(m_pid, &status, 0);
            }
        }
    }

    /// Starts args[0] from the PATH with extra environment entries ("KEY=value", replacing inherited ones),
    /// stdin from /dev/null and stdout and stderr into `log`. False when it could not be started.
    bool start(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
               const std::filesystem::path& log)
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

    /// Waits up to `seconds` for the program to end: its exit code (128 + the signal when a signal ended
    /// it), or nothing while it still runs.
    std::optional<int> waitFor(double seconds)
    {
        if (m_pid <= 0)
        {
            return std::nullopt;
        }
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

    /// Sends a signal while the program runs.
    void signal(int sig)
    {
        if (m_pid > 0 && !m_exited)
        {
            ::kill(m_pid, sig);
        }
    }

    /// The process id, or -1 when not started.
    pid_t pid() const { return m_pid; }

  private:
    pid_t m_pid = -1;
    bool m_exited = false;
    int m_code = -1;
};

} // namespace ragbox::testing
