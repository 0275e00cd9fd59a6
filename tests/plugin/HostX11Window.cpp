/*
 * Opens a connection to the X server, creates one plain top-level window on the root and maps it,
 * then answers two questions about it from the server's current view: which windows sit directly
 * inside it, with their size and whether they are viewable, and what pixels it shows. Each query
 * first checks isOpen and returns empty when the display or window is missing.
 */
#include "HostX11Window.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

HostX11Window::HostX11Window (int width, int height)
    : display (XOpenDisplay (nullptr))
{
    // With no display the window id stays 0, so isOpen is false and every query returns empty.
    if (display == nullptr)
        return;

    window = XCreateSimpleWindow (display, DefaultRootWindow (display), 0, 0, (unsigned) width, (unsigned) height, 0, 0, 0);
    XMapWindow (display, window);
    // XSync waits until the server has handled the map, so a query right after construction finds
    // the window.
    XSync (display, False);
}

HostX11Window::~HostX11Window()
{
    if (display == nullptr)
        return;

    if (window != 0)
        XDestroyWindow (display, window);
    XCloseDisplay (display);
}

void* HostX11Window::nativeHandle() const noexcept
{
    return reinterpret_cast<void*> (static_cast<uintptr_t> (window));
}

std::vector<HostX11Window::Child> HostX11Window::children() const
{
    std::vector<Child> found;
    if (!isOpen())
        return found;

    // Syncing first makes children that a plug-in view just created visible to the query.
    XSync (display, False);
    Window root = 0, parent = 0;
    Window* list = nullptr;
    unsigned int count = 0;
    if (XQueryTree (display, window, &root, &parent, &list, &count) == 0)
        return found;

    for (unsigned int i = 0; i < count; ++i)
    {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes (display, list[i], &attributes) != 0)
            found.push_back ({attributes.width, attributes.height, attributes.map_state == IsViewable});
    }

    if (list != nullptr)
        XFree (list);
    return found;
}

std::vector<uint32_t> HostX11Window::pixels (int& width, int& height) const
{
    std::vector<uint32_t> rgb;
    XWindowAttributes attributes{};
    if (!isOpen() || XGetWindowAttributes (display, window, &attributes) == 0)
        return rgb;

    XImage* image = XGetImage (display, window, 0, 0, (unsigned) attributes.width, (unsigned) attributes.height, AllPlanes, ZPixmap);
    if (image == nullptr)
        return rgb;

    width = attributes.width;
    height = attributes.height;
    rgb.reserve ((size_t) width * (size_t) height);
    // The mask keeps the low 24 bits of each pixel value, row by row.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            rgb.push_back ((uint32_t) XGetPixel (image, x, y) & 0xffffffu);
    XDestroyImage (image);
    return rgb;
}
