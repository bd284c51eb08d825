/*
 * Answers the host's questions about a clock core through a static id table. Outputs live in a
 * four-entry array indexed by letter - 'A'. The per-letter getters go through Asked, which records
 * the question before checking the letter, so a rejected letter still appears in LetterQuestions.
 */
#include "hostsim/SimTargetCore.h"

#include "host/QuillError.h"
#include "host/contract/ClockCore.h"

TSimTargetCore::TSimTargetCore()
    : FParameters{{"LibraryName", "UNISIMS"}, {"PrimitiveName", "MMCME2_ADV"}} {}

const TDispatchTable<TSimTargetCore>& TSimTargetCore::DispatchTable() {
  static const TDispatchTable<TSimTargetCore> table{
      {TargetCoreId::GetInputFrequency, Op<&TSimTargetCore::GetInputFrequency>},
      {TargetCoreId::GetOutputMode, Op<&TSimTargetCore::GetOutputMode>},
      {TargetCoreId::GetOutputValue, Op<&TSimTargetCore::GetOutputValue>},
      {TargetCoreId::IsOutputUsed, Op<&TSimTargetCore::IsOutputUsed>},
      {TargetCoreId::GetOutputName, Op<&TSimTargetCore::GetOutputName>},
      {TargetCoreId::GetCoreName, Op<&TSimTargetCore::GetCoreName>},
      {TargetCoreId::GetCommandLine, Op<&TSimTargetCore::GetCommandLine>},
      {TargetCoreId::GetParameter, Op<&TSimTargetCore::GetParameter>},
      {TargetCoreId::ReportError, Op<&TSimTargetCore::ReportError>},
  };
  return table;
}

TSimTargetOutput& TSimTargetCore::Output(char letter) {
  // For example, 'C' maps to index 2.
  if (letter < 'A' || letter > 'D') throw EQuillError(std::string("a target core has no output ") + letter);
  return FOutputs[static_cast<std::size_t>(letter - 'A')];
}

TSimTargetOutput& TSimTargetCore::Asked(TDispId id, std::int32_t letter) {
  FLetterQuestions.push_back({id.Value, letter});
  // An out-of-range letter such as 69 ('E') is logged first and then thrown.
  if (letter < 'A' || letter > 'D') throw EQuillError("asked about output character " + std::to_string(letter));
  return FOutputs[static_cast<std::size_t>(letter - 'A')];
}

std::int32_t TSimTargetCore::GetOutputMode(std::int32_t letter) {
  return Asked(TargetCoreId::GetOutputMode, letter).Mode;
}
double TSimTargetCore::GetOutputValue(std::int32_t letter) { return Asked(TargetCoreId::GetOutputValue, letter).Value; }
bool TSimTargetCore::IsOutputUsed(std::int32_t letter) { return Asked(TargetCoreId::IsOutputUsed, letter).Used; }

std::string TSimTargetCore::GetOutputName(std::int32_t letter) {
  // This method records the question but never range-checks the letter: 66 ('B') gives "2" and 64
  // ('@') gives "0".
  FLetterQuestions.push_back({DispIdOf(TargetCoreId::GetOutputName), letter});
  return text::FormatInt(letter - 64);
}

std::string TSimTargetCore::GetParameter(const std::string& name) {
  const auto it = FParameters.find(name);
  // An unknown parameter name yields an empty string rather than an error.
  return it != FParameters.end() ? it->second : std::string();
}
