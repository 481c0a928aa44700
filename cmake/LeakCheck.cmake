# The framework opens the X cursor library at run time and closes it again when
# it shuts down. The library keeps its cursor cache for the life of the process;
# closed, the cache shows to LeakSanitizer as a leak in an unknown module, which
# no suppression can name. The address build links the test program to the
# library, so it stays loaded to the end and its cache stays reachable.
if (VUDU_SANITIZE STREQUAL "address" AND TARGET vudu_tests)
    find_library (VUDU_XCURSOR_LIBRARY NAMES libXcursor.so.1 Xcursor)
    if (VUDU_XCURSOR_LIBRARY)
        target_link_libraries (vudu_tests PRIVATE
            -Wl,--push-state,--no-as-needed "${VUDU_XCURSOR_LIBRARY}" -Wl,--pop-state)
    endif()
endif()
