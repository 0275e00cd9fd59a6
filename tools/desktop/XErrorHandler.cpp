#include "XErrorHandler.h"

// Xlib's macros (None, Bool, Status...) clash with JUCE, so this file sees
// only Xlib.
#include <X11/Xlib.h>

namespace
{
int ignoreXError (Display*, XErrorEvent*)
{
    return 0;
}
} // namespace

void installQuietXErrorHandler()
{
    XSetErrorHandler (ignoreXError);
}
