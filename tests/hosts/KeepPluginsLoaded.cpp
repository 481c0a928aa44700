// In the ThreadSanitizer build the hosting tests load the built plug-ins'
// libraries before the first test and keep them loaded to the end.
//
// GCC's ThreadSanitizer names the frames of a report through libbacktrace,
// which learns the process's libraries once, at the first report it names
// (suppressed ones included). A library loaded after that, or loaded again at
// another address, is reported without a single name, and a suppression that
// names the framework's function no longer matches it. The hosts unload a
// plug-in with its last instance and load it again for the next, and the LV2
// tests report (and suppress) before the VST3 is ever loaded, so without this
// the VST3's frames came back nameless whenever both formats ran in one
// process. Kept loaded here, every load by a host finds the library where the
// symbolizer saw it.
#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#if defined(__SANITIZE_THREAD__)
    #include <dlfcn.h>

namespace
{
class KeepPluginsLoaded : public testing::Environment
{
public:
    void SetUp() override
    {
        for (const auto* folder : { VUDU_LV2_FOLDER, VUDU_VST3_BUNDLE })
        {
            const auto libraries = juce::File (folder).findChildFiles (juce::File::findFiles, true, "*.so");
            ASSERT_FALSE (libraries.isEmpty()) << "no plug-in library in " << folder;

            for (const auto& library : libraries)
            {
                // Never closed: the process keeps them to its end.
                auto* handle = dlopen (library.getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_LOCAL);
                ASSERT_NE (handle, nullptr) << dlerror();
            }
        }
    }
};

[[maybe_unused]] auto* const keepPluginsLoaded = testing::AddGlobalTestEnvironment (new KeepPluginsLoaded);
} // namespace
#endif
