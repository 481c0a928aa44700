#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

// Names, version, file names, folders, preset-load locks, browser-state
// identifiers, colours and fonts of the product. One shared set for the whole
// program (defined in Constants.cpp).

extern const juce::String Plugin_Name;
extern const juce::String Company_Name;
extern const juce::String Plugin_Version;
extern const juce::String Update_ProductName;

extern const juce::String PATCH_EXTENSION;
extern const juce::String EXPORTED_BANK_EXTENSION;
extern const juce::String FactoryPreset_FolderName;
extern const juce::String PDF_Eng_FileName;
extern const juce::String PDF_Jpn_FileName;

// Folder paths relative to a base folder (Documents, or for the old user folder
// the application-data folder), "/" separated.
extern const juce::String MAC_PRESET_FILE_PATH;
extern const juce::String MAC_User_PRESET_FILE_PATH;
extern const juce::String MAC_User_PRESET_FILE_PATH_OLD;
extern const juce::String MAC_Factory_PRESET_FILE_PATH;
extern const juce::String MAC_Load_Def_FILE_PATH;
extern const juce::String MAC_PDF_Eng;
extern const juce::String MAC_PDF_Jpn;

extern const juce::Colour PatchName_Color;

/** Preset-load locks: lock k (1..13) has an options-file key and the parameter it
    keeps when a preset is loaded. Locks 8 to 13 name no parameter. */
struct PresetLock
{
    const char* key;
    const char* parameter;
};

constexpr int Num_Locks = 13;
constexpr int Num_Used_Locks = 7;

/** Lock k is at index k (index 0 is unused), so the lock number reads as the index. */
extern const std::array<PresetLock, Num_Locks + 1> Locks;

namespace ID
{
extern const juce::Identifier Undo_Change_AB;
extern const juce::Identifier Undo_Factory_or_UserA;
extern const juce::Identifier Undo_Factory_or_UserB;
extern const juce::Identifier Undo_PatchSelect_Factory_A;
extern const juce::Identifier Undo_PatchSelect_Factory_B;
extern const juce::Identifier Undo_PatchSelect_User_A;
extern const juce::Identifier Undo_PatchSelect_User_B;
extern const juce::Identifier Undo_PatchName_Factory_A;
extern const juce::Identifier Undo_PatchName_Factory_B;
extern const juce::Identifier Undo_PatchName_User_A;
extern const juce::Identifier Undo_PatchName_User_B;
extern const juce::Identifier Patch_Edit_A;
extern const juce::Identifier Patch_Edit_B;
} // namespace ID

namespace QN_Color
{
extern const juce::Colour ScrollBar_Color;
extern const juce::Colour ScrollBar_Around_Color;
extern const juce::Colour Browser_Text_Off;
extern const juce::Colour Browser_Text_On;
extern const juce::Colour Browser_Line;
extern const juce::Colour Browser_Choice;
extern const juce::Colour Browser_PartitionLine;
extern const juce::Colour Other_Back_Screen;
extern const juce::Colour ComboBox_Back_Screen;
extern const juce::Colour background;
extern const juce::Colour control_label_text;
extern const juce::Colour Text_Color;
extern const juce::Colour TextEditor_Color;
} // namespace QN_Color

/** One of the interface fonts. The typeface is made from the embedded font file
    the first time the font is used: a typeface created during static
    initialisation, before the framework is up, crashes on Linux. */
class LazyFont
{
public:
    enum class Face { MonoSpace, RoundedBold, RoundedSemi, GeometricRound, GeometricDemi };

    constexpr explicit LazyFont (Face f) noexcept : face (f) {}

    juce::Font get() const;
    operator juce::Font() const { return get(); }
    juce::Font withHeight (float height) const { return get().withHeight (height); }
    juce::Typeface::Ptr getTypeface() const;

private:
    Face face;
};

namespace QN_Font
{
inline constexpr LazyFont QN_MonoSpace { LazyFont::Face::MonoSpace };
inline constexpr LazyFont Balo { LazyFont::Face::RoundedBold };
inline constexpr LazyFont Balo_Semi { LazyFont::Face::RoundedSemi };
inline constexpr LazyFont FUTU4 { LazyFont::Face::GeometricRound };
inline constexpr LazyFont FUTU5 { LazyFont::Face::GeometricDemi };
} // namespace QN_Font
