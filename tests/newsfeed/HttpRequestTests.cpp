/*
 * Sends the newsfeed's requests to LoopbackHttpServer objects and checks both what the server
 * received and what the client made of the answer. Tests of the exchange itself execute a request
 * and look at its response; those concerned with news items use downloadWith(), which runs a whole
 * HV_NewsfeedThread and returns its list. Answers have to be registered before the request goes
 * out, because the server replies 404 to a path it does not know.
 */
#include "LoopbackHttpServer.h"
#include "NewsJson.h"
#include "newsfeed/HV_NewsfeedThread.h"
#include "newsfeed/HttpRequest.h"

#include <gtest/gtest.h>

using newstest::LoopbackHttpServer;

namespace
{
juce::Array<NewsItem> downloadWith (const NewsfeedEndpoint& endpoint)
{
    halvane::HV_NewsfeedThread thread (endpoint, "HVNPLGFR04");
    thread.startThread();
    // The items are read after this wait so that the thread is no longer working on them. The
    // limit has to stay above HttpRequest::connectionTimeoutMs, or the test with the silent server
    // would fail here.
    EXPECT_TRUE (thread.waitForThreadToExit (20000));
    // Expected after bad answers too, so it marks the end of an attempt and not its success; a
    // failed download shows as an empty list.
    EXPECT_TRUE (thread.downloadDone.load());
    return thread.items;
}
} // namespace

TEST (NewsRequest, SendsTheRequestLineAndBasicAuthorization)
{
    LoopbackHttpServer server;
    server.answerJson ("/api/v1/news", newstest::feedWithIds ({ 7 }));

    // However the base and the path meet, exactly one "/" joins them.
    for (const auto& [base, path] : { std::pair<juce::String, juce::String>{ "/api", "v1/news" }, { "/api/", "/v1/news" }, { "/api/v1", "/news" } })
    {
        const auto response = halvane::HV_NewsfeedThread::createRequest ({ server.url (base), path, "user:s3cret" }).execute();
        EXPECT_TRUE (response.result.wasOk()) << base << " + " << path;
        EXPECT_EQ (response.statusCode, 200);
        EXPECT_TRUE (response.body.isArray());
    }

    const auto requests = server.requests();
    ASSERT_EQ (requests.size(), 3u);
    for (const auto& request : requests)
    {
        EXPECT_EQ (request.requestLine, "GET /api/v1/news HTTP/1.1");
        // The Base64 form of the endpoint's whole credential, name, colon and password together,
        // as Basic authentication requires.
        EXPECT_EQ (request.headers["Authorization"], "Basic dXNlcjpzM2NyZXQ=");
        EXPECT_EQ (request.headers["Content-Type"], "application/json");
    }
}

TEST (NewsRequest, NoCredentialSendsNoAuthorization)
{
    LoopbackHttpServer server;
    server.answerJson ("/news", "[]");

    EXPECT_TRUE (halvane::HV_NewsfeedThread::createRequest ({ server.url(), "news", {} }).execute().result.wasOk());
    // Stops the test when nothing has arrived, since the next line indexes the first request.
    ASSERT_EQ (server.requestCount(), 1);
    EXPECT_FALSE (server.requests()[0].headers.containsKey ("Authorization"));
}

TEST (NewsRequest, OnlyAStatus200ArrayGivesItems)
{
    // Valid JSON, with the two brackets taking it just 2 bytes over the limit.
    const auto oversized = "[" + juce::String::repeatedString (" ", HttpRequest::maximumBodyBytes) + "]";

    // The second row repeats the first row's body, so its status alone must make the difference.
    // The long id in the last row exceeds 9223372036854775807, the largest signed 64-bit integer.
    const struct
    {
        const char* name;
        int status;
        juce::String body;
        int expectedItems;
    } cases[] = {
        { "a list", 200, newstest::feedWithIds ({ 1, 2 }), 2 },
        { "a list with another status", 500, newstest::feedWithIds ({ 1, 2 }), 0 },
        { "not found", 404, "Not here", 0 },
        { "an object instead of an array", 200, "{\"id\": 1, \"tags\": \"news\"}", 0 },
        { "malformed JSON", 200, "[{\"id\": 1, \"tags\": \"news\"", 0 },
        { "a body larger than 1 MB", 200, oversized, 0 },
        { "nesting deep enough to exhaust the parser's stack", 200, juce::String::repeatedString ("[", 100000), 0 },
        { "a number the parser's integer would overflow on", 200, "[{\"id\": 12345678901234567890, \"tags\": \"news\"}]", 0 },
    };

    for (const auto& c : cases)
    {
        LoopbackHttpServer server;
        LoopbackHttpServer::Answer answer;
        answer.status = c.status;
        answer.body = c.body;
        server.answer ("/feed", answer);

        EXPECT_EQ (downloadWith ({ server.url(), "feed", "user:pw" }).size(), c.expectedItems) << c.name;
        // A fresh server per case makes this count exact: a bad answer is not asked for again.
        EXPECT_EQ (server.requestCount(), 1) << c.name;
    }
}

TEST (NewsRequest, AnOversizedBodyIsCutOffNotReadWhole)
{
    LoopbackHttpServer server;
    server.answerJson ("/feed", "[" + juce::String::repeatedString (" ", 4 * HttpRequest::maximumBodyBytes) + "]");

    // Uses the request directly because bodyCutOff is part of the response and would not show in a
    // list of items.
    const auto response = HttpRequest (server.url()).get ("feed").execute();
    EXPECT_TRUE (response.bodyCutOff);
    EXPECT_TRUE (response.body.isVoid());
}

