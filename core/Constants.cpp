/*
 * Defines the shared strings, colours, lock table and state identifiers as globals built during
 * static initialisation, and makes the fonts on demand. A font request goes from LazyFont through
 * the EmbeddedTypefaces singleton, which on first use loads each face from the data that fontFile
 * picks. Since initialisation order between source files is not fixed, a static initialiser
 * elsewhere must not read these globals.
 */
#include "core/Constants.h"

#include "FontData.h"

// Definition order matters: the paths are built from the names above them.
const juce::String Plugin_Name { "Veduvizu Vudu" };
const juce::String PDF_Eng_FileName { "ZuridodeVive_User_Guide_v1_7.pdf" };
const juce::String PDF_Jpn_FileName { "ZuridodeVive_User_Guide_Japanese_v1_7.pdf" };
const juce::String FactoryPreset_FolderName { "FactoryPreset_v1_5" };
const juce::String PATCH_EXTENSION { "ReravidiRadora" };
const juce::String EXPORTED_BANK_EXTENSION { "kvb" };
const juce::String Update_ProductName { "zadovadi-dava1" };
const juce::String Company_Name { "Ridurer" };
const juce::String Plugin_Version { "1.7.13" };

const juce::String MAC_PRESET_FILE_PATH { Company_Name + "/" + Plugin_Name + "/Asset" };
const juce::String MAC_User_PRESET_FILE_PATH { Company_Name + "/" + Plugin_Name + "/Asset/Preset/UserPreset" };
const juce::String MAC_User_PRESET_FILE_PATH_OLD { "Audio/Presets/" + Company_Name + "/" + Plugin_Name + "/Preset/UserPreset" };
// Ends in FactoryPreset_FolderName, so changing that name also moves the folder this path points
// to.
const juce::String MAC_Factory_PRESET_FILE_PATH { Company_Name + "/" + Plugin_Name + "/Asset/Preset" + "/" + FactoryPreset_FolderName };
const juce::String MAC_Load_Def_FILE_PATH { Company_Name + "/" + Plugin_Name + "/Preference" };
const juce::String MAC_PDF_Eng { Company_Name + "/" + Plugin_Name + "/Documentation/" + PDF_Eng_FileName };
const juce::String MAC_PDF_Jpn { Company_Name + "/" + Plugin_Name + "/Documentation/" + PDF_Jpn_FileName };

const juce::Colour PatchName_Color { 0xb8111111 };

// The index is the lock number, so entries must keep their places: Locks[3] is the "No_Ou_Load"
// key with "Output".
const std::array<PresetLock, Num_Locks + 1> Locks { {
    { "", "" },
    { "No_Th_Load", "Threshold" },
    { "No_In_Load", "Input" },
    { "No_Ou_Load", "Output" },
    { "No_Mi_Load", "Master Mix" },
    { "No_AF_Load", "Analog Flavor" },
    { "No_SC_Load", "SC Filter" },
    { "No_OV_Load", "OverSampling" },
    { "", "8" },
    { "", "9" },
    { "", "10" },
    { "", "11" },
    { "", "12" },
    { "", "13" },
} };

namespace QN_Color
{
// Colours are written as alpha, red, green, blue. Browser_Line, 0x33444444, is therefore a dark
// grey at 0x33 = 51 of 255, or 20% opacity.
const juce::Colour ScrollBar_Color { 0xff555555 };
const juce::Colour ScrollBar_Around_Color { 0xff555555 };
const juce::Colour Browser_Text_Off { 0xffb0b0b0 };
const juce::Colour Browser_Text_On { 0xcc0adfff };
const juce::Colour Browser_Line { 0x33444444 };
const juce::Colour Browser_Choice { 0xb2444444 };
const juce::Colour Browser_PartitionLine { 0x66000000 };
const juce::Colour Other_Back_Screen { 0xcc1a1a1a };
const juce::Colour ComboBox_Back_Screen { 0xed0b1214 };
const juce::Colour background { 0xff181818 };
const juce::Colour control_label_text { 0xffbbbbbb };
const juce::Colour Text_Color { 0xffc0c0c0 };
const juce::Colour TextEditor_Color { 0xffe8ac2a };
} // namespace QN_Color

