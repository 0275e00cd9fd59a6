/*
 * Default implementation of a plug-in's parameter object. Host queries about parameters are
 * answered from the parameter manager by identifier or index. Initialize builds wrappers around
 * the host controller, automation delegate and transport, hands them to the manager and packet
 * dispatcher, runs the EffectInit hook and leaves the master bypass out of the saved state.
 * Parameter state travels as one controls chunk: BuildChunkData writes each value into a chunk
 * parser, and SetChunk and CompareActiveChunk read a chunk into or against the parameters, each
 * using a parser kept per calling thread. Value updates mark parameters dirty for the dispatcher,
 * whose packets GenerateCoefficients posts, and count changes for GetNumberOfChanges.
 */
#include "AAX_CEffectParameters.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "AAX_Assert.h"
#include "AAX_Enums.h"
#include "AAX_VAutomationDelegate.h"
#include "AAX_VController.h"
#include "AAX_VPageTable.h"
#include "AAX_VTransport.h"

namespace AAXEffectParameters
{
// Records which typed getter of a parameter succeeded first; none means the parameter offered no
// value.
enum class ValueKind
{
    none,
    floating,
    int32,
    boolean,
    doubleKind,
    text
};

// Holds the value in the field that matches kind, while the other fields stay at their defaults.
struct ParameterValue
{
    ValueKind kind = ValueKind::none;
    float f = 0.0f;
    int32_t i = 0;
    bool b = false;
    double d = 0.0;
    AAX_CString s;
};

double clampToUnitRange (double value) noexcept
{
    return value < 0.0 ? 0.0 : (value > 1.0 ? 1.0 : value);
}

/** A parameter's value in the first kind it provides, tried in chunk order. */
ParameterValue readValue (const AAX_IParameter& parameter)
{
    ParameterValue value;

    // The order matters: a parameter that reads both as float and as double is taken as floating,
    // and BuildChunkData then writes it as a double.
    if (parameter.GetValueAsFloat (&value.f))
        value.kind = ValueKind::floating;
    else if (parameter.GetValueAsInt32 (&value.i))
        value.kind = ValueKind::int32;
    else if (parameter.GetValueAsBool (&value.b))
        value.kind = ValueKind::boolean;
    else if (parameter.GetValueAsDouble (&value.d))
        value.kind = ValueKind::doubleKind;
    else if (parameter.GetValueAsString (&value.s))
        value.kind = ValueKind::text;

    return value;
}

/** Whether parser holds an entry equal to parameter's value. Floating values
    compare ordered, so a NaN on either side differs. */
bool matchesEntry (const AAX_IParameter& parameter, AAX_CChunkDataParser& parser)
{
    const auto* id = parameter.Identifier();
    const auto value = readValue (parameter);
    int32_t stored = 0;
    double storedDouble = 0.0;
    AAX_CString storedText;

    // A missing entry, or one stored under another type, makes the values count as different.
    switch (value.kind)
    {
        // Floats were written as doubles, so narrowing the stored double recovers the exact float.
        case ValueKind::floating:   return parser.FindDouble (id, &storedDouble) && value.f == static_cast<float> (storedDouble);
        case ValueKind::int32:      return parser.FindInt32 (id, &stored) && value.i == stored;
        case ValueKind::boolean:    return parser.FindInt32 (id, &stored) && value.b == (stored != 0);
        // Doubles are compared at float precision, so values that differ only beyond float
        // precision count as equal.
        case ValueKind::doubleKind: return parser.FindDouble (id, &storedDouble) && static_cast<float> (value.d) == static_cast<float> (storedDouble);
        case ValueKind::text:       return parser.FindString (id, &storedText) && storedText == value.s;
        // A parameter with no readable value never makes the chunk differ.
        case ValueKind::none:       return true;
    }

    return true;
}
} // namespace AAXEffectParameters

AAX_CEffectParameters::AAX_CEffectParameters() = default;

AAX_CEffectParameters::~AAX_CEffectParameters()
{
    // The exclusion list is dropped before the parameters themselves.
    mFilteredParameters.clear();
    mParameterManager.RemoveAll();
}

