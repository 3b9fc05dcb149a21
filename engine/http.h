// HTTPS downloads on a worker thread (libcurl); a routine waits for the result on the game thread.
#pragma once

#include "engine/routine.h"

#include <atomic>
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
    std::string url;                                          ///< must start with https://
    std::vector<std::pair<std::string, std::string>> headers; ///< extra request headers
    long timeoutSeconds = 15;                                 ///< whole-transfer timeout
    std::size_t maxBytes = 4 * 1024 * 1024;                   ///< larger bodies fail
};

/// The outcome of a GET.
struct HttpResponse
{
    bool ok = false;   ///< true for a completed transfer with a 2xx status
    long status = 0;   ///< HTTP status, 0 when no response came
    std::string body;  ///< the body bytes
    std::string error; ///< why it failed, for the engine's own diagnostics
};

/// A download in flight; done() turns true on the worker thread, result() is read on the game thread.
class Download
{
  public:
    /// True once the transfer ended (either way).
    bool done() const { return m_done.load(); }
    /// The result; valid once done().
    const HttpResponse& result() const { return m_result; }

  private:
    friend class Http;
    std::atomic<bool> m_done{false};
    HttpResponse m_result;
};

/// Starts HTTPS GETs. Only https:// addresses are fetched; certificates are verified.
class Http
{
  public:
    Http();
    ~Http();
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    /// Starts a GET on a worker thread.
    std::shared_ptr<Download> get(HttpRequest request);
    /// An awaitable for a routine: `co_await http.wait(download)`.
    static WaitUntil wait(std::shared_ptr<Download> download);
    /// Performs a GET on the calling thread (used by the worker, and by tests).
    static HttpResponse fetch(const HttpRequest& request);

  private:
    std::mutex m_mutex;
    std::vector<std::thread> m_workers;
};

} // namespace ragbox::engine