namespace ID
{
// The variable's own name becomes the identifier's text, so Patch_Edit_A holds "Patch_Edit_A".
// Those texts name properties in the saved state: after a renaming, older states would seem to
// lack the property and fillMissing would give it its start value.
#define VUDU_ID(name) const juce::Identifier name { #name };
VUDU_ID (Undo_Change_AB)
VUDU_ID (Undo_Factory_or_UserA)
VUDU_ID (Undo_Factory_or_UserB)
VUDU_ID (Undo_PatchSelect_Factory_A)
VUDU_ID (Undo_PatchSelect_Factory_B)
VUDU_ID (Undo_PatchSelect_User_A)
VUDU_ID (Undo_PatchSelect_User_B)
VUDU_ID (Undo_PatchName_Factory_A)
VUDU_ID (Undo_PatchName_Factory_B)
VUDU_ID (Undo_PatchName_User_A)
VUDU_ID (Undo_PatchName_User_B)
VUDU_ID (Patch_Edit_A)
VUDU_ID (Patch_Edit_B)
#undef VUDU_ID
} // namespace ID

namespace
{
struct EmbeddedFont
{
    const char* data;
    int size;
};

// Maps a face to its embedded bytes, which are pointed to and not copied here.
EmbeddedFont fontFile (LazyFont::Face face)
{
    switch (face)
    {
        case LazyFont::Face::MonoSpace:      return { FontData::DejaVuSansMono_ttf, FontData::DejaVuSansMono_ttfSize };
        case LazyFont::Face::RoundedBold:    return { FontData::QuicksandBold_ttf, FontData::QuicksandBold_ttfSize };
        case LazyFont::Face::RoundedSemi:    return { FontData::QuicksandMedium_ttf, FontData::QuicksandMedium_ttfSize };
        case LazyFont::Face::GeometricRound: return { FontData::ComfortaaBold_ttf, FontData::ComfortaaBold_ttfSize };
        case LazyFont::Face::GeometricDemi:  return { FontData::URWGothicDemi_otf, FontData::URWGothicDemi_otfSize };
    }
    // Reached only by a value outside the enumeration, such as an index cast past the last face.
    return { nullptr, 0 };
}
} // namespace

/** The five typefaces, made together on the first use of any font. They go
    when the framework shuts down, as its font machinery does: kept in statics
    they would outlive it (and a host that unloads the plug-in would be told of
    leaked glyphs). */
class EmbeddedTypefaces : private juce::DeletedAtShutdown
{
public:
    EmbeddedTypefaces()
    {
        // The index is cast to a Face, so the array size must equal the number of enumerators,
        // which must stay numbered from 0 without gaps.
        for (size_t i = 0; i < faces.size(); ++i)
        {
            const auto file = fontFile ((LazyFont::Face) i);
            faces[i] = juce::Typeface::createSystemTypefaceFor (file.data, (size_t) file.size);
        }
    }

    // Clears the singleton's pointer, so that getInstance cannot return the deleted object.
    ~EmbeddedTypefaces() override { clearSingletonInstance(); }

    std::array<juce::Typeface::Ptr, 5> faces;

    // With false, a call to getInstance after deletion makes a new instance instead of returning
    // null.
    JUCE_DECLARE_SINGLETON (EmbeddedTypefaces, false)
};

JUCE_IMPLEMENT_SINGLETON (EmbeddedTypefaces)

juce::Typeface::Ptr LazyFont::getTypeface() const
{
    // The first call loads all five faces, whichever one is asked for; later calls only index the
    // array.
    return EmbeddedTypefaces::getInstance()->faces[(size_t) face];
}

juce::Font LazyFont::get() const
{
    return juce::Font (getTypeface());
}
