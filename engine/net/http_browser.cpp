// Downloads in the browser: the page's own fetch (emscripten_fetch) instead of libcurl and worker threads.
// The same rules as on the desktop: https addresses only, one-line headers, a whole-transfer timeout and a
// size limit; the result arrives on the game thread between frames. The browser verifies certificates with
// its own store (a CA bundle is not used) and follows redirects itself (one that ends at plain http fails);
// it has no low-speed limit, so the timeout ends a stalled transfer.
#include "engine/net/http.h"

#include "engine/net/address.h"
#include "engine/net/browser_headers.h"
#include "engine/net/placeholder_address.h"

#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <cstdint>
#include <cstring>

// Pieces of the page's JavaScript, outside any namespace as emscripten declares them.

// True when the browser reads the address as an https address. The browser's request throws on an address
// that does not parse (a promotion list may hold one), and the exception would stop the game's frame.
EM_JS(int, browserParsesHttps, (const char* url), {
    try
    {
        return new URL(UTF8ToString(url)).protocol == 'https:' ? 1 : 0;
    }
    catch (e)
    {
        return 0;
    }
});

// True when the browser's request behind a fetch ended at an https address. The browser follows redirects
// itself, also to plain http when the page was served over http.
EM_JS(int, browserRequestStayedHttps, (unsigned id), {
    var request = Fetch.xhrs[id - 1];
    return request && request.responseURL.startsWith('https:') ? 1 : 0;
});

// Stops the browser's request behind a fetch. emscripten_fetch_close alone frees the fetch but lets the
// request go on, which would read the whole body and then write it into the freed fetch.
EM_JS(void, abortBrowserRequest, (unsigned id), {
    var request = Fetch.xhrs[id - 1];
    if (request)
    {
        request.abort();
    }
});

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
        if (!flight)
        {
            return; // already ended for its size; closing it reports a failure once more
        }
        HttpResponse& r = flight->download->m_result;
        r.status = fetch->status;
        if (!transferred)
        {
            r.error = fetch->status == 0
                          ? "the download failed or was refused (cross-origin reads not allowed?)"
                          : "HTTP status " + std::to_string(fetch->status);
        }
        else if (!browserRequestStayedHttps(fetch->id))
        {
            r.error = "redirected to an address that is not https";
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
        end(fetch, flight);
    }

    // While the body arrives: a body announced or grown past the limit is stopped at once, before the rest
    // of it is read into memory.
    static void progressed(emscripten_fetch_t* fetch)
    {
        auto* flight = static_cast<InFlight*>(fetch->userData);
        const std::uint64_t arrived = fetch->dataOffset + fetch->numBytes;
        if (!flight || (fetch->totalBytes <= flight->maxBytes && arrived <= flight->maxBytes))
        {
            return;
        }
        abortBrowserRequest(fetch->id);
        flight->download->m_result.status = fetch->status;
        flight->download->m_result.error = "response too large";
        end(fetch, flight);
    }

    static void succeeded(emscripten_fetch_t* fetch) { finish(fetch, true); }
    static void failed(emscripten_fetch_t* fetch) { finish(fetch, false); }

  private:
    static void end(emscripten_fetch_t* fetch, InFlight* flight)
    {
        flight->download->m_done.store(true);
        fetch->userData = nullptr;
        delete flight;
        emscripten_fetch_close(fetch);
    }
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

std::string Http::setCaBundle(const std::string& path)
{
    (void)path; // the browser verifies certificates with its own store
    return "";
}

std::shared_ptr<Download> Http::get(HttpRequest request)
{
    auto download = std::make_shared<Download>();
    if (m_responder)
    {
        download->m_result = m_responder(request);
        download->m_done.store(true);
        return download;
    }
    const bool timeoutOk = request.timeoutSeconds >= 1 && request.timeoutSeconds <= kMaxTimeoutSeconds;
    const bool https = isHttps(request.url);
    // The browser would send a user name and password in the address to the host as a login.
    const bool noLogin = isDownloadAddress(request.url);
    const bool placeholder = isPlaceholderAddress(request.url);
    if (!https || !timeoutOk || !noLogin || placeholder || !browserParsesHttps(request.url.c_str()))
    {
        download->m_result.error = !timeoutOk    ? "the timeout must be 1 to 86400 seconds"
                                   : !https      ? "only https addresses are fetched"
                                   : !noLogin    ? "addresses with a user name or password are not fetched"
                                   : placeholder ? "a placeholder address (.invalid) is never fetched"
                                                 : "the address does not parse";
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
        // The browser sends its own User-Agent and the like, and reports the page's attempt as an error.
        if (browserRefusesRequestHeader(name))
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
    attr.onprogress = BrowserFetch::progressed;
    attr.userData = new InFlight{download, request.maxBytes};
    emscripten_fetch(&attr, request.url.c_str());
    return download;
}

WaitUntil Http::wait(std::shared_ptr<Download> download)
{
    return WaitUntil{[download] { return download->done(); }};
}

} // namespace ragbox::engine
