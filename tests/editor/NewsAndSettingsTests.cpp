/*
 * Tests the news bell and the settings window through a live editor. The feed is filled by hand in
 * the processor, and the editor's timer carries items to the bell and read marks back, so settle
 * must run between a change and its check. Links, folder choices and messages pass through the
 * scripted dialogs, where the tests read or answer them.
 */
#include "EditorTestSupport.h"

namespace editortest
{
namespace
{
// Title and link are built from the id, so an opened link shows which item was chosen.
NewsItem newsItem (int id)
{
    NewsItem item;
    item.id = id;
    item.title = "News " + juce::String (id);
    item.url = "https://news.example/" + juce::String (id);
    item.tags = "news";
    return item;
}
} // namespace

class EditorNewsAndSettings : public EditorTest
{
};

TEST_F (EditorNewsAndSettings, TheBellShowsOnlyWhileTheFeedRuns)
{
    openEditor();
    EXPECT_FALSE (editor->newsComponent->isVisible());
    closeEditor();

    // The feed's own flag decides; the processor sets it from the configuration.
    processor->newsFeed.newsEnabled = true;
    openEditor();
    EXPECT_TRUE (editor->newsComponent->isVisible());

    // The scale is the height over 540, so 810 gives 1.5 and the 40 pixel bell becomes 60. Its x
    // is not a plain multiple: 533 x 1.5 is 799.5, but 798 is expected.
    const struct
    {
        int width, height;
        juce::Rectangle<int> bounds;
        float scale;
    } cases[] = {
        { 700, 540, { 533, 0, 40, 40 }, 1.0f },
        { 1050, 810, { 798, 0, 60, 60 }, 1.5f },
    };

    for (const auto& c : cases)
    {
        editor->setSize (c.width, c.height);
        EXPECT_EQ (editor->newsComponent->getBounds(), c.bounds) << c.width;
        EXPECT_EQ (editor->newsComponent->scaleX, c.scale) << c.width;
        EXPECT_EQ (editor->newsComponent->scaleY, c.scale) << c.width;
    }
}

TEST_F (EditorNewsAndSettings, TheTimerHandsTheNewsOverAndMarksThemRead)
{
    createProcessor();
    auto& feed = processor->newsFeed;
    feed.newsEnabled = true;
    // Keeps the cache inside the test's own root folder, which must exist before the read marks
    // are written.
    feed.cacheFile = root.settingsFolder().getFullPathName() + "/newsfeed.xml";
    root.settingsFolder().createDirectory();
    feed.items = { newsItem (1), newsItem (2) };
    feed.unreadCount = 2;
    feed.hasUnread = true;

    openEditor();
    // Opening the editor has already let the timer run, so the empty list shows that filled items
    // wait for newsReady.
    EXPECT_TRUE (editor->newsComponent->items.isEmpty()) << "nothing before the list is ready";

    feed.newsReady = true;
    settle();
    EXPECT_EQ (editor->newsComponent->items.size(), 2);
    EXPECT_EQ (editor->newsComponent->badge.count, 2);

    // Stands in for the user opening the bell's menu. The next timer run should clear the badge
    // and the unread flag and write the cache file.
    editor->newsComponent->menuSeen = true;
    settle();
    EXPECT_EQ (editor->newsComponent->badge.count, 0);
    EXPECT_FALSE (feed.hasUnread);
    EXPECT_TRUE (juce::File (feed.cacheFile).existsAsFile());

    // Choosing an entry opens its link through the editor's dialogs.
    halvane::HV_NewsFeedComponent::menuResult (2, editor->newsComponent.get());
    EXPECT_EQ (script.openedLinks, juce::StringArray ("https://news.example/2"));

    // A new editor hands the list over again, with the marks now on disk.
    closeEditor();
    openEditor();
    EXPECT_EQ (editor->newsComponent->items.size(), 2);
    EXPECT_EQ (editor->newsComponent->badge.count, 0);
}

TEST_F (EditorNewsAndSettings, TheLogoMenuOpensTheSettingsWindow)
{
    root.settingsFolder().createDirectory();
    openEditor();
    // This reference is valid only while the editor lives.
    auto& window = editor->settingsWindow.documentWindow;
    EXPECT_FALSE (window.isVisible());

    editor->logoMenu.setSelectedId (VortiqAudioProcessorEditor::settingsItem, juce::sendNotificationSync);
    settle();
    EXPECT_TRUE (window.isVisible());
    EXPECT_EQ (editor->logoMenu.getSelectedId(), 0);

    // Browsing goes through the editor's dialogs.
    const auto chosen = root.root.getChildFile ("Samples");
    chosen.createDirectory();
    // Queued before the click, because the scripted dialog answers the moment it is asked.
    script.foldersToChoose.push_back (chosen);
    editor->settingsWindow.panel.samplesRow.browseButton.triggerClick();
    settle();
    // The row adds a closing slash, which getFullPathName leaves off for a folder.
    EXPECT_EQ (editor->settingsWindow.panel.samplesRow.path, chosen.getFullPathName() + "/");

    editor->settingsWindow.panel.saveButton.triggerClick();
    settle();
    EXPECT_FALSE (window.isVisible());
    EXPECT_EQ (processor->settings->samplesPath, chosen.getFullPathName() + "/");
    // Joining the messages checks their number as well as their text: a second one would add a
    // "|".
    EXPECT_EQ (script.messages.joinIntoString ("|"), "Vortiq: Please, restart your DAW to apply the new saved settings.");
}
} // namespace editortest
