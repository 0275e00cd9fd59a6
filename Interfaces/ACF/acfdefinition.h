#pragma once

#include "acfunknown.h"

/** The host's definition objects: what ACFRegisterPlugin hands back to the host
    describes the plug-in, and ACFRegisterComponent's answer (always null here)
    would describe a stand-alone component. */
class IACFDefinition : public IACFUnknown
{
public:
    /** Typed attributes: a 16-byte attribute id, a 16-byte type id and a value of a given size. */
    virtual ACFRESULT DefineAttribute (const acfUID& attributeID, const acfUID& typeID, const void* data, acfUInt32 size) = 0;
    virtual ACFRESULT GetAttributeInfo (const acfUID& attributeID, acfUID* outTypeID, acfUInt32* outSize) = 0;
    virtual ACFRESULT CopyAttribute (const acfUID& attributeID, const acfUID& typeID, void* outData, acfUInt32 size) = 0;

protected:
    ~IACFDefinition() = default;
};

class IACFPluginDefinition : public IACFDefinition
{
protected:
    ~IACFPluginDefinition() = default;
};

class IACFComponentDefinition : public IACFDefinition
{
protected:
    ~IACFComponentDefinition() = default;
};

/** {E51741F1-7FCF-11D6-AAC3-00306542A024} */
inline constexpr acfIID IID_IACFDefinition { 0xE51741F1, 0x7FCF, 0x11D6, { 0xAA, 0xC3, 0x00, 0x30, 0x65, 0x42, 0xA0, 0x24 } };
/** {00EEF015-7FD0-11D6-8485-00306542A024} */
inline constexpr acfIID IID_IACFPluginDefinition { 0x00EEF015, 0x7FD0, 0x11D6, { 0x84, 0x85, 0x00, 0x30, 0x65, 0x42, 0xA0, 0x24 } };
