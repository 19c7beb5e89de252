/*
 * Performs a single news request on a background thread and leaves the parsed items for its owner
 * to collect. The owner waits for downloadDone before reading them and may call cancel at any
 * point.
 */
#include "HV_NewsfeedThread.h"

#include "NewsList.h"

namespace halvane
{
HV_NewsfeedThread::HV_NewsfeedThread (NewsfeedEndpoint endpointToUse, juce::String productIdentifierToUse) :
    juce::Thread ("Newsfeed Thread"),
    productIdentifier (std::move (productIdentifierToUse)),
    endpoint (std::move (endpointToUse))
{
}

HV_NewsfeedThread::~HV_NewsfeedThread()
{
    cancel();
    // Waits as long as it takes for run to return, so the cancel before it is what keeps a slow
    // server from holding this up.
    stopThread (-1);
}

HttpRequest HV_NewsfeedThread::createRequest (const NewsfeedEndpoint& endpoint)
{
    auto request = HttpRequest (endpoint.baseUrl).header ("Content-Type", "application/json");

    if (endpoint.credential.isNotEmpty())
        request = request.header ("Authorization", "Basic " + juce::Base64::toBase64 (endpoint.credential));

    return request.get (endpoint.path);
}

void HV_NewsfeedThread::run()
{
    const auto response = createRequest (endpoint).execute (&cancellation);

    // Any other outcome leaves items empty, yet the flag below is still set so that polling can
    // end.
    if (response.result.wasOk() && response.statusCode == 200)
        items = NewsList::fromFeed (response.body, productIdentifier);

    downloadDone.store (true, std::memory_order_release);
}

void HV_NewsfeedThread::cancel()
{
    signalThreadShouldExit();
    cancellation.cancel();
}
} // namespace halvane
