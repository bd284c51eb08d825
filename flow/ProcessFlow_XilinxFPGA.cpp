#include "flow/ProcessFlow_XilinxFPGA.h"

#include "flow/XilinxStages.h"

TProcessFlow_XilinxFPGA::TProcessFlow_XilinxFPGA(IDispatch* driver)
    : TProcessFlowCategory("Build", "&Build", "Build Bit File", "EDIF Files", "Bit File") {
  const auto translate = MakeObject<TFlowStage_Xilinx_Build>(driver);
  const auto map = MakeObject<TFlowStage_Xilinx_Map>(driver);
  const auto placeAndRoute = MakeObject<TFlowStage_Xilinx_PlaceAndRoute>(driver);
  const auto timing = MakeObject<TFlowStage_Xilinx_Trace>(driver);
  const auto bitFile = MakeObject<TFlowStage_Xilinx_GenerateProgrammingFile>(driver);
  const auto promFile = MakeObject<TFlowStage_Xilinx_GeneratePromFile>(driver);
  map->AddDependency(TComPtr<IDispatch>(translate));
  placeAndRoute->AddDependency(TComPtr<IDispatch>(map));
  timing->AddDependency(TComPtr<IDispatch>(placeAndRoute));
  bitFile->AddDependency(TComPtr<IDispatch>(timing));
  promFile->AddDependency(TComPtr<IDispatch>(bitFile));
  // Added out of order on purpose: the dependency ordering of the children puts them in the
  // order translate, map, place and route, timing analysis, bit file, PROM file.
  for (const TComPtr<IDispatch>& stage :
       {TComPtr<IDispatch>(translate), TComPtr<IDispatch>(map), TComPtr<IDispatch>(placeAndRoute),
        TComPtr<IDispatch>(promFile), TComPtr<IDispatch>(bitFile), TComPtr<IDispatch>(timing)})
    AddChildStage(stage);
}