ACFRESULT AAX_CEffectParameters::InnerQueryInterface (const acfIID& iid, void** ppOut)
{
    if (ppOut == nullptr)
        return ACF_E_INVALIDARG;

    if (iid == IID_IAAXEffectParametersV1 || iid == IID_IAAXEffectParametersV2 || iid == IID_IAAXEffectParametersV3 || iid == IID_IAAXEffectParametersV4)
        return AnswerInterface (static_cast<AAX_IEffectParameters*> (this), ppOut);

    return CACFUnknown::InnerQueryInterface (iid, ppOut);
}

//==============================================================================
AAX_Result AAX_CEffectParameters::Initialize (IACFUnknown* iController)
{
    try
    {
        // The wrappers are created before the manager and dispatcher receive raw pointers to them,
        // and they stay owned here until releaseHostServices.
        mController = std::make_unique<AAX_VController> (iController);
        mAutomationDelegate = std::make_unique<AAX_VAutomationDelegate> (iController);
        mTransport = std::make_unique<AAX_VTransport> (iController);

        mParameterManager.SetAutomationDelegate (mAutomationDelegate.get());
        mPacketDispatcher.Initialize (mController.get(), this);

        // EffectInit is the derived class's hook. A failure returns at once and skips the bypass
        // exclusion and the count below.
        if (const auto result = EffectInit(); result != AAX_SUCCESS)
            return result;

        AAX_CString bypassID;
        // The identifier is empty when no parameter uses the default master bypass identifier.
        GetMasterBypassParameter (&bypassID);
        ExcludeFromChunk (bypassID.Get());

        int32_t numParameters = 0;

        if (const auto result = GetNumberOfParameters (&numParameters); result != AAX_SUCCESS)
        {
            AAX_SendHostTrace (AAX_eTracePriorityHost_Critical, "AAX_CEffectParameters::Initialize - error getting the number of parameters");
            return result;
        }

        if (numParameters > 0)
        {
            // Counted once, here. Exclusions made inside EffectInit are included, later ones are
            // not; for example, 10 parameters with the bypass excluded give 9.
            mNumChunkedParameters = numParameters - static_cast<int32_t> (mFilteredParameters.size());
            AAX_ASSERT (mNumChunkedParameters >= 0);
        }

        return AAX_SUCCESS;
    }
    catch (...)
    {
        // Nothing may escape into the host.
        return AAX_ERROR_UNKNOWN_EXCEPTION;
    }
}

AAX_Result AAX_CEffectParameters::Uninitialize()
{
    mParameterManager.RemoveAll();
    releaseHostServices();
    return AAX_SUCCESS;
}

void AAX_CEffectParameters::releaseHostServices()
{
    // Detaches the manager and dispatcher before the wrappers they point to are destroyed, so
    // neither is left holding a freed object.
    mParameterManager.SetAutomationDelegate (nullptr);
    mPacketDispatcher.Initialize (nullptr, this);
    mAutomationDelegate.reset();
    mController.reset();
    mTransport.reset();
}

AAX_Result AAX_CEffectParameters::NotificationReceived (AAX_CTypeID inNotificationType, const void* inNotificationData, uint32_t inNotificationDataSize)
{
    // Handles only the processing-state event with at least four bytes of data; any other
    // notification is accepted and ignored.
    if (inNotificationType != AAX_eNotificationEvent_ASProcessingState || inNotificationData == nullptr || inNotificationDataSize < sizeof (int32_t))
        return AAX_SUCCESS;

    if (auto* preview = mParameterManager.FindParameterByID (cPreviewParameterID))
    {
        int32_t state = 0;
        // The state is copied out byte by byte, so the host's buffer need not be aligned for an
        // int32.
        std::memcpy (&state, inNotificationData, sizeof (state));
        // A nonzero state turns the preview parameter on; a plug-in without that parameter ignores
        // the event.
        preview->SetValueWithBool (state != 0);
    }

    return AAX_SUCCESS;
}