TEST (NewsRequest, TheTagFilterKeepsThisPluginsItemsAndNews)
{
    LoopbackHttpServer server;
    // Items 1 and 2 pass, one with the id that downloadWith() gives the thread and one with
    // "news". "News" is dropped because the comparison respects case, and so is the item without
    // tags.
    server.answerJson ("/feed", R"([
        {"id": 1, "title": "For us", "url": "https://a.example/1", "tags": "HVNPLGFR04"},
        {"id": 2, "title": "General", "url": "https://a.example/2?x=1", "tags": "news"},
        {"id": 3, "title": "Another plug-in", "url": "https://a.example/3", "tags": "HVNPLGXX01"},
        {"id": 4, "title": "Case differs", "url": "https://a.example/4", "tags": "News"},
        {"id": 5, "title": "No tag", "url": "https://a.example/5"}
    ])");

    const auto items = downloadWith ({ server.url(), "feed", "user:pw" });
    ASSERT_EQ (items.size(), 2);
    EXPECT_EQ (items[0].id, 1);
    EXPECT_TRUE (items[0].forThisPlugin);
    EXPECT_EQ (items[0].title, "For us");
    // The added parameters start with "?" here; item 2 already has a query, so they are joined to
    // it with "&".
    EXPECT_EQ (items[0].url, "https://a.example/1?utm_source=HVNPLGFR04&utm_medium=newsfeed&utm_campaign=plugin_newsfeed");
    EXPECT_EQ (items[1].id, 2);
    EXPECT_FALSE (items[1].forThisPlugin);
    EXPECT_EQ (items[1].url, "https://a.example/2?x=1&utm_source=HVNPLGFR04&utm_medium=newsfeed&utm_campaign=plugin_newsfeed");
    EXPECT_FALSE (items[0].read || items[1].read);
}

TEST (NewsRequest, FollowsFiveRedirectsAndNoMore)
{
    for (const auto& [hops, succeeds] : { std::pair<int, bool>{ 5, true }, { 6, false } })
    {
        LoopbackHttpServer server;
        server.redirectChain (hops, "/feed");
        server.answerJson ("/feed", newstest::feedWithIds ({ 1 }));

        const auto response = HttpRequest (server.url()).get ("hop0").execute();
        EXPECT_EQ (response.result.wasOk(), succeeds) << hops;
        EXPECT_EQ (response.body.isArray(), succeeds) << hops;
        // Every hop is asked once; after the fifth redirect the sixth is not followed.
        EXPECT_EQ (server.requestCount(), succeeds ? hops + 1 : 6) << hops;
    }
}

TEST (NewsRequest, TheCredentialStaysWithTheFirstServer)
{
    LoopbackHttpServer first, second;
    second.answerJson ("/feed", "[]");
    LoopbackHttpServer::Answer redirect;
    redirect.status = 302;
    redirect.headers.set ("Location", second.url ("/feed"));
    first.answer ("/start", redirect);

    const auto response = halvane::HV_NewsfeedThread::createRequest ({ first.url(), "start", "user:pw" }).execute();
    EXPECT_TRUE (response.result.wasOk());
    ASSERT_EQ (second.requestCount(), 1);
    EXPECT_FALSE (second.requests()[0].headers.containsKey ("Authorization"));
    EXPECT_EQ (second.requests()[0].headers["Content-Type"], "application/json");
}

TEST (NewsRequest, ARedirectAwayFromAnAllowedAddressIsNotFollowed)
{
    LoopbackHttpServer server;
    LoopbackHttpServer::Answer redirect;
    redirect.status = 302;
    redirect.headers.set ("Location", "http://news.example/feed");
    server.answer ("/start", redirect);

    const auto response = HttpRequest (server.url()).get ("start").execute();
    EXPECT_TRUE (response.result.failed());
    // The .example domain is reserved and leads to no real server, so a failure alone could also
    // be a failed lookup; the start of the message tells a refusal from that.
    EXPECT_TRUE (response.result.getErrorMessage().startsWith ("Refused"));
}

TEST (NewsRequest, ACancelledRequestOpensNoConnection)
{
    LoopbackHttpServer server;
    server.answerJson ("/feed", "[]");

    HttpCancellation cancellation;
    // Cancelled before execute() is called, so the request count of 0 shows that the flag is
    // looked at before connecting.
    cancellation.cancel();
    EXPECT_TRUE (HttpRequest (server.url()).get ("feed").execute (&cancellation).result.failed());
    EXPECT_EQ (server.requestCount(), 0);
}

TEST (NewsRequest, AServerThatNeverAnswersTimesOut)
{
    LoopbackHttpServer server;
    LoopbackHttpServer::Answer silent;
    silent.hang = true;
    server.answer ("/feed", silent);

    const auto started = juce::Time::getMillisecondCounter();
    const auto items = downloadWith ({ server.url(), "feed", "user:pw" });
    // Unsigned subtraction stays correct even if the millisecond counter wraps between the two
    // readings.
    const auto elapsed = juce::Time::getMillisecondCounter() - started;

    EXPECT_TRUE (items.isEmpty());
    // The lower bound shows that the client really waited instead of failing at once; a second is
    // allowed for timer tolerance.
    EXPECT_GE (elapsed, static_cast<juce::uint32> (HttpRequest::connectionTimeoutMs) - 1000);
    EXPECT_LT (elapsed, static_cast<juce::uint32> (HttpRequest::connectionTimeoutMs) + 5000);
}
