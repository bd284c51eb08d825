// A period as the frequency it stands for, as the timing summary shows it: "8.123ns" becomes
// "123.110 MHz" (five significant digits shown with three decimals, '.' whatever the locale),
// a period in us gives kHz and one in ms gives Hz. A text that already names MHz, has no unit
// or whose number is not a period (unreadable or 0) comes back unchanged.
#pragma once

#include <string>
#include <string_view>

std::string FrequencyText(std::string_view period);
