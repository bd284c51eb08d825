// How long the map and timing summaries take on large reports made from the real samples:
// reading the file (decoding, line splitting) and building the items, as the stages do after
// a run. Target: a map report of about 2 MB in under 20 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "flow/MapReport.h"
#include "flow/ReportText.h"
#include "flow/TimingReport.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kReportBytes = 2 * 1000 * 1000;

std::string SampleText(const std::string& relative) {
  std::ifstream in(fs::path(ARTIX7_SHARED_DIR) / "samples" / relative, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// `head`, then `body` repeated until the text reaches kReportBytes, then `tail`.
std::string RepeatedTo2MB(const std::string& head, const std::string& body, const std::string& tail) {
  std::string text = head;
  while (text.size() + tail.size() < kReportBytes) text += body;
  return text + tail;
}

// A temporary report file, removed when the benchmark ends.
class TReportFile {
 public:
  TReportFile(const std::string& name, const std::string& text)
      : FPath((fs::temp_directory_path() / ("artix7-bench-" + name)).string()) {
    std::ofstream(FPath, std::ios::binary) << text;
  }
  ~TReportFile() { fs::remove(FPath); }
  const std::string& Path() const { return FPath; }

 private:
  std::string FPath;
};

template <class Items>
void ParseReportFile(benchmark::State& state, const std::string& name, const std::string& text, Items items) {
  if (text.size() < kReportBytes) {
    state.SkipWithError("no sample report (the shared samples folder is missing)");
    return;
  }
  const TReportFile file(name, text);
  std::size_t count = 0;
  for (auto _ : state) {
    const auto lines = ReadReportLines(file.Path());
    count = items(*lines).size();
    benchmark::DoNotOptimize(count);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.counters["items"] = static_cast<double>(count);
  state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}

// The Artix-7 map report repeated whole: the utilisation block ends at the first copy's "Peak
// Memory Usage", the rest is read and split into lines.
void MapReportRepeated(benchmark::State& state) {
  const std::string report = SampleText("mrp/hwsec_rc5dup_map_artix7_xc7a100t.mrp");
  const std::string text = report.empty() ? report : RepeatedTo2MB("", report, "");
  ParseReportFile(state, "repeated.mrp", text, MapReportItems);
}

// The worst case: a utilisation block of 2 MB, every line normalised and looked up.
void MapReportLongUtilisationBlock(benchmark::State& state) {
  const std::string report = SampleText("mrp/hwsec_rc5dup_map_artix7_xc7a100t.mrp");
  const std::size_t begin = report.find("Slice Logic Utilization:");
  const std::size_t end = report.find("Peak Memory Usage");
  if (begin == std::string::npos || end == std::string::npos) {
    state.SkipWithError("no sample report (the shared samples folder is missing)");
    return;
  }
  const std::string text = RepeatedTo2MB(report.substr(0, end), report.substr(begin, end - begin), report.substr(end));
  ParseReportFile(state, "block.mrp", text, MapReportItems);
}

// The Artix-7 timing report repeated whole: every line is looked at.
void TimingReportRepeated(benchmark::State& state) {
  const std::string report = SampleText("twr/hwsec_rc5dup_artix7_xc7a100t.twr");
  const std::string text = report.empty() ? report : RepeatedTo2MB("", report, "");
  ParseReportFile(state, "repeated.twr", text, TimingReportItems);
}

BENCHMARK(MapReportRepeated)->Unit(benchmark::kMillisecond);
BENCHMARK(MapReportLongUtilisationBlock)->Unit(benchmark::kMillisecond);
BENCHMARK(TimingReportRepeated)->Unit(benchmark::kMillisecond);

}  // namespace
