// TSimBoundarySampler: the host's sampling of a part's pins through its boundary register, as
// the chain device carries it out. One pass: SAMPLE/PRELOAD into the part and BYPASS into every
// other device, Capture-DR, the whole data path shifted out and, in the same scan, what came out
// shifted in behind it, so that Update-DR puts back what was there (a preload survives), and
// back to Run-Test/Idle.
// Then each boundary cell of the entity gets its captured bit and each scan pin the bit of its
// input cell (else of its output cell; 0 without a cell) through SetCurrentValue.
//
// The entity's layout (its cells and pins, the SAMPLE opcode) is read once per entity.
#pragma once

#include <cstdint>
#include <vector>

#include "host/ComPtr.h"
#include "hostsim/SimBitRun.h"

class TSimJTagChain;

class TSimBoundarySampler {
 public:
  void Sample(TSimJTagChain& chain, std::size_t position, const TComPtr<IDispatch>& entity);
  // The entity is read anew at the next sample.
  void Forget() { FEntity = TComPtr<IDispatch>(); }

  // The register of the latest sample, cell 0 first.
  const std::vector<bool>& Captured() const { return FCaptured; }

 private:
  struct TValueHolder {
    TComPtr<IDispatch> Object;
    std::int32_t Cell = -1;  // the cell whose bit it gets; -1: always 0
  };

  void ReadLayout(const TComPtr<IDispatch>& entity);
  std::uint32_t SampleOpcode() const;
  void ShiftInstructions(TSimJTagChain& chain, std::size_t position) const;
  void ShiftBoundary(TSimJTagChain& chain, std::size_t position);
  void WriteValues() const;

  TComPtr<IDispatch> FEntity;  // the entity the layout was read of
  int FLength = 0;
  std::uint32_t FSampleOpcode = 0;
  bool FHasOpcode = false;
  std::vector<TValueHolder> FCells;
  std::vector<TValueHolder> FPins;
  std::vector<bool> FCaptured;
  TSimBitRun FIn;
  TSimBitRun FOut;
};
