// The news cache is a file every instance on the machine shares, and may be damaged in any
// way: reading it must never crash, and writing the list back gives a file that reads the same.

#include "FuzzChecks.h"

#include "newsfeed/NewsCache.h"
#include "newsfeed/NewsList.h"

#include <cstdlib>

namespace
{
const juce::File& cacheFile()
{
    static const auto file = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("vortiq-fuzz-newsfeed", ".xml", false);
    return file;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto& file = cacheFile();
    file.replaceWithData (data, size);

    const auto entries = NewsCache::read (file).entries;

    // The plug-in only ever writes lists the size of a news list.
    if (entries.size() > NewsList::maximumItems)
        return 0;

    juce::Array<NewsItem> items;
    for (const auto& entry : entries)
    {
        NewsItem item;
        item.id = entry.newsID;
        item.forThisPlugin = entry.isForThisPlugin;
        items.add (item);
    }

    fuzz_checks::require (NewsCache::write (file, items, true));
    const auto reread = NewsCache::read (file).entries;
    fuzz_checks::require (reread.size() == entries.size());
    for (int i = 0; i < reread.size(); ++i)
        fuzz_checks::require (reread[i].newsID == entries[i].newsID && reread[i].newsRead && reread[i].isForThisPlugin == entries[i].isForThisPlugin);

    file.deleteFile();
    return 0;
}
