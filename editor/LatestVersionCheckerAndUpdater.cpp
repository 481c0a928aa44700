#include "editor/LatestVersionCheckerAndUpdater.h"

#include "core/Constants.h"
#include "core/PluginProcessor.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

JUCE_IMPLEMENT_SINGLETON (LatestVersionCheckerAndUpdater)

namespace
{
juce::CriticalSection& settingsLock()
{
    static juce::CriticalSection lock;
    return lock;
}

LatestVersionCheckerAndUpdater::Settings& storedSettings()
{
    static LatestVersionCheckerAndUpdater::Settings settings;
    return settings;
}

/** Component n of a version text, from its leading digits; 0 when it has none
    or is missing. Very long digit runs saturate instead of overflowing. */
juce::int64 versionComponent (const juce::String& version, int n)
{
    auto text = version.getCharPointer();

    for (int skipped = 0; skipped < n; ++skipped)
    {
        while (! text.isEmpty() && *text != '.')
            ++text;

        if (text.isEmpty())
            return 0;

        ++text;
    }

    juce::int64 value = 0;

    for (; ! text.isEmpty() && juce::CharacterFunctions::isDigit (*text); ++text)
        value = juce::jmin ((juce::int64) 1 << 56, value * 10 + (juce::int64) (*text - '0'));

    return value;
}

/** Reads the body of an opened request, at most limit bytes; nothing when the
    body is longer, the request fails or it is cancelled. */
std::optional<juce::MemoryBlock> readBody (juce::WebInputStream& request, int limit, const std::atomic<bool>& cancelled)
{
    juce::MemoryBlock body;
    char chunk[4096];

    for (;;)
    {
        if (cancelled)
            return std::nullopt;

        const auto n = request.read (chunk, (int) sizeof (chunk));

        if (n <= 0)
            break;

        if (body.getSize() + (size_t) n > (size_t) limit)
            return std::nullopt;

        body.append (chunk, (size_t) n);
    }

    if (request.isError() || cancelled)
        return std::nullopt;

    return body;
}

/** True when a URL reference begins with a scheme ("https:", "ftp:", ...). */
bool hasScheme (const juce::String& reference)
{
    const auto scheme = reference.upToFirstOccurrenceOf (":", false, false);

    return scheme.length() < reference.length() && juce::CharacterFunctions::isLetter (scheme[0])
        && scheme.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-.");
}

bool isRedirect (int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

/** Runs onExpiry once on a thread of its own when limitMs pass before the
    limit is destroyed. A request blocks its thread while it connects, waits
    for the answer and reads it; only another thread can cut it short. */
class TimeLimit
{
public:
    TimeLimit (int limitMs, std::function<void()> onExpiry)
        : watcher ([this, limitMs, expiry = std::move (onExpiry)]
                   {
                       {
                           std::unique_lock<std::mutex> lock (mutex);

                           if (condition.wait_for (lock, std::chrono::milliseconds (juce::jmax (0, limitMs)),
                                                   [this] { return finished; }))
                               return;

                           expired = true;
                       }

                       expiry();
                   })
    {
    }

    ~TimeLimit()
    {
        {
            const std::lock_guard<std::mutex> lock (mutex);
            finished = true;
        }

        condition.notify_all();
        watcher.join();
    }

    bool hasExpired() const { return expired; }

private:
    std::mutex mutex;
    std::condition_variable condition;
    bool finished = false;
    std::atomic<bool> expired { false };
    std::thread watcher; // last: it starts once the members it uses exist

    JUCE_DECLARE_NON_COPYABLE (TimeLimit)
};
} // namespace

//==============================================================================
std::optional<VersionInfo> VersionInfo::fromAnswer (const juce::String& text)
{
    juce::var root;

    if (juce::JSON::parse (text, root).failed() || ! root.isObject())
        return std::nullopt;

    const auto member = [&root] (const juce::String& name)
    {
        const auto value = root.getProperty (juce::Identifier (name), {});
        return value.isVoid() || value.isUndefined() ? juce::String() : value.toString();
    };

    VersionInfo info;
    info.version = member (Update_ProductName).trim();

    if (info.version.isEmpty())
        return std::nullopt;

    const auto address = member (Update_ProductName + "-osx").trim();

    if (LatestVersionCheckerAndUpdater::isSafeDownloadAddress (address))
        info.downloadUrl = address;

    return info;
}

//==============================================================================
LatestVersionCheckerAndUpdater::LatestVersionCheckerAndUpdater()
    : juce::Thread ("VersionChecker")
{
}

LatestVersionCheckerAndUpdater::~LatestVersionCheckerAndUpdater()
{
    cancelled = true;
    signalThreadShouldExit();
    cancelRequest();
    stopThread (6000);
    clearSingletonInstance();
}

void LatestVersionCheckerAndUpdater::setSettings (const Settings& newSettings)
{
    const juce::ScopedLock sl (settingsLock());
    storedSettings() = newSettings;
}

LatestVersionCheckerAndUpdater::Settings LatestVersionCheckerAndUpdater::getSettings()
{
    const juce::ScopedLock sl (settingsLock());
    return storedSettings();
}

void LatestVersionCheckerAndUpdater::startCheck()
{
    if (! cancelled && ! isThreadRunning())
        startThread (juce::Thread::Priority::normal);
}

void LatestVersionCheckerAndUpdater::run()
{
    checkForNewVersion_Now();
}

void LatestVersionCheckerAndUpdater::checkForNewVersion_Now()
{
    const juce::ScopedLock sl (checkLock);

    const auto base = getSettings().baseAddress.trimCharactersAtEnd ("/");
    auto answer = fetchLatestFromUpdateServer (juce::URL (base + mainPath));

    if (! answer && ! cancelled)
        answer = fetchLatestFromUpdateServer (juce::URL (base + fallbackPath));

    // A check cut short by shutdown has no outcome.
    if (cancelled)
        return;

    if (! answer)
    {
        NewVersion_Check = noUsableAnswer;
    }
    else if (isNewer (Plugin_Version, answer->version))
    {
        {
            const juce::ScopedLock tl (textLock);
            Latest_Version = answer->version;
            Download_Url = answer->downloadUrl;
        }

        NewVersion_Check = newerVersion;
    }
    else
    {
        NewVersion_Check = upToDate;
    }

    sendChangeMessage();
}

std::optional<VersionInfo> LatestVersionCheckerAndUpdater::fetchLatestFromUpdateServer (const juce::URL& address)
{
    const auto settings = getSettings();

    // One limit for the whole exchange with this address, redirects included.
    const TimeLimit limit (settings.requestLimitMs, [this] { cancelRequest(); });
    auto current = address;

    for (int redirects = 0; redirects <= maxRedirects; ++redirects)
    {
        // Redirects are followed here, not by the network layer, which would
        // follow them to any scheme (plain http, ftp) and any host.
        juce::WebInputStream request (current, false);
        request.withConnectionTimeout (settings.timeoutMs).withNumRedirectsToFollow (0);

        {
            const juce::ScopedLock sl (requestLock);

            if (cancelled || limit.hasExpired())
                return std::nullopt;

            activeRequest = &request;
        }

        juce::String location;

        const auto body = [&]() -> std::optional<juce::MemoryBlock>
        {
            if (! request.connect (nullptr) || cancelled)
                return std::nullopt;

            const auto status = request.getStatusCode();

            if (isRedirect (status))
                location = request.getResponseHeaders()["Location"];

            if (status < 200 || status > 299)
                return std::nullopt;

            return readBody (request, maxAnswerBytes, cancelled);
        }();

        {
            const juce::ScopedLock sl (requestLock);
            activeRequest = nullptr;
        }

        if (body)
            return VersionInfo::fromAnswer (body->toString());

        const auto next = redirectTarget (current.toString (true), location);

        if (next.isEmpty())
            return std::nullopt;

        current = juce::URL (next);
    }

    return std::nullopt;
}

void LatestVersionCheckerAndUpdater::cancelRequest()
{
    const juce::ScopedLock sl (requestLock);

    if (activeRequest != nullptr)
        activeRequest->cancel();
}

juce::String LatestVersionCheckerAndUpdater::getLatestVersion() const
{
    const juce::ScopedLock tl (textLock);
    return Latest_Version;
}

juce::String LatestVersionCheckerAndUpdater::getDownloadUrl() const
{
    const juce::ScopedLock tl (textLock);
    return Download_Url;
}

//==============================================================================
bool LatestVersionCheckerAndUpdater::isNewer (const juce::String& local, const juce::String& remote)
{
    int i = 0;

    if (versionComponent (local, 0) == versionComponent (remote, 0))
        i = versionComponent (local, 1) == versionComponent (remote, 1) ? 2 : 1;

    return versionComponent (local, i) < versionComponent (remote, i);
}

bool LatestVersionCheckerAndUpdater::isSafeDownloadAddress (const juce::String& address)
{
    static const juce::String scheme { "https://" };

    if (address.length() > 2048 || ! address.startsWithIgnoreCase (scheme))
        return false;

    // Unreserved and reserved URL characters, less those a shell gives meaning to.
    static const juce::String allowed { "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
                                        "-._~:/?#[]@&+,;=%" };

    if (! address.containsOnly (allowed))
        return false;

    for (int i = address.indexOfChar ('%'); i >= 0; i = address.indexOfChar (i + 1, '%'))
        if (juce::CharacterFunctions::getHexDigitValue (address[i + 1]) < 0 || juce::CharacterFunctions::getHexDigitValue (address[i + 2]) < 0)
            return false;

    // The host: between the scheme and the first of / ? #, after any user part, before any port.
    const auto rest = address.substring (scheme.length());
    auto authority = rest.upToFirstOccurrenceOf ("/", false, false)
                         .upToFirstOccurrenceOf ("?", false, false)
                         .upToFirstOccurrenceOf ("#", false, false)
                         .fromLastOccurrenceOf ("@", false, false);

    const auto host = authority.startsWithChar ('[') ? authority.upToFirstOccurrenceOf ("]", true, false)
                                                     : authority.upToFirstOccurrenceOf (":", false, false);

    return host.isNotEmpty() && ! host.startsWithChar ('.') && ! host.startsWithChar ('-');
}

juce::String LatestVersionCheckerAndUpdater::redirectTarget (const juce::String& from, const juce::String& location)
{
    // A fragment never goes to the server.
    const auto reference = location.upToFirstOccurrenceOf ("#", false, false).trim();

    if (reference.isEmpty())
        return {};

    const auto schemeEnd = from.indexOf ("://");
    const auto pathStart = [&]
    {
        const auto start = schemeEnd + 3;
        auto end = from.length();

        for (auto c : { '/', '?', '#' })
            if (const auto i = from.indexOfChar (start, c); i >= 0)
                end = juce::jmin (end, i);

        return end;
    }();

    const auto origin = from.substring (0, pathStart);
    const auto path = from.substring (pathStart).upToFirstOccurrenceOf ("?", false, false)
                                                .upToFirstOccurrenceOf ("#", false, false);

    juce::String target;

    if (hasScheme (reference))
        target = reference;                                          // absolute
    else if (reference.startsWith ("//"))
        target = from.substring (0, schemeEnd + 1) + reference;      // same scheme, another host
    else if (reference.startsWithChar ('/'))
        target = origin + reference;                                 // same host, another path
    else if (reference.startsWithChar ('?'))
        target = origin + path + reference;                          // same path, another query
    else
        target = origin + path.upToLastOccurrenceOf ("/", true, false) + reference; // beside the current path

    return isSafeDownloadAddress (target) ? target : juce::String();
}

//==============================================================================
void LatestVersionCheckerAndUpdater::autoCheckStep (int numTopLevelWindows)
{
    using P = QN_Plugin_Template;

    if (! P::Update_Check)
        return;

    if (! P::Updater_Init)
    {
        // With two or more top-level windows open (two editors at once) the
        // automatic check is left out for the rest of this process.
        if (numTopLevelWindows <= 1)
            getInstance()->startCheck();

        P::Updater_Init = true;
    }

    if (! P::Update_Notification && ! P::Updater_Init2)
    {
        const auto status = NewVersion_Check.load();

        if (status == newerVersion)
            P::Update_Notification = true;
        else if (status == noUsableAnswer || status == upToDate)
            P::Updater_Init2 = true;
    }
}

namespace
{
/** Stops the checker when the plug-in's library is unloaded without the
    framework's shutdown having deleted it first. */
struct StopCheckerAtUnload
{
    ~StopCheckerAtUnload() { LatestVersionCheckerAndUpdater::deleteInstance(); }
} stopCheckerAtUnload;
} // namespace
