/*
 * Exercises the base editor class through a subclass whose hooks only record how often the base
 * calls them, hosted beside the test effect. The fixture initializes the effect, attaches it to
 * the controller under the parameters interface, and holds one reference on the editor. Each test
 * then drives Initialize, SetViewContainer and Uninitialize and checks which hooks ran, how often,
 * and which parameter ids reached ParameterUpdated.
 */
#include "AAX_CEffectGUI.h"
#include "HostViewContainer.h"
#include "HostedEffectFixture.h"

namespace
{
// Tally of the base's calls into the editor hooks; updated keeps each reported parameter id in
// arrival order, duplicates included.
struct HookCounts
{
    int contents = 0;
    int attached = 0;
    int detached = 0;
    std::vector<std::string> updated;
};

/** An editor that only counts what the base asks of it. */
class CountingGUI final : public AAX_CEffectGUI
{
public:
    explicit CountingGUI (HookCounts& c)
        : counts (c)
    {
    }

    // Records the id and succeeds, so every report the base sends is kept.
    AAX_Result ParameterUpdated (AAX_CParamID id) override
    {
        counts.updated.emplace_back (id);
        return AAX_SUCCESS;
    }

    using AAX_CEffectGUI::GetEffectParameters;
    using AAX_CEffectGUI::GetViewContainer;

protected:
    void CreateViewContents() override { ++counts.contents; }
    void CreateViewContainer() override { ++counts.attached; }
    void DeleteViewContainer() override { ++counts.detached; }

private:
    HookCounts& counts;
};

/** The hosted test effect reachable through the controller, as a host offers it. */
class EffectGUI : public HostedEffectFixture
{
protected:
    EffectGUI()
    {
        effect->Initialize (controller.unknown());
        controller.attach (*static_cast<AAX_IEffectParameters*> (effect), {IID_IAAXEffectParametersV1});
        void* out = nullptr;
        // Takes the editor's one reference; the destructor gives it back unless a test has already
        // released it and nulled the pointer.
        gui->QueryInterface (IID_IAAXEffectGUIV1, &out);
    }

    ~EffectGUI() override
    {
        if (gui != nullptr)
            gui->Release();
        effect->Uninitialize();
    }

    HookCounts counts;
    // A default member initializer, so the editor exists before the constructor body queries it.
    CountingGUI* gui = new CountingGUI (counts);
    aaxhost::HostViewContainer container{ledger, {1, 2, 3}};
};

using Updates = std::vector<std::string>;
} // namespace

TEST_F (EffectGUI, AttachReportsEveryParameterAndUninitializeDetachesOnce)
{
    ASSERT_EQ (gui->Initialize (controller.unknown()), AAX_SUCCESS);
    EXPECT_EQ (counts.contents, 1);
    EXPECT_EQ (gui->GetEffectParameters(), static_cast<AAX_IEffectParameters*> (effect));

    // Each attach calls CreateViewContainer and then reports all three parameters in registry
    // order, so two attaches give six ids.
    EXPECT_EQ (gui->SetViewContainer (&container), AAX_SUCCESS);
    EXPECT_EQ (gui->SetViewContainer (&container), AAX_SUCCESS); // replaces without detaching
    EXPECT_EQ (counts.attached, 2);
    EXPECT_EQ (counts.detached, 0);
    EXPECT_EQ (counts.updated, (Updates{"MasterBypassID", "gain", "drive", "MasterBypassID", "gain", "drive"}));
    EXPECT_NE (gui->GetViewContainer(), nullptr);

    // Detaches the one container still attached, then drops both the container and the effect.
    EXPECT_EQ (gui->Uninitialize(), AAX_SUCCESS);
    EXPECT_EQ (counts.detached, 1);
    EXPECT_EQ (gui->GetViewContainer(), nullptr);
    EXPECT_EQ (gui->GetEffectParameters(), nullptr);
}

