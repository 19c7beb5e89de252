#pragma once

#include <juce_core/juce_core.h>

/** One entry of the downloaded news list. */
struct NewsItem
{
    int id = 0;
    juce::String title;
    /** The link with the tracking parameters already added. */
    juce::String url;
    juce::String tags;
    bool read = false;
    bool forThisPlugin = false;
};

/** One line of the news cache: which items the user has already seen. */
struct CachedNewsEntry
{
    juce::int32 newsID = 0;
    bool newsRead = false;
    bool isForThisPlugin = false;
};
