#pragma once

#include "core/Constants.h"

#include <juce_core/juce_core.h>

#include <array>
#include <optional>

class QN_Plugin_Template;

/** Everything the options file keeps, in the order the file lists it. The
    names are those of the settings they come from and go back to. */
struct OptionValues
{
    double Def_Color_Back = 1.0;
    double Def_Color_Gr = 0.88;
    double Def_Bri_Wave = 1.0;
    double Def_Bri_VuduC = 2.0;
    float Saved_UI_Scale = 1.2f;
    double Knob_Weight = 1.0;
    float Meter_Scale_Change = -30.0f;
    bool Diruvedo_VuvoraZozar = false;
    bool Def_Anime_Off = false;
    bool Update_Check = true;
    bool Alt_Layout = false;
    int Change_Range = 1;
    /** Preset-load locks 1..7 at indices 0..6. */
    std::array<bool, Num_Used_Locks> Lock_State {};
    bool Lock_Check = false;

    bool operator== (const OptionValues& other) const;
    bool operator!= (const OptionValues& other) const { return ! operator== (other); }
};

/** The options file "Def_1_5.Veduvizu_Setup": one JSON object per user, shared
    by every instance in every host.

    The static operations read and write it. An editor holds one OptionsFile
    to remember that something changed and to write at most once per repaint
    (markChanged, then saveIfChanged at the end of the repaint). A write goes
    through a temporary file and a rename, so another editor, in this process
    or another, never reads a half-written file. */
class OptionsFile
{
public:
    /** What reading found. */
    enum class ReadResult
    {
        noFile,     ///< no options folder or no file: nothing changed
        unreadable, ///< the file could not be read or holds no JSON object (empty, damaged, too large or deep, an array, a bare value, a pipe): nothing changed
        read        ///< the file's object was read
    };

    static const juce::String fileName;

    /** The file the reader uses: under Documents when the options folder exists
        there, otherwise under the application-data folder. */
    static juce::File readLocation();

    /** The file the writer uses: always under Documents. */
    static juce::File writeLocation();

    /** The options of a new installation; the window scale is the monitor-fitted one. */
    static OptionValues defaults (float fitScale);

    /** Reads file text. A key that is missing, of the wrong kind, not a finite
        number or outside what its setting accepts takes its default; values the
        option knobs cannot show are brought onto the knob (knob weight 0.8 to
        2.0, floor in steps of 10 dB, hues 0 to 1). Nothing for text that holds
        no JSON object or is beyond the reader's caps. */
    static std::optional<OptionValues> fromText (const juce::String& text, float fitScale);

    /** The file's text: UTF-8 JSON, CR LF line ends, members in the file's order. */
    static juce::String toText (const OptionValues& values);

    /** The options as the process and this processor hold them now. */
    static OptionValues current (const QN_Plugin_Template& processor);

    /** Puts options into the process-wide settings and this processor's fields. */
    static void apply (const OptionValues& values, QN_Plugin_Template& processor);

    /** Reads the file into the process-wide settings and the processor, as an
        editor does when it opens; the processor's Options_Loaded is set when
        the file held an object. Only a regular file (links followed) of at
        most maxFileBytes is read, so a pipe or a device never blocks it. */
    static ReadResult read (QN_Plugin_Template& processor);

    /** Writes the file now; false when the folder or the file could not be written. */
    static bool write (const OptionValues& values);

    //==============================================================================
    /** Something the file keeps has changed (the editor's Options_Dirty). */
    void markChanged() noexcept { changed = true; }

    bool isChangePending() const noexcept { return changed; }

    /** A write failed and none has succeeded since. The next change writes
        everything again; an editor that closes first tries once more. */
    bool hasUnsavedChanges() const noexcept { return changed || lastWriteFailed; }

    /** Writes the values when a change is pending and clears the pending change
        either way, so a folder that cannot be written costs one attempt per
        change, not one per repaint. Returns false when the write failed. */
    bool saveIfChanged (const OptionValues& values);

    /** Largest file the reader accepts; a real one is under a kilobyte. */
    static constexpr juce::int64 maxFileBytes = 64 * 1024;

private:
    bool changed = false;
    bool lastWriteFailed = false;
};
