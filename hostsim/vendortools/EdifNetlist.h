// What the stand-in tools read from an EDIF 2 0 0 netlist: the design's name and top-level
// ports, the primitives its hierarchy instantiates, the part it names (if any) and an identity
// (a hash of the whole file) that every later design file carries.
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace vendortools {

struct TNetlistSummary {
  std::string Design;
  std::string Identity;              // 16 hexadecimal digits
  std::string Part;                  // from a PART property; "" when there is none
  std::vector<std::string> PortBits;  // "clk", "led<0>", ...
  std::vector<std::string> PortDirections;  // "INPUT", "OUTPUT" or "INOUT" of each port bit
  std::vector<std::string> UnloadedInputs;  // input ports that no net of the top level joins
  std::map<std::string, int> Primitives;  // upper-case cell type -> instances
  int Nets = 0;

  int CountOf(std::initializer_list<const char*> prefixes) const;
  int Registers() const;
  int Luts() const;
};

// Reads the netlist file; EToolError (eMissingFile, eBadInput) when it is absent or not EDIF.
TNetlistSummary ReadEdifNetlist(const std::string& path);
// The identity of a text: FNV-1a 64 in 16 hexadecimal digits.
std::string IdentityOf(const std::string& text);

}  // namespace vendortools
