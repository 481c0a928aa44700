#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** Saving and exporting presets, without any window: the save panel and the
    export chooser call these and only show the outcome.

    A typed name always gives a file directly inside the user folder, whatever
    it holds (".", "..", "~", "~name", separators): the file name is built from
    the mapped name and joined to the folder as one name, never resolved as a
    path. */
namespace PresetSave
{
struct Outcome
{
    enum class Kind
    {
        saved,       // the file was written
        nothingToDo, // an empty name: nothing written, nothing to report
        failed       // nothing usable written; message says why
    };

    Kind kind = Kind::nothingToDo;
    juce::File file;      // the file written, or the one that could not be
    juce::String message; // a short text for the user when failed

    bool saved() const noexcept { return kind == Kind::saved; }
};

/** The name the save panel offers for the preset name the browser shows:
    empty for the defaults ("Default", "*Default"); a name marked as edited
    (a leading "*") without its stars; any other name as it is. */
juce::String offeredName (const juce::String& shownName);

/** The name a typed name is saved under: "¥" becomes "%", "/" "-", ":" ";",
    "*" "#", "?" "!", the double quote "'", "<" "(", ">" ")" and "|" "-". */
juce::String mapName (const juce::String& typed);

/** The file a mapped name is saved as in folder: the part before the name's
    last dot (the whole name when it has none) plus the preset extension,
    directly inside folder. Empty when that part is empty or would not name a
    plain file there. */
juce::File fileFor (const juce::String& mappedName, const juce::File& folder);

/** Saves the processor's current values as the user preset typed. "Info"
    carries the whole mapped name (dots included). A file of the same name is
    replaced without asking. */
Outcome save (const juce::String& typedName, const juce::AudioProcessor& processor);

/** Saves into a given folder; save() uses the user folder. */
Outcome saveInto (const juce::File& folder, const juce::String& typedName, const juce::AudioProcessor& processor);

/** The file an export to the chosen file writes: the chosen file with the
    preset extension in place of whatever followed its last dot. Ask about
    overwriting this file, not the chosen one. */
juce::File exportTarget (const juce::File& chosen);

/** Exports the processor's current values to exportTarget (chosen), "Info"
    naming that file without its extension. */
Outcome exportTo (const juce::File& chosen, const juce::AudioProcessor& processor);
} // namespace PresetSave