//==============================================================================
AAX_Result AAX_CEffectParameters::GetNumberOfParameters (int32_t* oNumControls) const
{
    if (oNumControls == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;

    *oNumControls = mParameterManager.NumParameters();
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetMasterBypassParameter (AAX_IString* oIDString) const
{
    if (oIDString == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;

    // An empty identifier tells the caller that there is no master bypass.
    oIDString->Set (mParameterManager.FindParameterByID (cDefaultMasterBypassID) != nullptr ? cDefaultMasterBypassID : "");
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterIsAutomatable (AAX_CParamID iParameterID, AAX_CBoolean* oAutomatable) const
{
    if (oAutomatable == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;

    *oAutomatable = 0;
    // The output was cleared first, so an unknown identifier still leaves a defined 0.
    const auto* parameter = mParameterManager.FindParameterByID (iParameterID);

    if (parameter == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;

    *oAutomatable = parameter->Automatable() ? 1 : 0;
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterNumberOfSteps (AAX_CParamID iParameterID, int32_t* oNumSteps) const
{
    if (oNumSteps == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;

    const auto* parameter = mParameterManager.FindParameterByID (iParameterID);

    if (parameter == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;

    const auto steps = parameter->GetNumberOfSteps();

    // Step counts above INT32_MAX, such as 0x80000000, would turn negative in the signed output,
    // so they are refused.
    if (steps > static_cast<uint32_t> (std::numeric_limits<int32_t>::max()))
        return AAX_ERROR_SIGNED_INT_OVERFLOW;

    *oNumSteps = static_cast<int32_t> (steps);
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterName (AAX_CParamID iParameterID, AAX_IString* oName) const
{
    if (oName == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;

    const auto* parameter = mParameterManager.FindParameterByID (iParameterID);
    // An unknown identifier yields an empty name and success rather than an error.
    oName->Set (parameter != nullptr ? parameter->Name().Get() : "");
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterNameOfLength (AAX_CParamID iParameterID, AAX_IString* oName, int32_t iNameLength) const
{
    if (oName == nullptr)
        return AAX_ERROR_INVALID_STRING_CONVERSION;

    const auto* parameter = mParameterManager.FindParameterByID (iParameterID);

    if (parameter == nullptr)
    {
        oName->Set ("");
        return AAX_SUCCESS;
    }

    // The longest line of the (shortened) name that fits, the first of equal length.
    const std::string name = parameter->ShortenedName (iNameLength).StdString();
    const auto considered = name.substr (0, 255);
    size_t bestLength = 0;
    bool anyLine = false;

    for (size_t start = 0; start < considered.size();)
    {
        const auto end = std::min (considered.find ('\n', start), considered.size());
        const auto length = end - start;
        anyLine = true;

        // The strict comparison keeps the first of equally long lines, and an empty line never
        // wins because bestLength starts at 0.
        if (length > bestLength && static_cast<int64_t> (length) <= iNameLength)
        {
            oName->Set (considered.substr (start, length).c_str());
            bestLength = length;
        }

        // Steps past the newline; a trailing newline ends the loop without adding an empty line.
        start = end + 1;
    }

    // When no line fits, the whole shortened name is cut to iNameLength characters, so
    // Frequency\nFreq with a limit of 3 gives Fre. An empty name sets nothing and leaves oName as
    // it was.
    if (bestLength == 0 && anyLine)
        oName->Set (iNameLength <= 0 ? "" : name.substr (0, static_cast<size_t> (iNameLength)).c_str());

    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterDefaultNormalizedValue (AAX_CParamID iParameterID, double* oValue) const
{
    if (oValue == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;

    const auto* parameter = mParameterManager.FindParameterByID (iParameterID);

    if (parameter == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;

    *oValue = parameter->GetNormalizedDefaultValue();
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::SetParameterDefaultNormalizedValue (AAX_CParamID iParameterID, double iValue)
{
    auto* parameter = mParameterManager.FindParameterByID (iParameterID);

    if (parameter == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;

    // NaN is refused before it can reach the parameter.
    if (std::isnan (iValue))
        return AAX_ERROR_INVALID_ARGUMENT;

    parameter->SetNormalizedDefaultValue (iValue);
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterType (AAX_CParamID iParameterID, AAX_EParameterType* oParameterType) const
{
    if (oParameterType == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;

    const auto* parameter = mParameterManager.FindParameterByID (iParameterID);

    if (parameter == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;

    *oParameterType = parameter->GetType();
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterOrientation (AAX_CParamID iParameterID, AAX_EParameterOrientation* oParameterOrientation) const
{
    if (oParameterOrientation == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;

    const auto* parameter = mParameterManager.FindParameterByID (iParameterID);

    if (parameter == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;

    *oParameterOrientation = parameter->GetOrientation();
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameter (AAX_CParamID iParameterID, AAX_IParameter** oParameter)
{
    if (oParameter == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;

    *oParameter = mParameterManager.FindParameterByID (iParameterID);
    // The output is written even on failure, in which case it is null.
    return *oParameter != nullptr ? AAX_SUCCESS : AAX_ERROR_INVALID_PARAMETER_ID;
}

AAX_Result AAX_CEffectParameters::GetParameterIndex (AAX_CParamID iParameterID, int32_t* oControlIndex) const
{
    if (oControlIndex == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;

    *oControlIndex = mParameterManager.FindParameterIndex (iParameterID);
    // A negative index from the manager means the identifier is unknown.
    return *oControlIndex >= 0 ? AAX_SUCCESS : AAX_ERROR_INVALID_PARAMETER_ID;
}

AAX_Result AAX_CEffectParameters::GetParameterIDFromIndex (int32_t iControlIndex, AAX_IString* oParameterIDString) const
{
    if (oParameterIDString == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;

    const auto* parameter = mParameterManager.ParameterAtIndex (iControlIndex);
    // An index out of range gives an empty identifier along with the error.
    oParameterIDString->Set (parameter != nullptr ? parameter->Identifier() : "");
    return parameter != nullptr ? AAX_SUCCESS : AAX_ERROR_INVALID_PARAMETER_ID;
}

AAX_Result AAX_CEffectParameters::GetParameterValueInfo (AAX_CParamID, int32_t, int32_t* oValue) const
{
    // The output is zeroed, so a caller that reads it despite the error sees 0.
    if (oValue != nullptr)
        *oValue = 0;

    return AAX_ERROR_UNIMPLEMENTED;
}

//==============================================================================
AAX_Result AAX_CEffectParameters::GetParameterValueFromString (AAX_CParamID iParameterID, double* oValue, const AAX_IString& iValueString) const
{
    if (oValue == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;

    const auto* parameter = mParameterManager.FindParameterByID (iParameterID);

    if (parameter == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;

    // The host string is copied into an AAX_CString before conversion, and a failed parse maps to
    // the string conversion error.
    return parameter->GetNormalizedValueFromString (AAX_CString (iValueString.Get()), oValue) ? AAX_SUCCESS
                                                                                              : AAX_ERROR_INVALID_STRING_CONVERSION;
}

AAX_Result AAX_CEffectParameters::GetParameterStringFromValue (AAX_CParamID iParameterID, double iValue, AAX_IString* oValueString, int32_t maxLength) const
{
    if (oValueString == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;

    const auto* parameter = mParameterManager.FindParameterByID (iParameterID);

    if (parameter == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;

    AAX_CString text;

    // The text is built locally and copied out only on success, so oValueString is unchanged on
    // failure.
    if (!parameter->GetStringFromNormalizedValue (iValue, maxLength, text))
        return AAX_ERROR_INVALID_STRING_CONVERSION;

    *oValueString = text;
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterValueString (AAX_CParamID iParameterID, AAX_IString* oValueString, int32_t iMaxLength) const
{
    if (oValueString == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;

    const auto* parameter = mParameterManager.FindParameterByID (iParameterID);

    if (parameter == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;

    AAX_CString text;
    parameter->GetValueString (iMaxLength, &text);
    *oValueString = text;
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterNormalizedValue (AAX_CParamID iParameterID, double* oValuePtr) const
{
    if (oValuePtr == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;

    const auto* parameter = mParameterManager.FindParameterByID (iParameterID);

    if (parameter == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;

    *oValuePtr = parameter->GetNormalizedValue();
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::SetParameterNormalizedValue (AAX_CParamID iParameterID, double iValue)
{
    auto* parameter = mParameterManager.FindParameterByID (iParameterID);

    if (parameter == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;

    if (std::isnan (iValue))
        return AAX_ERROR_INVALID_ARGUMENT;

    parameter->SetNormalizedValue (iValue);
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::SetParameterNormalizedRelative (AAX_CParamID iParameterID, double iValue)
{
    // Checked here: a derived class's value lookup need not expect a null identifier.
    if (iParameterID == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;

    double current = 0.0;

    // Reads and writes go through the virtual getter and setter, so a derived class's overrides
    // also see relative changes.
    if (const auto result = GetParameterNormalizedValue (iParameterID, &current); result != AAX_SUCCESS)
        return result;

    // Refused here: a derived class's set need not refuse a value that is not a number.
    if (std::isnan (current + iValue))
        return AAX_ERROR_INVALID_ARGUMENT;

    // For example, a current value of 0.9 and a step of 0.2 set 1.0 after clamping.
    return SetParameterNormalizedValue (iParameterID, AAXEffectParameters::clampToUnitRange (current + iValue));
}

AAX_Result AAX_CEffectParameters::TouchParameter (AAX_CParamID iParameterID)
{
    auto* parameter = mParameterManager.FindParameterByID (iParameterID);

    if (parameter == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;

    parameter->Touch();
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::ReleaseParameter (AAX_CParamID iParameterID)
{
    auto* parameter = mParameterManager.FindParameterByID (iParameterID);

    if (parameter == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;

    parameter->Release();
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::UpdateParameterTouch (AAX_CParamID, AAX_CBoolean)
{
    return AAX_SUCCESS;
}

//==============================================================================
AAX_Result AAX_CEffectParameters::UpdateParameterNormalizedValue (AAX_CParamID iParameterID, double iValue, AAX_EUpdateSource)
{
    auto* parameter = mParameterManager.FindParameterByID (iParameterID);

    if (parameter == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;

    if (std::isnan (iValue))
        return AAX_ERROR_INVALID_ARGUMENT;

    // The previous value is read before the update, so the change counter counts only updates that
    // alter the value.
    const auto before = parameter->GetNormalizedValue();
    parameter->UpdateNormalizedValue (iValue);
    // Each update marks the parameter for the dispatcher even when the value is unchanged, and
    // GenerateCoefficients posts the marked packets later.
    const auto result = mPacketDispatcher.MarkParameterDirty (iParameterID);

    // NaN was refused above, so this negated equality is an ordinary inequality test.
    if (!(iValue == before))
        ++mNumPlugInChanges;

    // Returns the dispatcher's result for the marking.
    return result;
}

AAX_Result AAX_CEffectParameters::UpdateParameterNormalizedRelative (AAX_CParamID iParameterID, double iValue)
{
    // Checked here: a derived class's value lookup need not expect a null identifier.
    if (iParameterID == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;

    double current = 0.0;

    if (const auto result = GetParameterNormalizedValue (iParameterID, &current); result != AAX_SUCCESS)
        return result;

    // Refused here: a derived class's update need not refuse a value that is not a number.
    if (std::isnan (current + iValue))
        return AAX_ERROR_INVALID_ARGUMENT;

    // Goes through the full update, so a relative change also marks the parameter dirty and counts
    // as a change.
    return UpdateParameterNormalizedValue (iParameterID, AAXEffectParameters::clampToUnitRange (current + iValue), AAX_eUpdateSource_Unspecified);
}

AAX_Result AAX_CEffectParameters::GenerateCoefficients()
{
    return mPacketDispatcher.PostDirtyPackets();
}

AAX_Result AAX_CEffectParameters::ResetFieldData (AAX_CFieldIndex, void* oData, uint32_t iDataSize) const
{
    // Fills the field with iDataSize zero bytes; a null buffer is skipped.
    if (oData != nullptr)
        std::memset (oData, 0, iDataSize);

    return AAX_SUCCESS;
}

//==============================================================================
AAX_CEffectParameters::ChunkState& AAX_CEffectParameters::chunkStateOfCallingThread() const
{
    // The lock guards only the lookup or insertion in the per-thread map. The state is then used
    // without the lock, each thread touching only its own entry.
    const std::lock_guard<std::mutex> lock (mChunkStatesLock);
    return mChunkStates[std::this_thread::get_id()];
}

void AAX_CEffectParameters::BuildChunkData (AAX_CChunkDataParser& parser) const
{
    // Clearing first means the parser then holds only the current values, in index order.
    parser.Clear();
    int32_t count = 0;

    if (GetNumberOfParameters (&count) != AAX_SUCCESS)
    {
        AAX_SendHostTrace (AAX_eTracePriorityHost_Critical, "AAX_CEffectParameters::BuildChunkData - error getting the number of parameters");
        return;
    }

    for (int32_t i = 0; i < count; ++i)
    {
        const auto* parameter = mParameterManager.ParameterAtIndex (i);

        if (parameter == nullptr)
        {
            AAX_ReportAssertionFailure (__FILE__, __LINE__, "NULL != parameter");
            continue;
        }

        // Excluded parameters, such as the master bypass, are never written.
        if (isLeftOutOfChunk (*parameter))
            continue;

        const auto value = AAXEffectParameters::readValue (*parameter);
        const auto* id = parameter->Identifier();

        switch (value.kind)
        {
            // Floats are saved as doubles, so SetChunk and matchesEntry look them up with
            // FindDouble.
            case AAXEffectParameters::ValueKind::floating:  parser.AddDouble (id, static_cast<double> (value.f)); break;
            case AAXEffectParameters::ValueKind::int32:     parser.AddInt32 (id, value.i); break;
            // Booleans are stored as the int32 values 1 or 0.
            case AAXEffectParameters::ValueKind::boolean:   parser.AddInt32 (id, value.b ? 1 : 0); break;
            case AAXEffectParameters::ValueKind::doubleKind: parser.AddDouble (id, value.d); break;
            case AAXEffectParameters::ValueKind::text:      parser.AddString (id, value.s.Get()); break;
            // A parameter that offers no value adds no entry.
            case AAXEffectParameters::ValueKind::none:      break;
        }
    }
}

bool AAX_CEffectParameters::isLeftOutOfChunk (const AAX_IParameter& parameter) const
{
    const auto* id = parameter.Identifier();
    // A null identifier is looked up as an empty name rather than being passed to the set.
    return mFilteredParameters.count (id != nullptr ? id : "") != 0;
}

AAX_Result AAX_CEffectParameters::GetNumberOfChunks (int32_t* oNumChunks) const
{
    if (oNumChunks == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;

    *oNumChunks = 1;
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetChunkIDFromIndex (int32_t iIndex, AAX_CTypeID* oChunkID) const
{
    if (oChunkID == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;

    *oChunkID = iIndex == 0 ? cControlsChunkID : 0;
    // Only index 0 exists; any other index gets a zero ID along with the error.
    return iIndex == 0 ? AAX_SUCCESS : AAX_ERROR_INVALID_CHUNK_INDEX;
}

AAX_Result AAX_CEffectParameters::GetChunkSize (AAX_CTypeID iChunkID, uint32_t* oSize) const
{
    if (oSize == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;

    if (iChunkID != cControlsChunkID)
    {
        *oSize = 0;
        return AAX_ERROR_INVALID_CHUNK_ID;
    }

    // Builds the chunk now and remembers its size for this thread. GetChunk on the same thread
    // checks against that size, so the size the host allocates for and the data it receives agree.
    auto& state = chunkStateOfCallingThread();
    BuildChunkData (state.parser);
    state.size = state.parser.ComputeChunkSize();

    if (state.size < 0)
        return AAX_ERROR_INCORRECT_CHUNK_SIZE;

    *oSize = static_cast<uint32_t> (state.size);
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetChunk (AAX_CTypeID iChunkID, AAX_SPlugInChunk* oChunk) const
{
    if (iChunkID != cControlsChunkID)
        return AAX_ERROR_INVALID_CHUNK_ID;

    if (oChunk == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;

    auto& state = chunkStateOfCallingThread();
    BuildChunkData (state.parser);

    // Fails when this thread never asked for the size (stored 0), or when a value change between
    // the two calls, such as a longer text, altered the size. This prevents writing a chunk of a
    // different size than the one announced.
    if (state.size == 0 || state.parser.ComputeChunkSize() != state.size)
        return AAX_ERROR_INCORRECT_CHUNK_SIZE;

    oChunk->fVersion = state.parser.GetChunkVersion();
    std::memset (oChunk->fName, 0, sizeof (oChunk->fName));
    // The name is zeroed and then copied with one byte less than its field, so it always ends in a
    // zero byte.
    std::strncpy (oChunk->fName, cControlsChunkName, sizeof (oChunk->fName) - 1);
    // The parser fills fSize and the data, and its result becomes this call's result.
    return state.parser.GetChunkData (oChunk);
}

AAX_Result AAX_CEffectParameters::SetChunk (AAX_CTypeID iChunkID, const AAX_SPlugInChunk* iChunk)
{
    if (iChunkID != cControlsChunkID)
        return AAX_ERROR_INVALID_CHUNK_ID;

    if (iChunk == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;

    auto& parser = chunkStateOfCallingThread().parser;
    // A damaged chunk loads only the entries before the damage, and parameters without a matching
    // entry keep their values.
    parser.LoadChunk (iChunk);
    int32_t count = 0;

    if (const auto result = GetNumberOfParameters (&count); result != AAX_SUCCESS)
    {
        AAX_SendHostTrace (AAX_eTracePriorityHost_Critical, "AAX_CEffectParameters::SetChunk - error getting the number of parameters");
        return result;
    }

    // Walking in index order matches the writing order, so the parser's rotating search usually
    // matches on its first step.
    for (int32_t i = 0; i < count; ++i)
    {
        auto* parameter = mParameterManager.ParameterAtIndex (i);

        if (parameter == nullptr || isLeftOutOfChunk (*parameter))
            continue;

        const auto* id = parameter->Identifier();
        const auto value = AAXEffectParameters::readValue (*parameter);
        int32_t stored = 0;
        double storedDouble = 0.0;
        AAX_CString storedText;

        // The parameter's current value kind picks which entry type is looked up, and an entry of
        // another type is ignored.
        switch (value.kind)
        {
            case AAXEffectParameters::ValueKind::floating:
                if (parser.FindDouble (id, &storedDouble))
                    parameter->SetValueWithFloat (static_cast<float> (storedDouble));
                break;
            case AAXEffectParameters::ValueKind::int32:
                if (parser.FindInt32 (id, &stored))
                    parameter->SetValueWithInt32 (stored);
                break;
            case AAXEffectParameters::ValueKind::boolean:
                if (parser.FindInt32 (id, &stored))
                    parameter->SetValueWithBool (stored != 0);
                break;
            case AAXEffectParameters::ValueKind::doubleKind:
                if (parser.FindDouble (id, &storedDouble))
                    parameter->SetValueWithDouble (storedDouble);
                break;
            case AAXEffectParameters::ValueKind::text:
                if (parser.FindString (id, &storedText))
                    parameter->SetValueWithString (storedText);
                break;
            case AAXEffectParameters::ValueKind::none:
                break;
        }
    }

    // Success is returned even when no entry matched any parameter.
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::CompareActiveChunk (const AAX_SPlugInChunk* iChunkP, AAX_CBoolean* oIsEqual) const
{
    if (iChunkP == nullptr || oIsEqual == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;

    // Chunks other than the controls chunk are always reported as equal.
    if (iChunkP->fChunkID != cControlsChunkID)
    {
        *oIsEqual = 1;
        return AAX_SUCCESS;
    }

    *oIsEqual = 0;
    // oIsEqual was cleared above, so every early return below, including a failed parameter count,
    // reports unequal.
    auto& parser = chunkStateOfCallingThread().parser;
    parser.LoadChunk (iChunkP);
    int32_t count = 0;

    if (const auto result = GetNumberOfParameters (&count); result != AAX_SUCCESS)
    {
        AAX_SendHostTrace (AAX_eTracePriorityHost_Critical, "AAX_CEffectParameters::CompareActiveChunk - error getting the number of parameters");
        return result;
    }

    for (int32_t i = 0; i < count; ++i)
    {
        const auto* parameter = mParameterManager.ParameterAtIndex (i);

        if (parameter == nullptr)
        {
            AAX_ReportAssertionFailure (__FILE__, __LINE__, "NULL != parameter");
            continue;
        }

        // The first parameter whose value differs from its entry, or has none, ends the comparison
        // as unequal; excluded parameters are not compared.
        if (! isLeftOutOfChunk (*parameter) && ! AAXEffectParameters::matchesEntry (*parameter, parser))
            return AAX_SUCCESS;
    }

    *oIsEqual = 1;
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetNumberOfChanges (int32_t* oNumChanges) const
{
    // A negative count after conversion is not written out, and a null output is accepted.
    const auto changes = static_cast<int32_t> (mNumPlugInChanges.load());

    if (oNumChanges != nullptr && changes >= 0)
        *oNumChanges = changes;

    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::TimerWakeup()
{
    return AAX_SUCCESS;
}

//==============================================================================
AAX_Result AAX_CEffectParameters::GetCurveData (AAX_CTypeID, const float*, uint32_t, float*) const
{
    return AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_CEffectParameters::GetCustomData (AAX_CTypeID, uint32_t, void*, uint32_t* oDataWritten) const
{
    if (oDataWritten != nullptr)
        *oDataWritten = 0;

    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::SetCustomData (AAX_CTypeID, uint32_t, const void*)
{
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::DoMIDITransfers()
{
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::RenderAudio_Hybrid (AAX_SHybridRenderInfo*)
{
    return AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_CEffectParameters::UpdateMIDINodes (AAX_CFieldIndex, AAX_CMidiPacket&)
{
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::UpdateControlMIDINodes (AAX_CTypeID, AAX_CMidiPacket&)
{
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetCurveDataMeterIds (AAX_CTypeID, uint32_t*, uint32_t*) const
{
    return AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_CEffectParameters::GetCurveDataDisplayRange (AAX_CTypeID, float*, float*, float*, float*) const
{
    return AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_CEffectParameters::UpdatePageTable (uint32_t inTableType, int32_t inTablePageSize, IACFUnknown*, IACFUnknown* ioPageTableUnknown) const
{
    // The wrapper releases what it queried when it goes out of scope.
    AAX_VPageTable pageTable (ioPageTableUnknown);
    // FillPageTable is called only when the host offers the first page-table version; otherwise
    // the call succeeds with nothing filled.
    return pageTable.HasVersion1() ? FillPageTable (inTableType, inTablePageSize, pageTable) : AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::FillPageTable (uint32_t, int32_t, AAX_IPageTable&) const
{
    // Reports unimplemented unless a derived class fills the table.
    return AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_CEffectParameters::EffectInit()
{
    return AAX_SUCCESS;
}

void AAX_CEffectParameters::ExcludeFromChunk (AAX_CParamID identifier)
{
    // Null identifiers are ignored. Exclusions made during EffectInit are counted in
    // mNumChunkedParameters, while later ones affect only the chunk.
    if (identifier != nullptr)
        mFilteredParameters.insert (identifier);
}

//==============================================================================
AAX_IController* AAX_CEffectParameters::Controller() noexcept { return mController.get(); }
const AAX_IController* AAX_CEffectParameters::Controller() const noexcept { return mController.get(); }
AAX_ITransport* AAX_CEffectParameters::Transport() noexcept { return mTransport.get(); }
const AAX_ITransport* AAX_CEffectParameters::Transport() const noexcept { return mTransport.get(); }
AAX_IAutomationDelegate* AAX_CEffectParameters::AutomationDelegate() noexcept { return mAutomationDelegate.get(); }
