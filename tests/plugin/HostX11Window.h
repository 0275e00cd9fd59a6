#pragma once

#include <cstdint>
#include <vector>

/** A top-level X11 window of the test's own, as a host's window that a plug-in
    view attaches to. Kept apart from the interface headers: Xlib's macros
    clash with them. */
class HostX11Window final
{
public:
    HostX11Window (int width, int height);
    ~HostX11Window();

    bool isOpen() const noexcept { return display != nullptr && window != 0; }
    /** The window id, as the host's view container hands it out. */
    void* nativeHandle() const noexcept;

    struct Child
    {
        int width, height;
        bool viewable;
    };
    /** The windows directly inside this one, as the X server sees them now. */
    std::vector<Child> children() const;

    /** What the window shows, 0xRRGGBB row by row (width x height of the
        window); empty on failure. */
    std::vector<uint32_t> pixels (int& width, int& height) const;

    HostX11Window (const HostX11Window&) = delete;
    HostX11Window& operator= (const HostX11Window&) = delete;

private:
    struct _XDisplay* display = nullptr;
    unsigned long window = 0;
};
