/*
 * Exercises the bell by building its menu, passing menu results in directly, simulating a click
 * and rendering it to an image. BellFixture supplies the parent and the look, and records links
 * through openLink so that no browser starts. The last test joins a feed processor to the bell
 * through NewsHandOver, whose step is called again and again: it delivers the list once the feed
 * is ready and later passes the bell's menuSeen back to the feed.
 */
#include "MessagePump.h"
#include "WidgetTestSupport.h"
#include "components/pluginLookAndFeel.h"
#include "newsfeed/HV_NewsFeedComponent.h"
#include "newsfeed/NewsCache.h"
#include "newsfeed/NewsHandOver.h"

#include <gtest/gtest.h>

using halvane::HV_NewsFeedComponent;

namespace
{
// Sets the tag and the forThisPlugin flag from the same argument, so the two cannot contradict
// each other in a test.
NewsItem item (int id, bool forThisPlugin, const juce::String& url = "https://news.example/post")
{
    NewsItem i;
    i.id = id;
    i.title = "Item " + juce::String (id);
    i.url = url;
    i.tags = forThisPlugin ? "HVNPLGFR04" : "news";
    i.forThisPlugin = forThisPlugin;
    return i;
}

/** The bell inside a stand-in editor that carries the plug-in's look, as in the editor. */
struct BellFixture
{
    BellFixture()
    {
        editor.setSize (700, 540);
        editor.setLookAndFeel (&lookAndFeel);
        editor.addAndMakeVisible (bell);
        // The badge position checked further down, 20, 4 with a size of 13 by 13, belongs to this
        // bell size of 40 by 40.
        bell.setBounds (600, 20, 40, 40);
        bell.openLink = [this] (const juce::String& link)
        { openedLinks.add (link); };
    }

    ~BellFixture()
    {
        // Menus are closed while the bell they were opened for still exists.
        widgettest::closeOpenMenus();
        // Members are destroyed in reverse order, so lookAndFeel goes before editor. The editor
        // has to let go of it here or it would keep a pointer to a destroyed object.
        editor.setLookAndFeel (nullptr);
    }

    // Declared first because lookAndFeel takes the editor in its constructor.
    juce::Component editor;
    pluginLookAndFeel lookAndFeel{ editor };
    HV_NewsFeedComponent bell{ juce::Colour (0xfff0e9de) };
    juce::StringArray openedLinks;
};

struct MenuEntry
{
    int id;
    juce::String text;
    bool hasColour;
    int iconWidth; // 0: no icon
};

// Copies the values out of the menu, so the result stays valid after the temporary returned by
// createMenu is gone.
std::vector<MenuEntry> entriesOf (const juce::PopupMenu& menu)
{
    std::vector<MenuEntry> entries;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& i = it.getItem();
        const int width = i.image != nullptr ? juce::roundToInt (i.image->getDrawableBounds().getWidth()) : 0;
        // hasColour is true only for this one grey. An entry with another colour, or with none,
        // gives false.
        entries.push_back ({ i.itemID, i.text, i.colour == juce::Colour (0xffacacac), width });
    }
    return entries;
}

// Edges are antialiased, so any mostly opaque pixel of the colour counts.
bool hasColourNear (const juce::Image& image, juce::Colour colour)
{
    // The pixel takes on the wanted colour's alpha before the comparison, so only red, green and
    // blue decide. Pixels with an alpha below 128 are skipped, as their colour says little.
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (const auto pixel = image.getPixelAt (x, y); pixel.getAlpha() >= 128 && widgettest::closeTo (pixel.withAlpha (colour.getAlpha()), colour, 12))
                return true;
    return false;
}
} // namespace

