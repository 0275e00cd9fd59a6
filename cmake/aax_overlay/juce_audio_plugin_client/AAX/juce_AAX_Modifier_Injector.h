#pragma once

// The framework's AAX adaptor includes this header for keyboard modifiers that a
// host window passes on to the editor's peer. No Linux peer takes them, so the
// two interfaces are all that is needed.

namespace juce
{

/** Supplies the Win32 modifier-key state of the host's window. */
class ModifierKeyProvider
{
public:
    virtual ~ModifierKeyProvider() = default;
    virtual int getWin32Modifiers() const = 0;
};

/** A peer that can take a modifier-key provider. */
class ModifierKeyReceiver
{
public:
    virtual ~ModifierKeyReceiver() = default;
    virtual void setModifierKeyProvider (ModifierKeyProvider* provider) = 0;
    virtual void removeModifierKeyProvider() = 0;
};

} // namespace juce
