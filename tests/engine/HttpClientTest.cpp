/*
 * Drives the HTTP client against a local server and checks what its callbacks receive: text, raw
 * bytes, decoded pictures and errors. A request is started with one of the Get calls and its
 * result is delivered from Poll, so the fixture's tests play the frame loop themselves, through
 * RunUntilIdle or hand-counted Poll calls. The last test uses the shared instance instead, which
 * moves on when the main-thread queue is drained. Callbacks write into locals captured by
 * reference, so those locals have to outlive the pending request.
 */
#include "engine/HttpClient.h"

#include <gtest/gtest.h>

#include <optional>

#include "HttpTestServer.h"
#include "engine/MainThreadQueue.h"

using engine::HttpClient;
using engine::HttpImage;
using engine::HttpRequestOptions;
using engine::HttpResponse;

namespace {

// A 2 x 2 PNG: red left column, blue right column.
const std::vector<std::uint8_t> kPng = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00,
    0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72, 0xb6, 0x0d, 0x24, 0x00, 0x00, 0x00, 0x11, 0x49,
    0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0x00, 0x42, 0xff, 0x19, 0x60, 0x0c, 0x00, 0x43, 0xce, 0x07,
    0xf9, 0x58, 0xed, 0x66, 0xa0, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        client.AllowLoopbackHttp(true);
        server.Add("/hello", {200, "hello, foundry", {{"X-Build", "42"}, {"Date", "Sun, 27 Dec 2026 10:00:00 GMT"}}});
        server.Add("/logo.png", {200, std::string(kPng.begin(), kPng.end()), {{"Content-Type", "image/png"}}});
        server.Add("/notpng", {200, "plain words", {}});
        // The last two values are sendLength and hang: this route takes the request and stays
        // silent until the server is destroyed.
        server.Add("/hang", {200, "", {}, true, true});
        // The two 5000-byte routes differ only in whether Content-Length is sent, so a size cap is
        // tested both with and without advance notice.
        server.Add("/big", {200, std::string(5000, 'x'), {}, true});
        server.Add("/big-unannounced", {200, std::string(5000, 'x'), {}, false});
    }

    // Frames of 10 ms of virtual time until nothing is pending (or a bound is reached).
    void RunUntilIdle(int maxFrames = 3000) {
        // The bound keeps a request that never finishes from looping for ever: 3000 frames of 0.01
        // s are 30 s on the client's clock. The loop ends silently at the bound, so callers still
        // have to check that their result arrived.
        for (int frame = 0; frame < maxFrames && client.PendingCount() > 0; ++frame) client.Poll(0.01, 10);
    }

    // Declared before the client and therefore destroyed after it, so the server outlives any
    // request the client still has open.
    HttpTestServer server;
    HttpClient client;
};

TEST_F(HttpClientTest, TextArrivesWithHeadersAndProgress) {
    std::optional<HttpResponse> result;
    std::string text;
    std::size_t lastReceived = 0, lastExpected = 0;
    HttpRequestOptions options;
    // Keeps only the latest values, so the checks at the end see the last report, where both
    // numbers equal the 14 bytes of the body.
    options.onProgress = [&](std::size_t received, std::size_t expected) {
        lastReceived = received;
        lastExpected = expected;
    };
    client.GetText(server.Url("/hello"), [&](const HttpResponse& response, const std::string& body) {
        result = response;
        text = body;
    }, options);
    EXPECT_FALSE(result) << "results come only through Poll";
    RunUntilIdle();
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->Ok()) << result->error;
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(text, "hello, foundry");
    // Header names are matched without regard to case: the server sent them as X-Build and Date.
    EXPECT_EQ(result->Header("x-build"), "42");
    EXPECT_EQ(result->Header("DATE"), "Sun, 27 Dec 2026 10:00:00 GMT");
    EXPECT_EQ(lastReceived, text.size());
    EXPECT_EQ(lastExpected, text.size());
}

TEST_F(HttpClientTest, NotFoundIsAnErrorWithItsStatus) {
    std::optional<HttpResponse> result;
    // No such route is registered, so the server answers 404 with a short body; a completed
    // exchange with this status still counts as not Ok.
    client.GetBytes(server.Url("/nothing-here"), [&](const HttpResponse& response) { result = response; });
    RunUntilIdle();
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->Ok());
    EXPECT_EQ(result->status, 404);
}

TEST_F(HttpClientTest, SilentServerTimesOutOnFrameTime) {
    std::optional<HttpResponse> result;
    HttpRequestOptions options;
    options.timeoutSeconds = 2.0;
    client.GetBytes(server.Url("/hang"), [&](const HttpResponse& response) { result = response; }, options);
    for (int frame = 0; frame < 19; ++frame) client.Poll(0.1, 1);
    EXPECT_FALSE(result) << "1.9 s of frames is still within the time-out";
    // After 20 frames the sum is 2.0 give or take rounding, after 21 it is clearly past the limit,
    // so the check does not hang on how the equal case is treated.
    client.Poll(0.1, 1);
    client.Poll(0.1, 1);
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->Ok());
    EXPECT_NE(result->error.find("timed out"), std::string::npos) << result->error;
    EXPECT_EQ(client.PendingCount(), 0u);
}

TEST_F(HttpClientTest, BodyOverTheCapFailsWhetherAnnouncedOrNot) {
    for (const char* path : {"/big", "/big-unannounced"}) {
        // Fresh for each path, so a result left over from the first cannot satisfy the checks of
        // the second.
        std::optional<HttpResponse> result;
        HttpRequestOptions options;
        options.maxBytes = 1000;
        client.GetBytes(server.Url(path), [&](const HttpResponse& response) { result = response; }, options);
        RunUntilIdle();
        ASSERT_TRUE(result) << path;
        EXPECT_FALSE(result->Ok()) << path;
        EXPECT_NE(result->error.find("larger than 1000"), std::string::npos) << path << ": " << result->error;
        // Bytes that arrived before the cap was hit are not handed over: the failed download has
        // an empty body, not a truncated one.
        EXPECT_TRUE(result->body.empty()) << path;
    }
}

