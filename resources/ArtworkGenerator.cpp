// Draws every picture of the editor (controls/PictureTable.h) into PNG files, for
// the build to embed. Deterministic: the same source gives the same bytes.
//
//   vudu-artwork-generator <folder> [--list <file>] [--sheet <png>] [--preview <folder>] [--only <stem>,...]
//
// --list     the file names the build expects, one path a line; the run fails when
//            they differ from the table's (the build lists them when it is configured)
// --sheet    also writes a contact sheet of every picture
// --preview  also writes the editor put together from the pictures, per layout
// --only     draws only the named pictures ("knob_074,picture_106")

#include "artwork/ContactSheet.h"
#include "artwork/EditorPreview.h"
#include "artwork/Painters.h"

#include <cstdio>
#include <map>
#include <set>

namespace
{
bool writePng (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream out (file);
    if (! out.openedOk())
        return false;

    juce::PNGImageFormat png;
    return png.writeImageToStream (image, out) && out.getStatus().wasOk();
}

std::set<std::string> tableFiles()
{
    std::set<std::string> files;
    for (const auto& p : Artwork::Pictures)
        if (Artwork::ownsData (p))
            files.insert (Artwork::fileStem (p) + ".png");
    return files;
}

bool listMatchesTable (const juce::File& list)
{
    juce::StringArray lines;
    list.readLines (lines);
    lines.removeEmptyStrings();

    std::set<std::string> listed;
    for (const auto& line : lines)
        listed.insert (juce::File (line.trim()).getFileName().toStdString());

    return listed == tableFiles() && (size_t) lines.size() == listed.size();
}

bool isShared (const Artwork::Picture& owner)
{
    for (const auto& p : Artwork::Pictures)
        if (p.bank == owner.bank && p.sharesWith == owner.member)
            return true;
    return false;
}

int fail (const char* message)
{
    std::fprintf (stderr, "vudu-artwork-generator: %s\n", message);
    return 1;
}
} // namespace

int main (int argc, char** argv)
{
    // The framework's caches (typefaces above all) are freed before the framework
    // counts its objects at exit, so that only real leaks are reported.
    struct FrameworkCaches
    {
        ~FrameworkCaches() { juce::DeletedAtShutdown::deleteAll(); }
    } frameworkCaches;

    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (argv[i]);

    if (args.isEmpty() || args[0].startsWith ("-"))
        return fail ("usage: vudu-artwork-generator <folder> [--list <file>] [--sheet <png>] [--preview <folder>] [--only <stem>,...]");

    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (args[0]));
    juce::File list, sheet, preview;
    juce::StringArray only;

    for (int i = 1; i + 1 < args.size(); i += 2)
    {
        const auto value = juce::File::getCurrentWorkingDirectory().getChildFile (args[i + 1]);
        if (args[i] == "--list")
            list = value;
        else if (args[i] == "--sheet")
            sheet = value;
        else if (args[i] == "--preview")
            preview = value;
        else if (args[i] == "--only")
            only.addTokens (args[i + 1], ",", "");
        else
            return fail ("unknown option");
    }

    if (list != juce::File() && ! listMatchesTable (list))
        return fail ("the build's list of pictures differs from controls/PictureTable.h: reconfigure or update cmake/Artwork.cmake");

    if (! folder.createDirectory())
        return fail ("cannot create the output folder");

    std::unique_ptr<Art::ContactSheet> contactSheet;
    if (sheet != juce::File())
        contactSheet = std::make_unique<Art::ContactSheet>();

    std::map<std::string, juce::Image> drawn;

    for (const auto& picture : Artwork::Pictures)
    {
        if (! Artwork::ownsData (picture))
        {
            // Drawn once, under the member whose data it shares (listed earlier).
            const auto owner = drawn.find (Artwork::fileStem (picture));
            if (contactSheet != nullptr && owner != drawn.end())
                contactSheet->add (picture, owner->second);
            continue;
        }

        const auto stem = juce::String (Artwork::fileStem (picture));
        if (! only.isEmpty() && ! only.contains (stem))
            continue;

        const auto image = Art::paintPicture (picture);
        if (image.getWidth() != picture.width || image.getHeight() != picture.height)
            return fail (("wrong size: " + stem).toRawUTF8());

        if (! writePng (image, folder.getChildFile (stem + ".png")))
            return fail (("cannot write " + stem).toRawUTF8());

        if (contactSheet != nullptr)
        {
            contactSheet->add (picture, image);
            if (isShared (picture))
                drawn[stem.toStdString()] = image;
        }
    }

    if (contactSheet != nullptr && ! writePng (contactSheet->finish(), sheet))
        return fail ("cannot write the contact sheet");

    if (preview != juce::File())
    {
        if (! preview.createDirectory())
            return fail ("cannot create the preview folder");

        for (const auto& view : Art::editorPreviews (folder))
            if (! writePng (view.image, preview.getChildFile (view.name + ".png")))
                return fail ("cannot write a preview");
    }

    juce::DeletedAtShutdown::deleteAll();
    return 0;
}
