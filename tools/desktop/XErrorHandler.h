#pragma once

/** Makes X protocol errors non-fatal for a process that opens windows without
    being a full JUCE application (the tests, the host stand-in). Xlib's own
    handler exits the process on errors such as the BadAtom replies that appear
    when no window manager runs. Call once before the first window opens. */
void installQuietXErrorHandler();
