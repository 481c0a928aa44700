#pragma once

#include <dlfcn.h>

/** Keeps an X error from ending a program that opens windows without an
    application object of the framework's (tests, tools, a bare host): the
    framework installs its lenient X error handler only for its own
    applications, and Xlib's default one exits, for instance at a window
    property the window manager does not know. Xlib is loaded by name, as the
    framework loads it. Call it before the first window opens. */
inline void tolerateXErrors()
{
    static const bool installed = []
    {
        using Handler = int (*) (void*, void*);
        using SetHandler = Handler (*) (Handler);

        if (auto* xlib = dlopen ("libX11.so.6", RTLD_NOW))
            if (auto set = reinterpret_cast<SetHandler> (dlsym (xlib, "XSetErrorHandler")))
            {
                set ([] (void*, void*) { return 0; });
                return true;
            }

        return false;
    }();
    (void) installed;
}
