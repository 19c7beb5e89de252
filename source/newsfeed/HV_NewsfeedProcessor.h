#pragma once

#include "HV_NewsfeedThread.h"

#include <juce_events/juce_events.h>

namespace halvane
{
/** Runs the news download for one plug-in instance: starts the thread after a delay, takes
    its list over on the message thread, compares it with the cache file and counts the new
    or unread items for the bell. */
class HV_NewsfeedProcessor : public juce::Timer
{
public:
    /** Plug-in scanners create and destroy instances within moments; waiting this long keeps
        them from sending a request per instance. */
    static constexpr int defaultStartupDelayMs = 3000;

    HV_NewsfeedProcessor() = default;
    ~HV_NewsfeedProcessor() override;

    /** Starts when the endpoint is configured with an allowed address, the user has not
        disabled the feed and there is a message loop; otherwise newsEnabled stays false and
        nothing runs. */
    void start (const NewsfeedEndpoint&, bool newsfeedDisabled, const juce::String& cacheFilePath, const juce::String& productIdentifierToUse, int startupDelayMs = defaultStartupDelayMs);

    /** Stops polling and drops a download in progress without waiting for the server. */
    void stop();

    void timerCallback() override;

    void loadCache();
    void countUnread (bool compareWithDownload);
    void markAllRead();

    juce::CriticalSection lock;
    std::unique_ptr<HV_NewsfeedThread> thread;
    juce::Array<NewsItem> items;
    juce::Array<CachedNewsEntry> cachedEntries;
    juce::String cacheFile;
    juce::String productIdentifier;
    int unreadCount = 0;
    bool hasUnread = false;
    bool newsReady = false;
    std::unique_ptr<juce::XmlElement> cacheDocument;
    /** Whether the feed runs at all; the editor shows the bell only then. */
    bool newsEnabled = false;

private:
    void takeDownload();
    juce::File cacheLocation() const;

    NewsfeedEndpoint endpoint;
    juce::uint32 startTime = 0;
    int startupDelay = defaultStartupDelayMs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HV_NewsfeedProcessor)
};
} // namespace halvane
