#pragma once

#include "PresetCatalogue.h"
#include "dialogs/PresetBrowserEntry.h"
#include "lookandfeel/QelvoxHitboxLNF.h"
#include "lookandfeel/QuorLookAndFeel.h"
#include "lookandfeel/TransparentCalloutLaf_Global.h"
#include "widgets/BarButton.h"
#include "widgets/EphemeralOverlay.h"
#include "widgets/ImageFadeOverlay.h"
#include "widgets/InteractiveSlider.h"
#include "widgets/LEDBar.h"
#include "widgets/PanelPainter.h"
#include "widgets/QelvoxPanelToggleHitboxButton.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <map>
#include <memory>
#include <vector>

class QelQuorlitharAudioProcessor;
class PresetManager;
class InfoKeyListener;
struct ModeColours;

/** The plug-in's editor window: a fixed 752 x 608 surface holding every
    control as a member, bound to the parameter tree, listening to the
    processor's change broadcast and to five parameters.

    Threads: everything runs on the message thread except parameterChanged,
    which may arrive on any thread and only sets atomic flags. The editor is
    split by concern: construction and teardown (EditorConstruction.cpp),
    layout and stacking (EditorLayout.cpp), commands and notifications
    (EditorCommands.cpp), the slide-in panels (EditorPanels.cpp), preset
    loading (EditorPresetActions.cpp), saving and deleting presets
    (EditorPresetSaving.cpp), the preset browser (EditorPresetBrowser.cpp),
    the A/B popup (EditorStateMenu.cpp) and the in-window dialogs
    (EditorDialogs.cpp). */
