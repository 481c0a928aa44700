#pragma once

// Stand-ins for the desktop in tests: the locale variables that choose the
// user guide's language, and a recorder in place of the desktop's opener.

#include "editor/DesktopOpener.h"

#include <cstdlib>
#include <map>
#include <string>

/** Sets the locale variables for a test and puts the old ones back. */
class LocaleScope
{
public:
    explicit LocaleScope (const std::map<std::string, std::string>& values)
    {
        for (const auto* name : names)
        {
            if (const auto* old = std::getenv (name))
                saved[name] = old;

            unsetenv (name);
        }

        for (const auto& [name, value] : values)
            setenv (name.c_str(), value.c_str(), 1);
    }

    ~LocaleScope()
    {
        for (const auto* name : names)
        {
            const auto old = saved.find (name);

            if (old != saved.end())
                setenv (name, old->second.c_str(), 1);
            else
                unsetenv (name);
        }
    }

private:
    static constexpr const char* names[] = { "LC_ALL", "LC_MESSAGES", "LANG" };
    std::map<std::string, std::string> saved;
};

/** Records what would have been opened instead of opening it. */
struct OpenerRecorder
{
    juce::StringArray opened;

    OpenerRecorder()
    {
        DesktopOpener::setOpener ([this] (const juce::String& target)
        {
            opened.add (target);
            return true;
        });
    }

    ~OpenerRecorder() { DesktopOpener::reset(); }
};
