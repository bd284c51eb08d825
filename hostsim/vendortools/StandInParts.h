// The parts the stand-in tools implement for: the two Artix-7 devices with their packages,
// speed grades, IDCODEs and the resource totals the map report counts against.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vendortools {

struct TDeviceResources {
  int SliceRegisters;
  int SliceLuts;
  int MemoryLuts;
  int Slices;
  int Ramb36;
  int Dsp48;
  int Bufg;
  int Mmcm;
};

struct TStandInDevice {
  std::string_view Base;  // "xc7a100t"
  std::uint32_t IdCode;
  TDeviceResources Resources;
};

struct TPartName {
  const TStandInDevice* Device = nullptr;
  std::string Package;  // "csg324", lower case
  std::string Speed;    // "-1", "-2L", ... ("" when the name gives none)
  int BondedIobs = 0;

  // "xc7a100t-csg324-1" (the package and speed parts only when known).
  std::string FullName() const;
  // The name the bit-file header carries: "7a100tcsg324".
  std::string HeaderName() const;
};

// Reads "xc7a100t-csg324-1", "xc7a100tcsg324-1", "xc7a100t-1csg324", "xc7a100t-csg324" or
// "xc7a100t" (any letter case); fails with EToolError (eBadValue) for any other part.
TPartName ParsePartName(std::string_view name);

}  // namespace vendortools
