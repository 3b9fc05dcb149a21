// A local HTTPS server for the promotion tests: a self-signed certificate for 127.0.0.1 made with openssl,
// and tests/monetisation/https_server.py serving a folder, started and stopped by the test itself.
#pragma once

#include "tests/window/test_process.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace ragbox::testing
{

/// Serves the files of `dir()/www` over HTTPS on 127.0.0.1 while it lives.
class LocalHttpsServer
{
  public:
    /// Makes the certificate and starts the server in `dir`; check ready() (false where python3 or openssl
    /// are missing, or the server did not come up).
    explicit LocalHttpsServer(const std::filesystem::path& dir) : m_dir(dir)
    {
        std::filesystem::create_directories(www());
        if (!haveProgram("python3") || !haveProgram("openssl"))
        {
            m_problem = "python3 and openssl are needed for a local HTTPS server";
            return;
        }
        const RunResult cert =
            runCommand("openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 -addext "
                       "subjectAltName=IP:127.0.0.1 -keyout " +
                           shellQuote((m_dir / "key.pem").string()) + " -out " + shellQuote(certFile()),
                       m_dir, 60);
        if (cert.exitCode != 0)
        {
            m_problem = "openssl could not make a certificate: " + cert.err;
            return;
        }
        const std::filesystem::path portFile = m_dir / "port";
        m_server.start({"python3", std::string(RAGBOX_TEST_DIR) + "/monetisation/https_server.py", "--root",
                        www().string(), "--cert", certFile(), "--key", (m_dir / "key.pem").string(),
                        "--port-file", portFile.string(), "--log", logFile().string()},
                       {}, m_dir / "server.out");
        for (int i = 0; i < 200 && m_port.empty(); ++i)
        {
            m_port = readText(portFile);
            if (m_port.empty())
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        }
        if (m_port.empty())
        {
            m_problem = "the HTTPS server did not start: " + readText(m_dir / "server.out");
        }
    }

    /// True once the server listens.
    bool ready() const { return !m_port.empty(); }
    /// Why it is not ready.
    const std::string& problem() const { return m_problem; }
    /// The folder served.
    std::filesystem::path www() const { return m_dir / "www"; }
    /// The certificate to trust (PEM).
    std::string certFile() const { return (m_dir / "cert.pem").string(); }
    /// The address of a path on the server, e.g. url("/list.txt").
    std::string url(const std::string& path) const { return "https://127.0.0.1:" + m_port + path; }
    /// Puts a file into the served folder.
    void serve(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(www() / name, std::ios::binary) << bytes;
    }
    /// Every request so far as "PATH<TAB>USER-AGENT".
    std::vector<std::string> requests() const
    {
        std::vector<std::string> lines;
        std::istringstream in(readText(logFile()));
        for (std::string line; std::getline(in, line);)
        {
            lines.push_back(line);
        }
        return lines;
    }

  private:
    std::filesystem::path logFile() const { return m_dir / "requests.log"; }

    std::filesystem::path m_dir;
    std::string m_port;
    std::string m_problem;
    Process m_server; // stopped when the server goes
};

} // namespace ragbox::testing
