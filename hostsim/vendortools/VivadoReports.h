// The reports of the batch tool's report_* commands, in the layout of release 2019.1: a boxed
// header naming the command, the design and the device, then the report's tables.
#pragma once

#include <string>

#include "hostsim/vendortools/VivadoDesign.h"

namespace vendortools {

// `kind` is the command's name ("report_utilization", ...); `command` the command as written.
std::string VivadoReport(const std::string& kind, const std::string& command, const TVivadoDesign& design);

}  // namespace vendortools
