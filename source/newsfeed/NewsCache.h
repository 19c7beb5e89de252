#pragma once

#include "NewsItem.h"

#include <memory>

/** The news cache file: which items the user has seen, shared by every instance on the
    machine. It is outside input like any stored file and is read only through XmlInput. */
namespace NewsCache
{
struct Contents
{
    /** The parsed file, or none when it could not be read as XML. */
    std::unique_ptr<juce::XmlElement> document;
    juce::Array<CachedNewsEntry> entries;
};

/** The NEWS_ITEM lines of a NEWSFEED root, in document order; other children are skipped
    and a root with another tag gives none. */
juce::Array<CachedNewsEntry> entriesOf (const juce::XmlElement& root);

Contents read (const juce::File& file);

/** A NEWSFEED element with one NEWS_ITEM per item, all marked read or all unread. */
std::unique_ptr<juce::XmlElement> createElement (const juce::Array<NewsItem>& items, bool markRead);

bool write (const juce::File& file, const juce::Array<NewsItem>& items, bool markRead);

/** With compareWithDownload, the downloaded items the cache has never seen; otherwise the
    cache lines not marked read. */
int countUnread (const juce::Array<NewsItem>& items, const juce::Array<CachedNewsEntry>& entries, bool compareWithDownload);

/** Whether the download differs from the cache in length or first id (an empty list counting
    as id 0). A change further down the list is deliberately not looked for. */
bool differs (const juce::Array<NewsItem>& items, const juce::Array<CachedNewsEntry>& entries);
} // namespace NewsCache
