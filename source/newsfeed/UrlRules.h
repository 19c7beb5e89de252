#pragma once

#include <juce_core/juce_core.h>

/** Which addresses the plug-in talks to and hands to the browser. Addresses come from the
    configuration, from redirects and from the downloaded feed, so all of them are checked
    here in one way. */
namespace UrlRules
{
/** True for an https URL with a plain host name, and for http on this machine (127.0.0.1
    or localhost), which only a local test server uses. User names, IPv6 literals, blanks
    and control characters are refused. */
bool isAllowedRequestUrl (const juce::String& url);

/** "scheme://host:port" of a URL, lower-cased; empty when the URL has no plain authority. */
juce::String originOf (const juce::String& url);

/** A redirect's Location header made absolute against the URL that answered with it. */
juce::String resolveLocation (const juce::String& base, const juce::String& location);

/** The link as it may be handed to the system browser, which on Linux goes through a shell
    command line: only http and https links, with every character outside the URL's own
    punctuation (quotes, "$", backquote, backslash, blanks, non-ASCII) percent-encoded. Empty
    when the link must not be opened. */
juce::String linkForBrowser (const juce::String& url);
} // namespace UrlRules
