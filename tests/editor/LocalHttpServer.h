#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <map>
#include <memory>
#include <vector>

#include <sys/socket.h>

/** A small HTTP/1.1 server on 127.0.0.1 for the update check's tests: each
    path answers as its route says; unknown paths get 404. It stops when
    destroyed and never talks to any other address. */
class LocalHttpServer : private juce::Thread
{
public:
    struct Route
    {
        int status = 200;
        juce::String body;
        juce::String extraHeaders; ///< complete header lines, each ending in \r\n
        bool neverAnswer = false;  ///< read the request, then keep the connection silent
        bool holdUntilReleased = false; ///< answer only after release()
        bool trickle = false; ///< send the head, then a body of blanks at about 150 bytes a second that never ends
    };

    LocalHttpServer() : juce::Thread ("LocalHttpServer")
    {
        if (listener.createListener (0, "127.0.0.1"))
            startThread();
    }

    ~LocalHttpServer() override
    {
        release();
        signalThreadShouldExit();
        stopThread (4000);
        listener.close();
    }

    void setRoute (const juce::String& path, Route route)
    {
        const juce::ScopedLock sl (lock);
        routes[path] = std::move (route);
    }

    int getPort() const { return listener.getBoundPort(); }
    juce::String getBaseAddress() const { return "http://127.0.0.1:" + juce::String (getPort()); }

    int getRequestCount (const juce::String& path) const
    {
        const juce::ScopedLock sl (lock);
        const auto found = counts.find (path);
        return found == counts.end() ? 0 : found->second;
    }

    /** Every connection accepted so far, whatever it asked for. */
    int getConnectionCount() const { return connections; }

    void release() { released = true; }

private:
    void run() override
    {
        std::vector<std::unique_ptr<juce::StreamingSocket>> silent;

        while (! threadShouldExit())
        {
            if (listener.waitUntilReady (true, 50) != 1)
                continue;

            std::unique_ptr<juce::StreamingSocket> connection (listener.waitForNextConnection());

            if (connection == nullptr)
                continue;

            ++connections;
            const auto path = readRequestPath (*connection);
            Route route { 404, "not here", {}, false, false };
            {
                const juce::ScopedLock sl (lock);
                ++counts[path];

                if (const auto found = routes.find (path); found != routes.end())
                    route = found->second;
            }

            if (route.neverAnswer)
            {
                silent.push_back (std::move (connection));
                continue;
            }

            while (route.holdUntilReleased && ! released && ! threadShouldExit())
                juce::Thread::sleep (5);

            if (route.trickle)
            {
                // Fast enough that no stalled-transfer limit fires, slow enough that
                // a 4 KB read waits half a minute, and never done: only a limit on the
                // whole exchange ends it. Stops when the client hangs up.
                auto more = writeAll (*connection, "HTTP/1.1 " + juce::String (route.status).toStdString() + " Status\r\n"
                                                       + "Content-Type: application/json\r\nConnection: close\r\n\r\n");

                while (more && ! threadShouldExit())
                {
                    juce::Thread::sleep (100);
                    more = writeAll (*connection, std::string (15, ' '));
                }

                continue;
            }

            const auto body = route.body.toStdString();
            const auto head = "HTTP/1.1 " + juce::String (route.status) + " Status\r\n"
                            + "Content-Type: application/json\r\n"
                            + "Content-Length: " + juce::String ((int) body.size()) + "\r\n"
                            + "Connection: close\r\n"
                            + route.extraHeaders + "\r\n";

            writeAll (*connection, head.toStdString() + body);
        }
    }

    static juce::String readRequestPath (juce::StreamingSocket& connection)
    {
        juce::String request;
        char buffer[1024];

        while (! request.contains ("\r\n\r\n") && request.length() < 16384)
        {
            if (connection.waitUntilReady (true, 2000) != 1)
                break;

            const auto n = connection.read (buffer, (int) sizeof (buffer), false);

            if (n <= 0)
                break;

            request += juce::String (buffer, (size_t) n);
        }

        // "GET /path HTTP/1.1"
        return request.upToFirstOccurrenceOf ("\r\n", false, false)
                      .fromFirstOccurrenceOf (" ", false, false)
                      .upToFirstOccurrenceOf (" ", false, false);
    }

    /** False once the client has gone; never raises SIGPIPE for it. */
    static bool writeAll (juce::StreamingSocket& connection, const std::string& bytes)
    {
        for (size_t sent = 0; sent < bytes.size();)
        {
            const auto n = ::send (connection.getRawSocketHandle(), bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);

            if (n <= 0)
                return false;

            sent += (size_t) n;
        }

        return true;
    }

    juce::StreamingSocket listener;
    juce::CriticalSection lock;
    std::map<juce::String, Route> routes;
    std::map<juce::String, int> counts;
    std::atomic<bool> released { false };
    std::atomic<int> connections { 0 };
};
