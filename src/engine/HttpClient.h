#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace eng {

struct HttpResponse {
    int status = 0;         // HTTP status; 0 when the request failed before any answer
    std::string body;
    std::string error;      // why it failed (time-out, refused, TLS, body too large), empty on success
    bool timedOut = false;  // the request's own time limit ended it
    bool ok() const { return status >= 200 && status < 300 && error.empty(); }
};

using HttpRequestId = uint64_t;  // never 0

// Web requests, served on the game's thread: Get queues a request and Poll (once a frame)
// delivers finished ones to their callbacks. Poll never waits for the network. Each request
// has its own time limit; a request that outlives it ends with `timedOut`.
class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual HttpRequestId Get(const std::string& url, double timeoutSeconds,
                              std::function<void(const HttpResponse&)> done) = 0;
    // Drops a request that has not been delivered: its callback never runs. Unknown or
    // already delivered ids are ignored.
    virtual void Cancel(HttpRequestId id) = 0;
    virtual void Poll() = 0;
    // Requests queued and not yet delivered or cancelled.
    virtual size_t InFlight() const = 0;
};

}  // namespace eng
