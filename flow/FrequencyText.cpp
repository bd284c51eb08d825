/*
 * Turns a period text into a frequency text. It finds the first unit of kPeriodUnits that the text
 * names, reads the number before it, and takes 1000 divided by that number. The result is rounded
 * to five significant digits and printed with three decimals. If any step fails, the input comes
 * back as it stands.
 */
#include "flow/FrequencyText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>

#include "platform/Text.h"

namespace {

struct TPeriodUnit {
  std::string_view Name;
  std::string_view FrequencyUnit;
};

// Looked for in this order; the first found decides.
constexpr std::array<TPeriodUnit, 3> kPeriodUnits{{{"ns", " MHz"}, {"us", " kHz"}, {"ms", "  Hz"}}};

// `value` rounded to five significant digits.
std::optional<double> FiveSignificantDigits(double value) {
  char buffer[64];
  // Scientific notation with four digits after the point holds five significant digits, and
  // reading that text back gives the rounded double: 123.10723 prints as "1.2311e+02" and reads
  // back as 123.11.
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 4);
  if (ec != std::errc()) return std::nullopt;
  double rounded = 0;
  const auto [last, error] = std::from_chars(buffer, end, rounded);
  if (error != std::errc() || last != end) return std::nullopt;
  return rounded;
}

}  // namespace

std::string FrequencyText(std::string_view period) {
  if (text::FindNoCase(period, "MHz") != std::string_view::npos) return std::string(period);
  for (const TPeriodUnit& unit : kPeriodUnits) {
    // The search is case-insensitive and looks anywhere in the text, so the first unit in array
    // order that occurs is used, and the number is everything in front of it.
    const std::size_t at = text::FindNoCase(period, unit.Name);
    if (at == std::string_view::npos) continue;
    const std::string_view number = period.substr(0, at);
    const std::optional<double> value = text::ParseDouble(number);
    if (!value || *value == 0) return std::string(period);
    // Here 1000 / 8.123 = 123.107 gives MHz for a period in ns. The same factor turns a period in
    // us into kHz (1 us gives 1000 kHz) and one in ms into Hz.
    const double frequency = 1 / *value * 1000;
    // A quotient that is not finite, as from a vanishingly small period, leaves the text
    // unchanged.
    const std::optional<double> rounded = std::isfinite(frequency) ? FiveSignificantDigits(frequency) : std::nullopt;
    if (!rounded) return std::string(period);
    return text::FormatFixed(*rounded, 3) + std::string(unit.FrequencyUnit);
  }
  return std::string(period);
}
