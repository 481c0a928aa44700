#!/usr/bin/python3
"""Typesets the user guides from their text files and packs them into the
archive the plug-in carries.

The texts use a small part of Markdown: "# " title, "## " and "### "
headings, paragraphs separated by blank lines, "- " list items and **strong**
words. Every font is embedded (subset); the output is the same byte for byte
on every run, so the build only redoes what depends on a changed text.

Usage: make_user_guides.py OUTPUT.zip FOLDER_IN_ARCHIVE
           --guide LANGUAGE TEXT.md FILE_NAME.pdf [--guide ...]
           --font NAME REGULAR.ttf BOLD.ttf  (the font of the English guide)
           --cjk-font NAME FONT.ttf          (the font of the Japanese guide)
"""

import argparse
import io
import re
import sys
import zipfile
from xml.sax.saxutils import escape

from reportlab import rl_config
from reportlab.lib import colors
from reportlab.lib.enums import TA_LEFT
from reportlab.lib.pagesizes import A4
from reportlab.lib.styles import ParagraphStyle
from reportlab.lib.units import mm
from reportlab.lib.fonts import addMapping
from reportlab.pdfbase import pdfmetrics
from reportlab.pdfbase.ttfonts import TTFont
from reportlab.platypus import Paragraph, SimpleDocTemplate, Spacer

# No creation dates or random document ids: identical input, identical bytes.
rl_config.invariant = 1

ACCENT = colors.HexColor("#1f4e79")
TEXT = colors.HexColor("#202020")
RULE = colors.HexColor("#9aa7b4")

# A fixed time for every archive entry (the earliest a zip file can hold).
ENTRY_TIME = (1980, 1, 1, 0, 0, 0)


class Language:
    """How one language is set: its fonts, line breaking and emphasis."""

    def __init__(self, code, regular, bold, cjk):
        self.code = code
        self.regular = regular
        self.bold = bold
        self.cjk = cjk

    def strong(self, text):
        # The Japanese face has no bold cut: strong words are set in the
        # accent colour instead.
        if self.bold != self.regular:
            return "<b>%s</b>" % text
        return '<font color="#1f4e79">%s</font>' % text

    def styles(self):
        wrap = "CJK" if self.cjk else None
        leading = 1.55 if self.cjk else 1.4

        def style(name, size, font, colour, before, after, indent=0, heading=False):
            # A heading never ends a page: it moves on with what it heads.
            return ParagraphStyle(
                name, fontName=font, fontSize=size, leading=size * leading,
                textColor=colour, spaceBefore=before, spaceAfter=after,
                leftIndent=indent, bulletIndent=indent - 4 * mm if indent else 0,
                bulletFontName=self.regular, bulletFontSize=size,
                alignment=TA_LEFT, wordWrap=wrap, keepWithNext=1 if heading else 0)

        return {
            "title": style("title", 24, self.bold, ACCENT, 0, 2 * mm, heading=True),
            "subtitle": style("subtitle", 11, self.regular, RULE, 0, 8 * mm),
            "h2": style("h2", 15, self.bold, ACCENT, 6 * mm, 2 * mm, heading=True),
            "h3": style("h3", 12, self.bold, ACCENT, 3 * mm, 1.5 * mm, heading=True),
            "body": style("body", 10, self.regular, TEXT, 0, 2.5 * mm),
            "item": style("item", 10, self.regular, TEXT, 0, 1.5 * mm, indent=7 * mm),
        }


def inline(text, language):
    """Escapes a line of text and turns **strong** into the language's emphasis."""
    parts = re.split(r"\*\*(.+?)\*\*", text)
    out = []
    for index, part in enumerate(parts):
        part = escape(part)
        out.append(language.strong(part) if index % 2 == 1 else part)
    return "".join(out)


