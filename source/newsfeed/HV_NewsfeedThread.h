#pragma once

#include "HttpRequest.h"
#include "NewsItem.h"
#include "NewsfeedEndpoint.h"

#include <atomic>

namespace halvane
{
/** Fetches the news list once, in the background. It only ever touches its own fields, so it
    can finish on its own after the instance that started it is gone. */
class HV_NewsfeedThread : public juce::Thread
{
public:
    HV_NewsfeedThread (NewsfeedEndpoint, juce::String productIdentifier);
    ~HV_NewsfeedThread() override;

    /** The request the download sends: JSON content type and, when there is a credential,
        Basic authentication. */
    static HttpRequest createRequest (const NewsfeedEndpoint&);

    void run() override;

    /** Asks the thread to end and drops its connection; returns at once. */
    void cancel();

    juce::Array<NewsItem> items;
    juce::String productIdentifier;
    /** Set with release order once the attempt has ended, whatever its outcome; items may be
        read after seeing it with acquire order. */
    std::atomic<bool> downloadDone{ false };

private:
    const NewsfeedEndpoint endpoint;
    HttpCancellation cancellation;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HV_NewsfeedThread)
};
} // namespace halvane
