#include "engine/net/http.h"

#include "engine/net/address.h"
#include "engine/net/placeholder_address.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <fstream>

namespace ragbox::engine
{

namespace
{

/// Redirects followed before a GET fails.
constexpr int kMaxRedirects = 5;
/// Longest whole-transfer timeout a request may ask for, in seconds (a day).
constexpr long kMaxTimeoutSeconds = 86400;
/// Seconds to wait for a connection, within the whole timeout.
constexpr long kConnectTimeoutSeconds = 10;

struct Transfer
{
    std::string* out;
    std::size_t limit;
    const std::atomic<bool>* cancel;
    bool tooLarge = false;
};

std::size_t writeBody(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    if (transfer->out->size() + n > transfer->limit)
    {
        transfer->tooLarge = true;
        return 0; // makes curl stop with a write error
    }
    transfer->out->append(data, n);
    return n;
}

/// Called by curl about once a second and whenever data moves: a non-zero result aborts the transfer.
int checkCancelled(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto* transfer = static_cast<const Transfer*>(user);
    return transfer->cancel && transfer->cancel->load() ? 1 : 0;
}

/// Sets curl options and remembers the first one curl refused: a transfer whose options did not all take
/// (an older libcurl without the https-only setting) is never started.
class Options
{
  public:
    explicit Options(CURL* curl) : m_curl(curl) {}

    template <class T> void set(CURLoption option, T value, const char* name)
    {
        if (m_refused.empty() && curl_easy_setopt(m_curl, option, value) != CURLE_OK)
        {
            m_refused = name;
        }
    }
    /// The first option curl refused, or empty.
    const std::string& refused() const { return m_refused; }

  private:
    CURL* m_curl;
    std::string m_refused;
};

/// The header lines of a request; a header that would not stay one line (and so could smuggle others) is
/// left out.
curl_slist* headerList(const HttpRequest& request)
{
    curl_slist* headers = nullptr;
    for (const auto& [name, value] : request.headers)
    {
        if (name.empty() || name.find_first_of("\r\n:") != std::string::npos ||
            value.find_first_of("\r\n") != std::string::npos)
        {
            continue;
        }
        headers = curl_slist_append(headers, (name + ": " + value).c_str());
    }
    return headers;
}

/// The host and port of an address ("" when it does not parse), to tell whether a redirect leaves the host.
std::string hostOf(const std::string& url)
{
    std::string result;
    CURLU* parsed = curl_url();
    char* host = nullptr;
    char* port = nullptr;
    if (parsed && curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK)
    {
        result = std::string(host) + ":" + port;
    }
    curl_free(host);
    curl_free(port);
    curl_url_cleanup(parsed);
    return result;
}

bool isHttps(const std::string& url)
{
    return url.rfind("https://", 0) == 0;
}

/// The options that hold for every hop of a transfer.
void setCommonOptions(Options& options, const HttpRequest& request, const std::string& caBundle,
                      curl_blob& caPem, Transfer& transfer)
{
    options.set(CURLOPT_PROTOCOLS_STR, "https", "https only");
    options.set(CURLOPT_FOLLOWLOCATION, 0L, "no automatic redirects"); // followed by hand, see fetch
    options.set(CURLOPT_SSL_VERIFYPEER, 1L, "certificate check");
    options.set(CURLOPT_SSL_VERIFYHOST, 2L, "host name check");
    if (request.caPem)
    {
        // The text read once by setCaBundle, not a file read again for every download.
        caPem = curl_blob{const_cast<char*>(request.caPem->data()), request.caPem->size(), CURL_BLOB_NOCOPY};
        options.set(CURLOPT_CAINFO_BLOB, &caPem, "CA bundle");
    }
    else if (!caBundle.empty())
    {
        options.set(CURLOPT_CAINFO, caBundle.c_str(), "CA bundle");
    }
    options.set(CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds, "connect timeout");
    options.set(CURLOPT_LOW_SPEED_LIMIT, request.lowSpeedBytesPerSecond, "low-speed limit");
    options.set(CURLOPT_LOW_SPEED_TIME, request.lowSpeedSeconds, "low-speed time");
    options.set(CURLOPT_NOSIGNAL, 1L, "no signals");
    options.set(CURLOPT_WRITEFUNCTION, writeBody, "body writer");
    options.set(CURLOPT_WRITEDATA, static_cast<void*>(&transfer), "body writer data");
    options.set(CURLOPT_XFERINFOFUNCTION, checkCancelled, "cancel check");
    options.set(CURLOPT_XFERINFODATA, static_cast<void*>(&transfer), "cancel check data");
    options.set(CURLOPT_NOPROGRESS, 0L, "progress calls");
}

HttpResponse failed(std::string why)
{
    HttpResponse response;
    response.error = std::move(why);
    return response;
}

/// Performs a GET on `curl`, following redirects by hand so that the request's headers go to its own host
/// only.
HttpResponse perform(CURL* curl, const HttpRequest& request, const std::string& caBundle,
                     const std::atomic<bool>* cancel)
{
    HttpResponse response;
    Transfer transfer{&response.body, request.maxBytes, cancel};
    Options options(curl);
    curl_blob caPem{};
    setCommonOptions(options, request, caBundle, caPem, transfer);
    curl_slist* headers = headerList(request);
    const std::string home = hostOf(request.url);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(request.timeoutSeconds);

    std::string url = request.url;
    CURLcode code = CURLE_OK;
    bool loginInRedirect = false; // a redirect to an address with a user name or password
    for (int hop = 0;; ++hop)
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        options.set(CURLOPT_URL, url.c_str(), "address");
        options.set(CURLOPT_TIMEOUT_MS, std::max(1L, static_cast<long>(left.count())), "timeout");
        const bool ownHost = hostOf(url) == home && !home.empty();
        options.set(CURLOPT_HTTPHEADER, ownHost ? headers : nullptr, "headers");
        if (!options.refused().empty())
        {
            curl_slist_free_all(headers);
            return failed("curl refused the " + options.refused() + " setting");
        }
        response.body.clear();
        code = curl_easy_perform(curl);
        response.status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
        char* next = nullptr;
        if (code != CURLE_OK || response.status < 300 || response.status >= 400 ||
            curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &next) != CURLE_OK || !next)
        {
            break;
        }
        if (hop == kMaxRedirects)
        {
            code = CURLE_TOO_MANY_REDIRECTS;
            break;
        }
        if (!isHttps(next))
        {
            code = CURLE_UNSUPPORTED_PROTOCOL;
            break;
        }
        if (!isDownloadAddress(next))
        {
            code = CURLE_LOGIN_DENIED;
            loginInRedirect = true;
            break;
        }
        url = next;
    }
    curl_slist_free_all(headers);