TEST (NewsBell, MenuMarksStarsDotsAndGreyEntries)
{
    BellFixture f;
    f.bell.items = { item (1, true), item (2, true), item (3, false), item (4, false), item (5, false) };
    // Ids 2 and 5 are left out, which makes them the items never seen. The first flag is the read
    // state and the second marks the plug-in's own items: 3 is read and turns grey, 4 is unread
    // and gets a dot, while 1 keeps its star although it is read.
    f.bell.cachedEntries = { CachedNewsEntry{ 1, true, true }, CachedNewsEntry{ 3, true, false }, CachedNewsEntry{ 4, false, false } };

    const auto entries = entriesOf (f.bell.createMenu());
    ASSERT_EQ (entries.size(), 5u);

    const struct
    {
        const char* name;
        bool grey;
        int iconWidth;
    } expected[] = {
        { "this plug-in's item, read: still a star", false, 15 },
        { "this plug-in's item, never seen: a star", false, 15 },
        { "another item read earlier: grey", true, 0 },
        { "another item still unread: a dot", false, 8 },
        { "another item never seen: a dot", false, 8 },
    };

    for (size_t i = 0; i < entries.size(); ++i)
    {
        // Menu ids start at 1, so list index 0 has id 1. A JUCE menu reports 0 when it is
        // dismissed without a choice.
        EXPECT_EQ (entries[i].id, static_cast<int> (i) + 1) << expected[i].name;
        EXPECT_EQ (entries[i].text, "Item " + juce::String (static_cast<int> (i) + 1)) << expected[i].name;
        EXPECT_EQ (entries[i].hasColour, expected[i].grey) << expected[i].name;
        EXPECT_EQ (entries[i].iconWidth, expected[i].iconWidth) << expected[i].name;
    }
}

TEST (NewsBell, IconsFollowTheEditorScale)
{
    BellFixture f;
    f.bell.items = { item (1, true), item (2, false) };
    // The scale is set before createMenu, which sizes the icons. At 2.0 the star grows from 15 to
    // 30 and the dot from 8 to 16.
    f.bell.scaleX = 2.0f;
    f.bell.scaleY = 2.0f;

    const auto entries = entriesOf (f.bell.createMenu());
    ASSERT_EQ (entries.size(), 2u);
    EXPECT_EQ (entries[0].iconWidth, 30);
    EXPECT_EQ (entries[1].iconWidth, 16);
}

TEST (NewsBell, WithoutNewsTheMenuSaysSoAndOpensNothing)
{
    BellFixture f;
    const auto entries = entriesOf (f.bell.createMenu());
    ASSERT_EQ (entries.size(), 1u);
    EXPECT_EQ (entries[0].id, 1);
    EXPECT_EQ (entries[0].text, "No news to display");

    // The placeholder has the same id as a first news item would, so menuResult has to check the
    // result against the empty list before it looks up a link.
    HV_NewsFeedComponent::menuResult (1, &f.bell);
    EXPECT_TRUE (f.openedLinks.isEmpty());
}

TEST (NewsBell, ChoosingAnItemOpensOnlyWebLinks)
{
    BellFixture f;
    f.bell.items = { item (1, false, "https://news.example/a?utm_source=HVNPLGFR04"), item (2, false, "javascript:alert(1)"), item (3, false, "file:///etc/passwd"), item (4, false, "https://news.example/$(id)") };

    // Result n stands for item n - 1. 0 is a dismissed menu, while 5 and -1 lie outside the four
    // items. Items 2 and 3 are refused for their scheme, and item 4 opens with its dollar sign
    // escaped as %24.
    for (int result : { 0, 1, 2, 3, 4, 5, -1 })
        HV_NewsFeedComponent::menuResult (result, &f.bell);

    EXPECT_EQ (f.openedLinks, juce::StringArray ({ "https://news.example/a?utm_source=HVNPLGFR04", "https://news.example/%24(id)" }));
    // A null bell has to be accepted without any effect.
    HV_NewsFeedComponent::menuResult (1, nullptr);
}

