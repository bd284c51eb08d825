#include "host/Progress.h"

#include <limits>
#include <vector>

#include "host/HostManagers.h"

namespace {

// An open record and the count at which its percent next goes up: the host's bar is told
// only of whole percents, and a configuration stream steps millions of times between them.
struct TOpenRecord {
  TPercentState State;
  std::int64_t NextPercentAt = 0;
};

constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();

std::vector<TOpenRecord>& Records() {
  static std::vector<TOpenRecord> records;
  return records;
}

void SendStatus(std::int32_t code, const std::string& text = {}) { HostGUIManager().StatusBar_SetState(code, text); }

// The smallest count whose percent exceeds OldPercent. Only for a positive total; with any
// other every step is worked out in full.
std::int64_t NextPercentAt(const TPercentState& state) {
  const std::int64_t total = state.TotalPercentCount;
  if (total <= 0 || state.OldPercent >= 100) return total <= 0 ? 0 : kNever;
  // Near where the exact percent passes OldPercent + 1/2, then settled by the rounding itself.
  std::int64_t count = (2 * std::int64_t{state.OldPercent} + 1) * total / 200;
  while (ProgressPercent(count, total) <= state.OldPercent) ++count;
  while (count > 0 && ProgressPercent(count - 1, total) > state.OldPercent) --count;
  return count;
}

}  // namespace

std::int32_t ProgressPercent(std::int64_t current, std::int64_t total) {
  if (total == 0) return 100;
  if (total < 0) {
    total = -total;
    current = -current;
  }
  const std::int64_t scaled = current * 100;
  std::int64_t quotient = scaled / total;
  std::int64_t remainder = scaled % total;
  if (remainder < 0) {  // floor for negative counts
    quotient -= 1;
    remainder += total;
  }
  if (2 * remainder > total || (2 * remainder == total && quotient % 2 != 0)) quotient += 1;
  return quotient > 100 ? 100 : static_cast<std::int32_t>(quotient);
}

void SetStatusText(std::int32_t pane, const std::string& text) { SendStatus(pane, text); }

void ProgressBegin(const std::string& caption, std::int64_t total) {
  SendStatus(status_bar_code::kProgressBegin);
  SendStatus(status_bar_code::kProgressCaption, caption);
  TOpenRecord record{{0, total, 0}};
  record.NextPercentAt = NextPercentAt(record.State);
  Records().push_back(record);
}

void ProgressStep() { ProgressSteps(1); }

// The percent never changes direction as the count grows (it grows with a positive total and
// falls with a negative one), so n steps send together what they would have sent one by one:
// one notch per percent gained.
void ProgressSteps(std::int64_t count) {
  if (Records().empty() || count <= 0) return;
  TOpenRecord& record = Records().back();
  TPercentState& state = record.State;
  state.CurrentPercentCount += count;
  if (state.CurrentPercentCount < record.NextPercentAt) return;
  const std::int32_t percent = ProgressPercent(state.CurrentPercentCount, state.TotalPercentCount);
  if (percent > state.OldPercent) {
    const TGUIManager gui = HostGUIManager();
    for (std::int32_t i = state.OldPercent; i < percent; ++i) gui.StatusBar_SetState(status_bar_code::kProgressStep, {});
  }
  state.OldPercent = percent;
  record.NextPercentAt = NextPercentAt(state);
}

void ProgressEnd() {
  if (Records().empty()) return;
  SendStatus(status_bar_code::kProgressEnd);
  SendStatus(status_bar_code::kProgressFinish);
  Records().pop_back();
}

std::size_t ProgressDepth() { return Records().size(); }
