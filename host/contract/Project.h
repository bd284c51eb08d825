// A project of the host's workspace and the options storage it keeps per project.
#pragma once

#include "host/contract/DispId.h"

enum class ProjectId : DISPID {
  OptionsStorage = 500094,
};

// Values kept per project under (section, key); the read takes a default text.
enum class ProjectOptionsStorageId : DISPID {
  Write = 378,
  Read = 380,
  Remove = 381,
};
