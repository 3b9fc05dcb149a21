// Downloads against a real HTTPS server on 127.0.0.1 that the test starts, with a certificate it makes:
// redirects, stalls, cancelling at shutdown, refused settings and the size of the worker pool.
#include "engine/net/http.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <unistd.h>

using namespace ragbox::engine;
using nlohmann::json;

namespace
{

/// Threads of this process now (Linux).
int threadCount()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
    {
        if (line.rfind("Threads:", 0) == 0)
        {
            return std::stoi(line.substr(8));
        }
    }
    return -1;
}

/// Waits (polling) until every download ended, for at most `seconds`.
bool allDone(const std::vector<std::shared_ptr<Download>>& downloads, int seconds)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < until)
    {
        bool done = true;
        for (const auto& d : downloads)
        {
            done = done && d->done();
        }
        if (done)
        {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

class HttpsServer : public ::testing::Test
{
  protected:
    static void SetUpTestSuite()
    {
        s_dir = std::filesystem::temp_directory_path() / ("ragbox-https-" + std::to_string(::getpid()));
        std::filesystem::create_directories(s_dir);
        const std::string cert = (s_dir / "cert.pem").string();
        const std::string key = (s_dir / "key.pem").string();
        const std::string makeCert = "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 "
                                     "-addext subjectAltName=IP:127.0.0.1,DNS:localhost -keyout " +
                                     key + " -out " + cert + " >/dev/null 2>&1";
        ASSERT_EQ(std::system(makeCert.c_str()), 0) << "openssl could not make a certificate";
        const std::string serve = "echo $$; exec python3 " + std::string(RAGBOX_TEST_DIR) +
                                  "/engine/https_test_server.py --lifetime 240 --cert " + cert + " --key " +
                                  key;
        s_server = popen(serve.c_str(), "r");
        ASSERT_NE(s_server, nullptr);
        ASSERT_EQ(std::fscanf(s_server, "%d %d", &s_pid, &s_port), 2) << "the test server did not start";
        s_ca = cert;
    }
    static void TearDownTestSuite()
    {
        if (s_pid > 0)
        {
            ::kill(s_pid, SIGTERM);
        }
        if (s_server)
        {
            pclose(s_server);
        }
        std::filesystem::remove_all(s_dir);
    }

    /// A request for a path of the server, trusting its certificate.
    static HttpRequest request(const std::string& path, const std::string& host = "127.0.0.1")
    {
        HttpRequest r;
        r.url = address(path, host);
        r.caBundle = s_ca;
        r.timeoutSeconds = 60;
        return r;
    }
    static std::string address(const std::string& path, const std::string& host = "127.0.0.1")
    {
        return "https://" + host + ":" + std::to_string(s_port) + path;
    }

    static inline std::filesystem::path s_dir;
    static inline FILE* s_server = nullptr;
    static inline int s_pid = 0;
    static inline int s_port = 0;
    static inline std::string s_ca;
};

TEST_F(HttpsServer, AVerifiedDownloadArrivesAndAnUntrustedCertificateIsRefused)
{
    const HttpResponse ok = Http::fetch(request("/ok"));
    EXPECT_TRUE(ok.ok) << ok.error;
    EXPECT_EQ(ok.body, "hello");

    HttpRequest untrusted = request("/ok");
    untrusted.caBundle.clear(); // the system's authorities never signed the test's certificate
    const HttpResponse refused = Http::fetch(untrusted);
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.body.empty());

    // The client's own CA bundle serves requests that name none.
    Http http(HttpDef{1, s_ca});
    HttpRequest plain = request("/ok");
    plain.caBundle.clear();
    auto download = http.get(plain);
    ASSERT_TRUE(allDone({download}, 30));
    EXPECT_TRUE(download->result().ok) << download->result().error;
}

TEST_F(HttpsServer, HeadersFollowARedirectOnlyOnTheSameHost)
{
    struct Case
    {
        const char* what;
        std::string target;
        bool headersArrive;
    };
    const Case cases[] = {
        {"no redirect", "", true},
        {"a redirect on the same host", address("/headers"), true},
        {"a redirect to another host", address("/headers", "localhost"), false},
    };
    for (const Case& c : cases)
    {
        HttpRequest r = c.target.empty() ? request("/headers") : request("/redirect?to=" + c.target);
        r.headers = {{"X-Promo-Key", "secret"}};
        const HttpResponse response = Http::fetch(r);
        ASSERT_TRUE(response.ok) << c.what << ": " << response.error;
        const json seen = json::parse(response.body);
        EXPECT_EQ(seen.contains("X-Promo-Key"), c.headersArrive) << c.what;
    }
}

TEST_F(HttpsServer, ARedirectToPlainHttpIsRefused)
{
    const HttpResponse response = Http::fetch(request("/redirect?to=http://127.0.0.1:9/ok"));
    EXPECT_FALSE(response.ok);
    EXPECT_TRUE(response.body.empty());
}

TEST_F(HttpsServer, AStalledTransferEndsByTheLowSpeedLimit)
{
    HttpRequest r = request("/stall");
    r.lowSpeedBytesPerSecond = 100;
    r.lowSpeedSeconds = 1;
    const auto start = std::chrono::steady_clock::now();
    const HttpResponse response = Http::fetch(r);
    EXPECT_FALSE(response.ok);
    EXPECT_LT(secondsSince(start), 20.0) << "it waited for the whole 60 s timeout";
}

TEST_F(HttpsServer, ASettingCurlRefusesFailsTheDownloadBeforeItStarts)
{
    HttpRequest r = request("/ok");
    r.lowSpeedSeconds = -1; // curl refuses a negative time
    const HttpResponse response = Http::fetch(r);
    EXPECT_FALSE(response.ok);
    EXPECT_EQ(response.status, 0);
    EXPECT_NE(response.error.find("refused"), std::string::npos) << response.error;
}

TEST_F(HttpsServer, FewWorkersServeManyDownloadsAndShutdownCancelsThem)
{
    const int before = threadCount();
    auto http = std::make_unique<Http>(HttpDef{2, s_ca});
    std::vector<std::shared_ptr<Download>> downloads;
    for (int i = 0; i < 12; ++i)
    {
        HttpRequest r = request("/stall");
        r.lowSpeedBytesPerSecond = 0; // only the shutdown ends them
        downloads.push_back(http->get(r));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_LE(threadCount(), before + 2) << "a thread per download";
    for (const auto& d : downloads)
    {
        EXPECT_FALSE(d->done());
    }
    const auto start = std::chrono::steady_clock::now();
    http.reset();
    EXPECT_LT(secondsSince(start), 10.0) << "shutdown waited for the downloads' timeout";
    for (const auto& d : downloads)
    {
        ASSERT_TRUE(d->done());
        EXPECT_FALSE(d->result().ok);
        EXPECT_EQ(d->result().error, "cancelled");
    }
}

TEST_F(HttpsServer, AFinishedPoolTakesNewDownloads)
{
    Http http(HttpDef{2, s_ca});
    std::vector<std::shared_ptr<Download>> downloads;
    for (int round = 0; round < 3; ++round)
    {
        for (int i = 0; i < 5; ++i)
        {
            downloads.push_back(http.get(request("/ok")));
        }
        ASSERT_TRUE(allDone(downloads, 30));
    }
    for (const auto& d : downloads)
    {
        EXPECT_TRUE(d->result().ok) << d->result().error;
    }
}

TEST_F(HttpsServer, AnAddressWithAUserNameOrPasswordIsNeverFetched)
{
    const std::string port = std::to_string(s_port);
    struct Case
    {
        const char* what;
        std::string url;
        const char* error;
    };
    const Case cases[] = {
        {"a user and a password", "https://user:secret@127.0.0.1:" + port + "/headers",
         "addresses with a user name or password are not fetched"},
        {"a user alone", "https://user@127.0.0.1:" + port + "/headers",
         "addresses with a user name or password are not fetched"},
        {"a redirect to a user and a password",
         address("/redirect?to=https://user:secret@127.0.0.1:" + port + "/headers"),
         "redirected to an address with a user name or password"},
    };
    for (const Case& c : cases)
    {
        HttpRequest r = request("/headers");
        r.url = c.url;
        const HttpResponse response = Http::fetch(r);
        EXPECT_FALSE(response.ok) << c.what << ": the server saw " << response.body;
        EXPECT_EQ(response.error, c.error) << c.what;
    }
    // An '@' after the host is part of the path, not a login.
    const HttpResponse path = Http::fetch(request("/headers?who=a@b"));
    ASSERT_TRUE(path.ok) << path.error;
    EXPECT_FALSE(json::parse(path.body).contains("Authorization"));
}

TEST_F(HttpsServer, TheCaBundleIsReadOnceAndAnOversizedOneIsRefused)
{
    const std::filesystem::path copy = s_dir / "copy.pem";
    std::filesystem::copy_file(s_ca, copy, std::filesystem::copy_options::overwrite_existing);
    Http http;
    http.setImmediate(true);
    ASSERT_EQ(http.setCaBundle(copy.string()), "");
    // Gone from the disk: the downloads verify with the text read when it was set.
    std::filesystem::remove(copy);
    HttpRequest r = request("/ok");
    r.caBundle.clear();
    EXPECT_TRUE(http.get(r)->result().ok);

    // A file of 4 MiB and one byte is refused, and the bundle read before stays.
    const std::filesystem::path huge = s_dir / "huge.pem";
    std::ofstream(huge, std::ios::binary) << std::string(4 * 1024 * 1024 + 1, 'A');
    EXPECT_NE(http.setCaBundle(huge.string()).find("larger than 4 MiB"), std::string::npos);
    EXPECT_NE(http.setCaBundle((s_dir / "none.pem").string()).find("cannot read"), std::string::npos);
    EXPECT_TRUE(http.get(r)->result().ok);
    std::filesystem::remove(huge);
}

} // namespace