class QelQuorlitharAudioProcessorEditor final : public juce::AudioProcessorEditor,
                                                public juce::Button::Listener,
                                                public juce::ChangeListener,
                                                public juce::AudioProcessorValueTreeState::Listener,
                                                public juce::AsyncUpdater,
                                                public juce::ComponentListener
{
public:
    static constexpr int editorWidth = 752;
    static constexpr int editorHeight = 608;

    explicit QelQuorlitharAudioProcessorEditor (QelQuorlitharAudioProcessor&);
    ~QelQuorlitharAudioProcessorEditor() override;

    //==============================================================================
    // Layout, painting and stacking.
    void paint (juce::Graphics&) override;
    void resized() override;
    void updateToneModeBackground (bool animated);
    void restackOverlays();

    //==============================================================================
    // Commands and notifications.
    void handleCommandMessage (int commandId) override;
    void buttonClicked (juce::Button*) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    /** Any thread: stores flags and triggers the asynchronous update. */
    void parameterChanged (const juce::String& parameterID, float newValue) override;
    void handleAsyncUpdate() override;

    void refreshClipModeButton();
    void refreshCleanModeButton();
    void refreshToggleButtons();
    void refreshShortcutsButton();
    void flashButton (juce::Component& target, float level);
    void showCopyFeedback (int slot);
    void onSlotContentChanged (int slot);

    //==============================================================================
    // Slide-in panels and call-out housekeeping.
    void togglePanelAnimated();
    void toggleExtraPanel();
    void componentVisibilityChanged (juce::Component&) override;
    void componentBeingDeleted (juce::Component&) override;
    void releasePresetBarHover();
    /** Lets go of a call-out box and asks it to close: its fade ends, the
        editor stops listening to it and takes back its look-and-feel. The box
        itself goes away later, when the dismiss message arrives. */
    void detachCallout (juce::CallOutBox& box);

    //==============================================================================
    // Preset loading and stepping, and the preset display (EditorPresetActions.cpp).
    /** Loads the preset at a path, falling back to "Factory/Default", then
        "Default"; the bypass switch is never changed by a load. A file that
        cannot be read changes nothing and is reported in a dialog. */
    void loadPresetByName (const juce::String& path);
    /** Loads an existing preset file (no fallback) and makes it the active
        slot's preset; false, with nothing changed, when it cannot be read. */
    bool playPreset (const juce::String& name);
    /** Loads the previous (-1) or next (+1) preset of the step order, wrapping;
        presets that cannot be read are skipped and named in one notice. */
    void stepPreset (int direction);
    /** The Load Failed notice naming the presets a step went past: as many as
        show whole in it, then how many more. */
    void showSkippedPresetsNotice (const juce::StringArray& skipped);
    void refreshPresetDisplay();
    void flashPresetDisplay();
    bool presetFileExists (const juce::String& path) const;

    //==============================================================================
    // Saving and deleting user presets, each through in-window dialogs
    // (EditorPresetSaving.cpp). Message thread only.
    void savePresetAs();
    void onSavePresetDialogResult (int result, const juce::String& text);
    /** The typed name cleaned for a file stem; empty when nothing usable is left. */
    static juce::String sanitisePresetName (const juce::String& typed);
    void writePresetFile (const juce::String& name);
    void deletePreset();
    /** Deletes the preset the confirmation named (its path when asking), not
        whatever the active slot names by the time the user answers. */
    void deleteCurrentPresetFile (int result, const juce::String& confirmedPath);

    //==============================================================================
    // The A/B popup and the state clipboard (EditorStateMenu.cpp). Slots are
    // clamped to 0 (A) .. 1 (B).
    void showStatePopup (int slot, juce::Component& anchor);
    void closeStatePopup();
    bool copyState (int slot);
    bool pasteState (int slot);
    bool resetState (int slot);
    BarButton& slotButton (int slot);

    //==============================================================================
    // The preset browser call-out (EditorPresetBrowser.cpp). Message thread only.
    /** Closes an open browser (and blocks reopening for 220 ms), else opens one. */
    void togglePresetMenu();
    void showPresetMenu();
    std::vector<PresetBrowserEntry> buildPresetBrowserRows (const juce::String& activePath) const;
    bool isPresetMenuReopenBlocked() const;
    void blockPresetMenuReopen();

    //==============================================================================
    // In-window dialogs (EditorDialogs.cpp).
    /** Shows a dialog host over the editor, newest in front, with the focus. */
    juce::Component* pushEmbeddedDialog (std::unique_ptr<juce::Component> host);
    void closeEmbeddedDialog (juce::Component* host);
    /** A card with a title, a message and the OK button alone: refusals and
        failures the user only has to acknowledge. */
    void showNotice (const juce::String& title, const juce::String& message);

    //==============================================================================
    /** Closes the left panel on a mouse-down anywhere outside it. */
    class QelvoxPanelAutoCloseMouseListener final : public juce::MouseListener
    {
    public:
        explicit QelvoxPanelAutoCloseMouseListener (QelQuorlitharAudioProcessorEditor& e)
            : editor (&e)
        {
        }
        void mouseDown (const juce::MouseEvent&) override;

    private:
        QelQuorlitharAudioProcessorEditor* editor;
    };

    //==============================================================================
    // Members, in construction order. Public: the tests and the later editor
    // parts reach them directly.
    juce::int32 lastSeenChangeCounter = -1;
    QelQuorlitharAudioProcessor& processorRef;
    QuorLookAndFeel knobLookAndFeel;
    juce::Image backgroundImage;
    ImageFadeOverlay quorterBackgroundOverlay, cleanBackgroundOverlay;
    PresetManager* presetManager;
    PresetCatalogue presetCatalogue;
    /** Folder folds of the preset browser; shared with an open browser. */
    std::shared_ptr<std::map<juce::String, bool>> expandedPresetFolders = std::make_shared<std::map<juce::String, bool>>();
    std::atomic<bool> pendingBypass{false}, pendingCleanMode{false}, pendingToggles{false},
        pendingClipMode{false}, pendingBypassValue{false};
    std::atomic<juce::int32> openDialogCount{0};
    juce::Component::SafePointer<juce::Component> topDialog;
    std::vector<std::unique_ptr<juce::Component>> dialogStack;

    InteractiveSlider fetMixKnob, tubeMixKnob, tapeMixKnob, sslMixKnob, ureiMixKnob, neveMixKnob, inputGainKnob,
        lowCutFreqKnob, toneTiltKnob, highCutFreqKnob, depthGainKnob, outputGainKnob, outputHpfKnob, globalMixKnob,
        outputLpfKnob;
    juce::Label hpfLabel, mixLabel, lpfLabel;
    juce::Component::SafePointer<juce::CallOutBox> presetCallout, statePopupCallout;
    juce::uint32 presetMenuReopenBlockedUntil = 0;
    std::unique_ptr<InfoKeyListener> keyListener;
    std::unique_ptr<TransparentCalloutLaf_Global> calloutLookAndFeel;
    std::unique_ptr<QelvoxHitboxLNF> hitboxLookAndFeel;
    bool isClosing = false;

    BarButton presetDisplayButton, prevPresetButton, nextPresetButton, slotAButton, slotBButton, extraPanelButton,
        bypassButton;
    InfoPanel qelvoxPanel;
    QelvoxPanelToggleHitboxButton qelvoxPanelToggle;
    InfoPanel extraPanel;
    BarButton manualButton, websiteButton, shortcutsButton, clipModeButton, cleanModeButton, clarityButton,
        autoGainButton;
    QelvoxPanelAutoCloseMouseListener autoCloseListener{*this};

    using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;
    using ButtonAttachment = juce::AudioProcessorValueTreeState::ButtonAttachment;
    std::unique_ptr<SliderAttachment> inputGainAttachment, lowCutFreqAttachment, toneTiltAttachment,
        highCutFreqAttachment, depthGainAttachment, outputGainAttachment, fetMixAttachment, tubeMixAttachment,
        tapeMixAttachment, sslMixAttachment, ureiMixAttachment, neveMixAttachment, outputHpfAttachment,
        globalMixAttachment, outputLpfAttachment;
    std::unique_ptr<ButtonAttachment> bypassOnAttachment, autoGainOnAttachment, clarityOnAttachment;

    EphemeralOverlay bypassOverlay, presetLoadFlash, buttonFlashOverlay;
    bool bypassOverlayShown = false;
    LEDBar ledBar;
    juce::Label versionLabel;
    juce::ComponentAnimator panelAnimator;
    /** Shows the tooltips of the editor's controls (the preset display's path)
        as a child of the editor, drawn by the editor's look-and-feel. */
    juce::TooltipWindow tooltipWindow{this};

private:
    //==============================================================================
    void setupKnob (InteractiveSlider& knob, const juce::String& knobType, float readoutHeight);
    void setupPanelKnob (InteractiveSlider& knob, const juce::String& parameterId);
    void setKnobDoubleClickDefault (InteractiveSlider& knob, const juce::String& parameterId);
    void setupBarButton (BarButton& button, bool clickTogglesState = false);
    void setupPanelToggle (BarButton& button, const juce::String& parameterId, std::unique_ptr<ButtonAttachment>& slot);
    void setupPanelLabel (juce::Label& label, const juce::String& text);
    void attachKnob (InteractiveSlider& knob, const juce::String& parameterId, std::unique_ptr<SliderAttachment>& slot);
    void applyToggleColours (BarButton& button, const ModeColours& colours);
    void openPanel (juce::Component& panel);
    void closePanel (juce::Component& panel);
    void lightActiveSlot (bool slotA);
    int activeSlot() const;
    std::vector<InteractiveSlider*> allKnobs();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QelQuorlitharAudioProcessorEditor)
};
