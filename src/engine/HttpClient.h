#pragma once
#include <functional>
#include <string>

namespace eng {

struct HttpResponse {
    int status = 0;         // HTTP status; 0 when the request failed before any answer
    std::string body;
    std::string error;      // why it failed (time-out, refused, TLS), empty on success
    bool ok() const { return status >= 200 && status < 300 && error.empty(); }
};

// Web requests, served on the game's thread: Get queues a request and Poll (once a frame)
// delivers finished ones to their callbacks. Each request has its own time limit.
class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual void Get(const std::string& url, double timeoutSeconds,
                     std::function<void(const HttpResponse&)> done) = 0;
    virtual void Poll() = 0;
};

}  // namespace eng