TEST_F(HttpClientTest, ImageIsDecodedAndNonPictureFails) {
    std::optional<HttpImage> image;
    client.GetImage(server.Url("/logo.png"), [&](const HttpResponse& response, const HttpImage* decoded) {
        EXPECT_TRUE(response.Ok()) << response.error;
        // Copied inside the callback, so the test does not depend on how long the pointed-to
        // picture lives.
        if (decoded) image = *decoded;
    });
    std::optional<HttpResponse> bad;
    // Starts as true, so the final check passes only if the callback ran and was given a null
    // picture.
    bool badHadImage = true;
    client.GetImage(server.Url("/notpng"), [&](const HttpResponse& response, const HttpImage* decoded) {
        bad = response;
        badHadImage = decoded != nullptr;
    });
    RunUntilIdle();
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, 2);
    ASSERT_EQ(image->height, 2);
    // Four bytes per pixel in the order red, green, blue, alpha: bytes 0 to 3 are the left pixel
    // and 4 to 7 its right neighbour. Both rows are alike, so this says nothing about row order.
    EXPECT_EQ((std::vector<std::uint8_t>(image->rgba.begin(), image->rgba.begin() + 4)), (std::vector<std::uint8_t>{255, 0, 0, 255}));
    EXPECT_EQ((std::vector<std::uint8_t>(image->rgba.begin() + 4, image->rgba.begin() + 8)), (std::vector<std::uint8_t>{0, 0, 255, 255}));
    ASSERT_TRUE(bad);
    // The server answered 200 here; the request fails only because the bytes do not decode as a
    // picture.
    EXPECT_FALSE(bad->Ok());
    EXPECT_FALSE(badHadImage);
}

TEST_F(HttpClientTest, LinksOtherThanHttpsAreRefusedWithoutTouchingTheNetwork) {
    HttpClient strict;  // loopback http not enabled
    // allowedStrict is the verdict of a client with default settings, allowedInTests that of the
    // fixture's client with loopback http switched on.
    struct Case {
        std::string url;
        bool allowedStrict;
        bool allowedInTests;
    };
    const std::vector<Case> cases = {
        {"https://example.org/games.json", true, true},
        {"http://example.org/games.json", false, false},
        {server.Url("/hello"), false, true},
        {"http://127.0.0.1.evil.example/x", false, false},
        // The loopback switch compares the host the request connects to, not a prefix of the text.
        {"http://127.0.0.1:x@127.0.0.2/", false, false},
        {"http://127.0.0.1@evil.example/", false, false},
        {"http://127.0.0.1:80@evil.example:8080/x", false, false},
        {"http://127.0.0.2/", false, false},
        {"http://localhost/", false, false},
        {"HTTP://127.0.0.1:8080/x", false, true},
        {"https://user@example.org/x", true, true},
        {"ftp://example.org/file", false, false},
        {"file:///etc/passwd", false, false},
        {"https://example.org/a b", false, false},
        {"https://", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(strict.IsAllowedUrl(c.url), c.allowedStrict) << c.url;
        EXPECT_EQ(client.IsAllowedUrl(c.url), c.allowedInTests) << c.url;
    }
    std::optional<HttpResponse> result;
    // A refused request returns id 0, yet its callback still runs on a later Poll, so callers meet
    // a refusal the same way as other failures.
    EXPECT_EQ(strict.GetBytes(server.Url("/hello"), [&](const HttpResponse& response) { result = response; }), 0u);
    strict.Poll(0.0);
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->Ok());
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(HttpClientTest, CancelledRequestNeverCallsBackAndHandlersMayStartMore) {
    bool cancelledCalled = false;
    // The hanging route guarantees that no answer can overtake the Cancel below.
    const auto id = client.GetBytes(server.Url("/hang"), [&](const HttpResponse&) { cancelledCalled = true; });
    client.Cancel(id);
    std::string second;
    client.GetText(server.Url("/hello"), [&](const HttpResponse&, const std::string&) {
        // Started from inside a callback, that is, while Poll is delivering results, so the client
        // has to accept new requests at that point. RunUntilIdle then carries on until this one
        // has finished too.
        client.GetText(server.Url("/hello"), [&](const HttpResponse&, const std::string& text) { second = text; });
    });
    RunUntilIdle();
    EXPECT_FALSE(cancelledCalled);
    EXPECT_EQ(second, "hello, foundry");
}

}  // namespace

namespace {

TEST(HttpClientPump, SharedClientPollsItselfThroughTheMainThreadQueue) {
    HttpTestServer server;
    server.Add("/motd", {200, "welcome back", {}});
    auto& client = HttpClient::Instance();
    client.AllowLoopbackHttp(true);
    std::string text;
    client.GetText(server.Url("/motd"), [&](const HttpResponse&, const std::string& body) { text = body; });
    // Nothing but the frame's queue drain moves it on.
    for (int frame = 0; frame < 200000 && text.empty(); ++frame) engine::MainThreadQueue::Drain();
    // The instance is shared by the whole process, so the switch is turned off again before other
    // tests can see it.
    client.AllowLoopbackHttp(false);
    EXPECT_EQ(text, "welcome back");
    EXPECT_EQ(client.PendingCount(), 0u);
}

}  // namespace
