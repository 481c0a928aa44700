# The user guides: our own texts (resources/guides/guide-*.md) typeset into two
# PDFs at build time by our script with Debian's ReportLab, every font embedded
# (DejaVu Sans for English, IPAex Gothic for Japanese), and packed with fixed
# entry times into one zip archive that the plug-in carries: the static
# library vudu_user_guides (namespace GuideArchive, header GuideArchive.h,
# resource UserGuides_zip). About a second of build time.

if (VUDU_GENERATED_FROM)
    vudu_import_generated_library (vudu_user_guides user_guides_code)
    target_link_libraries (Vudu PRIVATE vudu_user_guides)
    return()
endif()

# Debian's interpreter, where its python3-reportlab lives (another python3 may
# come first on the path).
find_program (VUDU_GUIDE_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)

set (VUDU_GUIDE_SOURCE_DIR "${CMAKE_SOURCE_DIR}/resources/guides")
set (VUDU_GUIDE_DIR "${CMAKE_BINARY_DIR}/user_guides")
set (VUDU_GUIDE_ZIP "${VUDU_GUIDE_DIR}/UserGuides.zip")
set (VUDU_GUIDE_FONT_EN /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set (VUDU_GUIDE_FONT_EN_BOLD /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set (VUDU_GUIDE_FONT_JA /usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf)

# The folder and file names inside the archive are those of PDF_Jpn_FileName
# and PDF_Eng_FileName (core/Constants.cpp), Japanese first.
add_custom_command (OUTPUT "${VUDU_GUIDE_ZIP}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${VUDU_GUIDE_DIR}"
    COMMAND "${VUDU_GUIDE_PYTHON}" "${VUDU_GUIDE_SOURCE_DIR}/make_user_guides.py"
        "${VUDU_GUIDE_ZIP}" Documentation
        --guide ja "${VUDU_GUIDE_SOURCE_DIR}/guide-ja.md" ZuridodeVive_User_Guide_Japanese_v1_7.pdf
        --guide en "${VUDU_GUIDE_SOURCE_DIR}/guide-en.md" ZuridodeVive_User_Guide_v1_7.pdf
        --font DejaVuSans "${VUDU_GUIDE_FONT_EN}" "${VUDU_GUIDE_FONT_EN_BOLD}"
        --cjk-font IPAexGothic "${VUDU_GUIDE_FONT_JA}"
    DEPENDS
        "${VUDU_GUIDE_SOURCE_DIR}/make_user_guides.py"
        "${VUDU_GUIDE_SOURCE_DIR}/guide-en.md"
        "${VUDU_GUIDE_SOURCE_DIR}/guide-ja.md"
        "${VUDU_GUIDE_FONT_EN}" "${VUDU_GUIDE_FONT_EN_BOLD}" "${VUDU_GUIDE_FONT_JA}"
    COMMENT "Typesetting the user guides"
    VERBATIM)

vudu_add_generated_binary_data (vudu_user_guides
    NAMESPACE GuideArchive HEADER GuideArchive.h
    CODE_DIR "${CMAKE_BINARY_DIR}/user_guides_code"
    FILES "${VUDU_GUIDE_ZIP}"
    COMMENT "Embedding the user guides")
target_link_libraries (Vudu PRIVATE vudu_user_guides)
