#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "engine/HttpClient.h"

namespace plat {

struct CurlHttpOptions {
    // A longer answer is cut off and delivered as an error without its body.
    size_t maxBodyBytes = 64 * 1024;
    long maxRedirects = 3;
    std::string userAgent = "tuppino";
};

// Web requests over libcurl's multi interface. Poll advances every transfer as far as it can
// without waiting (connect, TLS and name lookups included) and delivers the finished ones.
// TLS peer and host verification stay on; only http and https are spoken, and a redirect
// never leaves https for http.
class CurlHttpClient final : public eng::HttpClient {
  public:
    explicit CurlHttpClient(CurlHttpOptions options = {});
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    eng::HttpRequestId Get(const std::string& url, double timeoutSeconds,
                           std::function<void(const eng::HttpResponse&)> done) override;
    void Cancel(eng::HttpRequestId id) override;
    void Poll() override;
    size_t InFlight() const override { return requests_.size(); }

    struct Request;  // one transfer and what it has received so far

  private:
    CurlHttpOptions options_;
    void* multi_ = nullptr;  // CURLM*, kept out of the header
    std::map<eng::HttpRequestId, std::unique_ptr<Request>> requests_;
    eng::HttpRequestId nextId_ = 1;
};

}  // namespace plat
