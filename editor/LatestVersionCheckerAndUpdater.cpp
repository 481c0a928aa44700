#include "editor/LatestVersionCheckerAndUpdater.h"

#include "core/Constants.h"
#include "core/PluginProcessor.h"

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
    body is longer, the request is cancelled or it takes longer than allowed. */
std::optional<juce::MemoryBlock> readBody (juce::WebInputStream& request, int limit,
                                           juce::uint32 deadline, const std::atomic<bool>& cancelled)
{
    juce::MemoryBlock body;
    char chunk[4096];

    for (;;)
    {
        if (cancelled || juce::Time::getMillisecondCounter() > deadline)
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
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) juce::jmax (0, settings.requestLimitMs);

    juce::WebInputStream request (address, false);
    request.withConnectionTimeout (settings.timeoutMs).withNumRedirectsToFollow (5);

    {
        const juce::ScopedLock sl (requestLock);

        if (cancelled)
            return std::nullopt;

        activeRequest = &request;
    }

    const auto body = [&]() -> std::optional<juce::MemoryBlock>
    {
        if (! request.connect (nullptr) || cancelled)
            return std::nullopt;

        const auto status = request.getStatusCode();

        if (status < 200 || status > 299)
            return std::nullopt;

        return readBody (request, maxAnswerBytes, deadline, cancelled);
    }();

    {
        const juce::ScopedLock sl (requestLock);
        activeRequest = nullptr;
    }

    if (! body)
        return std::nullopt;

    return VersionInfo::fromAnswer (body->toString());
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
