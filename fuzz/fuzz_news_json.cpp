// The news list comes from a web server: whatever it sends, parsing must not crash, and the
// list keeps its limits.

#include "FuzzChecks.h"

#include "newsfeed/JsonInput.h"
#include "newsfeed/NewsList.h"
#include "newsfeed/UrlRules.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto feed = JsonInput::parse (data, size);
    const auto items = NewsList::fromFeed (feed, "HVNPLGFR04");

    fuzz_checks::require (items.size() <= NewsList::maximumItems);

    for (const auto& item : items)
    {
        fuzz_checks::require (item.tags == "news" || item.tags == "HVNPLGFR04");
        fuzz_checks::require (item.url.contains ("utm_source=HVNPLGFR04"));

        // Whatever the link holds, the text handed to the browser's shell command has no
        // character the shell would read inside double quotes.
        const auto link = UrlRules::linkForBrowser (item.url);
        fuzz_checks::require (! link.containsAnyOf ("\"$`\\ \n"));
    }

    return 0;
}
