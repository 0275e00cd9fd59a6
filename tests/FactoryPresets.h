#pragma once

// Loads a factory preset's parameters into a processor, straight from the
// embedded resources.

#include "BinaryData.h"
#include "QelQuorlitharAudioProcessor.h"
#include "ResourceName.h"

#include <gtest/gtest.h>

inline void applyFactoryPreset (QelQuorlitharAudioProcessor& p, const juce::String& fileName)
{
    int size = 0;
    const char* data = BinaryData::getNamedResource (toResourceName (fileName).toRawUTF8(), size);
    ASSERT_NE (data, nullptr) << fileName;
    const auto xml = juce::parseXML (juce::String::fromUTF8 (data, size));
    ASSERT_NE (xml, nullptr) << fileName;
    p.getParameterTree().replaceState (juce::ValueTree::fromXml (*xml));
}
