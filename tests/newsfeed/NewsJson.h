#pragma once

#include <juce_core/juce_core.h>

#include <initializer_list>

namespace newstest
{
/** A feed answer with one item per id, all with the given tag. */
inline juce::String feedWithIds (std::initializer_list<int> ids, const juce::String& tag = "news")
{
    juce::StringArray entries;
    for (auto id : ids)
        entries.add ("{\"id\": " + juce::String (id) + ", \"title\": \"Item " + juce::String (id) + "\", \"url\": \"https://news.example/" + juce::String (id) + "\", \"tags\": \"" + tag + "\"}");
    return "[" + entries.joinIntoString (", ") + "]";
}
} // namespace newstest
