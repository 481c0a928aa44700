/*
 * Tests the update check, first its rules and then whole checks against local servers. The rules
 * for versions, download addresses and redirects are called directly with tables of input. The
 * other tests let the checker ask a main address and, if that gives no usable answer, a fallback,
 * then compare the reported status and the requests the servers counted. The checker is a single
 * instance with process-wide settings, status and flags. A test therefore has to choose its
 * settings and start with the status at noResult before it begins a check, because any other
 * status is taken as the outcome.
 */
#include "editor/LatestVersionCheckerAndUpdater.h"

#include "core/PluginProcessor.h"
#include "editor/LocalHttpServer.h"
#include "robustness/HostDrive.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
using Checker = LatestVersionCheckerAndUpdater;
using Route = LocalHttpServer::Route;

// An ordinary reply with status 200. The fields after the body are extra header lines and flags:
// the first flag keeps the server silent, the second holds the answer back until release(), and a
// third, left out here, makes it send without end.
Route answer (const juce::String& json) { return { 200, json, {}, false, false }; }

juce::String versionAnswer (const juce::String& version, const juce::String& downloadUrl = {})
{
    // The juce::var below takes a reference-counted hold on the object and frees it with its last
    // reference, so there is nothing to delete here.
    auto* object = new juce::DynamicObject();
    object->setProperty ("zadovadi-dava1", version);
    // The property is present even without an address, as an empty string.
    object->setProperty ("zadovadi-dava1-osx", downloadUrl);
    object->setProperty ("zadovadi-dava1-Notes", "Notes");
    object->setProperty ("new-release", "text");
    return juce::JSON::toString (juce::var (object));
}

/** Fresh checker, settings and process-wide flags for every test; all put back after. */
class UpdateCheckTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedSettings = Checker::getSettings();
        // An instance left from an earlier test could still hold its version and download address,
        // so each test begins without one.
        Checker::deleteInstance();
        Checker::NewVersion_Check = Checker::noResult;
        useServer (server, 1000);
    }

    void TearDown() override
    {
        // Goes first, so that a check still running cannot report after the status has been reset
        // below.
        Checker::deleteInstance();
        Checker::setSettings (savedSettings);
        Checker::NewVersion_Check = Checker::noResult;
        QN_Plugin_Template::Update_Check = true;
        QN_Plugin_Template::Updater_Init = false;
        QN_Plugin_Template::Update_Notification = false;
        QN_Plugin_Template::Updater_Init2 = false;
    }

    // Allows a whole request five seconds, so in tests with a time-out of one second the time-out
    // is the limit that is reached first.
    static void useServer (const LocalHttpServer& s, int timeoutMs) { useAddress (s.getBaseAddress(), timeoutMs, 5000); }

    // The two limits end different cases: timeoutMs a connection or server that stays silent,
    // requestLimitMs a request that keeps receiving data.
    static void useAddress (const juce::String& baseAddress, int timeoutMs, int requestLimitMs)
    {
        Checker::Settings settings;
        settings.baseAddress = baseAddress;
        settings.timeoutMs = timeoutMs;
        settings.requestLimitMs = requestLimitMs;
        Checker::setSettings (settings);
    }

    /** Waits on the message thread for the checker to report, at most a few seconds. */
    static bool waitForOutcome (int maxMilliseconds = 8000)
    {
        // This returns when the status changes or the time is up, so the status is looked at once
        // more to tell the two apart.
        HostDrive::runMessageThreadUntil ([] { return Checker::NewVersion_Check != Checker::noResult; }, maxMilliseconds);
        return Checker::NewVersion_Check != Checker::noResult;
    }

    Checker::Settings savedSettings;
    // Destroyed after TearDown() has deleted the checker, so it outlasts any request still
    // running.
    LocalHttpServer server;
};

const juce::String mainPath = Checker::mainPath;
const juce::String fallbackPath = Checker::fallbackPath;
// Only compared as text; no test downloads it.
const juce::String download = "https://ridurer.example/download/Veduvizu_Vudu_1_8_0.zip";
} // namespace

