// Downloads in the browser: the page's own fetch (emscripten_fetch) instead of libcurl and worker threads.
// The same rules as on the desktop: https addresses only, one-line headers, a whole-transfer timeout and a
// size limit; the result arrives on the game thread between frames. The browser verifies certificates with
// its own store (a CA bundle is not used) and follows redirects itself; it has no low-speed limit, so the
// timeout ends a stalled transfer.
#include "engine/http.h"

#include <emscripten/fetch.h>

#include <cstring>

namespace ragbox::engine
{

namespace
{

// The longest whole-transfer timeout a request may ask for, in seconds (a day), as on the desktop.
constexpr long kMaxTimeoutSeconds = 86400;

// What a fetch in flight needs to finish: its download and the size limit.
struct InFlight
{
    std::shared_ptr<Download> download;
    std::size_t maxBytes;
};

bool isHttps(const std::string& url)
{
    return url.rfind("https://", 0) == 0;
}

} // namespace

// Fills in a finished download; friends of Download reach its result.
class BrowserFetch
{
  public:
    static void finish(emscripten_fetch_t* fetch, bool transferred)
    {
        auto* flight = static_cast<InFlight*>(fetch->userData);
        HttpResponse& r = flight->download->m_result;
        r.status = fetch->status;
        if (!transferred)
        {
            r.error = fetch->status == 0
                          ? "the download failed or was refused (cross-origin reads not allowed?)"
                          : "HTTP status " + std::to_string(fetch->status);
        }
        else if (fetch->numBytes > flight->maxBytes)
        {
            r.error = "response too large";
        }
        else if (fetch->status < 200 || fetch->status >= 300)
        {
            r.error = "HTTP status " + std::to_string(fetch->status);
        }
        else
        {
            r.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
            r.ok = true;
        }
        flight->download->m_done.store(true);
        delete flight;
        emscripten_fetch_close(fetch);
    }

    static void succeeded(emscripten_fetch_t* fetch) { finish(fetch, true); }
    static void failed(emscripten_fetch_t* fetch) { finish(fetch, false); }
};

Http::Http() = default;

Http::Http(const HttpDef& def) : m_def(def) {}

// Fetches in flight finish on their own; their callbacks hold what they need.
Http::~Http() = default;

HttpResponse Http::fetch(const HttpRequest& request)
{
    HttpResponse response;
    response.error = isHttps(request.url) ? "the browser build downloads only in the background"
                                          : "only https addresses are fetched";
    return response;
}

HttpResponse Http::fetch(const HttpRequest& request, const std::atomic<bool>& cancel)
{
    (void)cancel;
    return fetch(request);
}

std::shared_ptr<Download> Http::get(HttpRequest request)
{
    auto download = std::make_shared<Download>();
    const bool timeoutOk = request.timeoutSeconds >= 1 && request.timeoutSeconds <= kMaxTimeoutSeconds;
    if (!isHttps(request.url) || !timeoutOk)
    {
        download->m_result.error =
            !timeoutOk ? "the timeout must be 1 to 86400 seconds" : "only https addresses are fetched";
        download->m_done.store(true);
        return download;
    }
    // Header names and values, then a null: the browser copies them when the fetch starts.
    std::vector<std::string> kept;
    for (const auto& [name, value] : request.headers)
    {
        // A header line must stay one line; anything else could smuggle further headers.
        if (name.find_first_of("\r\n:") != std::string::npos ||
            value.find_first_of("\r\n") != std::string::npos)
        {
            continue;
        }
        kept.push_back(name);
        kept.push_back(value);
    }
    std::vector<const char*> headers;
    for (const std::string& s : kept)
    {
        headers.push_back(s.c_str());
    }
    headers.push_back(nullptr);

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(request.timeoutSeconds) * 1000UL;
    attr.requestHeaders = headers.data();
    attr.onsuccess = BrowserFetch::succeeded;
    attr.onerror = BrowserFetch::failed;
    attr.userData = new InFlight{download, request.maxBytes};
    emscripten_fetch(&attr, request.url.c_str());
    return download;
}

WaitUntil Http::wait(std::shared_ptr<Download> download)
{
    return WaitUntil{[download] { return download->done(); }};
}

} // namespace ragbox::engine
