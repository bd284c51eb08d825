// Small trees of flow nodes for the flow tests: stages whose output, date and work a test sets,
// categories to hold them, the simulated host's runner, and the host's calls on them through
// Invoke.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "flow/ProcessFlowCategory.h"
#include "flow/ProcessFlowStage.h"
#include "host/ReferencedObject.h"
#include "hostsim/SimProcessFlowRunner.h"
#include "support/HostFixture.h"
#include "support/TestSupport.h"

namespace flow_test {

// The seconds and the rate of a download's timing line, when the line has exactly the shape
// "Downloading via JTAG Completed in <d+.dd> Seconds at <d+.dd> K Bits/Sec".
inline std::optional<std::pair<double, double>> TimingFigures(const std::string& line) {
  static const std::string kHead = "Downloading via JTAG Completed in ";
  static const std::string kMiddle = " Seconds at ";
  static const std::string kTail = " K Bits/Sec";
  // A number with two decimals starting at `at`; `at` moves past it.
  auto number = [&line](std::size_t& at) -> std::optional<double> {
    const std::size_t start = at;
    while (at < line.size() && line[at] >= '0' && line[at] <= '9') ++at;
    if (at == start || at + 3 > line.size() || line[at] != '.') return std::nullopt;
    for (std::size_t i = at + 1; i < at + 3; ++i)
      if (line[i] < '0' || line[i] > '9') return std::nullopt;
    at += 3;
    return std::stod(line.substr(start, at - start));
  };
  if (line.rfind(kHead, 0) != 0) return std::nullopt;
  std::size_t at = kHead.size();
  const auto seconds = number(at);
  if (!seconds || line.compare(at, kMiddle.size(), kMiddle) != 0) return std::nullopt;
  at += kMiddle.size();
  const auto rate = number(at);
  if (!rate || line.compare(at, std::string::npos, kTail) != 0) return std::nullopt;
  return std::make_pair(*seconds, *rate);
}

class TTestStage : public TProcessFlowStage {
 public:
  explicit TTestStage(const std::string& name) : TProcessFlowStage(name, "&" + name, "The " + name + " stage") {}

  std::string InputDescription() override { return StageName() + ".in"; }
  std::string OutputDescription() override { return StageName() + ".out"; }
  bool ThisStage_OutputExists() override { return OutputExists; }
  TFlowDateTime ThisStage_DateTimeUpdated() override { return Date; }
  TFlowRunResult DoRun(TComPtr<IDispatch>) override {
    ++Runs;
    return Work ? Work() : TFlowRunResult::eFlowRun_Success;
  }

  bool OutputExists = true;
  TFlowDateTime Date = 0;
  int Runs = 0;
  // The stage's work; none succeeds at once.
  std::function<TFlowRunResult()> Work;
};

inline IDispatch* Disp(TQuillAbstractProcessFlow& flow) { return flow.AsDispatch(); }

class TFlowTest : public testing_support::THostTest {
 protected:
  TFlowTest() : Runner(MakeObject<TSimProcessFlowRunner>(Host.Workspace().LogPtr())) {}

  TComPtr<TTestStage> Stage(const std::string& name, TFlowDateTime date = 1000.0) {
    TComPtr<TTestStage> stage = MakeObject<TTestStage>(name);
    stage->Date = date;
    return stage;
  }
  TComPtr<TProcessFlowCategory> Category(const std::string& name) {
    return MakeObject<TProcessFlowCategory>(name, "&" + name, "The " + name + " flow", name + " inputs",
                                            name + " outputs");
  }

  testing_support::TInvokeResult Call(TQuillAbstractProcessFlow& flow, TDispId id, std::vector<TVariant> args = {}) {
    return testing_support::Invoke(flow.AsDispatch(), id, std::move(args));
  }
  // A call the test expects to succeed; its result as an integer.
  std::int32_t CallInt(TQuillAbstractProcessFlow& flow, TDispId id, std::vector<TVariant> args = {}) {
    testing_support::TInvokeResult r = Call(flow, id, std::move(args));
    EXPECT_EQ(r.Status, S_OK);
    return r.Status == S_OK ? FromVariant<std::int32_t>(r.Value.Raw()) : -1;
  }
  void CallOk(TQuillAbstractProcessFlow& flow, TDispId id, std::vector<TVariant> args = {}) {
    EXPECT_EQ(Call(flow, id, std::move(args)).Status, S_OK);
  }
  // One of the four run operations with the test's runner.
  TFlowRunResult RunWith(TQuillAbstractProcessFlow& flow, ProcessFlowId operation) {
    return static_cast<TFlowRunResult>(CallInt(flow, operation, {TVariant(Runner->AsDispatch())}));
  }
  TFlowRunResult LastRunResult(TQuillAbstractProcessFlow& flow) {
    return static_cast<TFlowRunResult>(CallInt(flow, ProcessFlowId::LastRunResult));
  }
  TProcessFlowState UpdatedState(TQuillAbstractProcessFlow& flow) {
    CallOk(flow, ProcessFlowId::UpdateFlowState);
    return static_cast<TProcessFlowState>(CallInt(flow, ProcessFlowId::FlowState));
  }
  void AddChild(TQuillAbstractProcessFlow& parent, TQuillAbstractProcessFlow& child) {
    CallOk(parent, ProcessFlowId::AddChildStage, {TVariant(Disp(child))});
  }
  void AddDependency(TQuillAbstractProcessFlow& flow, TQuillAbstractProcessFlow& dependency) {
    CallOk(flow, ProcessFlowId::AddDependency, {TVariant(Disp(dependency))});
  }
  std::vector<std::string> ChildNames(TQuillAbstractProcessFlow& category) {
    std::vector<std::string> names;
    const std::int32_t count = CallInt(category, ProcessFlowId::GetChildStageCount);
    for (std::int32_t i = 0; i < count; ++i) {
      testing_support::TInvokeResult child = Call(category, ProcessFlowId::GetChildStage, {TVariant(i)});
      names.push_back(
          THostObject(FromVariant<TComPtr<IDispatch>>(child.Value.Raw())).Call<std::string>(ProcessFlowId::StageName));
    }
    return names;
  }

  // What the runner was told, in order: "RunBegins", "StageStarts <name>", "RunEnds", ...
  std::vector<std::string> RunnerTrace() const {
    std::vector<std::string> trace;
    std::size_t started = 0;
    for (const THostEvent& event : Host.Log().Calls("ProcessFlowRunner")) {
      if (event.DispId == ProcessFlowRunnerId::RunBegins)
        trace.push_back("RunBegins");
      else if (event.DispId == ProcessFlowRunnerId::RunEnds)
        trace.push_back("RunEnds");
      else if (event.DispId == ProcessFlowRunnerId::StageStarts)
        trace.push_back("StageStarts " + Runner->StartedStages().at(started++));
      else
        trace.push_back(event.Text());
    }
    return trace;
  }

  TComPtr<TSimProcessFlowRunner> Runner;
};

}  // namespace flow_test
