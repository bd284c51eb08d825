/*
 * Renders the text of the report_* commands from a TVivadoDesign. VivadoReport picks a body by
 * command name and prepends Header, which names the command, design and device and maps the stage
 * to a design state. The bodies derive their figures from the design's counts, ports, period and
 * PathDelay through fixed formulas, with Row and Fixed formatting the numbers.
 */
#include "hostsim/vendortools/VivadoReports.h"

#include <cstdio>

#include "hostsim/vendortools/StandInParts.h"
#include "hostsim/vendortools/ToolText.h"

namespace vendortools {

namespace {

// Three decimals, the precision of every time and power figure in these reports.
std::string Fixed(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", value);
  return text;
}

std::string Header(const std::string& command, const TVivadoDesign& design) {
  const TPartName part = ParsePartName(design.Part());
  const std::string rule(100, '-');
  // Indexed by TStage; linked and optimized designs both report as Synthesized.
  const char* states[] = {"Synthesized", "Synthesized", "Fully Placed", "Routed"};
  return "Copyright 1986-2019 Xilinx, Inc. All Rights Reserved.\n" + rule +
         "\n| Tool Version : Vivado v.2019.1 (lin64) Build 2552052 Fri May 24 14:47:33 MDT 2019\n| Date         : " + NowText() +
         "\n| Command      : " + command + "\n| Design       : " + design.Name() + "\n| Device       : " + part.HeaderName() +
         part.Speed + "\n| Design State : " + states[design.Stage()] + "\n" + rule + "\n\n";
}

std::string Row(const std::string& site, long long used, long long available) {
  char row[128];
  // Util% is 0 when nothing is available, which avoids a division by zero; 40 used of 20800 prints
  // 0.19.
  const double percent = available > 0 ? 100.0 * static_cast<double>(used) / static_cast<double>(available) : 0;
  std::snprintf(row, sizeof row, "| %-23s | %6lld | %9lld | %6.2f |\n", site.c_str(), used, available, percent);
  return row;
}

std::string Utilization(const TVivadoDesign& design) {
  const TPartName part = ParsePartName(design.Part());
  const TDeviceResources& r = part.Device->Resources;
  const std::string rule = "+-------------------------+--------+-----------+--------+\n";
  // Bonded IOB usage counts every design port against the package's bonded IOBs, whether placed or
  // not.
  return "1. Slice Logic\n--------------\n\n" + rule + "|        Site Type        |  Used  | Available | Util%  |\n" + rule +
         Row("Slice LUTs", design.Luts(), r.SliceLuts) + Row("Slice Registers", design.Registers(), r.SliceRegisters) + rule +
         "\n\n2. IO and GT Specific\n---------------------\n\n" + rule + Row("Bonded IOB", static_cast<long long>(design.Ports().size()), part.BondedIobs) +
         rule + "\n\n3. Clocking\n-----------\n\n" + rule + Row("BUFGCTRL", design.ClockBuffers(), r.Bufg) + rule;
}

std::string TimingSummary(const TVivadoDesign& design) {
  std::string report = "Timing Summary Report\n\n------------------------------------------------------------------------------------------------\n"
                       "| Timer Settings\n| --------------\n------------------------------------------------------------------------------------------------\n\n"
                       "  Enable Multi Corner Analysis               :  Yes\n\n";
  report += "------------------------------------------------------------------------------------------------\n| Design Timing Summary\n"
            "| ---------------------\n------------------------------------------------------------------------------------------------\n\n"
            "    WNS(ns)      TNS(ns)  TNS Failing Endpoints  TNS Total Endpoints\n    -------      -------  ---------------------  -------------------\n";
  // Without a clock period nothing is timed and the report ends here, which also keeps 1000 /
  // Period from dividing by zero.
  if (design.Period() <= 0) {
    report += "        inf        0.000                      0                    0\n\n\nThere are no user specified timing constraints.\n";
    return report;
  }
  // For example, a 10 ns period with 3 LUTs gives slack 10 - 2.007 = 7.993, and a 2 ns period with
  // 8 LUTs gives 2 - 3.102 = -1.102.
  const double slack = design.Period() - design.PathDelay();
  // When slack is negative every register counts as failing, so TNS is slack times the register
  // count: -1.102 with 16 registers gives -17.632.
  const int failing = slack < 0 ? design.Registers() : 0;
  char row[128];
  std::snprintf(row, sizeof row, "%11.3f %12.3f %22d %20d\n\n\n", slack, slack < 0 ? slack * failing : 0.0, failing, design.Registers());
  report += row;
  report += slack < 0 ? "Timing constraints are not met.\n" : "All user specified timing constraints are met.\n";
  report += "\n\nClock Summary\n-------------\n\nClock    Waveform(ns)         Period(ns)      Frequency(MHz)\n";
  // The waveform rises at 0 and falls at half the period; a 10 ns clock shows {0.000 5.000} and
  // 100.000 MHz.
  report += "clk      {0.000 " + Fixed(design.Period() / 2) + "}      " + Fixed(design.Period()) + "          " + Fixed(1000.0 / design.Period()) + "\n";
  return report;
}

std::string Power(const TVivadoDesign& design) {
  // Dynamic power grows by 0.001 per register or LUT and 0.004 per clock buffer: 16 registers, 8
  // LUTs and 1 buffer give 0.028, and 0.125 in total with the fixed static part.
  const double dynamic = 0.001 * (design.Registers() + design.Luts()) + 0.004 * design.ClockBuffers();
  const double statics = 0.097;
  return "1. Summary\n----------\n\n+--------------------------+--------------+\n| Total On-Chip Power (W)  | " + Fixed(dynamic + statics) +
         "        |\n| Dynamic (W)              | " + Fixed(dynamic) + "        |\n| Device Static (W)        | " + Fixed(statics) +
         "        |\n| Confidence Level         | Low          |\n+--------------------------+--------------+\n";
}

std::string RouteStatus(const TVivadoDesign& design) {
  // Nets are counted as ports plus LUTs plus registers.
  const std::size_t nets = design.Ports().size() + static_cast<std::size_t>(design.Luts() + design.Registers());
  // Only a routed design reports its nets as free of routing errors; earlier stages report 0.
  const std::string routed = design.Stage() == TVivadoDesign::eRouted ? std::to_string(nets) : "0";
  return "Design Route Status\n                                               :      # nets :\n"
         "   ------------------------------------------- : ----------- :\n   # of logical nets.......................... : " +
         Right(std::to_string(nets), 11) + " :\n   # of nets with no routing errors.......... : " + Right(routed, 11) + " :\n";
}

std::string DesignRuleChecks(const TVivadoDesign& design) {
  std::string report = "Report DRC\n\nTable of Contents\n-----------------\n1. REPORT SUMMARY\n2. REPORT DETAILS\n\n1. REPORT SUMMARY\n-----------------\n";
  const std::size_t unplaced = design.UnplacedPorts().size();
  // All unconstrained ports fold into one UCIO-1 violation whose last column is their count.
  report += unplaced == 0 ? "            Violations found: 0\n"
                          : "            Violations found: 1\n+--------+----------+----------------------------+------------+\n"
                            "| UCIO-1 | Critical | Unconstrained Logical Port | " + Right(std::to_string(unplaced), 10) + " |\n"
                            "+--------+----------+----------------------------+------------+\n";
  return report;
}

}  // namespace

std::string VivadoReport(const std::string& kind, const std::string& command, const TVivadoDesign& design) {
  std::string body;
  // Names are matched exactly, and report_timing shares the timing summary body.
  if (kind == "report_utilization") body = Utilization(design);
  else if (kind == "report_timing_summary" || kind == "report_timing") body = TimingSummary(design);
  else if (kind == "report_power") body = Power(design);
  else if (kind == "report_route_status") body = RouteStatus(design);
  else if (kind == "report_drc") body = DesignRuleChecks(design);
  else body = "Clock Interaction Report\n\nFrom Clock    To Clock    Common Primary Clock    Inter-Clock Constraints\n";
  // Any kind not matched above gets an empty clock interaction table, and the header comes first
  // in every case.
  return Header(command, design) + body;
}

}  // namespace vendortools
