#include "NewsList.h"

#include "processor/NumberText.h"

namespace NewsList
{
namespace
{
// The feed's ids arrive as any JSON value; a double outside int's range, or not finite, cannot
// be converted without undefined behaviour, so it reads as 0 like any other non-number.
int idFrom (const juce::var& value)
{
    if (value.isInt())
        return static_cast<int> (value);

    if (value.isInt64() || value.isDouble())
    {
        const auto number = static_cast<double> (value);
        if (std::isfinite (number) && number > static_cast<double> (std::numeric_limits<int>::min()) - 1.0 && number < static_cast<double> (std::numeric_limits<int>::max()) + 1.0)
            return static_cast<int> (number);
        return 0;
    }

    if (value.isString())
        return NumberText::leadingInt (value.toString());

    return 0;
}
} // namespace

juce::String withTrackingParameters (const juce::String& url, const juce::String& productIdentifier)
{
    const int fragmentStart = url.indexOfChar ('#');
    const auto link = fragmentStart < 0 ? url : url.substring (0, fragmentStart);
    const auto fragment = fragmentStart < 0 ? juce::String() : url.substring (fragmentStart);

    return link + (link.containsChar ('?') ? "&" : "?") + "utm_source=" + productIdentifier + "&utm_medium=newsfeed&utm_campaign=plugin_newsfeed" + fragment;
}

juce::Array<NewsItem> fromFeed (const juce::var& feed, const juce::String& productIdentifier)
{
    juce::Array<NewsItem> items;
    const auto* elements = feed.getArray();
    if (elements == nullptr)
        return items;

    for (const auto& element : *elements)
    {
        if (items.size() >= maximumItems)
            break;

        NewsItem item;
        item.tags = element["tags"].toString();

        if (item.tags != productIdentifier && item.tags != "news")
            continue;

        item.id = idFrom (element["id"]);
        item.title = element["title"].toString();
        item.url = withTrackingParameters (element["url"].toString(), productIdentifier);
        item.forThisPlugin = item.tags == productIdentifier;
        items.add (item);
    }

    return items;
}
} // namespace NewsList
