// TProcessFlow_XilinxFPGA: the build flow the driver hands to the host, a category holding the
// six Xilinx tool stages that turn the design's netlist into a bit file and a PROM file.
#pragma once

#include "flow/ProcessFlowCategory.h"

class TProcessFlow_XilinxFPGA : public TProcessFlowCategory {
 public:
  explicit TProcessFlow_XilinxFPGA(IDispatch* driver);
};
