// The host's FPGA workbench module (the vendor-tool manager is reached through it).
#include "hostsim/modules/HostCore.h"

QUILL_EXPORT IDispatch* GetQuillWorkspace() { return host_core::Object(THostSimObject::QuillWorkspace); }
