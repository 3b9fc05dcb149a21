/*
 * Runs each download as a blocking curl transfer on a thread of its own, and hands the outcome
 * over through a shared Download. The worker writes the result first and sets the done flag after
 * it; the game thread polls that flag and reads the result only once it is set. Failures come back
 * as text in the response.
 */
#include "engine/http.h"

#include <curl/curl.h>

namespace ragbox::engine
{

namespace
{

struct Body
{
    std::string* out;
    std::size_t limit;
    bool tooLarge = false;
};

std::size_t writeBody(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* body = static_cast<Body*>(user);
    const std::size_t n = size * count;
    // A body of exactly the limit passes. With a limit of 1000 and 900 bytes held, a chunk of 101
    // is refused whole.
    if (body->out->size() + n > body->limit)
    {
        body->tooLarge = true;
        return 0; // makes curl stop with a write error
    }
    body->out->append(data, n);
    return n;
}

} // namespace

Http::Http()
{
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

Http::~Http()
{
    // Waits for transfers still running, so it can take as long as the slowest of them. Curl's
    // global state may go only after the last worker has stopped using it.
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto& t : m_workers)
    {
        if (t.joinable())
        {
            t.join();
        }
    }
    curl_global_cleanup();
}

HttpResponse Http::fetch(const HttpRequest& request)
{
    HttpResponse response;
    if (request.url.rfind("https://", 0) != 0)
    {
        response.error = "only https addresses are fetched";
        return response;
    }
    CURL* curl = curl_easy_init();
    if (!curl)
    {
        response.error = "curl could not start";
        return response;
    }
    Body body{&response.body, request.maxBytes};
    curl_slist* headers = nullptr;
    for (const auto& [name, value] : request.headers)
    {
        // A header line must stay one line; anything else could smuggle further headers.
        if (name.find_first_of("\r\n:") != std::string::npos ||
            value.find_first_of("\r\n") != std::string::npos)
        {
            continue;
        }
        headers = curl_slist_append(headers, (name + ": " + value).c_str());
    }
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    // Redirects are followed, so the https rule has to be set for their targets as well; the check
    // above sees just the first address.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, request.timeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 10L);
    // Keeps curl from using signals for timeouts, which does not work well with several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    if (headers)
    {
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    }
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    if (code != CURLE_OK)
    {
        // Curl reports an oversized body as a plain write error; the flag tells it apart.
        response.error = body.tooLarge ? "response too large" : curl_easy_strerror(code);
    }
    else if (response.status < 200 || response.status >= 300)
    {
        response.error = "HTTP status " + std::to_string(response.status);
    }
    else
    {
        response.ok = true;
    }
    // Drops partial data and error pages, such as the text sent with a 404.
    if (!response.ok)
    {
        response.body.clear();
    }
    // Curl does not copy the list, so it is freed only after the transfer.
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return response;
}

std::shared_ptr<Download> Http::get(HttpRequest request)
{
    auto download = std::make_shared<Download>();
    std::lock_guard<std::mutex> lock(m_mutex);
    // The worker holds its own share of the download, so the caller may drop theirs early.
    m_workers.emplace_back(
        [download, request = std::move(request)]
        {
            download->m_result = fetch(request);
            download->m_done.store(true);
        });
    return download;
}

WaitUntil Http::wait(std::shared_ptr<Download> download)
{
    return WaitUntil{[download] { return download->done(); }};
}

} // namespace ragbox::engine