    if (code != CURLE_OK)
    {
        response.error = transfer.tooLarge                   ? "response too large"
                         : code == CURLE_ABORTED_BY_CALLBACK ? "cancelled"
                         : loginInRedirect ? "redirected to an address with a user name or password"
                                           : curl_easy_strerror(code);
    }
    else if (response.status < 200 || response.status >= 300)
    {
        response.error = "HTTP status " + std::to_string(response.status);
    }
    else
    {
        response.ok = true;
    }
    if (!response.ok)
    {
        response.body.clear();
    }
    return response;
}

/// A GET with the client's CA bundle for a request that names none.
HttpResponse fetchWith(const HttpRequest& request, const std::string& defaultCaBundle,
                       const std::atomic<bool>* cancel)
{
    if (!isHttps(request.url))
    {
        return failed("only https addresses are fetched");
    }
    // curl would send a user name and password in the address to the host as a login.
    if (!isDownloadAddress(request.url))
    {
        return failed("addresses with a user name or password are not fetched");
    }
    if (isPlaceholderAddress(request.url))
    {
        return failed("a placeholder address (.invalid) is never fetched");
    }
    if (request.timeoutSeconds < 1 || request.timeoutSeconds > kMaxTimeoutSeconds)
    {
        return failed("the timeout must be 1 to 86400 seconds");
    }
    CURL* curl = curl_easy_init();
    if (!curl)
    {
        return failed("curl could not start");
    }
    HttpResponse response =
        perform(curl, request, request.caBundle.empty() ? defaultCaBundle : request.caBundle, cancel);
    curl_easy_cleanup(curl);
    return response;
}

} // namespace

Http::Http() : Http(HttpDef{}) {}

Http::Http(const HttpDef& def) : m_def(def)
{
    if (m_def.workers < 1)
    {
        m_def.workers = 1;
    }
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

Http::~Http()
{
    {
        // Under the lock, so no worker is between its check and its wait when the news comes.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping.store(true);
    }
    m_wake.notify_all();
    for (auto& t : m_workers)
    {
        t.join();
    }
    // The workers are gone: what still waits was never started.
    for (Job& job : m_queue)
    {
        job.download->m_result = failed("cancelled");
        job.download->m_done.store(true);
    }
    curl_global_cleanup();
}

HttpResponse Http::fetch(const HttpRequest& request)
{
    return fetchWith(request, "", nullptr);
}

HttpResponse Http::fetch(const HttpRequest& request, const std::atomic<bool>& cancel)
{
    return fetchWith(request, "", &cancel);
}

std::string Http::setCaBundle(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        return "cannot read the CA bundle " + path;
    }
    // At most one byte past the limit is read: a file of no end (a device) is refused too.
    std::string text(kMaxCaBundleBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad())
    {
        return "cannot read the CA bundle " + path;
    }
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxCaBundleBytes)
    {
        return "the CA bundle " + path + " is larger than " +
               std::to_string(kMaxCaBundleBytes / (1024 * 1024)) + " MiB";
    }
    m_caPem = std::make_shared<const std::string>(std::move(text));
    return "";
}

std::shared_ptr<Download> Http::get(HttpRequest request)
{
    auto download = std::make_shared<Download>();
    if (request.caBundle.empty() && !request.caPem)
    {
        request.caPem = m_caPem;
    }
    if (m_responder)
    {
        download->m_result = m_responder(request);
        download->m_done.store(true);
        return download;
    }
    if (m_immediate)
    {
        download->m_result = fetchWith(request, m_def.caBundle, nullptr);
        download->m_done.store(true);
        return download;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_queue.push_back({std::move(request), download});
    // A worker starts when none is free, up to the pool's size; the workers last as long as the client.
    if (m_idle == 0 && static_cast<int>(m_workers.size()) < m_def.workers)
    {
        m_workers.emplace_back([this] { work(); });
    }
    else
    {
        m_wake.notify_one();
    }
    return download;
}

void Http::work()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;)
    {
        ++m_idle;
        m_wake.wait(lock, [this] { return m_stopping.load() || !m_queue.empty(); });
        --m_idle;
        if (m_stopping.load())
        {
            return;
        }
        Job job = std::move(m_queue.front());
        m_queue.pop_front();
        lock.unlock();
        job.download->m_result = fetchWith(job.request, m_def.caBundle, &m_stopping);
        job.download->m_done.store(true);
        lock.lock();
    }
}

WaitUntil Http::wait(std::shared_ptr<Download> download)
{
    return WaitUntil{[download] { return download->done(); }};
}

} // namespace ragbox::engine