def blocks(source):
    """Splits the text into (kind, text) blocks."""
    paragraph = []
    for line in source.splitlines() + [""]:
        stripped = line.strip()
        if not stripped or stripped.startswith(("#", "- ")):
            if paragraph:
                yield "body", " ".join(paragraph)
                paragraph = []
        if not stripped:
            continue
        if stripped.startswith("### "):
            yield "h3", stripped[4:]
        elif stripped.startswith("## "):
            yield "h2", stripped[3:]
        elif stripped.startswith("# "):
            yield "title", stripped[2:]
        elif stripped.startswith("- "):
            yield "item", stripped[2:]
        else:
            paragraph.append(stripped)


def typeset(source, language, title_for_metadata):
    styles = language.styles()
    story = []
    bullet = "\u30fb" if language.cjk else "\u2022"
    after_title = False

    for kind, text in blocks(source):
        # The paragraph right under the title is the version and maker line.
        style = styles["subtitle"] if kind == "body" and after_title else styles[kind]
        after_title = kind == "title"
        story.append(Paragraph(inline(text, language), style,
                               bulletText=bullet if kind == "item" else None))

    def footer(canvas, doc):
        canvas.saveState()
        canvas.setStrokeColor(RULE)
        canvas.setLineWidth(0.5)
        canvas.line(20 * mm, 14 * mm, A4[0] - 20 * mm, 14 * mm)
        canvas.setFont(language.regular, 8)
        canvas.setFillColor(RULE)
        canvas.drawString(20 * mm, 9 * mm, title_for_metadata)
        canvas.drawRightString(A4[0] - 20 * mm, 9 * mm, str(doc.page))
        canvas.restoreState()

    out = io.BytesIO()
    doc = SimpleDocTemplate(
        out, pagesize=A4, leftMargin=20 * mm, rightMargin=20 * mm,
        topMargin=18 * mm, bottomMargin=22 * mm, title=title_for_metadata,
        author="Ridurer", subject="Veduvizu Vudu", creator="Veduvizu Vudu build",
        lang="ja" if language.cjk else "en", initialFontName=language.regular, invariant=1)
    doc.build(story + [Spacer(1, 0)], onFirstPage=footer, onLaterPages=footer)
    return out.getvalue()


def archive(path, folder, files):
    """Writes the archive: the folder entry, then each file, at fixed times."""
    with zipfile.ZipFile(path, "w") as zf:
        entry = zipfile.ZipInfo(folder + "/", ENTRY_TIME)
        entry.create_system = 3
        entry.external_attr = (0o40755 << 16) | 0x10
        zf.writestr(entry, b"")
        for name, data in files:
            entry = zipfile.ZipInfo(folder + "/" + name, ENTRY_TIME)
            entry.create_system = 3
            entry.external_attr = 0o100644 << 16
            entry.compress_type = zipfile.ZIP_DEFLATED
            zf.writestr(entry, data, compresslevel=9)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("output")
    parser.add_argument("folder")
    parser.add_argument("--guide", nargs=3, action="append", required=True,
                        metavar=("LANGUAGE", "TEXT", "PDF_NAME"))
    parser.add_argument("--font", nargs=3, required=True, metavar=("NAME", "REGULAR", "BOLD"))
    parser.add_argument("--cjk-font", nargs=2, required=True, metavar=("NAME", "FONT"))
    args = parser.parse_args(argv)

    name, regular, bold = args.font
    pdfmetrics.registerFont(TTFont(name, regular))
    pdfmetrics.registerFont(TTFont(name + "-Bold", bold))
    # <b> in the English text picks the bold cut.
    addMapping(name, 0, 0, name)
    addMapping(name, 1, 0, name + "-Bold")
    cjk_name, cjk_file = args.cjk_font
    pdfmetrics.registerFont(TTFont(cjk_name, cjk_file))

    languages = {
        "en": Language("en", name, name + "-Bold", cjk=False),
        "ja": Language("ja", cjk_name, cjk_name, cjk=True),
    }

    files = []
    for code, text_path, pdf_name in args.guide:
        with open(text_path, encoding="utf-8") as f:
            source = f.read()
        title = next(text for kind, text in blocks(source) if kind == "title")
        files.append((pdf_name, typeset(source, languages[code], title)))

    archive(args.output, args.folder, files)


if __name__ == "__main__":
    main(sys.argv[1:])
