// The host's workspace module.
#include "hostsim/modules/HostCore.h"

QUILL_EXPORT IDispatch* GetWorkspace() { return host_core::Object(THostSimObject::Workspace); }
