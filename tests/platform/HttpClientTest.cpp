// The libcurl client against a local server: what reaches the callback, and when.
#include "platform/http/CurlHttpClient.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "../support/LocalServer.h"

namespace {

// The fixture's client takes a body of exactly this many bytes and refuses one byte more, so the
// size test uses lengths 4096 and 4097.
constexpr size_t kLimit = 4096;

// Each test gets a fresh server and client. The client is declared last, so it is destroyed first,
// while the server it may still be connected to exists.
struct HttpClientTest : ::testing::Test {
    LocalServer server;
    plat::CurlHttpClient client{plat::CurlHttpOptions{.maxBodyBytes = kLimit, .maxRedirects = 3}};

    void SetUp() override { ASSERT_TRUE(server.Ok()); }

    // Polls as a frame loop would until `done` holds (bounded: a hung request fails the test).
    template <class F>
    bool PollUntil(F done) {
        // 4000 rounds of 2 ms give up after at least 8 seconds of sleeping. The condition is
        // tested before each poll, so one that already holds polls nothing.
        for (int i = 0; i < 4000 && !done(); ++i) {
            client.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Asked once more because the last poll may have made it true; `done` therefore has to be
        // a plain question that can be repeated.
        return done();
    }
    // Turns the callback style into a plain call by polling until the callback has filled `got`. A
    // request that never ends is recorded with EXPECT, since ASSERT cannot be used in a function
    // that returns a value; callers then stop on the empty optional.
    std::optional<eng::HttpResponse> Fetch(const std::string& url, double limit = 5) {
        std::optional<eng::HttpResponse> got;
        client.Get(url, limit, [&](const eng::HttpResponse& r) { got = r; });
        EXPECT_TRUE(PollUntil([&] { return got.has_value(); })) << url;
        return got;
    }
};

}  // namespace

TEST_F(HttpClientTest, DeliversTheAnswerOnlyFromPollOnTheCallersThread) {
    server.Answer("/hello", 200, "hi there");
    std::optional<eng::HttpResponse> got;
    std::thread::id seenOn;
    client.Get(server.Url("/hello"), 5, [&](const eng::HttpResponse& r) {
        got = r;
        seenOn = std::this_thread::get_id();
    });
    // A request counts as in flight from Get until its answer has been delivered, even if the
    // server has long since replied.
    EXPECT_EQ(client.InFlight(), 1u);
    // The server answers at once; nothing is delivered until the frame loop polls.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(got);
    ASSERT_TRUE(PollUntil([&] { return got.has_value(); }));
    // The callback ran inside Poll on the test's own thread, which is why it can write to captured
    // locals without a lock.
    EXPECT_EQ(seenOn, std::this_thread::get_id());
    EXPECT_TRUE(got->ok());
    EXPECT_EQ(got->status, 200);
    EXPECT_EQ(got->body, "hi there");
    EXPECT_EQ(client.InFlight(), 0u);
}

TEST_F(HttpClientTest, StatusesRedirectsAndBodySizeDecideTheOutcome) {
    // One byte over the limit and exactly on it, to pin the comparison: 4097 must fail and 4096
    // must pass.
    const std::string big(kLimit + 1, 'x'), fits(kLimit, 'y');
    server.Answer("/missing", 404, "nope");
    server.Answer("/broken", 500, "oops");
    server.Answer("/big", 200, big);
    // A chunked answer does not announce its total length, so here the limit can only be enforced
    // by counting the bytes as they come in.
    server.AnswerChunked("/bigchunks", 200, big);
    server.AnswerChunked("/fits", 200, fits);
    server.Answer("/target", 200, "arrived");
    server.Redirect("/hop", "/target");
    // This path redirects to itself. The client follows at most 3 redirects and then ends with the
    // status of the last answer, 302, while /hop needs just one.
    server.Redirect("/loop", "/loop");
    const struct {
        const char* path;
        bool ok;
        int status;
        std::string body;
    } cases[] = {
        {"/missing", false, 404, "nope"},  // the body is kept, but the answer is not ok
        {"/broken", false, 500, "oops"},
        {"/big", false, 200, ""},        // announced too long: refused before it arrives
        {"/bigchunks", false, 200, ""},  // found too long while it arrives: cut off
        {"/fits", true, 200, fits},
        {"/hop", true, 200, "arrived"},
        {"/loop", false, 302, ""},  // redirects are bounded
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto r = Fetch(server.Url(c.path));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->ok(), c.ok);
        EXPECT_EQ(r->status, c.status);
        // The body is compared where the server's answer was taken whole: successes, and error
        // statuses such as 404 with its "nope".
        if (c.ok || c.status >= 400) {
            EXPECT_EQ(r->body, c.body);
        }
        // These are the answers the client itself gave up on. /big ends with status 200 and is
        // still not ok, so callers have to ask ok() and not the status alone; the reason is in
        // `error` and no partial body is handed over.
        if (!c.ok && c.status < 400) {
            EXPECT_FALSE(r->error.empty());
            EXPECT_TRUE(r->body.empty());
        }
        EXPECT_FALSE(r->timedOut);
    }
}

