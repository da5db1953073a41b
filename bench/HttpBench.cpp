// The frame loop's own cost of the web: one poll of the HTTP client, as the world makes once a
// frame, with ten requests in flight that a local server holds unanswered.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "../tests/support/LocalServer.h"
#include "platform/http/CurlHttpClient.h"

namespace {

constexpr int kInFlight = 10;

void BM_HttpPollInFlight(benchmark::State& state) {
    LocalServer server;
    if (!server.Ok()) return state.SkipWithError("the local server did not start");
    server.Hold("/held");
    plat::CurlHttpClient client;
    for (int i = 0; i < kInFlight; ++i) client.Get(server.Url("/held"), 60, [](const eng::HttpResponse&) {});
    for (int i = 0; i < 2000 && server.HeldNow() < kInFlight; ++i) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (server.HeldNow() < kInFlight) return state.SkipWithError("the requests did not reach the server");
    for (auto _ : state) client.Poll();
    state.counters["in_flight"] = double(client.InFlight());
}
BENCHMARK(BM_HttpPollInFlight)->Unit(benchmark::kMicrosecond);

}  // namespace
