/*
 * Helpers shared by the clock-core tests. NewGenerator takes a driver of the loaded plug-in and
 * calls one of its factory DISPIDs. GenerateNetlist fills a simulated target core and a simulated
 * text file, runs GenerateTargetCore on a fresh generator, and copies out the status, the written
 * lines, the full text, and the errors the core received. PropertyValue and CountLinesWith then
 * search those copied lines.
 */
#include "ClockCoreTestSupport.h"

#include "host/ReferencedObject.h"
#include "host/contract/ClockCore.h"
#include "host/contract/QuillDriver.h"

namespace clockcore_test {

using testing_support::Invoke;
using testing_support::LoadedPlugin;

// An absent driver kind, a failed factory call, or a non-dispatch result each give an empty
// pointer, so callers can assert on it.
TComPtr<IDispatch> NewGenerator(TDispId factory, std::int32_t kind) {
  const TComPtr<IDispatch> driver = LoadedPlugin().Driver(kind);
  if (!driver) return {};
  auto [status, value] = Invoke(driver.Get(), factory);
  if (status != S_OK || value.Type() != VT_DISPATCH) return {};
  return TComPtr<IDispatch>(value.Raw().pdispVal);
}

TNetlistRun GenerateNetlist(double inputMhz, const std::vector<TOutputRequest>& outputs) {
  auto core = MakeObject<TSimTargetCore>();
  core->SetInputFrequency(inputMhz);
  core->SetCoreName("clk_core");
  core->SetCommandLine("-test");
  // Listed letters get their mode, value and a true flag; unlisted letters keep the core's
  // defaults.
  for (const TOutputRequest& request : outputs) core->Output(request.Letter) = {request.Mode, request.Value, true};
  auto file = MakeObject<TSimTextFile>();
  const TComPtr<IDispatch> generator = NewGenerator(QuillDriverId::ClockGeneratorTargetCore);
  TNetlistRun run;
  // The status is returned rather than asserted, so tests can examine failing runs.
  run.Status = Invoke(generator.Get(), TargetCoreGeneratorId::GenerateTargetCore,
                      {TVariant(file->AsDispatch()), TVariant(core->AsDispatch())})
                   .Status;
  run.Lines = file->Lines();
  run.Text = file->Text();
  run.Errors = core->ReportedErrors();
  return run;
}

std::string PropertyValue(const TNetlistRun& run, const std::string& name) {
  const std::string prefix = "(property " + name + " (string \"";
  for (const std::string& line : run.Lines) {
    const auto at = line.find(prefix);
    if (at == std::string::npos) continue;
    const auto start = at + prefix.size();
    // Uses the first matching line; the value runs up to the next quote. For example, (property
    // DIVCLK_DIVIDE (string "1")) gives 1.
    return line.substr(start, line.find('"', start) - start);
  }
  return "<missing>";
}

std::size_t CountLinesWith(const TNetlistRun& run, const std::string& fragment) {
  std::size_t count = 0;
  // Counts matching lines, not occurrences within a line.
  for (const std::string& line : run.Lines) count += line.find(fragment) != std::string::npos ? 1 : 0;
  return count;
}

}  // namespace clockcore_test
