/*
 * Runs HTTP GETs side by side on one curl multi handle. Get queues a transfer under a new id, Poll
 * moves the transfers on, and Collect gathers their bytes in the Request. When a transfer ends,
 * Poll builds the response through Outcome and calls back, so nothing arrives unless Poll is
 * called regularly. Each Request lives on the heap and keeps its address, because curl holds
 * pointers into it.
 */
#include "platform/http/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace plat {

struct CurlHttpClient::Request {
    CURL* easy = nullptr;
    size_t maxBody = 0;
    std::string body;
    bool overflow = false;
    char errors[CURL_ERROR_SIZE] = {};
    std::string setupError;  // set when the transfer could not even be queued
    std::function<void(const eng::HttpResponse&)> done;

    // The handle must be off the multi handle by now; Cancel, Poll and the client's destructor see
    // to that.
    ~Request() {
        if (easy) curl_easy_cleanup(easy);
    }
};

namespace {

CURLM* Multi(void* m) {
    return static_cast<CURLM*>(m);
}

size_t Collect(char* data, size_t size, size_t count, void* user) {
    auto* r = static_cast<CurlHttpClient::Request*>(user);
    size_t n = size * count;
    // Checked before the append, so body never outgrows maxBody: with a limit of 65536 and 65000
    // bytes held, a piece of 1000 is refused whole.
    if (r->body.size() + n > r->maxBody) {
        r->overflow = true;
        return 0;  // curl ends the transfer with a write error
    }
    r->body.append(data, n);
    return n;
}

eng::HttpResponse Outcome(CurlHttpClient::Request& r, CURLcode code) {
    eng::HttpResponse out;
    long status = 0;
    if (r.easy) curl_easy_getinfo(r.easy, CURLINFO_RESPONSE_CODE, &status);
    out.status = int(status);
    // The order matters: an overflow also ends with a curl write error and would otherwise be
    // reported as one. An HTTP status such as 404 is not an error here and comes with its body.
    if (!r.setupError.empty()) {
        out.error = r.setupError;
    } else if (r.overflow || code == CURLE_FILESIZE_EXCEEDED) {
        out.error = "the answer is longer than " + std::to_string(r.maxBody) + " bytes";
    } else if (code != CURLE_OK) {
        // curl may leave the buffer empty, in which case the general text for the code is used.
        out.error = r.errors[0] ? r.errors : curl_easy_strerror(code);
        out.timedOut = code == CURLE_OPERATION_TIMEDOUT;
    } else {
        out.body = std::move(r.body);
    }
    return out;
}

}  // namespace

CurlHttpClient::CurlHttpClient(CurlHttpOptions options) : options_(std::move(options)) {
    // Process-wide and never undone: other clients may come and go.
    static std::once_flag global;
    std::call_once(global, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
}

CurlHttpClient::~CurlHttpClient() {
    // Transfers leave the multi handle before their own handles are cleaned up. The callbacks of
    // unfinished requests are not called.
    for (auto& [id, r] : requests_)
        if (r->easy) curl_multi_remove_handle(Multi(multi_), r->easy);
    requests_.clear();
    if (multi_) curl_multi_cleanup(Multi(multi_));
}

eng::HttpRequestId CurlHttpClient::Get(const std::string& url, double timeoutSeconds,
                                       std::function<void(const eng::HttpResponse&)> done) {
    auto r = std::make_unique<Request>();
    r->maxBody = options_.maxBodyBytes;
    r->done = std::move(done);
    r->easy = curl_easy_init();
    if (!multi_ || !r->easy) {
        // The failure is only noted here and delivered by the next Poll, so done never runs inside
        // Get.
        r->setupError = "the HTTP library could not start a request";
    } else {
        CURL* e = r->easy;
        // curl takes a total timeout of 0 as no limit, hence at least 1 ms: 2.5 s gives 2500,
        // 0.0004 s gives 1.
        const long limitMs = std::max(1L, long(timeoutSeconds * 1000));
        const bool secure = url.rfind("https://", 0) == 0;
        curl_easy_setopt(e, CURLOPT_URL, url.c_str());
        curl_easy_setopt(e, CURLOPT_PRIVATE, r.get());
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, Collect);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, r.get());
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, r->errors);
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, limitMs);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, limitMs);
        // Refuses an answer whose announced length is too great; Collect catches one that
        // announces none.
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(options_.maxBodyBytes));
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, options_.maxRedirects);
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(e, CURLOPT_USERAGENT, options_.userAgent.c_str());
        if (curl_multi_add_handle(Multi(multi_), e) != CURLM_OK)
            r->setupError = "the HTTP library refused the request";
    }
    const eng::HttpRequestId id = nextId_++;
    requests_.emplace(id, std::move(r));
    return id;
}

void CurlHttpClient::Cancel(eng::HttpRequestId id) {
    auto it = requests_.find(id);
    if (it == requests_.end()) return;
    if (it->second->easy) curl_multi_remove_handle(Multi(multi_), it->second->easy);
    requests_.erase(it);
}

void CurlHttpClient::Poll() {
    if (requests_.empty()) return;
    int running = 0;
    if (multi_) curl_multi_perform(Multi(multi_), &running);

    std::vector<eng::HttpRequestId> finished;
    // Results are copied out first, because removing a handle invalidates the messages curl holds
    // for it.
    std::map<CURL*, CURLcode> results;
    int left = 0;
    while (CURLMsg* m = multi_ ? curl_multi_info_read(Multi(multi_), &left) : nullptr)
        if (m->msg == CURLMSG_DONE) results[m->easy_handle] = m->data.result;
    for (auto& [id, r] : requests_)
        if (!r->setupError.empty() || results.count(r->easy)) finished.push_back(id);

    // Callbacks run after the bookkeeping: they may queue or cancel requests.
    std::vector<std::pair<std::function<void(const eng::HttpResponse&)>, eng::HttpResponse>> due;
    for (eng::HttpRequestId id : finished) {
        // The extracted node keeps the Request alive until its outcome is read and its handle is
        // removed.
        auto node = requests_.extract(id);
        Request& r = *node.mapped();
        auto code = results.find(r.easy);
        due.emplace_back(std::move(r.done), Outcome(r, code == results.end() ? CURLE_OK : code->second));
        if (r.easy && r.setupError.empty()) curl_multi_remove_handle(Multi(multi_), r.easy);
    }
    for (auto& [done, response] : due)
        if (done) done(response);
}

}  // namespace plat
