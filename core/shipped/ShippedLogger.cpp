// The plug-in binaries' log: a host's output shows nothing of the framework's
// assertions unless VUDU_LOG_ASSERTIONS is set in the environment.
//
// The framework is built with its assertions logged in every build, so that the
// tests fail on each one. Installed in a host, the same lines would only fill
// the host's output (the LV2 wrapper alone raises one per parameter ID with a
// blank, at every instantiation), so the binaries a user installs keep them to
// themselves. The hosting tests set the variable and read them as before. Every
// other message reaches the output as the framework's own log would write it.
//
// This file is compiled into the plug-in binaries only (cmake/ShippedBinaries.cmake);
// the test programs install loggers of their own.
#include <juce_core/juce_core.h>

#include <cstdlib>
#include <cstring>

namespace
{
/** The binaries' current logger from the moment the library is loaded until it
    is unloaded. */
class ShippedLogger final : public juce::Logger
{
public:
    ShippedLogger() { juce::Logger::setCurrentLogger (this); }

    ~ShippedLogger() override
    {
        if (juce::Logger::getCurrentLogger() == this)
            juce::Logger::setCurrentLogger (nullptr);
    }

    /** True when the environment asks for the framework's assertion lines. */
    static bool assertionsWanted()
    {
        const auto* value = std::getenv ("VUDU_LOG_ASSERTIONS");
        return value != nullptr && *value != '\0' && std::strcmp (value, "0") != 0;
    }

    void logMessage (const juce::String& message) override
    {
        if (message.startsWith ("JUCE Assertion failure") && ! assertionsWanted())
            return;

        juce::Logger::outputDebugString (message);
    }
};

ShippedLogger shippedLogger;
} // namespace
