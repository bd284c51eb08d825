// The host's library module: the model type and library managers.
#include "hostsim/modules/HostCore.h"

QUILL_EXPORT IDispatch* LibApi_GetModelTypeManager() { return host_core::Object(THostSimObject::ModelTypeManager); }

QUILL_EXPORT IDispatch* LibApi_GetLibraryManager() { return host_core::Object(THostSimObject::LibraryManager); }
