// Decoding downloaded pictures away from the frame: a worker thread decodes, the game thread picks the
// result up when it is there, and a decode that takes longer than its budget is dropped.
#pragma once

#include "engine/core/routine.h"
#include "engine/io/picture.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace ragbox::engine
{

/// Seconds a picture may take to decode before it is dropped. A picture within the size limits decodes
/// in well under a tenth of that.
inline constexpr double kPictureDecodeSeconds = 3.0;

/// A picture being decoded; done() turns true on the decoding thread, picture() is read on the game thread.
class PictureDecoding
{
  public:
    /// True once the decode ended, either way.
    bool done() const { return m_done.load(); }
    /// True once the decode's budget is spent: a caller stops waiting then, done or not.
    bool expired() const { return std::chrono::steady_clock::now() > m_deadline; }
    /// The pixels; null for a picture refused, broken or dropped. Valid once done().
    const std::shared_ptr<const Picture>& picture() const { return m_picture; }

  private:
    friend class PictureDecoder;
    std::atomic<bool> m_done{false};
    std::chrono::steady_clock::time_point m_deadline;
    std::string m_bytes;
    std::shared_ptr<const Picture> m_picture;
};

/// Decodes pictures one after another on a worker thread, started with the first. Where the build has no
/// threads (the browser build), or with setImmediate, decode() decodes before it returns; the scan limit
/// and the budget keep that short. Destroying the decoder drops what is still waiting or decoding.
class PictureDecoder
{
  public:
    PictureDecoder();
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    /// Starts decoding a downloaded picture (see decodePicture), within kPictureDecodeSeconds from now.
    std::shared_ptr<PictureDecoding> decode(std::string bytes);
    /// With `immediate`, decode() finishes each picture before it returns: a scripted run then sees the
    /// picture at the same frame each time it runs.
    void setImmediate(bool immediate) { m_immediate = immediate; }
    /// An awaitable for a routine: resumes once the decode is done or its budget spent.
    static WaitUntil wait(std::shared_ptr<PictureDecoding> decoding);

  private:
    static void run(PictureDecoding& decoding, const std::atomic<bool>& cancel);
    void work();

    std::atomic<bool> m_stopping{false};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::shared_ptr<PictureDecoding>> m_queue;
    std::thread m_worker;
    bool m_immediate = false;
};

} // namespace ragbox::engine
