#pragma once

#include "presets/PresetManager.h"
#include "ParameterTreeProcessor.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

/** Gives each test its own empty home folder (inside the temporary home the
    test main set up), so the preset tree starts empty, and restores HOME
    afterwards. The factory files are written once per process, so tests that
    need them install them explicitly with installFactoryPreset. */
class PresetStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        previousHome = juce::String (std::getenv ("HOME"));
        const char* testHome = std::getenv ("QUOR_TEST_HOME");
        const auto base = testHome != nullptr ? juce::File (juce::String (testHome))
                                              : juce::File::getSpecialLocation (juce::File::tempDirectory);
        home = base.getNonexistentChildFile ("preset-home", "", false);
        ASSERT_TRUE (home.createDirectory().wasOk());
        ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    }

    void TearDown() override
    {
        manager.reset();
        ::setenv ("HOME", previousHome.toRawUTF8(), 1);
        home.deleteRecursively();
    }

    PresetManager& makeManager()
    {
        manager = std::make_unique<PresetManager> (processor.parameters, "QUOR");
        return *manager;
    }

    void installFactoryFiles()
    {
        for (const auto& name : PresetManager::factoryPresetFileNames())
            manager->installFactoryPreset (name);
    }

    juce::File presetsRoot() const
    {
        return home.getChildFile (".config/Qelvox/QUOR/Presets");
    }

    juce::RangedAudioParameter& parameter (const juce::String& id)
    {
        return *processor.parameters.getParameter (id);
    }

    float plainValue (const juce::String& id)
    {
        auto& p = parameter (id);
        return p.convertFrom0to1 (p.getValue());
    }

    void setPlain (const juce::String& id, float value)
    {
        auto& p = parameter (id);
        p.setValueNotifyingHost (p.convertTo0to1 (value));
    }

    juce::String previousHome;
    juce::File home;
    ParameterTreeProcessor processor;
    std::unique_ptr<PresetManager> manager;
};
