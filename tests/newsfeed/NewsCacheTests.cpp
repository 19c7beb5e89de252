/*
 * Runs the feed processor against a local HTTP server and a temporary cache file, then compares
 * the unread count and the stored entries with what each situation should give. A test prepares
 * the server's answer and the cache first, then calls runFeed, which pumps messages until the feed
 * reports newsReady, so the expectations read a finished result. cacheText and linesIn convert
 * between the XML on disk and plain id and read pairs, which keeps the tables short.
 */
#include "LoopbackHttpServer.h"
#include "MessagePump.h"
#include "NewsJson.h"
#include "newsfeed/HV_NewsfeedProcessor.h"
#include "newsfeed/NewsCache.h"

#include <gtest/gtest.h>

using newstest::LoopbackHttpServer;

namespace
{
struct CacheLine
{
    int id;
    bool read;
};

// isForThisPlugin is fixed at 0 because linesIn drops that value again, so it plays no part in the
// comparisons.
juce::String cacheText (std::initializer_list<CacheLine> lines)
{
    juce::XmlElement root ("NEWSFEED");
    for (const auto& line : lines)
    {
        auto* item = root.createNewChildElement ("NEWS_ITEM");
        item->setAttribute ("newsID", line.id);
        item->setAttribute ("newsRead", line.read ? 1 : 0);
        item->setAttribute ("isForThisPlugin", 0);
    }
    return root.toString();
}

std::vector<CacheLine> linesIn (const juce::File& file)
{
    std::vector<CacheLine> lines;
    for (const auto& entry : NewsCache::read (file).entries)
        lines.push_back ({ entry.newsID, entry.newsRead });
    return lines;
}

// EXPECT_EQ on two vectors of CacheLine needs this operator. It is found through the element type,
// so it has to stay in the same namespace as CacheLine.
bool operator== (const CacheLine& a, const CacheLine& b)
{
    return a.id == b.id && a.read == b.read;
}

/** A folder for one run's cache file, removed afterwards. */
struct CacheFolder
{
    CacheFolder()
    {
        // Only the folder is created. The cache file stays absent until a test or the feed writes
        // it, which the first-run case depends on.
        folder.createDirectory();
    }
    ~CacheFolder()
    {
        folder.deleteRecursively();
    }

    // Must stay above file, since members are initialised in the order of their declaration and
    // file is built from folder. The unused name keeps runs from sharing a cache.
    const juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("vortiq-news-cache", {}, false);
    const juce::File file = folder.getChildFile ("newsfeed.xml");
};

// ASSERT_TRUE needs a function that returns void, and it leaves only this one: after a timeout the
// failure is recorded and the calling test goes on to its own expectations.
void runFeed (halvane::HV_NewsfeedProcessor& feed, const LoopbackHttpServer& server, const juce::File& cacheFile)
{
    feed.start ({ server.url(), "feed", "user:pw" }, false, cacheFile.getFullPathName(), "HVNPLGFR04", 0);
    ASSERT_TRUE (guitest::pumpUntil ([&]
                                     { return feed.newsReady; },
                                     10000));
}
} // namespace

TEST (NewsCache, CountsNewAndUnreadItemsAgainstTheCache)
{
    const struct
    {
        const char* name;
        juce::String cache; // empty: no cache file yet
        juce::String feed;
        int expectedUnread;
        // What the file holds after the run, which need not match the feed. With 1, 2, 3 cached as
        // read and 4, 1, 2, 3 arriving, the count is 1 but the file still lists 1, 2, 3.
        std::vector<CacheLine> expectedCache;
    } cases[] = {
        { "first run: every item is new", {}, newstest::feedWithIds ({ 1, 2, 3 }), 3, { { 1, false }, { 2, false }, { 3, false } } },
        { "unchanged feed, menu never opened", cacheText ({ { 1, false }, { 2, false }, { 3, false } }), newstest::feedWithIds ({ 1, 2, 3 }), 3, { { 1, false }, { 2, false }, { 3, false } } },
        { "unchanged feed, all read", cacheText ({ { 1, true }, { 2, true }, { 3, true } }), newstest::feedWithIds ({ 1, 2, 3 }), 0, { { 1, true }, { 2, true }, { 3, true } } },
        { "one new item at the front", cacheText ({ { 1, true }, { 2, true }, { 3, true } }), newstest::feedWithIds ({ 4, 1, 2, 3 }), 1, { { 1, true }, { 2, true }, { 3, true } } },
        { "a changed middle item is not noticed", cacheText ({ { 1, true }, { 2, true }, { 3, true } }), newstest::feedWithIds ({ 1, 5, 3 }), 0, { { 1, true }, { 2, true }, { 3, true } } },
        { "an empty answer", cacheText ({ { 1, false }, { 2, false } }), "[]", 0, { { 1, false }, { 2, false } } },
        { "a cache that is not XML counts as empty", "<NEWSFEED><NEWS_ITEM", newstest::feedWithIds ({ 1, 2 }), 2, {} },
    };

    for (const auto& c : cases)
    {
        // Server, folder and feed are new for each case, so no count or entry carries over. The
        // feed is declared last and therefore destroyed first, while its server and cache folder
        // still exist.
        LoopbackHttpServer server;
        server.answerJson ("/feed", c.feed);
        CacheFolder cache;
        // A missing file and an unreadable one end differently: after the first the feed's ids are
        // in the cache, after the second the file still reads as having no entries.
        if (c.cache.isNotEmpty())
            cache.file.replaceWithText (c.cache);

        halvane::HV_NewsfeedProcessor feed;
        runFeed (feed, server, cache.file);

        EXPECT_EQ (feed.unreadCount, c.expectedUnread) << c.name;
        EXPECT_EQ (feed.hasUnread, c.expectedUnread > 0) << c.name;
        EXPECT_EQ (linesIn (cache.file), c.expectedCache) << c.name;
        EXPECT_FALSE (feed.isTimerRunning()) << c.name;
    }
}

TEST (NewsCache, MarkingAllReadRewritesTheCache)
{
    LoopbackHttpServer server;
    server.answerJson ("/feed", newstest::feedWithIds ({ 8, 9 }));
    CacheFolder cache;

    halvane::HV_NewsfeedProcessor feed;
    runFeed (feed, server, cache.file);
    // Both items have to start out unread, otherwise the zero after markAllRead would prove
    // nothing.
    ASSERT_EQ (feed.unreadCount, 2);

    feed.markAllRead();
    EXPECT_EQ (feed.unreadCount, 0);
    EXPECT_FALSE (feed.hasUnread);
    // The file is read straight after the call without pumping messages, so markAllRead has to
    // write it before it returns.
    EXPECT_EQ (linesIn (cache.file), (std::vector<CacheLine>{ { 8, true }, { 9, true } }));

    // The file is the framework's standard text form, readable by the next run.
    const auto text = cache.file.loadFileAsString();
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
    EXPECT_TRUE (text.contains ("<NEWSFEED>"));
}

// The items still arrive, but the count stays 0. That differs from a broken cache file, where two
// items count as two unread.
TEST (NewsCache, ACachePathThatIsAFolderCountsNothing)
{
    LoopbackHttpServer server;
    server.answerJson ("/feed", newstest::feedWithIds ({ 1, 2 }));
    CacheFolder cache;
    cache.file.createDirectory();

    halvane::HV_NewsfeedProcessor feed;
    runFeed (feed, server, cache.file);
    EXPECT_EQ (feed.items.size(), 2);
    EXPECT_EQ (feed.unreadCount, 0);
    // Writing the cache must not replace the folder that occupies its path.
    EXPECT_TRUE (cache.file.isDirectory());
}
