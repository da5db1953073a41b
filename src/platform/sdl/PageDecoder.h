#pragma once
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/PagePixels.h"

namespace plat {

// Decodes atlas pages ahead on worker threads, so that a frame drawing a page for the first
// time finds its pixels ready or nearly so. Only the decoding runs there (pure CPU work on the
// job's own buffers); the caller makes the texture. The threads start with the first job and
// stop with the decoder.
class PageDecoder {
  public:
    struct Job;

    explicit PageDecoder(unsigned workers) : workers_(workers) {}
    ~PageDecoder();
    PageDecoder(const PageDecoder&) = delete;
    PageDecoder& operator=(const PageDecoder&) = delete;

    // Queues a page file's decoding.
    std::shared_ptr<Job> Start(const std::string& path);
    // Whether a worker has finished the job.
    bool Done(const Job& job);
    // The job's pixels: decoded here and now if no worker has begun it yet, else waited for.
    // Nothing, with `error` saying why, when the file did not decode.
    std::optional<PagePixels> Finish(Job& job, std::string& error);

  private:
    void Work();

    const unsigned workers_;
    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    std::deque<std::shared_ptr<Job>> queue_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

struct PageDecoder::Job {
    std::string path;
    enum class State { queued, running, done } state = State::queued;
    std::optional<PagePixels> pixels;
    std::string error;
};

}  // namespace plat
