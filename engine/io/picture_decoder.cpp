#include "engine/io/picture_decoder.h"

#include <SDL_image.h>
#include <SDL_thread.h>

namespace ragbox::engine
{

namespace
{

// The browser build has no threads: there a picture decodes within the call, bounded by the scan limit.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif

} // namespace

PictureDecoder::PictureDecoder()
{
    // The image library loads its PNG and JPEG readers on first use; done here, on the game thread, so
    // that the worker never races another first use.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}

PictureDecoder::~PictureDecoder()
{
    {
        // Under the lock, so the worker is not between its check and its wait when the news comes.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping.store(true);
    }
    m_wake.notify_all();
    if (m_worker.joinable())
    {
        m_worker.join();
    }
    for (const std::shared_ptr<PictureDecoding>& waiting : m_queue)
    {
        waiting->m_done.store(true); // never decoded: no picture
    }
}

std::shared_ptr<PictureDecoding> PictureDecoder::decode(std::string bytes)
{
    auto decoding = std::make_shared<PictureDecoding>();
    decoding->m_deadline =
        std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<double>(kPictureDecodeSeconds));
    decoding->m_bytes = std::move(bytes);
    if (m_immediate || !kThreads)
    {
        run(*decoding, m_stopping);
        return decoding;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_queue.push_back(decoding);
    if (!m_worker.joinable())
    {
        m_worker = std::thread([this] { work(); });
    }
    else
    {
        m_wake.notify_one();
    }
    return decoding;
}

void PictureDecoder::run(PictureDecoding& decoding, const std::atomic<bool>& cancel)
{
    decoding.m_picture = decodePicture(decoding.m_bytes, DecodeLimits{decoding.m_deadline, &cancel});
    decoding.m_bytes = std::string(); // the bytes are not needed any more
    decoding.m_done.store(true);
}

void PictureDecoder::work()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;)
    {
        m_wake.wait(lock, [this] { return m_stopping.load() || !m_queue.empty(); });
        if (m_stopping.load())
        {
            // SDL keeps an error message per thread; a thread that SDL did not start must free it itself.
            SDL_TLSCleanup();
            return;
        }
        std::shared_ptr<PictureDecoding> decoding = std::move(m_queue.front());
        m_queue.pop_front();
        lock.unlock();
        run(*decoding, m_stopping);
        lock.lock();
    }
}

WaitUntil PictureDecoder::wait(std::shared_ptr<PictureDecoding> decoding)
{
    return WaitUntil{[decoding] { return decoding->done() || decoding->expired(); }};
}

} // namespace ragbox::engine
