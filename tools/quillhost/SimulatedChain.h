// The one JTAG chain of a quillhost process. By default the simulated chain: built on first use
// with the layout of --chain, the Artix-7 part made for the first driver kind used; every
// driver used after it is attached to the same part. With --cable xvc:HOST:PORT the drivers'
// chain object is an XVC cable instead (TSimXvcChannel), connected on first use, the part's
// position found by scanning the chain behind it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/ComPtr.h"
#include "hostsim/SimPinStimulus.h"

class TSimArtix7Bench;

struct TChainLayout {
  int Length = 1;
  int Position = 0;
};

// "N:POS": POS of N devices. Throws EQuillError for anything else.
TChainLayout ParseChainLayout(const std::string& text);
void SetChainLayout(TChainLayout layout);

// "xvc:HOST:PORT". Throws EQuillError for anything else.
void SetCable(const std::string& cable);
bool OnCable();
// Why the cable failed, when it has; "" otherwise (and without a cable).
std::string CableFailure();

// What drives the simulated part's balls: the lines of `file` (none when empty), then the
// "BALL=SPEC" assignments. Throws EQuillError naming the file, line and text of a bad line.
TSimPinStimulus ParseStimulus(const std::string& file, const std::vector<std::string>& assignments);
// Sets the stimulus of the simulated part, now or when the chain is made; its balls are read on
// the host's virtual clock.
void SetStimulus(const TSimPinStimulus& stimulus);
const TSimPinStimulus& Stimulus();

// The driver of `kind` (one per kind and process), attached to the chain.
IDispatch* ChainDriver(std::int32_t kind);
// The simulated chain; creates it for `kind` when there is none yet.
TSimArtix7Bench& ProcessChain(std::int32_t kind);
