#include "NewsHandOver.h"

namespace halvane
{
void NewsHandOver::step (HV_NewsfeedProcessor& feed, HV_NewsFeedComponent& bell)
{
    if (feed.newsReady && ! newsListDelivered)
    {
        bell.items = feed.items;
        bell.badge.count = feed.unreadCount;
        bell.badge.repaint();
        bell.repaint();
        newsListDelivered = true;
        bell.cachedEntries = feed.cachedEntries;
    }

    if (bell.menuSeen && ! newsReadMarksWritten)
    {
        if (feed.hasUnread)
            feed.markAllRead();

        bell.badge.count = feed.unreadCount;
        bell.badge.repaint();
        bell.repaint();
        newsReadMarksWritten = true;
        bell.cachedEntries = feed.cachedEntries;
    }
}
} // namespace halvane
