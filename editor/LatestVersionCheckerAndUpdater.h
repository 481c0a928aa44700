#pragma once

#include <juce_events/juce_events.h>

#include <atomic>
#include <optional>

/** The answer of the update service: the newest version and where to get it. */
struct VersionInfo
{
    juce::String version;
    /** Empty unless the answer gave a safe https:// address. */
    juce::String downloadUrl;

    /** Reads an answer: a JSON object whose member "zadovadi-dava1" names the
        version (required, not empty) and whose member "zadovadi-dava1-osx" is
        the download address. Nothing for any other text. */
    static std::optional<VersionInfo> fromAnswer (const juce::String& text);
};

/** The process-wide update check. One thread, "VersionChecker", asks the
    maker's web site for the newest version and compares it with this one;
    NewVersion_Check holds the outcome for the editor and the options menu,
    which poll it, and every finished check is also announced as a change
    message on the message thread.

    Nothing here blocks the message thread: a check always runs on the
    checker's own thread. An answer is read only with a success status and up
    to maxAnswerBytes; a redirect is followed (up to maxRedirects times) only
    to an https:// address, and a download address is kept only when it is an
    https:// address of plain URL characters. Each address's exchange, its
    redirects included, is cut off after Settings::requestLimitMs. Deleting the
    checker (at the latest when the framework shuts down or the plug-in's
    library is unloaded) cancels a request in progress and waits for the thread. */
class LatestVersionCheckerAndUpdater : public juce::Thread,
                                       public juce::ChangeBroadcaster,
                                       private juce::DeletedAtShutdown
{
public:
    ~LatestVersionCheckerAndUpdater() override;

    JUCE_DECLARE_SINGLETON (LatestVersionCheckerAndUpdater, false)

    /** The outcomes kept in NewVersion_Check. */
    enum Status
    {
        noResult = 0,       ///< no check has finished
        newerVersion = 1,   ///< a newer version exists: see getLatestVersion and getDownloadUrl
        noUsableAnswer = 2, ///< no connection, or no valid answer on either address
        upToDate = 3
    };

    /** The outcome of the last finished check; written after the texts it announces. */
    static inline std::atomic<int> NewVersion_Check { noResult };

    /** Where the service is asked. The base address is scheme, host and
        optional port; the two paths are appended to it. */
    struct Settings
    {
        juce::String baseAddress { defaultBaseAddress };
        /** Connection time-out; a server that stops sending is given as long. */
        int timeoutMs = 5000;
        /** The longest the exchange with one address may take in all:
            connecting, waiting, every redirect and reading the answer. */
        int requestLimitMs = 20000;
    };

    static constexpr const char* defaultBaseAddress = "https://ridurer.example";
    static constexpr const char* mainPath = "/download/ridurer_updater";
    static constexpr const char* fallbackPath = "/download/ridurer_updater_sub";
    static constexpr int maxAnswerBytes = 64 * 1024;
    static constexpr int maxRedirects = 5;

    static void setSettings (const Settings& newSettings);
    static Settings getSettings();

    /** Starts a check on the checker thread and returns at once. While a check
        is running its answer serves, and no second one starts. */
    void startCheck();

    /** True while the checker thread is checking. */
    bool isChecking() const { return isThreadRunning(); }

    /** Performs one whole check on the calling thread (the checker thread's
        body). Blocks for up to two requests: never call it on the message
        thread; use startCheck. Two calls never overlap. */
    void checkForNewVersion_Now();

    /** One request to one address, following its redirects; nothing when it
        gives no usable answer. */
    std::optional<VersionInfo> fetchLatestFromUpdateServer (const juce::URL& address);

    /** The newer version's text and download address; valid once
        NewVersion_Check is newerVersion. Any thread. */
    juce::String getLatestVersion() const;
    juce::String getDownloadUrl() const;

    //==============================================================================
    /** The version rule: components split at ".", each read from its leading
        digits (none: 0). The first component decides unless equal, then the
        second, then the third; later components are never compared. */
    static bool isNewer (const juce::String& local, const juce::String& remote);

    /** An https:// address with a host, made of URL characters other than those
        that mean something to a shell ($ ' ( ) * !), with well-formed %-escapes. */
    static bool isSafeDownloadAddress (const juce::String& address);

    /** Where a redirect from the address from leads: the Location header's
        reference resolved against from, when the result passes
        isSafeDownloadAddress (so only https:// addresses); else empty. */
    static juce::String redirectTarget (const juce::String& from, const juce::String& location);

    /** The editor's step at each repaint: starts the automatic check once per
        process while the update-check option is on (skipped for the whole
        process when more than one top-level window is open), and turns a
        finished check into the notification flags. Message thread. */
    static void autoCheckStep (int numTopLevelWindows);

private:
    LatestVersionCheckerAndUpdater();

    void run() override;
    void cancelRequest();

    juce::CriticalSection checkLock;
    mutable juce::CriticalSection textLock;
    juce::String Latest_Version, Download_Url;

    juce::CriticalSection requestLock;
    juce::WebInputStream* activeRequest = nullptr;
    std::atomic<bool> cancelled { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LatestVersionCheckerAndUpdater)
};
