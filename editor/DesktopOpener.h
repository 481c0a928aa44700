#pragma once

#include <juce_core/juce_core.h>

#include <functional>

/** Opens a document or a web address in the program the desktop chooses for
    it (the user guide in the PDF viewer, a download page in the browser).

    The desktop's opener is started directly with an argument list, never
    through a shell, so no character in a path or an address can become a
    command. Tests put a recorder in its place. Message thread only. */
namespace DesktopOpener
{
/** Starts the opener for a path or an address; true when it could be started. */
using Function = std::function<bool (const juce::String& target)>;

bool open (const juce::String& target);

/** The program and arguments the desktop's opener is started with. */
juce::StringArray commandFor (const juce::String& target);

/** Replaces the opener until reset() (an empty function restores the desktop's). */
void setOpener (Function replacement);
void reset();
} // namespace DesktopOpener