// Compares each remote version with a running version of 1.7.13.
TEST (UpdateCheckRules, VersionTable)
{
    struct Row
    {
        const char* remote;
        bool newer;
    };

    const Row rows[] = {
        { "1.7.14", true },   { "1.8", true },     { "2.0.0", true },   { "1.10.0", true },
        { "1.7.20rc1", true }, { "99999999999999999999999", true },
        { "1.7.13", false },  { "1.6.99", false }, { "1.7.13.1", false }, { "1.7", false },
        { "0.99.99", false }, { "1.7.13-beta", false }, { "v2.0", false }, { "", false }, { "1..14", false },
    };

    for (const auto& row : rows)
        EXPECT_EQ (Checker::isNewer ("1.7.13", row.remote), row.newer) << row.remote;
}

TEST (UpdateCheckRules, DownloadAddressTable)
{
    struct Row
    {
        const char* address;
        bool accepted;
    };

    // An accepted address has the https scheme in either case and a host; a user name with nothing
    // after the "@" is not enough. A port, a query and a fragment are allowed. Quotes, backticks,
    // "$", brackets round a command, spaces and line breaks are refused. A percent sign needs two
    // hex digits after it: "%20" passes, "%zz" and "%4" do not.
    const Row rows[] = {
        { "https://ridurer.example/download/Veduvizu_Vudu_1_8_0.zip", true },
        { "https://ridurer.example:8443/get?file=vudu&os=mac%20os#top", true },
        { "HTTPS://RIDURER.EXAMPLE/A", true },
        { "https://[2001:db8::1]/vudu.zip", true },
        { "http://ridurer.example/vudu.zip", false },
        { "ftp://ridurer.example/vudu.zip", false },
        { "file:///etc/passwd", false },
        { "javascript:alert(1)", false },
        { "https://", false },
        { "https:///vudu.zip", false },
        { "https://user@/vudu.zip", false },
        { "https://ridurer.example/$(touch pwned)", false },
        { "https://ridurer.example/a\"; touch pwned; \"", false },
        { "https://ridurer.example/it's", false },
        { "https://ridurer.example/`id`", false },
        { "https://ridurer.example/a b", false },
        { "https://ridurer.example/a\nb", false },
        { "https://ridurer.example/%zz", false },
        { "https://ridurer.example/%4", false },
        { "", false },
    };

    for (const auto& row : rows)
        EXPECT_EQ (Checker::isSafeDownloadAddress (row.address), row.accepted) << row.address;

    // Made only of permitted characters, so nothing but its length can cause the refusal.
    EXPECT_FALSE (Checker::isSafeDownloadAddress ("https://ridurer.example/" + juce::String::repeatedString ("a", 3000)));
    // A letter outside ASCII is refused in its raw form.
    EXPECT_FALSE (Checker::isSafeDownloadAddress (juce::String::fromUTF8 ("https://ridurer.example/\xc3\xa9")));
}

// Checks how a Location header is combined with the address that sent it, and which results may be
// followed.
TEST (UpdateCheckRules, RedirectTargetTable)
{
    struct Row
    {
        const char* from;
        const char* location;
        const char* target; ///< empty: not followed
    };

    // Two starting points, one https and one plain http. A relative redirect keeps the scheme of
    // its origin, so the same "/moved" style of location can be followed from the first but not
    // from the second.
    const auto* const service = "https://ridurer.example/download/ridurer_updater";
    const auto* const local = "http://127.0.0.1:8080/download/ridurer_updater";

    const Row rows[] = {
        { service, "https://cdn.ridurer.example/u.json", "https://cdn.ridurer.example/u.json" },
        { service, "HTTPS://CDN.RIDURER.EXAMPLE/U", "HTTPS://CDN.RIDURER.EXAMPLE/U" },
        { service, "/download/new", "https://ridurer.example/download/new" },
        { service, "//mirror.example/u", "https://mirror.example/u" },
        { service, "new.json", "https://ridurer.example/download/new.json" },
        { service, "?v=2", "https://ridurer.example/download/ridurer_updater?v=2" },
        { service, " https://ridurer.example/u#top ", "https://ridurer.example/u" },
        { "https://ridurer.example:8443?v=1", "/u", "https://ridurer.example:8443/u" },
        { service, "http://ridurer.example/u", "" },
        { service, "ftp://127.0.0.1/u", "" },
        { service, "file:///etc/passwd", "" },
        { service, "javascript:alert(1)", "" },
        { service, "https://ridurer.example/$(touch pwned)", "" },
        { service, "https://", "" },
        { service, "", "" },
        { service, "#top", "" },
        { local, "/moved", "" },
        { local, "//127.0.0.1:8443/moved", "" },
        { local, "https://127.0.0.1:8443/moved", "https://127.0.0.1:8443/moved" },
    };

    for (const auto& row : rows)
        EXPECT_EQ (Checker::redirectTarget (row.from, row.location), juce::String (row.target))
            << row.from << " -> " << row.location;
}

