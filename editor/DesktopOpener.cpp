#include "editor/DesktopOpener.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace DesktopOpener
{
namespace
{
    Function& replacement()
    {
        static Function function;
        return function;
    }

    /** Starts the desktop's opener. The opener hands the target on and ends;
        the processes started are kept until they have ended, so that each is
        waited for and none is left behind as a zombie. */
    bool startDesktopOpener (const juce::String& target)
    {
        static std::vector<std::unique_ptr<juce::ChildProcess>> started;

        started.erase (std::remove_if (started.begin(), started.end(),
                                       [] (const auto& process) { return ! process->isRunning(); }),
                       started.end());

        auto process = std::make_unique<juce::ChildProcess>();

        // No output is wanted: the opener's output goes nowhere.
        if (! process->start (commandFor (target), 0))
            return false;

        started.push_back (std::move (process));
        return true;
    }
} // namespace

juce::StringArray commandFor (const juce::String& target)
{
   #if JUCE_MAC
    return { "open", target };
   #else
    return { "xdg-open", target };
   #endif
}

bool open (const juce::String& target)
{
    if (target.isEmpty())
        return false;

    if (const auto& function = replacement())
        return function (target);

    return startDesktopOpener (target);
}

void setOpener (Function function) { replacement() = std::move (function); }

void reset() { replacement() = nullptr; }
} // namespace DesktopOpener
