// The host's VHDL editor module.
#include "hostsim/modules/HostCore.h"

QUILL_EXPORT IDispatch* GetEditVHDLSynthesizer() { return host_core::Object(THostSimObject::VHDLSynthesizer); }
