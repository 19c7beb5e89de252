#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <vector>

namespace newstest
{
/** A small HTTP/1.1 server on 127.0.0.1 with scripted answers per request path, recording
    every request it receives. */
class LoopbackHttpServer : private juce::Thread
{
public:
    struct Answer
    {
        int status = 200;
        juce::String body;
        juce::StringPairArray headers;
        /** Accept the request and never answer. */
        bool hang = false;
    };

    struct Request
    {
        juce::String requestLine;
        juce::String path;
        juce::StringPairArray headers;
    };

    LoopbackHttpServer();
    ~LoopbackHttpServer() override;

    juce::String url (const juce::String& path = {}) const;

    void answer (const juce::String& path, Answer);
    void answerJson (const juce::String& path, const juce::String& json);
    /** A chain of redirects from "/hop0" through "/hop<count - 1>" to target. */
    void redirectChain (int count, const juce::String& target);

    std::vector<Request> requests() const;
    int requestCount() const;

private:
    void run() override;
    void serve (std::unique_ptr<juce::StreamingSocket> client);

    juce::StreamingSocket listener;
    int port = 0;
    mutable juce::CriticalSection lock;
    std::map<juce::String, Answer> answers;
    std::vector<Request> received;
    std::vector<std::unique_ptr<juce::StreamingSocket>> heldConnections;
};
} // namespace newstest
