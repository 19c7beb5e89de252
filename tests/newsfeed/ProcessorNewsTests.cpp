/*
 * Creates whole audio processors under a temporary root folder and checks whether their news feed
 * is enabled, where its endpoint comes from and when it sends a request. Settings and environment
 * variables have to be in place before a processor is constructed, because an enabled feed already
 * has its timer running when the constructor returns. The local server counts requests, which lets
 * the tests show that none was sent.
 */
#include "LoopbackHttpServer.h"
#include "MessagePump.h"
#include "NewsJson.h"
#include "NewsTestSupport.h"
#include "TemporaryRootFolder.h"
#include "processor/NewsfeedConfiguration.h"
#include "processor/VortiqAudioProcessor.h"

#include <gtest/gtest.h>

using newstest::LoopbackHttpServer;
using newstest::ScopedEnvironmentVariable;

namespace
{
// Taken from the feed itself, so the waits below follow when the delay changes.
constexpr int startupDelay = halvane::HV_NewsfeedProcessor::defaultStartupDelayMs;

// attributes go into the root element and custom becomes its content. Both are inserted as raw
// XML, so callers have to pass well-formed text.
void writeSettings (const testing_support::ScopedRootFolder& root, const juce::String& attributes, const juce::String& custom = {})
{
    root.settingsFolder().createDirectory();
    root.settingsFile().replaceWithText ("<" + PluginSettings::settingsTag() + " pluginName=\"Vortiq\" settingsVersion=\"3\" " + attributes + ">" + custom + "</" + PluginSettings::settingsTag() + ">");
}
} // namespace

TEST (ProcessorNews, UnconfiguredMeansNoFeedAtAll)
{
    // Has to exist before the processor, so that the processor finds the temporary folder when it
    // is constructed.
    testing_support::ScopedRootFolder root;
    VortiqAudioProcessor processor;

    EXPECT_FALSE (processor.newsFeed.newsEnabled);
    EXPECT_FALSE (processor.newsFeed.isTimerRunning());
    EXPECT_EQ (processor.newsFeed.thread, nullptr);
}

TEST (ProcessorNews, TheEndpointComesFromTheEnvironmentOrTheSettingsFile)
{
    testing_support::ScopedRootFolder root;

    const struct
    {
        const char* name;
        juce::String environmentUrl;
        juce::String settingsAttributes;
        juce::String customSettings;
        bool enabled;
    } cases[] = {
        { "environment", "https://news.example/api", {}, {}, true },
        { "settings file", {}, {}, "<CUSTOM_SETTINGS newsfeedUrl=\"https://news.example/api\" newsfeedPath=\"feed\"/>", true },
        { "disabled by the user", "https://news.example/api", "newsfeedDisabled=\"1\"", {}, false },
        { "plain http to another machine", "http://news.example/api", {}, {}, false },
        { "http on this machine", "http://127.0.0.1:9/api", {}, {}, true },
        { "not a URL", "news", {}, {}, false },
    };

    for (const auto& c : cases)
    {
        // Written anew for each case, so a disabled flag or an address from the previous one does
        // not linger.
        writeSettings (root, c.settingsAttributes, c.customSettings);
        // Declared outside the if, so the variable stays set while the processor is constructed
        // and is removed again before the next case.
        std::unique_ptr<ScopedEnvironmentVariable> variable;
        if (c.environmentUrl.isNotEmpty())
            variable = std::make_unique<ScopedEnvironmentVariable> (NewsfeedConfiguration::baseUrl.environmentVariable, c.environmentUrl);

        VortiqAudioProcessor processor;
        EXPECT_EQ (processor.newsFeed.newsEnabled, c.enabled) << c.name;
        // No messages are pumped here, so the timer is still waiting for its first call and no
        // request goes out.
        EXPECT_EQ (processor.newsFeed.isTimerRunning(), c.enabled) << c.name;
        if (c.enabled)
        {
            EXPECT_EQ (processor.newsFeed.cacheFile, root.settingsFolder().getFullPathName() + "/newsfeed.xml") << c.name;
        }
    }
}