// Runs one complete check per row and compares the status, what the checker offers afterwards and
// which of the two addresses were asked.
TEST_F (UpdateCheckTest, LocalServerTable)
{
    struct Row
    {
        const char* name;
        std::vector<std::pair<juce::String, Route>> routes;
        int status;
        juce::String version, downloadUrl;
        // True when the main answer was unusable. A usable main answer must leave the fallback
        // untouched, even if it reports nothing new.
        bool fallbackAsked;
    };

    // Valid JSON naming a newer version, padded with 100 KB of spaces, so only its size can get it
    // refused. If it were used, the row would report 9.0.0 instead of the fallback's 1.7.13.
    const auto padded = "{\"zadovadi-dava1\": \"9.0.0\"" + juce::String::repeatedString (" ", 100 * 1024) + "}";

    // A refused download address does not spoil the answer: the newer version is still reported,
    // with an empty address and no visit to the fallback. When the version is the running one,
    // both the version and the address stay empty even though the answer held them.
    const std::vector<Row> rows = {
        { "valid answer, newer", { { mainPath, answer (versionAnswer ("1.8.0", download)) } },
          Checker::newerVersion, "1.8.0", download, false },
        { "valid answer, same version", { { mainPath, answer (versionAnswer ("1.7.13", download)) } },
          Checker::upToDate, {}, {}, false },
        { "main answer not JSON: the fallback's is used",
          { { mainPath, answer ("<html>busy</html>") }, { fallbackPath, answer (versionAnswer ("2.0.0", download)) } },
          Checker::newerVersion, "2.0.0", download, true },
        { "redirect to plain http not followed: the fallback's answer is used",
          { { mainPath, { 302, {}, "Location: /moved\r\n", false, false } }, { "/moved", answer (versionAnswer ("1.7.14", download)) },
            { fallbackPath, answer (versionAnswer ("1.7.13")) } },
          Checker::upToDate, {}, {}, true },
        { "error status with a valid body refused",
          { { mainPath, { 404, versionAnswer ("1.8.0", download), {}, false, false } },
            { fallbackPath, { 500, versionAnswer ("1.8.0", download), {}, false, false } } },
          Checker::noUsableAnswer, {}, {}, true },
        { "empty answers", { { mainPath, answer ({}) }, { fallbackPath, answer ({}) } }, Checker::noUsableAnswer, {}, {}, true },
        { "oversized answer refused",
          { { mainPath, answer (padded) }, { fallbackPath, answer (versionAnswer ("1.7.13")) } },
          Checker::upToDate, {}, {}, true },
        { "no version, empty version",
          { { mainPath, answer ("{\"zadovadi-dava1-osx\": \"https://ridurer.example/\"}") },
            { fallbackPath, answer (versionAnswer ("")) } },
          Checker::noUsableAnswer, {}, {}, true },
        { "not an object", { { mainPath, answer ("[\"1.8.0\"]") }, { fallbackPath, answer ("\"1.8.0\"") } },
          Checker::noUsableAnswer, {}, {}, true },
        { "download address with a command refused",
          { { mainPath, answer (versionAnswer ("1.8.0", "https://ridurer.example/$(touch pwned)")) } },
          Checker::newerVersion, "1.8.0", {}, false },
        { "download address with a quote refused",
          { { mainPath, answer (versionAnswer ("1.8.0", "https://ridurer.example/\"; touch pwned")) } },
          Checker::newerVersion, "1.8.0", {}, false },
        { "plain http download address refused",
          { { mainPath, answer (versionAnswer ("1.8.0", "http://ridurer.example/vudu.zip")) } },
          Checker::newerVersion, "1.8.0", {}, false },
        { "never answering", { { mainPath, { 200, {}, {}, true, false } }, { fallbackPath, { 200, {}, {}, true, false } } },
          Checker::noUsableAnswer, {}, {}, true },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        // A server of its own for each row starts its request counts at zero and keeps no routes
        // from the row before.
        LocalHttpServer rowServer;

        for (const auto& [path, route] : row.routes)
            rowServer.setRoute (path, route);

        useServer (rowServer, 1000);
        // Drops the version and address found in the previous row, which could otherwise be
        // mistaken for this row's.
        Checker::deleteInstance();
        Checker::NewVersion_Check = Checker::noResult;

        auto& checker = *Checker::getInstance();
        // Does the check on the calling thread, so the results can be compared at once without
        // waiting for messages.
        checker.checkForNewVersion_Now();

        EXPECT_EQ (Checker::NewVersion_Check.load(), row.status);
        EXPECT_EQ (checker.getLatestVersion(), row.version);
        EXPECT_EQ (checker.getDownloadUrl(), row.downloadUrl);
        EXPECT_EQ (rowServer.getRequestCount (mainPath), 1);
        // Catches both a fallback that was skipped and one that was asked needlessly or more than
        // once.
        EXPECT_EQ (rowServer.getRequestCount (fallbackPath), row.fallbackAsked ? 1 : 0);
    }
}

