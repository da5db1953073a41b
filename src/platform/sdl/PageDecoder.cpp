/*
 * Runs decoding jobs on worker threads, with one mutex guarding the queue, the stop flag and each
 * job's state and results. Start queues a job, Work takes it from queued through running to done,
 * and Finish takes a queued job back or waits for a running one. The decoding itself runs with the
 * mutex released, so it holds up neither the callers nor the other workers.
 */
#include "platform/sdl/PageDecoder.h"

#include <algorithm>

namespace plat {

PageDecoder::~PageDecoder() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

std::shared_ptr<PageDecoder::Job> PageDecoder::Start(const std::string& path) {
    auto job = std::make_shared<Job>();
    job->path = path;
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(job);
        // Adds a thread per job up to the limit: with two workers, the third job starts none.
        if (threads_.size() < workers_) threads_.emplace_back([this] { Work(); });
    }
    wake_.notify_one();
    return job;
}

bool PageDecoder::Done(const Job& job) {
    std::lock_guard lock(mutex_);
    return job.state == Job::State::done;
}

std::optional<PagePixels> PageDecoder::Finish(Job& job, std::string& error) {
    std::unique_lock lock(mutex_);
    if (job.state == Job::State::queued) {
        // Taken back from the queue: the caller would only wait for a worker busy elsewhere.
        queue_.erase(
            std::find_if(queue_.begin(), queue_.end(), [&](const auto& j) { return j.get() == &job; }));
        lock.unlock();
        return DecodePagePng(job.path, error);
    }
    finished_.wait(lock, [&] { return job.state == Job::State::done; });
    error = job.error;
    // The pixels are moved out, so a job yields them once.
    return std::move(job.pixels);
}

void PageDecoder::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        // Stopping comes before the queue: jobs still waiting at destruction are left undecoded.
        if (stopping_) return;
        std::shared_ptr<Job> job = std::move(queue_.front());
        queue_.pop_front();
        job->state = Job::State::running;
        lock.unlock();
        std::string error;
        std::optional<PagePixels> pixels = DecodePagePng(job->path, error);
        lock.lock();
        job->pixels = std::move(pixels);
        job->error = std::move(error);
        job->state = Job::State::done;
        // Wakes every waiter, since callers waiting for different jobs share this condition.
        finished_.notify_all();
    }
}

}  // namespace plat
