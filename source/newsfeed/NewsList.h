#pragma once

#include "NewsItem.h"

/** The news list as the plug-in keeps it, built from the feed's parsed answer. */
namespace NewsList
{
/** A longer list would not fit a menu; the rest of the feed is left out. */
constexpr int maximumItems = 100;

/** The link followed by the tracking parameters: after "&" when the link already has a query,
    after "?" otherwise, and before any "#" fragment so the browser still sends them. */
juce::String withTrackingParameters (const juce::String& url, const juce::String& productIdentifier);

/** The items of a JSON array whose tag is the product identifier or "news", in feed order,
    at most maximumItems of them; nothing for anything but an array. */
juce::Array<NewsItem> fromFeed (const juce::var& feed, const juce::String& productIdentifier);
} // namespace NewsList