TEST (ProcessorNews, TheEnvironmentOverridesTheSettingsFileValueByValue)
{
    testing_support::ScopedRootFolder root;
    writeSettings (root, {}, "<CUSTOM_SETTINGS newsfeedUrl=\"https://file.example\" newsfeedPath=\"from-file\" newsfeedCredential=\"file:pw\"/>");
    // Only the credential is set in the environment. The address and the path must still come from
    // the file, which shows that the sources are merged per value and not as a whole.
    ScopedEnvironmentVariable credential (NewsfeedConfiguration::credential.environmentVariable, "env:pw");

    PluginSettings settings ("Vortiq", 3);
    settings.loadSettings();
    const auto endpoint = NewsfeedConfiguration::endpointFor (settings);
    EXPECT_EQ (endpoint.baseUrl, "https://file.example");
    EXPECT_EQ (endpoint.path, "from-file");
    EXPECT_EQ (endpoint.credential, "env:pw");

    // Saving the settings keeps the text values as they were.
    settings.saveSettings();
    // A second object reads the file again, so the value can't come from the first one's memory.
    PluginSettings reread ("Vortiq", 3);
    reread.loadSettings();
    EXPECT_EQ (NewsfeedConfiguration::endpointFor (reread).path, "from-file");
}

TEST (ProcessorNews, AScannerCreatingFiftyInstancesSendsNoRequest)
{
    testing_support::ScopedRootFolder root;
    root.settingsFolder().createDirectory();
    LoopbackHttpServer server;
    server.answerJson ("/feed", newstest::feedWithIds ({ 1 }));
    ScopedEnvironmentVariable url (NewsfeedConfiguration::baseUrl.environmentVariable, server.url());
    ScopedEnvironmentVariable path (NewsfeedConfiguration::path.environmentVariable, "feed");

    // Each instance lives for about 10 ms of pumped messages and is destroyed while its start-up
    // delay is still running. The test depends on that delay being longer.
    for (int i = 0; i < 50; ++i)
    {
        VortiqAudioProcessor processor;
        guitest::pumpMessages (10);
    }
    EXPECT_EQ (server.requestCount(), 0);

    // One instance that stays sends exactly one request, after the start-up delay.
    const auto created = juce::Time::getMillisecondCounter();
    VortiqAudioProcessor processor;
    ASSERT_TRUE (guitest::pumpUntil ([&]
                                     { return processor.newsFeed.newsReady; },
                                     startupDelay + 10000));
    EXPECT_GE (juce::Time::getMillisecondCounter() - created, static_cast<juce::uint32> (startupDelay));
    // Keeps pumping after the list has arrived, so that a second request would show up in the
    // count.
    guitest::pumpMessages (1200);
    EXPECT_EQ (server.requestCount(), 1);
    EXPECT_EQ (processor.newsFeed.items.size(), 1);
    EXPECT_EQ (processor.newsFeed.unreadCount, 1);
    EXPECT_TRUE (root.settingsFolder().getChildFile ("newsfeed.xml").existsAsFile());
}

TEST (ProcessorNews, ADisabledFeedSendsNothingEvenWhenConfigured)
{
    testing_support::ScopedRootFolder root;
    writeSettings (root, "newsfeedDisabled=\"1\"");
    LoopbackHttpServer server;
    server.answerJson ("/feed", "[]");
    ScopedEnvironmentVariable url (NewsfeedConfiguration::baseUrl.environmentVariable, server.url());

    VortiqAudioProcessor processor;
    // Waits 1500 ms past the start-up delay, since a count of 0 before that point would prove
    // nothing.
    guitest::pumpMessages (startupDelay + 1500);
    EXPECT_EQ (server.requestCount(), 0);
    EXPECT_FALSE (processor.newsFeed.newsReady);
}

TEST (ProcessorNews, DestroyingAnInstanceDoesNotWaitForAServerThatHangs)
{
    testing_support::ScopedRootFolder root;
    LoopbackHttpServer server;
    LoopbackHttpServer::Answer silent;
    silent.hang = true;
    server.answer ("/feed", silent);
    ScopedEnvironmentVariable url (NewsfeedConfiguration::baseUrl.environmentVariable, server.url());
    ScopedEnvironmentVariable path (NewsfeedConfiguration::path.environmentVariable, "feed");

    auto processor = std::make_unique<VortiqAudioProcessor>();
    // Waits until the server has received the request, so the processor is destroyed while an
    // answer is still outstanding.
    ASSERT_TRUE (guitest::pumpUntil ([&]
                                     { return server.requestCount() == 1; },
                                     startupDelay + 5000));

    const auto started = juce::Time::getMillisecondCounterHiRes();
    // The processor is held by pointer so that its destruction alone can be timed. The server
    // never answers, so waiting for a reply would break the limit of one second.
    processor.reset();
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - started, 1000.0);
}