TEST (NewsBell, TheMenuCountsAsSeenTwoSecondsAfterItOpened)
{
    BellFixture f;
    f.bell.items = { item (1, false) };
    widgettest::DesktopWindow window (f.editor);

    // Taken before the click, so the measured span can't come out shorter than the bell's own
    // wait.
    const auto opened = juce::Time::getMillisecondCounter();
    f.bell.mouseDown (widgettest::mouseEvent (f.bell, juce::ModifierKeys::leftButtonModifier));
    // The state stays at 1 for the whole wait and returns to 0 together with menuSeen, even though
    // the menu closes earlier.
    EXPECT_EQ (f.bell.hoverState, 1);

    // Closing the menu at once does not stop the wait.
    EXPECT_TRUE (widgettest::closeOpenMenus());
    guitest::pumpMessages (1000);
    EXPECT_FALSE (f.bell.menuSeen);

    ASSERT_TRUE (guitest::pumpUntil ([&]
                                     { return f.bell.menuSeen; },
                                     4000));
    EXPECT_GE (juce::Time::getMillisecondCounter() - opened, 2000u);
    EXPECT_EQ (f.bell.hoverState, 0);
    EXPECT_FALSE (f.bell.isTimerRunning());
}

TEST (NewsBell, BadgeShowsTheCountOnlyAboveZero)
{
    BellFixture f;
    f.bell.resized();
    const auto& badge = f.bell.badge;
    EXPECT_EQ (badge.getBounds(), juce::Rectangle<int> (20, 4, 13, 13));
    // Both start as true, so the check below passes only if the badge itself reports false.
    bool badgeTakesClicks = true, childrenTakeClicks = true;
    badge.getInterceptsMouseClicks (badgeTakesClicks, childrenTakeClicks);
    EXPECT_FALSE (badgeTakesClicks) << "a click on the badge must reach the bell";

    for (int count : { 0, 3, 12 })
    {
        f.bell.badge.count = count;
        const auto picture = widgettest::render (f.bell);
        widgettest::saveSnapshot (picture, "news-bell-count-" + juce::String (count));
        // Looks for the badge's red, which must be absent at 0 and present at 3 and 12.
        EXPECT_EQ (hasColourNear (picture, juce::Colour (0xffb22c2c)), count > 0) << count;
        // The bell itself is always drawn.
        EXPECT_TRUE (hasColourNear (picture, juce::Colour (0xfff0e9de))) << count;
    }
}

TEST (NewsBell, TheHandOverDeliversOnceAndMarksReadOnceSeen)
{
    BellFixture f;
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("vortiq-news-handover", {}, false);
    folder.createDirectory();
    const auto cacheFile = folder.getChildFile ("newsfeed.xml");

    halvane::HV_NewsfeedProcessor feed;
    feed.cacheFile = cacheFile.getFullPathName();
    feed.items = { item (1, true), item (2, false) };
    // The feed is filled by hand instead of by a request. The cache is written with both items
    // unread, then loaded, then counted, and that gives the 2 the badge shows later.
    NewsCache::write (cacheFile, feed.items, false);
    feed.loadCache();
    feed.countUnread (false);

    halvane::NewsHandOver handOver;
    handOver.step (feed, f.bell);
    EXPECT_TRUE (f.bell.items.isEmpty()) << "nothing before the list is ready";
    EXPECT_FALSE (handOver.newsListDelivered);

    feed.newsReady = true;
    handOver.step (feed, f.bell);
    EXPECT_EQ (f.bell.items.size(), 2);
    EXPECT_EQ (f.bell.badge.count, 2);
    EXPECT_EQ (f.bell.cachedEntries.size(), 2);

    // Delivered once: a later change of the feed's list is not handed over again.
    feed.items.add (item (3, false));
    handOver.step (feed, f.bell);
    EXPECT_EQ (f.bell.items.size(), 2);

    // Set directly to skip the menu and its two-second wait.
    f.bell.menuSeen = true;
    handOver.step (feed, f.bell);
    EXPECT_EQ (f.bell.badge.count, 0);
    EXPECT_FALSE (feed.hasUnread);
    EXPECT_TRUE (f.bell.cachedEntries[0].newsRead);
    const auto stored = NewsCache::read (cacheFile).entries;
    // The feed writes its own list, which has grown to three items, although the bell still holds
    // the two it was given.
    EXPECT_EQ (stored.size(), 3);
    EXPECT_TRUE (std::all_of (stored.begin(), stored.end(), [] (const auto& e)
                              { return e.newsRead; }));

    folder.deleteRecursively();
}
