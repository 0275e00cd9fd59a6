// The plug-in's editor as a Linux host shows it: made through the registered
// GUI factory, attached to the host's own X11 window through a view container
// that reports the native-window type with the window id, drawn while the host
// calls the plug-in's idle export on its GUI thread, then detached.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <set>
#include <thread>

#include "AAX_IACFAutomationDelegate.h"
#include "HostController.h"
#include "HostPlugIn.h"
#include "HostViewContainer.h"
#include "HostX11Window.h"
#include "XErrorHandler.h"

namespace
{
using IdleCall = int32_t();

/** Calls the idle export every 10 ms until `done` holds or a second passed. */
template <typename Condition>
bool idleUntil (IdleCall* idle, Condition done)
{
    for (int round = 0; round < 100; ++round)
    {
        EXPECT_EQ (idle(), 0);
        if (done())
            return true;
        std::this_thread::sleep_for (std::chrono::milliseconds (10));
    }
    return false;
}

std::vector<uint32_t> picture (const HostX11Window& window)
{
    int width = 0, height = 0;
    return window.pixels (width, height);
}

/** A window nobody painted shows one colour. */
size_t distinctColours (const HostX11Window& window)
{
    const auto pixels = picture (window);
    return std::set<uint32_t> (pixels.begin(), pixels.end()).size();
}
} // namespace

TEST (PlugInEditor, AttachesToAHostX11WindowAtItsSizeDrawsAndDetaches)
{
    installQuietXErrorHandler();
    HostX11Window window (800, 640);
    ASSERT_TRUE (window.isOpen()) << "no X display";

    aaxhost::HostRefLedger ledger;
    {
        aaxhost::HostPlugIn plugIn (ledger, QUOR_PLUGIN_PATH);
        ASSERT_EQ (plugIn.error(), "");
        auto* idle = plugIn.entry<IdleCall> ("QuorlitharLinuxIdle");
        ASSERT_NE (idle, nullptr);

        aaxhost::HostController controller (ledger, {1, 2, 3, 4, 5, 6, 7});
        aaxhost::HostAutomationDelegate automation (ledger, true);
        controller.answer = automation.answer = AAX_SUCCESS;
        controller.attach (automation, {IID_IAAXAutomationDelegateV1});
        auto* effect = plugIn.createEffect();
        ASSERT_NE (effect, nullptr);
        ASSERT_EQ (effect->Initialize (controller.unknown()), AAX_SUCCESS);
        controller.attach (*effect, {IID_IAAXEffectParametersV1}); // how the editor finds its effect

        auto* gui = plugIn.createGUI();
        ASSERT_NE (gui, nullptr);
        ASSERT_EQ (gui->Initialize (controller.unknown()), AAX_SUCCESS);
        AAX_Point size{};
        ASSERT_EQ (gui->GetViewSize (&size), AAX_SUCCESS);
        EXPECT_EQ (size.horz, 752.0f);
        EXPECT_EQ (size.vert, 608.0f);

        aaxhost::HostViewContainer container (ledger, {1, 2, 3});
        container.answer = AAX_SUCCESS;
        container.type = AAX_eViewContainer_Type_HWND;
        container.nativeView = window.nativeHandle();
        ASSERT_EQ (gui->SetViewContainer (static_cast<AAX_IACFViewContainer_V3*> (&container)), AAX_SUCCESS);

        EXPECT_TRUE (idleUntil (idle, [&]
                                { return window.children().size() == 1 && window.children()[0].viewable; }));
        const auto children = window.children();
        ASSERT_EQ (children.size(), 1u);
        EXPECT_EQ (children[0].width, 752);
        EXPECT_EQ (children[0].height, 608);
        EXPECT_TRUE (idleUntil (idle, [&]
                                { return distinctColours (window) > 50; }));

        // A value the host sets is drawn only once the plug-in's messages are
        // dispatched, which on Linux only the idle call does.
        const auto before = picture (window);
        ASSERT_EQ (effect->UpdateParameterNormalizedValue ("fetMix", 1.0, AAX_eUpdateSource_Unspecified), AAX_SUCCESS);
        EXPECT_TRUE (idleUntil (idle, [&]
                                { return picture (window) != before; }));

        // A NaN delta is refused before it reaches the framework: once the
        // picture has settled (half a second unchanged), the knob is drawn as
        // it was.
        auto settled = picture (window);
        int unchangedRounds = 0;
        for (int round = 0; round < 2000 && unchangedRounds < 50; ++round)
        {
            EXPECT_EQ (idle(), 0);
            std::this_thread::sleep_for (std::chrono::milliseconds (10));
            const auto now = picture (window);
            unchangedRounds = now == settled ? unchangedRounds + 1 : 0;
            settled = now;
        }
        EXPECT_EQ (unchangedRounds, 50);
        EXPECT_EQ (effect->UpdateParameterNormalizedRelative ("fetMix", std::nan ("")), AAX_ERROR_INVALID_ARGUMENT);
        EXPECT_FALSE (idleUntil (idle, [&]
                                 { return picture (window) != settled; }));

        // The idle call belongs to the thread that made the plug-in's objects.
        int32_t elsewhere = 0;
        std::thread ([&]
                     { elsewhere = idle(); })
            .join();
        EXPECT_EQ (elsewhere, 20700);

        EXPECT_EQ (gui->SetViewContainer (nullptr), AAX_SUCCESS);
        EXPECT_TRUE (idleUntil (idle, [&]
                                { return window.children().empty(); }));
        EXPECT_EQ (gui->Uninitialize(), AAX_SUCCESS);
        EXPECT_EQ (gui->Release(), 0u);
        EXPECT_EQ (effect->Uninitialize(), AAX_SUCCESS);
        EXPECT_EQ (effect->Release(), 0u);
        EXPECT_EQ (idle(), 0);
    }
    EXPECT_EQ (ledger.faults(), "");
}