TEST_F (UpdateCheckTest, RefusedConnectionGivesNoUsableAnswer)
{
    // Port 0 lets the system choose a free port. The probe closes at the end of the block, so
    // nothing listens there any more and a connection is refused straight away.
    int closedPort = 0;
    {
        juce::StreamingSocket probe;
        ASSERT_TRUE (probe.createListener (0, "127.0.0.1"));
        closedPort = probe.getBoundPort();
    }

    Checker::Settings settings;
    settings.baseAddress = "http://127.0.0.1:" + juce::String (closedPort);
    settings.timeoutMs = 1000;
    Checker::setSettings (settings);

    Checker::getInstance()->checkForNewVersion_Now();
    EXPECT_EQ (Checker::NewVersion_Check.load(), Checker::noUsableAnswer);
}

TEST_F (UpdateCheckTest, StartCheckReturnsAtOnceAndTheOutcomeArrivesOnTheMessageThread)
{
    // The last flag holds the answer back until release(), which leaves time to look at the
    // checker while its request is open.
    server.setRoute (mainPath, { 200, versionAnswer ("1.8.0", download), {}, false, true });

    // Counts change messages, to show that one check sends exactly one, even after a second
    // startCheck().
    struct Counter : juce::ChangeListener
    {
        int messages = 0;
        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++messages; }
    } counter;

    auto& checker = *Checker::getInstance();
    checker.addChangeListener (&counter);
    checker.startCheck();

    // The server has not answered yet, so the call cannot have waited for it.
    EXPECT_EQ (Checker::NewVersion_Check.load(), Checker::noResult);
    EXPECT_TRUE (checker.isChecking());
    checker.startCheck(); // a second request while checking starts nothing new

    server.release();
    ASSERT_TRUE (waitForOutcome());
    // The status is set before the change message is delivered, so the message needs a wait of its
    // own.
    HostDrive::runMessageThreadUntil ([&] { return counter.messages > 0; });

    EXPECT_EQ (Checker::NewVersion_Check.load(), Checker::newerVersion);
    EXPECT_EQ (checker.getLatestVersion(), "1.8.0");
    EXPECT_EQ (counter.messages, 1);
    EXPECT_EQ (server.getRequestCount (mainPath), 1);
    // The counter is a local object and the checker lives on until TearDown(), so it has to be
    // taken off the list before it goes out of scope.
    checker.removeChangeListener (&counter);
}

