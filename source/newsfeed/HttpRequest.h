#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <utility>

/** What a request brought back. */
struct HttpResponse
{
    juce::Result result = juce::Result::fail ("Not sent");
    int statusCode = 0;
    juce::StringPairArray headers;
    /** The body parsed through JsonInput: void when it was not JSON, or was cut off. */
    juce::var body;
    bool bodyCutOff = false;
};

/** Lets another thread stop a request: the connection in progress is dropped and no later
    one is opened. */
class HttpCancellation
{
public:
    void cancel();
    bool isCancelled() const noexcept;

private:
    friend class HttpRequest;

    /** Makes the stream cancellable for its lifetime; not attached when already cancelled. */
    struct Attachment
    {
        Attachment (HttpCancellation*, juce::WebInputStream&);
        ~Attachment();

        HttpCancellation* const cancellation;
        bool attached = true;

        JUCE_DECLARE_NON_COPYABLE (Attachment)
    };

    juce::CriticalSection lock;
    juce::WebInputStream* stream = nullptr;
    std::atomic<bool> cancelled{ false };
};

/** A request to a JSON web service, built up as a value and sent with execute(). */
class HttpRequest
{
public:
    /** Redirects are followed one by one, each checked like the first address. */
    static constexpr int maximumRedirects = 5;
    /** For connecting, and the longest time the server may send almost nothing. */
    static constexpr int connectionTimeoutMs = 5000;
    /** A longer body is not one the plug-in asked for; reading stops there. */
    static constexpr int maximumBodyBytes = 1 << 20;

    explicit HttpRequest (juce::String baseUrlToUse);

    HttpRequest header (const juce::String& name, const juce::String& value) const;
    HttpRequest get (const juce::String& endpointPath) const;

    /** The base URL, a "/" unless it ends with one, and the endpoint without a leading "/". */
    juce::String url() const;

    /** Sends the request on the calling thread. Only addresses allowed by UrlRules are
        contacted; the Authorization header goes to the first address's origin only. */
    HttpResponse execute (HttpCancellation* cancellation = nullptr) const;

    juce::String baseUrl;
    juce::Array<std::pair<juce::String, juce::String>> headers;
    juce::String verb{ "GET" };
    juce::String endpoint;

private:
    juce::String headerLines (bool withAuthorization) const;
};
