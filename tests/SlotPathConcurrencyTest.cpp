// A host restoring state on its own thread while the editor reads and sets the
// slots' preset paths on the message thread: meant for the ThreadSanitizer
// build, where an unguarded path would be reported as a data race.

#include "SlotTestSupport.h"

#include <gtest/gtest.h>

#include <thread>

using namespace slottest;

TEST (SlotPathConcurrency, StateRestoreOnAnotherThreadAgainstEditorReadsAndWrites)
{
    Processor p;
    juce::MemoryBlock state;
    p.setActiveSlotPresetPath ("Factory/Tape Crunch");
    p.getStateInformation (state);

    std::atomic<bool> stop{false};
    std::thread host ([&]
                      {
                          for (int i = 0; i < 200 && ! stop.load(); ++i)
                              p.setStateInformation (state.getData(), (int) state.getSize()); });

    for (int i = 0; i < 200; ++i)
    {
        const auto path = p.getSlotPresetPath (i % 2);
        EXPECT_TRUE (path == "Factory/Tape Crunch" || path == "Factory/Default" || path == "User/Mine") << path;
        if (i % 10 == 0)
            p.setActiveSlotPresetPath ("User/Mine");
    }
    stop = true;
    host.join();
}