TEST_F(HttpClientTest, FailuresBeforeAnyAnswerSayWhy) {
    // A port nobody listens on: the server's own, once it has stopped.
    std::string closedPort;
    {
        // The inner block destroys this server before any request is made, while the URL keeps its
        // port number.
        LocalServer gone;
        closedPort = gone.Url("/x");
    }
    for (const std::string& url :
         {closedPort, std::string("ftp://127.0.0.1/file"), std::string("not a url")}) {
        SCOPED_TRACE(url);
        auto r = Fetch(url);
        ASSERT_TRUE(r);
        EXPECT_FALSE(r->ok());
        // Status 0 means that no HTTP answer was received, which tells these failures apart from
        // an error status sent by a server.
        EXPECT_EQ(r->status, 0);
        EXPECT_FALSE(r->error.empty());
    }
}

TEST_F(HttpClientTest, ACancelledRequestNeverCallsBack) {
    server.Hold("/slow");
    server.Answer("/quick", 200, "done");
    int slowCalls = 0;
    eng::HttpRequestId slow =
        client.Get(server.Url("/slow"), 5, [&](const eng::HttpResponse&) { ++slowCalls; });
    // Waiting until the server holds the request makes sure that Cancel meets one already sent,
    // not one still queued in the client.
    ASSERT_TRUE(PollUntil([&] { return server.HeldNow() == 1; }));
    client.Cancel(slow);
    client.Cancel(slow);  // twice is harmless
    // Cancel takes the request off the count at once, without a poll in between.
    EXPECT_EQ(client.InFlight(), 0u);
    // Released before the next fetch polls the client, so that a late answer to the cancelled
    // request would have its chance to show up in slowCalls.
    server.Release();
    // A later request completes; the cancelled one stays silent.
    auto r = Fetch(server.Url("/quick"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->body, "done");
    EXPECT_EQ(slowCalls, 0);
}

TEST_F(HttpClientTest, ARequestPastItsOwnLimitEndsTimedOut) {
    server.Hold("/never");
    // The limit belongs to the request: this one gets 0.2 in place of the default 5, and the
    // server never answers it.
    auto r = Fetch(server.Url("/never"), 0.2);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->timedOut);
    EXPECT_FALSE(r->ok());
    EXPECT_TRUE(r->body.empty());
}

TEST_F(HttpClientTest, ACallbackMayQueueTheNextRequest) {
    server.Answer("/first", 200, "1");
    server.Answer("/second", 200, "2");
    std::string seen;
    // The second Get runs inside Poll, while the client is still delivering the first answer, so
    // the client has to accept new requests in the middle of a delivery.
    client.Get(server.Url("/first"), 5, [&](const eng::HttpResponse& r) {
        seen += r.body;
        client.Get(server.Url("/second"), 5, [&](const eng::HttpResponse& r2) { seen += r2.body; });
    });
    // Each body is one character, so a length of 2 means both callbacks have run.
    ASSERT_TRUE(PollUntil([&] { return seen.size() == 2; }));
    EXPECT_EQ(seen, "12");
    EXPECT_EQ(server.Paths(), (std::vector<std::string>{"/first", "/second"}));
}

TEST_F(HttpClientTest, AnHttpsServerWithAnUntrustedCertificateIsRefused) {
    // A second server that speaks TLS with the fixture certificate, beside the plain one every
    // test has.
    LocalServer tls(TLS_FIXTURES "/cert.pem", TLS_FIXTURES "/key.pem");
    ASSERT_TRUE(tls.Ok());
    tls.Answer("/hello", 200, "secret");
    auto r = Fetch(tls.Url("/hello"));
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->ok());
    EXPECT_EQ(r->status, 0);
    // The reason has to name the certificate; otherwise a failed connection would pass this test
    // as well.
    EXPECT_NE(r->error.find("certificate"), std::string::npos) << r->error;
    EXPECT_TRUE(tls.Paths().empty()) << "no request was sent";
}
