/*
 * Checks the rules for data from outside without a server: JsonInput on raw text, UrlRules on
 * request addresses, redirect targets and links for the browser, and NewsList on the parsed feed.
 * Most tests are tables of an input and its expected result. The tests of the finished list send
 * their text through JsonInput::parse first and hand the result to NewsList::fromFeed.
 */
#include "newsfeed/JsonInput.h"
#include "newsfeed/NewsList.h"
#include "newsfeed/UrlRules.h"

#include <gtest/gtest.h>

namespace
{
// Passes the length along with the data, so a 0 byte inside the text does not end it early.
juce::var parse (const std::string& text)
{
    return JsonInput::parse (text.data(), text.size());
}
} // namespace

TEST (NewsInput, RequestAddressesAreHttpsOrLocalHttp)
{
    const struct
    {
        const char* url;
        bool allowed;
    } cases[] = {
        { "https://news.example/api/feed", true },
        { "HTTPS://News.Example:8443/feed", true },
        { "http://127.0.0.1:8080/feed", true },
        { "http://localhost/feed", true },
        { "http://news.example/feed", false },
        { "http://127.0.0.2/feed", false },
        { "ftp://news.example/feed", false },
        { "file:///etc/passwd", false },
        { "https://127.0.0.1@evil.example/feed", false },
        { "http://127.0.0.1:80@evil.example/", false },
        { "https://[::1]/feed", false },
        { "https://news.example/a feed", false },
        { "https://news.example/feed\r\nX-Injected: 1", false },
        { "https://news.example:99999/feed", false },
        { "https://news.example:/feed", false },
        { "https:///feed", false },
        { "news.example/feed", false },
        { "", false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (UrlRules::isAllowedRequestUrl (c.url), c.allowed) << c.url;
}

TEST (NewsInput, RedirectTargetsAreResolvedAgainstTheAnsweringUrl)
{
    // A relative target replaces the last path segment and the query, so "feed" turns
    // /api/v1/news?x=1 into /api/v1/feed. A target starting with two slashes takes over only the
    // scheme.
    const juce::String base = "http://127.0.0.1:8080/api/v1/news?x=1";
    const struct
    {
        const char* location;
        const char* expected;
    } cases[] = {
        { "https://other.example/feed", "https://other.example/feed" },
        { "//other.example/feed", "http://other.example/feed" },
        { "/feed", "http://127.0.0.1:8080/feed" },
        { "feed", "http://127.0.0.1:8080/api/v1/feed" },
        { " /padded ", "http://127.0.0.1:8080/padded" },
    };

    // Resolving does not decide whether the address may be requested. The second case yields plain
    // http to another host, which isAllowedRequestUrl refuses.
    for (const auto& c : cases)
        EXPECT_EQ (UrlRules::resolveLocation (base, c.location), c.expected) << c.location;
}

TEST (NewsInput, OnlyWebLinksReachTheBrowserAndNothingTheShellWouldRead)
{
    const struct
    {
        const char* url;
        // An empty result means the link is refused. Otherwise risky characters are escaped byte
        // by byte: a space becomes %20, a backtick %60, and the two UTF-8 bytes of an accented e
        // become %C3%A9. Parentheses stay as they are.
        const char* expected;
    } cases[] = {
        { "https://news.example/a?b=1&c=2#top", "https://news.example/a?b=1&c=2#top" },
        { "HTTP://news.example/", "HTTP://news.example/" },
        { "https://news.example/$(touch /tmp/x)`id`\"\\", "https://news.example/%24(touch%20/tmp/x)%60id%60%22%5C" },
        { "https://news.example/caf\xc3\xa9", "https://news.example/caf%C3%A9" },
        { "javascript:alert(1)", "" },
        { "file:///etc/passwd", "" },
        { "mailto:someone@news.example", "" },
        { "https://user@news.example/", "" },
        { "", "" },
    };

    // The table holds raw UTF-8 bytes, and juce::String's plain constructor expects ASCII, hence
    // fromUTF8.
    for (const auto& c : cases)
        EXPECT_EQ (UrlRules::linkForBrowser (juce::String::fromUTF8 (c.url)), c.expected) << c.url;
}

// The parameters follow a question mark, or an ampersand if the address already has a query. They
// go in front of the fragment, because a browser does not send what follows the # to the server.
TEST (NewsInput, TrackingParametersJoinAnExistingQuery)
{
    const juce::String tracking = "utm_source=HVNPLGFR04&utm_medium=newsfeed&utm_campaign=plugin_newsfeed";
    const struct
    {
        const char* url;
        juce::String expected;
    } cases[] = {
        { "https://a.example/post", "https://a.example/post?" + tracking },
        { "https://a.example/post?id=3", "https://a.example/post?id=3&" + tracking },
        { "https://a.example/post#comments", "https://a.example/post?" + tracking + "#comments" },
        { "https://a.example/post?id=3#c", "https://a.example/post?id=3&" + tracking + "#c" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (NewsList::withTrackingParameters (c.url, "HVNPLGFR04"), c.expected) << c.url;
}

TEST (NewsInput, TheJsonDoorRefusesWhatTheParserCannotSurvive)
{
    const struct
    {
        const char* name;
        std::string text;
        // Brackets and digits count only outside strings: 19 bare digits are refused, but 23 in
        // quotes pass. After a minus a plain space is accepted, as in "- 5", while a letter or a
        // vertical tab is not.
        bool accepted;
    } cases[] = {
        { "an array", R"([{"id": 1, "title": "[[[[ brackets in text ]]]]"}])", true },
        { "with a byte-order mark", "\xef\xbb\xbf[1, 2]", true },
        { "nesting at the limit", std::string (JsonInput::maximumNesting, '[') + std::string (JsonInput::maximumNesting, ']'), true },
        { "nesting beyond the limit", std::string (JsonInput::maximumNesting + 1, '[') + std::string (JsonInput::maximumNesting + 1, ']'), false },
        { "a single-quoted string ends where the parser ends it", "['a', " + std::string (40, '[') + "]", false },
        { "an escaped quote does not end the string", R"(["a\"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["])", true },
        { "18 digits", "[123456789012345678]", true },
        { "19 digits", "[1234567890123456789]", false },
        { "a four-digit exponent", "[1e1234]", true },
        { "a long exponent", "[1e99999999999]", false },
        { "a long digit run inside a string", "[\"12345678901234567890123\"]", true },
        { "a negative number", "[-123456789012345678, - 5, -1.5e-10]", true },
        { "a letter after a minus", "[-x123456789012345678]", false },
        { "a code point after a minus", "[-\U0010FFFF1234567890123]", false },
        { "a blank the parser keeps after a minus", "[-\v123456789012345678]", false },
        { "a lone minus", "[1, -]", false },
        { "a minus inside a string", "[\"-x123456789012345678\"]", true },
        { "overlong UTF-8", "[\"\xc0\xaf\"]", false },
        { "a 0 byte", std::string ("[1,\0 2]", 6), false },
        { "a bare number", "42", false },
        { "malformed", "[1,", false },
        { "empty", "", false },
    };

    for (const auto& c : cases)
    {
        const auto result = parse (c.text);
        // Refused text gives a value that is not an array. The bare number 42 is expected to fail
        // here as well.
        EXPECT_EQ (result.isArray(), c.accepted) << c.name;
    }
}

TEST (NewsInput, OddValuesInTheFeedReadSafely)
{
    const auto feed = parse (R"([
        {"id": 1e300, "title": 5, "url": "https://a.example/", "tags": "news"},
        {"id": "17abc", "title": null, "tags": "news"},
        {"id": -2147483648, "title": ["x"], "tags": "news"},
        "not an object",
        {"id": 2.9, "tags": "news"}
    ])");

    const auto items = NewsList::fromFeed (feed, "HVNPLGFR04");
    // The plain string is dropped, which leaves four of the five entries and moves the last one to
    // index 3. An entry without a title is kept.
    ASSERT_EQ (items.size(), 4);
    // 1e300 does not fit an int and reads as 0. Further down, "17abc" gives its leading number 17,
    // the lowest int survives unchanged, and 2.9 is cut to 2.
    EXPECT_EQ (items[0].id, 0);
    EXPECT_EQ (items[0].title, "5");
    EXPECT_EQ (items[1].id, 17);
    EXPECT_EQ (items[2].id, std::numeric_limits<int>::min());
    EXPECT_EQ (items[3].id, 2);
}

TEST (NewsInput, TheListStopsAtAHundredItems)
{
    juce::StringArray entries;
    // Even ids get the tag that is kept and odd ids one that is filtered out.
    for (int i = 0; i < 150; ++i)
        entries.add ("{\"id\": " + juce::String (i) + ", \"tags\": \"" + (i % 2 == 0 ? "news" : "other") + "\"}");

    const auto text = ("[" + entries.joinIntoString (",") + "]").toStdString();
    const auto items = NewsList::fromFeed (parse (text), "HVNPLGFR04");
    // All 75 matching items arrive, although they are spread over 150 entries. The limit therefore
    // counts the items kept, not the entries looked at.
    EXPECT_EQ (items.size(), 75);

    entries.clear();
    for (int i = 0; i < 150; ++i)
        entries.add ("{\"id\": " + juce::String (i) + ", \"tags\": \"news\"}");

    const auto many = NewsList::fromFeed (parse (("[" + entries.joinIntoString (",") + "]").toStdString()), "HVNPLGFR04");
    ASSERT_EQ (many.size(), NewsList::maximumItems);
    // Ids start at 0 and follow the feed's order, so this last id shows that the first items are
    // kept and the later ones cut off.
    EXPECT_EQ (many.getLast().id, NewsList::maximumItems - 1);
}
