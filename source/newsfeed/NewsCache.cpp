#include "NewsCache.h"

#include "processor/NumberText.h"
#include "processor/XmlInput.h"

namespace NewsCache
{
juce::Array<CachedNewsEntry> entriesOf (const juce::XmlElement& root)
{
    juce::Array<CachedNewsEntry> entries;
    if (! root.getTagName().equalsIgnoreCase ("NEWSFEED"))
        return entries;

    for (auto* child : root.getChildIterator())
    {
        if (! child->getTagName().equalsIgnoreCase ("NEWS_ITEM"))
            continue;

        entries.add ({ NumberText::leadingInt (child->getStringAttribute ("newsID")),
                       child->getBoolAttribute ("newsRead", false),
                       child->getBoolAttribute ("isForThisPlugin", false) });
    }

    return entries;
}

Contents read (const juce::File& file)
{
    Contents contents;
    contents.document = XmlInput::readFile (file).element;

    if (contents.document != nullptr)
        contents.entries = entriesOf (*contents.document);

    return contents;
}

std::unique_ptr<juce::XmlElement> createElement (const juce::Array<NewsItem>& items, bool markRead)
{
    auto root = std::make_unique<juce::XmlElement> ("NEWSFEED");

    for (const auto& item : items)
    {
        auto* line = root->createNewChildElement ("NEWS_ITEM");
        line->setAttribute ("newsID", item.id);
        line->setAttribute ("newsRead", markRead ? 1 : 0);
        line->setAttribute ("isForThisPlugin", item.forThisPlugin ? 1 : 0);
    }

    return root;
}

bool write (const juce::File& file, const juce::Array<NewsItem>& items, bool markRead)
{
    return file != juce::File() && ! file.isDirectory() && createElement (items, markRead)->writeTo (file);
}

int countUnread (const juce::Array<NewsItem>& items, const juce::Array<CachedNewsEntry>& entries, bool compareWithDownload)
{
    int count = 0;

    if (compareWithDownload)
    {
        for (const auto& item : items)
            if (std::none_of (entries.begin(), entries.end(), [&] (const CachedNewsEntry& entry)
                              { return entry.newsID == item.id; }))
                ++count;
    }
    else
    {
        for (const auto& entry : entries)
            if (! entry.newsRead)
                ++count;
    }

    return count;
}

bool differs (const juce::Array<NewsItem>& items, const juce::Array<CachedNewsEntry>& entries)
{
    const int firstItemId = items.isEmpty() ? 0 : items.getReference (0).id;
    const int firstEntryId = entries.isEmpty() ? 0 : entries.getReference (0).newsID;
    return items.size() != entries.size() || firstItemId != firstEntryId;
}
} // namespace NewsCache
