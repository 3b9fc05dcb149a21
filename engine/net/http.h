// engine/net: downloads. The HTTP client interface, libcurl behind it on the desktop and the phones, the
// browser's fetch in the web build.
//
// HTTPS downloads on a small pool of worker threads (libcurl; the browser's own fetch in the web build); a
// routine waits for the result on the game thread.
#pragma once

#include "engine/core/routine.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace ragbox::engine
{

/// A GET request.
struct HttpRequest
{
    std::string url; ///< must start with https://
    /// Extra request headers. Sent to the address's own host only: a redirect to another host gets none.
    std::vector<std::pair<std::string, std::string>> headers;
    long timeoutSeconds = 15;               ///< whole-transfer timeout, redirects included (1 to 86400)
    std::size_t maxBytes = 4 * 1024 * 1024; ///< larger bodies fail
    /// A transfer slower than this many bytes per second for lowSpeedSeconds ends as failed (0: no limit).
    long lowSpeedBytesPerSecond = 16;
    long lowSpeedSeconds = 10; ///< how long a transfer may stay below lowSpeedBytesPerSecond
    /// A file of CA certificates (PEM) to verify the server against; empty: the client's, else the system's.
    std::string caBundle;
    /// CA certificates (PEM text, read once by Http::setCaBundle) to verify the server against; when set it
    /// is used instead of caBundle.
    std::shared_ptr<const std::string> caPem;
};

/// The largest CA bundle (PEM file) read, in bytes: the system's whole bundle is about 200 KiB.
inline constexpr std::size_t kMaxCaBundleBytes = 4 * 1024 * 1024;

/// The outcome of a GET.
struct HttpResponse
{
    bool ok = false;   ///< true for a completed transfer with a 2xx status
    long status = 0;   ///< HTTP status, 0 when no response came
    std::string body;  ///< the body bytes
    std::string error; ///< why it failed, for the engine's own diagnostics
};

/// A download in flight; done() turns true on a worker thread, result() is read on the game thread.
class Download
{
  public:
    /// True once the transfer ended (either way, also when it was cancelled).
    bool done() const { return m_done.load(); }
    /// The result; valid once done().
    const HttpResponse& result() const { return m_result; }

  private:
    friend class Http;
    friend class BrowserFetch; // the browser build's fetch callbacks
    std::atomic<bool> m_done{false};
    HttpResponse m_result;
};

/// How an HTTP client is made.
struct HttpDef
{
    int workers = 2;      ///< downloads that run at once; the others wait their turn
    std::string caBundle; ///< CA certificates (PEM file) for requests that name none; empty: the system's
};

/// Answers a request in place of the network, on the calling thread (a test double).
using HttpResponder = std::function<HttpResponse(const HttpRequest&)>;

/// Starts HTTPS GETs. Only https:// addresses without a user name or password are fetched
/// (isDownloadAddress), redirects included, and never a placeholder under the reserved .invalid domain;
/// certificates are verified. Destroying the client cancels the downloads in flight and those still
/// waiting (they end as failed, "cancelled").
class Http
{
  public:
    Http();
    explicit Http(const HttpDef& def);
    ~Http();
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    /// Queues a GET for a worker thread (or, with setImmediate, performs it before returning). A request
    /// that names no CA bundle gets the one of setCaBundle, else the client's.
    std::shared_ptr<Download> get(HttpRequest request);
    /// CA certificates (PEM file) for the requests that name none, from the next get on (the command line's
    /// --ca-file), read once now: every download then uses the same text. On Debian's libcurl the system's
    /// certificate folder is still searched as well. Returns why the file was refused (it cannot be read,
    /// or it is larger than kMaxCaBundleBytes), keeping the bundle it had; empty when it was taken. The
    /// browser build verifies with the browser's own store and keeps nothing.
    std::string setCaBundle(const std::string& path);
    /// With `immediate`, get() finishes each download before it returns: a scripted run then sees every
    /// download end at the same frame each time it runs.
    void setImmediate(bool immediate) { m_immediate = immediate; }
    /// From the next get on, every download is answered by `responder` before get() returns, and nothing
    /// goes out (tests answer their worlds' downloads locally); an empty responder restores the network.
    void setResponder(HttpResponder responder) { m_responder = std::move(responder); }
    /// An awaitable for a routine: `co_await http.wait(download)`.
    static WaitUntil wait(std::shared_ptr<Download> download);
    /// Performs a GET on the calling thread (used by the workers, and by tests).
    static HttpResponse fetch(const HttpRequest& request);
    /// Performs a GET on the calling thread; it ends as failed ("cancelled") soon after `cancel` turns true.
    static HttpResponse fetch(const HttpRequest& request, const std::atomic<bool>& cancel);

  private:
    struct Job
    {
        HttpRequest request;
        std::shared_ptr<Download> download;
    };
    void work();

    HttpDef m_def;
    std::atomic<bool> m_stopping{false};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_queue;
    std::vector<std::thread> m_workers;
    int m_idle = 0;
    std::shared_ptr<const std::string> m_caPem; // read and written on the game thread only
    bool m_immediate = false;
    HttpResponder m_responder;
};

} // namespace ragbox::engine
