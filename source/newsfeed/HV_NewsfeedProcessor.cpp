/*
 * Runs one news download from a timer on the message thread and turns its result into the item
 * list, the cache and the unread count. start checks the conditions and begins polling; the ticks
 * first wait out the startup delay, then launch the thread, then watch its downloadDone flag.
 * takeDownload then compares the list with the cache file, after which polling ends. markAllRead
 * later rewrites that file.
 */
#include "HV_NewsfeedProcessor.h"

#include "LingeringThreads.h"
#include "NewsCache.h"
#include "UrlRules.h"
#include "processor/XmlInput.h"

namespace halvane
{
HV_NewsfeedProcessor::~HV_NewsfeedProcessor()
{
    stop();
}

void HV_NewsfeedProcessor::start (const NewsfeedEndpoint& endpointToUse, bool newsfeedDisabled, const juce::String& cacheFilePath, const juce::String& productIdentifierToUse, int startupDelayMs)
{
    // Built by the same function the download uses, so the address checked here is the one that
    // will be requested.
    const auto address = HV_NewsfeedThread::createRequest (endpointToUse).url();

    // The timer needs a message loop. A shell without one (the LV2 plug-in, which has no editor
    // to show news in either) runs no feed: a timer there would leave the framework's timer
    // thread running after the plug-in is unloaded.
    const bool hasMessageLoop = juce::MessageManager::getInstanceWithoutCreating() != nullptr;
    newsEnabled = endpointToUse.baseUrl.isNotEmpty() && UrlRules::isAllowedRequestUrl (address) && ! newsfeedDisabled && hasMessageLoop;

    if (! newsEnabled)
        return;

    endpoint = endpointToUse;
    cacheFile = cacheFilePath;
    productIdentifier = productIdentifierToUse;
    startupDelay = startupDelayMs;
    startTime = juce::Time::getMillisecondCounter();
    startTimer (500);
}

void HV_NewsfeedProcessor::stop()
{
    stopTimer();

    if (thread == nullptr)
        return;

    thread->cancel();
    // The thread's destructor waits without a limit, so deleting it while it runs would block the
    // caller. A running thread is handed over instead.
    if (thread->isThreadRunning())
        LingeringThreads::adopt (std::move (thread));
    else
        thread.reset();
}

void HV_NewsfeedProcessor::timerCallback()
{
    if (thread == nullptr)
    {
        // Unsigned subtraction stays right when the millisecond counter wraps: from 0xffffff00 to
        // 0x00000100 gives 512.
        if (juce::Time::getMillisecondCounter() - startTime < static_cast<juce::uint32> (startupDelay))
            return;

        thread = std::make_unique<HV_NewsfeedThread> (endpoint, productIdentifier);
        thread->startThread();
        return;
    }

    if (! thread->downloadDone.load (std::memory_order_acquire))
        return;

    // newsReady is set only after the list and the counts are in place, so whoever sees it on the
    // message thread finds them complete.
    takeDownload();
    newsReady = true;
    stopTimer();
}

void HV_NewsfeedProcessor::takeDownload()
{
    items = thread->items;

    // On a first run the download itself becomes the cache, stored as unread, so there is nothing
    // to compare it with.
    if (! cacheLocation().existsAsFile())
    {
        {
            const juce::ScopedLock sl (lock);
            NewsCache::write (cacheLocation(), items, false);
        }
        loadCache();
        countUnread (false);
        return;
    }

    loadCache();
    countUnread (NewsCache::differs (items, cachedEntries));
}

juce::File HV_NewsfeedProcessor::cacheLocation() const
{
    return XmlInput::fileForPath (cacheFile);
}

void HV_NewsfeedProcessor::loadCache()
{
    const juce::ScopedLock sl (lock);
    const auto file = cacheLocation();

    // A missing file leaves the entries loaded earlier as they are.
    if (! file.existsAsFile())
        return;

    auto contents = NewsCache::read (file);
    cacheDocument = std::move (contents.document);
    cachedEntries = std::move (contents.entries);
}

void HV_NewsfeedProcessor::countUnread (bool compareWithDownload)
{
    if (! cacheLocation().existsAsFile())
        return;

    unreadCount = NewsCache::countUnread (items, cachedEntries, compareWithDownload);
    hasUnread = unreadCount > 0;
}

void HV_NewsfeedProcessor::markAllRead()
{
    if (! hasUnread)
        return;

    // loadCache takes the same lock again below, which works because a juce::CriticalSection can
    // be re-entered by the thread that holds it.
    const juce::ScopedLock sl (lock);
    NewsCache::write (cacheLocation(), items, true);
    // Cleared here as well because countUnread returns early, without touching the flag, when the
    // cache file does not exist.
    hasUnread = false;
    loadCache();
    countUnread (false);
}
} // namespace halvane
