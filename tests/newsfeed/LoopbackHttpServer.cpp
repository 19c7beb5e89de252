/*
 * Serves prepared HTTP answers from a background thread on a loopback port and records each
 * request it reads. Tests fill the table of answers and read the record from their own thread,
 * while run() accepts one connection at a time and passes it to serve(). The lock covers the table
 * and the record, which both threads touch.
 */
#include "LoopbackHttpServer.h"

#include <cerrno>

namespace newstest
{
namespace
{
juce::String reasonFor (int status)
{
    switch (status)
    {
        case 200:
            return "OK";
        case 302:
            return "Found";
        case 404:
            return "Not Found";
        default:
            return "Status";
    }
}

// Reads up to the blank line that ends the request head.
juce::String readHead (juce::StreamingSocket& client)
{
    juce::MemoryOutputStream head;
    char buffer[1024];

    // Gives up once 64 KB have come without a blank line, or after 5 seconds without data, and
    // returns whatever has arrived by then.
    while (! head.toString().contains ("\r\n\r\n") && head.getDataSize() < 65536)
    {
        if (client.waitUntilReady (true, 5000) != 1)
            break;

        const int numRead = client.read (buffer, sizeof (buffer), false);
        if (numRead <= 0)
            break;

        head.write (buffer, static_cast<size_t> (numRead));
    }

    return head.toString();
}

// A send may take only part of a large buffer; the rest follows once the socket drains, until
// the client hangs up.
void writeAll (juce::StreamingSocket& client, const char* data, size_t size)
{
    while (size > 0)
    {
        const int sent = client.write (data, static_cast<int> (juce::jmin (size, static_cast<size_t> (65536))));

        if (sent <= 0)
        {
            // errno has to be read straight after the failed write. A full send buffer is worth
            // waiting for; other errors, such as a client that stopped reading an oversized body,
            // end the sending.
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                return;
            if (client.waitUntilReady (false, 5000) != 1)
                return;
            continue;
        }

        data += sent;
        size -= static_cast<size_t> (sent);
    }
}
} // namespace

LoopbackHttpServer::LoopbackHttpServer() :
    juce::Thread ("Loopback HTTP server")
{
    // Port 0 lets the system pick a free port, so several servers can run side by side. The number
    // is known only after binding, and the thread starts last because run() needs the listener.
    listener.createListener (0, "127.0.0.1");
    port = listener.getBoundPort();
    startThread();
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    // Set before the listener closes, so the loop in run() ends instead of going round on a closed
    // socket.
    signalThreadShouldExit();
    listener.close();
    stopThread (5000);
}

juce::String LoopbackHttpServer::url (const juce::String& path) const
{
    return "http://127.0.0.1:" + juce::String (port) + path;
}

void LoopbackHttpServer::answer (const juce::String& path, Answer answerToGive)
{
    const juce::ScopedLock sl (lock);
    // A second answer for the same path replaces the first.
    answers[path] = std::move (answerToGive);
}

void LoopbackHttpServer::answerJson (const juce::String& path, const juce::String& json)
{
    Answer a;
    a.body = json;
    a.headers.set ("Content-Type", "application/json");
    answer (path, a);
}

void LoopbackHttpServer::redirectChain (int count, const juce::String& target)
{
    for (int i = 0; i < count; ++i)
    {
        Answer a;
        a.status = 302;
        // With a count of 2 and the target "/feed", /hop0 leads to /hop1 and /hop1 to /feed.
        a.headers.set ("Location", i + 1 < count ? "/hop" + juce::String (i + 1) : target);
        answer ("/hop" + juce::String (i), a);
    }
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::requests() const
{
    const juce::ScopedLock sl (lock);
    // Returns a copy made under the lock, so a test can go through it while the server keeps
    // recording.
    return received;
}

int LoopbackHttpServer::requestCount() const
{
    const juce::ScopedLock sl (lock);
    return static_cast<int> (received.size());
}

void LoopbackHttpServer::run()
{
    while (! threadShouldExit())
    {
        // The short wait lets the thread notice a request to stop within about 50 ms.
        if (listener.waitUntilReady (true, 50) != 1)
            continue;

        std::unique_ptr<juce::StreamingSocket> client (listener.waitForNextConnection());
        if (client != nullptr)
            serve (std::move (client));
    }

    // Hanging connections are kept until the server stops and are closed here.
    const juce::ScopedLock sl (lock);
    heldConnections.clear();
}

void LoopbackHttpServer::serve (std::unique_ptr<juce::StreamingSocket> client)
{
    const auto head = readHead (*client);
    auto lines = juce::StringArray::fromLines (head.upToFirstOccurrenceOf ("\r\n\r\n", false, false));

    Request request;
    request.requestLine = lines[0];
    // Takes what stands between the first two spaces: "GET /feed HTTP/1.1" gives "/feed". A query
    // string would stay part of the path and of the lookup.
    request.path = lines[0].fromFirstOccurrenceOf (" ", false, false).upToFirstOccurrenceOf (" ", false, false);
    for (int i = 1; i < lines.size(); ++i)
        request.headers.set (lines[i].upToFirstOccurrenceOf (":", false, false).trim(), lines[i].fromFirstOccurrenceOf (":", false, false).trim());

    Answer a;
    a.status = 404;
    {
        const juce::ScopedLock sl (lock);
        // Recorded before the answer is sent, so a client that has its response is already
        // included in requestCount().
        received.push_back (request);
        if (const auto found = answers.find (request.path); found != answers.end())
            a = found->second;

        if (a.hang)
        {
            // Keeping the socket is what makes the client wait; if it were destroyed on return,
            // the connection would close and the client would notice at once.
            heldConnections.push_back (std::move (client));
            return;
        }
    }

    // Content-Length counts bytes, so the body is turned into UTF-8 before it is measured. Sending
    // happens outside the lock, so a slow client does not hold up the test's calls.
    const auto body = a.body.toStdString();
    juce::String response = "HTTP/1.1 " + juce::String (a.status) + " " + reasonFor (a.status) + "\r\n";
    response << "Content-Length: " << juce::String (static_cast<juce::int64> (body.size())) << "\r\nConnection: close\r\n";
    for (const auto& key : a.headers.getAllKeys())
        response << key << ": " << a.headers[key] << "\r\n";
    response << "\r\n";

    writeAll (*client, response.toRawUTF8(), response.getNumBytesAsUTF8());
    writeAll (*client, body.data(), body.size());
}
} // namespace newstest