TEST_F (EffectGUI, DetachWithNothingAttachedStillAsksTheEditorOnce)
{
    ASSERT_EQ (gui->Initialize (controller.unknown()), AAX_SUCCESS);
    // A null container counts as a detach, and the hook runs even though nothing was attached.
    EXPECT_EQ (gui->SetViewContainer (nullptr), AAX_SUCCESS);
    EXPECT_EQ (counts.detached, 1);
    EXPECT_EQ (gui->Uninitialize(), AAX_SUCCESS);
    EXPECT_EQ (counts.detached, 1); // nothing attached: not asked again
}

TEST_F (EffectGUI, DestructionReleasesTheHostObjectsWithoutCallingTheEditor)
{
    ASSERT_EQ (gui->Initialize (controller.unknown()), AAX_SUCCESS);
    ASSERT_EQ (gui->SetViewContainer (&container), AAX_SUCCESS);
    EXPECT_EQ (gui->Release(), 0u); // the editor's hooks are gone by the base's destructor
    // Nulled so the fixture's destructor does not release the editor a second time.
    gui = nullptr;
    EXPECT_EQ (counts.detached, 0);
    // The ledger, checked at the end, shows every host reference given back.
}

TEST_F (EffectGUI, RefusesWithoutAControllerOrAnEffect)
{
    // Without a controller, Initialize fails before CreateViewContents is reached.
    EXPECT_EQ (gui->Initialize (nullptr), AAX_ERROR_NOT_INITIALIZED);
    EXPECT_EQ (counts.contents, 0);

    aaxhost::HostController bare{ledger, {1, 2, 3, 4, 5, 6, 7}}; // offers no effect
    EXPECT_EQ (gui->Initialize (bare.unknown()), AAX_ERROR_NULL_OBJECT);
    EXPECT_EQ (counts.contents, 0);
    // With no effect found, attaching is refused before the hook runs, yet Uninitialize still
    // succeeds.
    EXPECT_EQ (gui->SetViewContainer (&container), AAX_ERROR_NULL_OBJECT);
    EXPECT_EQ (counts.attached, 0);
    EXPECT_EQ (gui->Uninitialize(), AAX_SUCCESS);
}

TEST_F (EffectGUI, BaseAnswersOfTheOperationsAnEditorMayReplace)
{
    // Called without Initialize: each default answers without touching its arguments, except that
    // a null label output is refused.
    AAX_Point size{1.0f, 2.0f};
    EXPECT_EQ (gui->GetViewSize (&size), AAX_SUCCESS);
    EXPECT_EQ (size.vert, 1.0f); // nothing written
    EXPECT_EQ (gui->GetCustomLabel (0, nullptr), AAX_ERROR_NULL_OBJECT);
    EXPECT_EQ (gui->Draw (nullptr, nullptr), AAX_SUCCESS);
    EXPECT_EQ (gui->TimerWakeup(), AAX_SUCCESS);
    EXPECT_EQ (gui->HostWindowActivated (1), AAX_SUCCESS);
    EXPECT_EQ (gui->NotificationReceived (0, nullptr, 0), AAX_SUCCESS);
}

namespace
{
class CountlessEffect final : public AAX_CEffectParameters
{
public:
    AAX_Result GetNumberOfParameters (int32_t*) const override { return AAX_ERROR_NULL_OBJECT; }
};
} // namespace

TEST_F (EffectGUI, AFailingParameterCountLeavesTheViewAttached)
{
    // An effect whose parameter count always fails, given to the editor through a second
    // controller.
    auto* countless = new CountlessEffect();
    void* out = nullptr;
    countless->QueryInterface (IID_IAAXEffectParametersV1, &out);
    aaxhost::HostController other{ledger, {1, 2, 3, 4, 5, 6, 7}};
    other.attach (*static_cast<AAX_IEffectParameters*> (countless), {IID_IAAXEffectParametersV1});

    ASSERT_EQ (gui->Initialize (other.unknown()), AAX_SUCCESS);
    EXPECT_EQ (gui->SetViewContainer (&container), AAX_SUCCESS);
    // The attach still succeeds and keeps the container; only the per-parameter reports are
    // skipped.
    EXPECT_TRUE (counts.updated.empty());
    EXPECT_NE (gui->GetViewContainer(), nullptr);
    gui->Uninitialize();
    // Gives back the reference taken by QueryInterface, once the editor has let go of the effect.
    countless->Release();
}
