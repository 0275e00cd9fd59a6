// The processor the framework's adaptor creates for each effect object, once
// the framework's GUI support is running.

#include "MessageThread.h"
#include "QelQuorlitharAudioProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
#if JUCE_LINUX
    quor::noteMessageThread();
#endif
    return new QelQuorlitharAudioProcessor();
}
