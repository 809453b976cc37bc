/*
 * Checks how dates are read from and written to HTTP and ISO 8601 text, and how the date sources
 * deliver them. A source takes one request at a time: Fetch accepts a callback, and the answer
 * arrives while the source or its HTTP client is being updated. The scripted source is driven by
 * its own Update, the HTTP source by HttpClient::Poll against a local server. An answer carries
 * either the header text as received or a failure.
 */
#include "platform/NetworkDate.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/HttpTestServer.h"

using platform::HttpNetworkDate;
using platform::NetworkDate;
using platform::NetworkDateAnswer;
using platform::ScriptedNetworkDate;
using platform::UtcDateTime;

TEST(NetworkDate, ReadsOnlyTheFixedGmtForm) {
    const auto good = NetworkDate::ParseHttpDate("Tue, 15 Nov 1994 08:12:31 GMT");
    ASSERT_TRUE(good);
    EXPECT_EQ(*good, (UtcDateTime{1994, 11, 15, 8, 12, 31}));
    EXPECT_EQ(NetworkDate::ParseHttpDate("Sun, 27 Dec 2026 23:58:30 GMT"), (UtcDateTime{2026, 12, 27, 23, 58, 30}));
    // Each text breaks the form in one way or another: the older HTTP date forms, a weekday that
    // doesn't match (15 Nov 1994 was a Tuesday), a day of one digit, hour 24, minute 60, 30
    // February, or a trailing space.
    for (const char* bad : {"", "Tuesday, 15-Nov-94 08:12:31 GMT", "Tue Nov 15 08:12:31 1994", "Wed, 15 Nov 1994 08:12:31 GMT",
                            "Tue, 15 Nov 1994 08:12:31 UTC", "Tue, 15 nov 1994 08:12:31 GMT", "Tue, 5 Nov 1994 08:12:31 GMT",
                            "Tue, 15 Nov 1994 24:12:31 GMT", "Tue, 15 Nov 1994 08:60:31 GMT", "Sat, 30 Feb 2027 08:12:31 GMT",
                            "Tue, 15 Nov 1994 08:12:31 GMT ", "Tue, 1a Nov 1994 08:12:31 GMT", "Tue,_15 Nov 1994 08:12:31 GMT"})
        EXPECT_FALSE(NetworkDate::ParseHttpDate(bad)) << bad;
    EXPECT_EQ(NetworkDate::FormatHttpDate({2026, 12, 27, 10, 0, 0}), "Sun, 27 Dec 2026 10:00:00 GMT");
}

TEST(NetworkDate, IsoTextReadsBackWhatItWrites) {
    const UtcDateTime t{2026, 12, 27, 10, 0, 0};
    EXPECT_EQ(NetworkDate::FormatIso8601(t), "2026-12-27T10:00:00Z");
    EXPECT_EQ(NetworkDate::ParseIso8601("2026-12-27T10:00:00Z"), t);
    // Only UTC with a closing Z is read. A numeric offset is refused, not converted.
    for (const char* bad : {"", "2026-12-27 10:00:00", "2026-12-27T10:00:00", "2026-13-01T00:00:00Z", "27.12.2026",
                            "2026-12-27T10:00:00+01:00", "0001-01-01T00:00:00"})
        EXPECT_FALSE(NetworkDate::ParseIso8601(bad)) << bad;
    // Unix seconds both ways, across a leap day and before 1970.
    for (const UtcDateTime& d : {UtcDateTime{2028, 2, 29, 23, 59, 59}, UtcDateTime{1969, 12, 31, 0, 0, 1}, UtcDateTime::Min()})
        EXPECT_EQ(UtcDateTime::FromUnixSeconds(d.ToUnixSeconds()), d);
    // The round trips above would also hold with a shifted epoch. One minute past midnight on 1
    // January 1970 pins it to 60.
    EXPECT_EQ((UtcDateTime{1970, 1, 1, 0, 1, 0}).ToUnixSeconds(), 60);
}

TEST(NetworkDate, ScriptedSourceAnswersAfterItsFramesOneRequestAtATime) {
    ScriptedNetworkDate source;
    // The 3 is the number of Updates until the answer: two leave the list empty, the third fills
    // it.
    source.Header("Sun, 27 Dec 2026 10:00:00 GMT", 3);
    std::vector<NetworkDateAnswer::Kind> answers;
    auto record = [&](const NetworkDateAnswer& a) { answers.push_back(a.kind); };
    EXPECT_TRUE(source.Fetch(record));
    EXPECT_FALSE(source.Fetch(record));  // one outstanding at a time
    source.Update();
    source.Update();
    EXPECT_TRUE(answers.empty());
    source.Update();
    EXPECT_EQ(answers, (std::vector{NetworkDateAnswer::Kind::Header}));
    EXPECT_FALSE(source.Pending());
    EXPECT_TRUE(source.Fetch(record));  // an empty script fails
    source.Update();
    EXPECT_EQ(answers.back(), NetworkDateAnswer::Kind::Failed);
    // Fetch was called three times, but the one refused while another was pending is not counted.
    EXPECT_EQ(source.Fetches(), 2);
}

TEST(NetworkDate, HttpSourceReadsTheDateHeaderOfAnyAnswerAndFailsWithoutOne) {
    HttpTestServer server;
    // Status 204 and 404 both carry a Date header, and the header alone decides the result.
    server.Add("/date", {204, "", {{"Date", "Sun, 27 Dec 2026 10:00:00 GMT"}}});
    server.Add("/gone", {404, "", {{"Date", "Sun, 27 Dec 2026 10:00:01 GMT"}}});
    server.Add("/hang", {200, "", {}, true, true});
    engine::HttpClient client;
    client.AllowLoopbackHttp(true);
    auto run = [&](const std::string& path, double frame = 0.01) {
        HttpNetworkDate source(server.Url(path), &client);
        std::optional<NetworkDateAnswer> answer;
        EXPECT_TRUE(source.Fetch([&](const NetworkDateAnswer& a) { answer = a; }));
        EXPECT_FALSE(source.Fetch([](const NetworkDateAnswer&) {}));
        // The cap of 3000 polls ends the loop if no answer comes. With frames of 0.5 s the 10 s
        // timeout is reached after about 20 polls.
        for (int i = 0; i < 3000 && !answer; ++i) client.Poll(frame, 5);
        EXPECT_FALSE(source.Pending());
        // The fallback has the kind Header, so a callback that never ran can't pass for the
        // failure expected from /hang.
        return answer.value_or(NetworkDateAnswer{NetworkDateAnswer::Kind::Header, "never answered"});
    };
    auto ok = run("/date");
    EXPECT_EQ(ok.kind, NetworkDateAnswer::Kind::Header);
    EXPECT_EQ(ok.header, "Sun, 27 Dec 2026 10:00:00 GMT");
    EXPECT_EQ(run("/gone").header, "Sun, 27 Dec 2026 10:00:01 GMT");
    // A server that never answers times out after 10 s of frame time.
    EXPECT_EQ(run("/hang", 0.5).kind, NetworkDateAnswer::Kind::Failed);
    // A scheme other than HTTP must still end in an answer of kind Failed, after a single Poll at
    // the latest.
    HttpNetworkDate refused("ftp://example.com/", &client);
    std::optional<NetworkDateAnswer> answer;
    refused.Fetch([&](const NetworkDateAnswer& a) { answer = a; });
    client.Poll(0.01);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->kind, NetworkDateAnswer::Kind::Failed);
}
