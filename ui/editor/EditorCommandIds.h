#pragma once

/** Command ids the editor's shortcuts deliver to handleCommandMessage. */
namespace EditorCommandIds
{
enum : int
{
    cmdToggleExtraPanel = 0xC3A1,
    cmdSwitchState = 0xC3A2,
    cmdToggleBypass = 0xC3A3,
    cmdCopyState = 0xC3A4,
    cmdTogglePresetMenu = 0xC3AA,
    cmdNextPreset = 0xC3AB,
    cmdPreviousPreset = 0xC3AC,
    cmdCycleToneMode = 0xC3AD
};

/** The framework's command that makes a call-out box dismiss itself. */
constexpr int callOutBoxDismissCommandId = 0x4F83A04B;
} // namespace EditorCommandIds
