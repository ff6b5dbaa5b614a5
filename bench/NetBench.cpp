// 2,000 small JSON GETs over loopback, four at a time, through the platform's
// HTTP client (requests on its shared queue, outcomes on the main run loop)
// and through a bare libcurl multi loop, against the same in-process stand-in.
#include "devportal/DevPortal.h"
#include "platform/foundation/OperationQueue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpRequest.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <string>
#include <vector>

namespace {

// Requests in one iteration, not in the whole run; both clients use it for their end condition and
// their item count.
constexpr int requestCount = 2000;
// Both clients are held to this many requests at a time; changing it for one alone would make the
// comparison meaningless.
constexpr int width = 4;

// One server for both benchmarks, made on first use. It is never deleted, so no destructor runs
// for it at exit. The route is added before start(), so it is in place for the first request.
DevPortal& portal()
{
    static DevPortal* shared = [] {
        auto* created = new DevPortal;
        std::string error;
        created->addRoute(Value::dictionary({ { "path", "/bench/item/{n}" }, { "body", R"({"result":{"id":"{{n}}","title":"新闻","count":12}})" } }), error);
        created->start();
        return created;
    }();
    return *shared;
}

std::string itemURL(int n)
{
    return portal().baseURL() + "/bench/item/" + std::to_string(n);
}

// Starts all 2,000 requests at once and leaves it to the shared queue to run four at a time.
void platformClient(benchmark::State& state)
{
    HttpRequest::sharedQueue().setMaxConcurrentOperationCount(width);
    for (auto _ : state) {
        int finished = 0;
        int failed = 0;
        for (int n = 0; n < requestCount; ++n) {
            auto request = HttpRequest::create(itemURL(n));
            // A finished request is not yet a good one: an answer such as 404 arrives here and
            // counts as failed. The counters are plain ints because the outcomes come on the main
            // run loop, which this same thread runs below.
            request->setOnFinished([&](HttpRequest& done) { done.statusCode() == 200 ? ++finished : ++failed; });
            request->setOnFailed([&](HttpRequest&) { ++failed; });
            request->start();
        }
        RunLoop::main().runUntil([&] { return finished + failed == requestCount; }, 120);
        if (failed > 0)
            state.SkipWithError("a request failed");
    }
    state.SetItemsProcessed(state.iterations() * requestCount);
}

// libcurl may deliver a body in several pieces, hence the append. Returning anything but the byte
// count received makes libcurl abort the transfer.
size_t collect(char* data, size_t size, size_t count, void* body)
{
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

void bareCurlMulti(benchmark::State& state)
{
    CURLM* multi = curl_multi_init();
    std::vector<CURL*> idle;
    std::vector<std::string> bodies(width);
    for (int slot = 0; slot < width; ++slot)
        idle.push_back(curl_easy_init());

    for (auto _ : state) {
        int next = 0;
        int done = 0;
        int failed = 0;
        // Failed transfers count as done as well, so a failure can't keep the loop from ending.
        while (done < requestCount) {
            while (!idle.empty() && next < requestCount) {
                CURL* easy = idle.back();
                idle.pop_back();
                auto slot = static_cast<size_t>(next % width);
                bodies[slot].clear();
                // Clears the options of the previous request but keeps the handle's live
                // connections, so every option has to be set again below.
                curl_easy_reset(easy);
                // libcurl copies the URL, so the temporary string may go at the end of the
                // statement.
                curl_easy_setopt(easy, CURLOPT_URL, itemURL(next++).c_str());
                curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
                curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collect);
                curl_easy_setopt(easy, CURLOPT_WRITEDATA, &bodies[slot]);
                curl_multi_add_handle(multi, easy);
            }
            int running = 0;
            curl_multi_perform(multi, &running);
            int remaining = 0;
            bool progressed = false;
            while (CURLMsg* message = curl_multi_info_read(multi, &remaining)) {
                progressed = true;
                long status = 0;
                curl_easy_getinfo(message->easy_handle, CURLINFO_RESPONSE_CODE, &status);
                // Both checks are needed: an HTTP error status still ends with CURLE_OK, as
                // failing on such statuses is not switched on.
                if (message->data.result != CURLE_OK || status != 200)
                    ++failed;
                curl_multi_remove_handle(multi, message->easy_handle);
                idle.push_back(message->easy_handle);
                ++done;
            }
            // A freed slot takes the next request before the loop waits.
            if (!progressed && done < requestCount)
                curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        if (failed > 0)
            state.SkipWithError("a request failed");
    }
    state.SetItemsProcessed(state.iterations() * requestCount);
    // By now every started transfer is done and its handle is back in the idle list, so this frees
    // them all, before the multi handle goes.
    for (auto* easy : idle)
        curl_easy_cleanup(easy);
    curl_multi_cleanup(multi);
}

}

// Wall-clock time, because much of the work is waiting or happens on other threads, which the CPU
// time of this thread would not show.
BENCHMARK(bareCurlMulti)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(platformClient)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

BENCHMARK_MAIN();
