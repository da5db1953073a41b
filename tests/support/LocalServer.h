#pragma once
// A web server on 127.0.0.1 at a port chosen at run time, for tests and benchmarks of the
// game's web requests. Each path answers with a status and a body, or redirects, or holds its
// request unanswered until Release. It records the paths asked, in order. It never outlives
// kLifetime: then it releases what it holds and stops by itself; its destructor does the same
// at once.
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LocalServer {
  public:
    static constexpr std::chrono::seconds kLifetime{60};

    LocalServer() : LocalServer(std::make_unique<httplib::Server>(), "http") {}
#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
    // Speaks https with this certificate and key (PEM files).
    LocalServer(const std::string& certFile, const std::string& keyFile)
        : LocalServer(std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str()), "https") {}
#endif
    ~LocalServer() {
        {
            std::lock_guard lock(mutex_);
            ending_ = true;
        }
        changed_.notify_all();
        watchdog_.join();
        listener_.join();
    }
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    bool Ok() const {
        return port_ > 0 && server_->is_running();
    }
    std::string Url(const std::string& path = "") const {
        return scheme_ + "://127.0.0.1:" + std::to_string(port_) + path;
    }

    void Answer(const std::string& path, int status, std::string body) {
        std::lock_guard lock(mutex_);
        routes_[path] = {Kind::Answer, status, std::move(body)};
    }
    // The same without a length: the body comes in chunks.
    void AnswerChunked(const std::string& path, int status, std::string body) {
        std::lock_guard lock(mutex_);
        routes_[path] = {Kind::Chunked, status, std::move(body)};
    }
    void Redirect(const std::string& path, const std::string& to) {
        std::lock_guard lock(mutex_);
        routes_[path] = {Kind::Redirect, 302, to};
    }
    void Hold(const std::string& path) {
        std::lock_guard lock(mutex_);
        routes_[path] = {Kind::Hold, 200, "late"};
    }
    // Lets every held request answer.
    void Release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }

    std::vector<std::string> Paths() const {
        std::lock_guard lock(mutex_);
        return paths_;
    }
    int HeldNow() const {
        std::lock_guard lock(mutex_);
        return held_;
    }

  private:
    LocalServer(std::unique_ptr<httplib::Server> server, std::string scheme)
        : server_(std::move(server)), scheme_(std::move(scheme)) {
        server_->new_task_queue = [] { return new httplib::ThreadPool(16); };
        server_->set_keep_alive_max_count(1);  // no idle connection keeps the stop waiting
        server_->Get(".*", [this](const httplib::Request& req, httplib::Response& res) { Serve(req, res); });
        port_ = server_->bind_to_any_port("127.0.0.1");
        listener_ = std::thread([this] { server_->listen_after_bind(); });
        for (int i = 0; i < 1000 && !server_->is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        watchdog_ = std::thread([this] {
            std::unique_lock lock(mutex_);
            changed_.wait_for(lock, kLifetime, [this] { return ending_; });
            ending_ = true;
            changed_.notify_all();
            lock.unlock();
            server_->stop();
        });
    }

    enum class Kind { Answer, Chunked, Redirect, Hold };
    struct Route {
        Kind kind;
        int status;
        std::string body;  // the target of a redirect
    };

    void Serve(const httplib::Request& req, httplib::Response& res) {
        std::unique_lock lock(mutex_);
        paths_.push_back(req.path);
        auto it = routes_.find(req.path);
        if (it == routes_.end()) {
            res.status = 404;
            return;
        }
        Route route = it->second;
        if (route.kind == Kind::Redirect) {
            res.set_redirect(route.body);
            return;
        }
        if (route.kind == Kind::Chunked) {
            res.status = route.status;
            res.set_chunked_content_provider(
                "text/plain", [body = route.body](size_t offset, httplib::DataSink& sink) {
                    if (offset < body.size())
                        sink.write(body.data() + offset, std::min<size_t>(1024, body.size() - offset));
                    else
                        sink.done();
                    return true;
                });
            return;
        }
        if (route.kind == Kind::Hold) {
            ++held_;
            changed_.wait(lock, [this] { return released_ || ending_; });
            --held_;
        }
        res.status = route.status;
        res.set_content(route.body, "text/plain");
    }

    std::unique_ptr<httplib::Server> server_;
    std::string scheme_;
    int port_ = -1;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::string, Route> routes_;
    std::vector<std::string> paths_;
    int held_ = 0;
    bool released_ = false, ending_ = false;
    std::thread listener_, watchdog_;
};
