#pragma once

#include <juce_core/juce_core.h>

/** Where the news list is fetched from. All three come from the user's configuration; an
    empty base URL means the feed is not set up and nothing is ever requested. */
struct NewsfeedEndpoint
{
    juce::String baseUrl;
    juce::String path;
    /** Sent as Basic authentication; never written to a log or shown. */
    juce::String credential;
};