TEST_F (UpdateCheckTest, DeletingTheCheckerCancelsARequestInProgress)
{
    // Without cancelling, two silent addresses would cost two 5-second time-outs.
    server.setRoute (mainPath, { 200, {}, {}, true, false });
    server.setRoute (fallbackPath, { 200, {}, {}, true, false });
    // A time-out of five seconds makes a cancelled request easy to tell from one that ran its full
    // time.
    useServer (server, 5000);

    Checker::getInstance()->startCheck();
    // Deleting sooner might stop the thread before it had sent anything, and no request would be
    // in progress.
    HostDrive::runMessageThreadUntil ([this] { return server.getRequestCount (mainPath) > 0; });
    ASSERT_EQ (server.getRequestCount (mainPath), 1);

    const auto start = juce::Time::getMillisecondCounter();
    Checker::deleteInstance();
    const auto elapsed = juce::Time::getMillisecondCounter() - start;

    EXPECT_EQ (Checker::getInstanceWithoutCreating(), nullptr);
    // Four seconds is below a single time-out of five, so even waiting out only the first request
    // would fail here.
    EXPECT_LT (elapsed, 4000u) << "the request was waited out instead of cancelled";
    EXPECT_EQ (Checker::NewVersion_Check.load(), Checker::noResult); // a cut-short check reports nothing
    // Cancelling the main request must not be treated as an unusable answer, which would send the
    // checker on to the fallback.
    EXPECT_EQ (server.getRequestCount (fallbackPath), 0);
}

TEST_F (UpdateCheckTest, AutomaticCheckStartsOncePerProcessAndSetsTheFlags)
{
    using P = QN_Plugin_Template;
    server.setRoute (mainPath, answer (versionAnswer ("1.7.13")));

    // Option off: nothing happens, so switching it on later still starts the check.
    P::Update_Check = false;
    // The argument is the number of open windows.
    Checker::autoCheckStep (1);
    EXPECT_FALSE (P::Updater_Init.load());

    // Two windows open: settled for the process without asking.
    P::Update_Check = true;
    Checker::autoCheckStep (2);
    EXPECT_TRUE (P::Updater_Init.load());
    EXPECT_EQ (Checker::getInstanceWithoutCreating(), nullptr);

    // One window: the check runs on its thread; later steps turn the outcome into flags.
    P::Updater_Init = false;
    // Updater_Init was set by the two-window step and is cleared above, since a set flag means the
    // automatic check is settled.
    Checker::autoCheckStep (1);
    ASSERT_TRUE (waitForOutcome());
    // The thread ends just after it reports; a loaded machine can show the gap.
    ASSERT_TRUE (Checker::getInstance()->waitForThreadToExit (8000));
    // This step finds the outcome already reported and only turns it into flags. Version 1.7.13 is
    // the running one, so no notification is raised.
    Checker::autoCheckStep (1);
    EXPECT_TRUE (P::Updater_Init2.load());
    EXPECT_FALSE (P::Update_Notification.load());
    EXPECT_EQ (server.getRequestCount (mainPath), 1);

    // Further steps start nothing more.
    Checker::autoCheckStep (1);
    EXPECT_FALSE (Checker::getInstance()->isChecking());
    EXPECT_EQ (server.getRequestCount (mainPath), 1);

    // A newer version found (by a manual check) raises the notification.
    P::Updater_Init2 = false;
    // Sets the status by hand in place of a real check. Updater_Init2 is cleared first because it
    // marks the outcome as already handled.
    Checker::NewVersion_Check = Checker::newerVersion;
    Checker::autoCheckStep (1);
    EXPECT_TRUE (P::Update_Notification.load());
}

TEST_F (UpdateCheckTest, RedirectsAreFollowedOnlyToHttps)
{
    // The redirect leads to a second local server; it sees a connection only
    // when the redirect is followed. It speaks plain HTTP, so an https visit
    // fails there and the fallback's answer is used.
    struct Row
    {
        const char* name;
        juce::String scheme; ///< of the redirect's target
        bool followed;
    };

    const Row rows[] = {
        { "to http", "http", false },
        { "to ftp", "ftp", false },
        { "to https", "https", true },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        // Fresh servers for each row, so the target's connection count belongs to this redirect
        // alone.
        LocalHttpServer origin, target;
        const auto location = row.scheme + "://127.0.0.1:" + juce::String (target.getPort()) + "/moved";
        origin.setRoute (mainPath, { 302, {}, "Location: " + location + "\r\n", false, false });
        origin.setRoute (fallbackPath, answer (versionAnswer ("1.7.13")));
        // Offers a newer version than the fallback does, so following a plain http redirect would
        // end in newerVersion instead of upToDate.
        target.setRoute ("/moved", answer (versionAnswer ("1.8.0", download)));

        useServer (origin, 1000);
        Checker::deleteInstance();
        Checker::NewVersion_Check = Checker::noResult;
        Checker::getInstance()->startCheck();

        ASSERT_TRUE (waitForOutcome()) << "the check did not end";
        EXPECT_EQ (Checker::NewVersion_Check.load(), Checker::upToDate);
        EXPECT_EQ (origin.getRequestCount (fallbackPath), 1);
        // Connections are counted, not requests: an https client opens with a TLS handshake, which
        // this plain HTTP server cannot read as a request.
        EXPECT_EQ (target.getConnectionCount(), row.followed ? 1 : 0);
    }
}

