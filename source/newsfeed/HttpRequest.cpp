/*
 * Builds HTTP requests and executes them synchronously, following redirects itself, with
 * cancellation possible from another thread. header and get return altered copies, so a request
 * can be assembled in a chain, and execute then checks, connects and reads, starting over for each
 * redirect. HttpCancellation is the state shared between the threads: an Attachment registers the
 * current stream with it for as long as that stream exists.
 */
#include "HttpRequest.h"

#include "JsonInput.h"
#include "UrlRules.h"

void HttpCancellation::cancel()
{
    // Held during stream->cancel() too, so the Attachment's destructor cannot finish and let the
    // stream be destroyed in the middle of the call.
    const juce::ScopedLock sl (lock);
    cancelled = true;

    if (stream != nullptr)
        stream->cancel();
}

bool HttpCancellation::isCancelled() const noexcept
{
    return cancelled;
}

HttpCancellation::Attachment::Attachment (HttpCancellation* cancellationToUse, juce::WebInputStream& stream) :
    cancellation (cancellationToUse)
{
    if (cancellation == nullptr)
        return;

    // The check and the registration share one lock. A cancel therefore either comes first and is
    // seen here, or comes later and finds the stream; it cannot slip in between.
    const juce::ScopedLock sl (cancellation->lock);
    attached = ! cancellation->cancelled;
    if (attached)
        cancellation->stream = &stream;
}

HttpCancellation::Attachment::~Attachment()
{
    if (cancellation == nullptr)
        return;

    const juce::ScopedLock sl (cancellation->lock);
    cancellation->stream = nullptr;
}

namespace
{
bool isRedirect (int statusCode)
{
    return statusCode == 301 || statusCode == 302 || statusCode == 303 || statusCode == 307 || statusCode == 308;
}

// Reads at most maximumBodyBytes + 1, so an oversized body is noticed without reading it whole.
juce::MemoryBlock readBody (juce::WebInputStream& stream, HttpCancellation* cancellation)
{
    juce::MemoryOutputStream body;
    char buffer[8192];

    while (! stream.isExhausted() && body.getDataSize() <= static_cast<size_t> (HttpRequest::maximumBodyBytes))
    {
        if (cancellation != nullptr && cancellation->isCancelled())
            break;

        // Stops exactly one byte past the limit. With a limit of 10000, say, full reads would ask
        // for 8192 and then 10001 - 8192 = 1809 bytes, and the total of 10001 tells execute the
        // body was too large.
        const auto wanted = juce::jmin (static_cast<int> (sizeof (buffer)), HttpRequest::maximumBodyBytes + 1 - static_cast<int> (body.getDataSize()));
        const int numRead = stream.read (buffer, wanted);
        if (numRead <= 0)
            break;

        body.write (buffer, static_cast<size_t> (numRead));
    }

    return body.getMemoryBlock();
}
} // namespace

HttpRequest::HttpRequest (juce::String baseUrlToUse) :
    baseUrl (std::move (baseUrlToUse))
{
}

HttpRequest HttpRequest::header (const juce::String& name, const juce::String& value) const
{
    auto copy = *this;
    copy.headers.add ({ name, value });
    return copy;
}

HttpRequest HttpRequest::get (const juce::String& endpointPath) const
{
    auto copy = *this;
    copy.verb = "GET";
    copy.endpoint = endpointPath;
    return copy;
}

juce::String HttpRequest::url() const
{
    // Joins the parts with a single slash when the base ends in one or none: "base/" and "/news"
    // give "base/news".
    return baseUrl + (baseUrl.endsWithChar ('/') ? "" : "/") + endpoint.trimCharactersAtStart ("/");
}

juce::String HttpRequest::headerLines (bool withAuthorization) const
{
    juce::StringArray lines;

    // Header names are case-insensitive in HTTP, so the filter has to catch "authorization" as
    // well.
    for (const auto& [name, value] : headers)
        if (withAuthorization || ! name.equalsIgnoreCase ("Authorization"))
            lines.add (name + ": " + value);

    return lines.joinIntoString ("\n");
}

HttpResponse HttpRequest::execute (HttpCancellation* cancellation) const
{
    HttpResponse response;
    auto address = url();
    const auto origin = UrlRules::originOf (address);

    for (int redirects = 0;; ++redirects)
    {
        if (! UrlRules::isAllowedRequestUrl (address))
        {
            response.result = juce::Result::fail ("Refused: only https addresses, or http on this machine");
            return response;
        }

        // Redirects are followed here rather than by the transport, so each target passes the
        // same check and the credential never travels to another server.
        juce::WebInputStream stream (juce::URL::createWithoutParsing (address), false);
        // Compared with the first address, not the previous one, so the credential is left out for
        // a foreign server and sent again if a redirect leads back.
        stream.withExtraHeaders (headerLines (UrlRules::originOf (address) == origin))
            .withCustomRequestCommand (verb)
            .withConnectionTimeout (connectionTimeoutMs)
            .withNumRedirectsToFollow (0);

        // Declared after the stream so that it is destroyed first, on every return and on
        // continue. The cancellation thus never keeps a pointer to a dead stream.
        const HttpCancellation::Attachment attachment (cancellation, stream);
        if (! attachment.attached)
        {
            response.result = juce::Result::fail ("Cancelled");
            return response;
        }

        if (! stream.connect (nullptr))
        {
            response.result = juce::Result::fail ("HTTP request failed, check your internet connection");
            return response;
        }

        response.statusCode = stream.getStatusCode();
        response.headers = stream.getResponseHeaders();

        if (isRedirect (response.statusCode))
        {
            const auto location = response.headers.getValue ("Location", {});

            // The counter is 0 at the first response, so a maximum of 5 would allow five redirects
            // to be followed and fail on the sixth.
            if (redirects == maximumRedirects || location.isEmpty())
            {
                response.result = juce::Result::fail (location.isEmpty() ? "Redirect without a location" : "Too many redirects");
                return response;
            }

            // Resolved against the current address, since a Location may be relative. The new
            // address is checked at the top of the loop before anything is sent.
            address = UrlRules::resolveLocation (address, location);
            continue;
        }

        const auto body = readBody (stream, cancellation);

        // A cut-off body is not parsed, as it would be incomplete JSON; bodyCutOff tells the
        // caller why body was left unset.
        response.bodyCutOff = body.getSize() > static_cast<size_t> (maximumBodyBytes);
        if (! response.bodyCutOff)
            response.body = JsonInput::parse (body.getData(), body.getSize());

        // Success means that a response arrived, not that the server agreed: a 404 ends up here
        // too, so callers must also look at statusCode.
        response.result = juce::Result::ok();
        return response;
    }
}
