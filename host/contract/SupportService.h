// The member every host-visible object answers.
#pragma once

#include "host/contract/DispId.h"

enum class SupportServiceId : DISPID {
  SupportsService = 1023,
};