TEST_F (UpdateCheckTest, AnAnswerThatNeverEndsIsCutOffAtTheRequestLimit)
{
    // Both addresses send their answer for ever, too fast for a stalled-transfer limit.
    server.setRoute (mainPath, { 200, {}, {}, false, false, true });
    server.setRoute (fallbackPath, { 200, {}, {}, false, false, true });

    // Both limits are one second, against the five seconds useServer() would give each request.
    useAddress (server.getBaseAddress(), 1000, 1000);
    Checker::getInstance()->startCheck();

    // Two limits of a second each; a check without one would never end.
    ASSERT_TRUE (waitForOutcome (20000)) << "the check did not end";
    EXPECT_EQ (Checker::NewVersion_Check.load(), Checker::noUsableAnswer);
    EXPECT_EQ (server.getRequestCount (mainPath), 1);
    EXPECT_EQ (server.getRequestCount (fallbackPath), 1);
}

namespace
{
/** A port on 127.0.0.1 whose queue of connections waiting to be accepted is
    full: the system drops further connection attempts, so connecting to it
    hangs until the client gives up. */
class FullListener
{
public:
    // On failure the constructor returns with the port still 0, which the test checks before going
    // on.
    FullListener()
    {
        // Zero-initialised, so the port is 0 and the system picks a free one at bind().
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl (INADDR_LOOPBACK);
        socklen_t length = sizeof (address);

        listener = ::socket (AF_INET, SOCK_STREAM, 0);
        // getsockname() writes the chosen port back into address, which the fillers then use to
        // connect to the same listener.
        if (listener < 0 || ::bind (listener, (sockaddr*) &address, length) != 0 || ::listen (listener, 0) != 0
            || ::getsockname (listener, (sockaddr*) &address, &length) != 0)
            return;

        port = ntohs (address.sin_port);

        // A backlog of 0 holds one connection; the others wait unanswered.
        for (auto& filler : fillers)
        {
            // Non-blocking, so connect() returns at once; a blocking socket that found the queue
            // full would hang the test itself.
            filler = ::socket (AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            ::connect (filler, (sockaddr*) &address, length);
        }
    }

    ~FullListener()
    {
        // The fillers stay open until here because they are what keeps the queue full. Descriptors
        // still at -1 were never opened and are skipped.
        for (auto fd : fillers)
            if (fd >= 0)
                ::close (fd);

        if (listener >= 0)
            ::close (listener);
    }

    int getPort() const { return port; }

private:
    int listener = -1, port = 0;
    // More sockets than the queue has room for, so it is full before the checker tries to connect.
    int fillers[3] { -1, -1, -1 };
};
} // namespace

TEST_F (UpdateCheckTest, ASlowConnectionGivesUpAtTheConnectionTimeout)
{
    FullListener hanging;
    // A port of 0 means the listener could not be set up, and the check would then not be testing
    // a hanging connection.
    ASSERT_NE (hanging.getPort(), 0);

    // A request limit far away: the connection limit alone must end it.
    useAddress ("http://127.0.0.1:" + juce::String (hanging.getPort()), 1000, 60000);
    Checker::getInstance()->startCheck();

    // Two connection limits of a second each.
    ASSERT_TRUE (waitForOutcome (20000)) << "the check did not end";
    // Neither address could be reached, since both are on the same blocked port.
    EXPECT_EQ (Checker::NewVersion_Check.load(), Checker::noUsableAnswer);
}
