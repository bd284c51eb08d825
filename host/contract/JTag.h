// The host objects through which a driver reaches the JTAG chain: the host device object
// (IQuillDevice), the chain object it hands out (IJTagChannel) and a device of the chain
// (IJTagDevice). The host device object also answers the device-information getters.
#pragma once

#include "host/contract/DispId.h"

enum class QuillDeviceId : DISPID {
  GetJTagIndex = 503629,
  GetJTagChannel = 503630,
  GetDriver = 503635,
  ResetDevice = 503636,
  DeviceState = 503637,
  ProgramDevice = 503638,
  RegisterObject = 503661,
  ReadRegister = 503666,
  WriteRegister = 503667,
  BeginDeviceAccess = 503675,
  EndDeviceAccess = 503676,
};

// A register of a device (RegisterObject): read and written as a whole.
enum class DeviceRegisterId : DISPID {
  Read = 503839,
  Write = 503844,
};

enum class JTagChannelId : DISPID {
  Open = 503425,
  Close = 503426,
  GetDevice = 503579,
  ResetChain = 503581,
  ShiftBits = 503583,
  ShiftBitString = 503585,
  ShiftData = 503588,
  ShiftDataRead = 503589,
  ShiftBitStringRead = 503591,
  ShiftInstruction = 503593,
  ScanData = 503599,
  SetInstruction = 503601,
  ScanInstruction = 503602,
  MoveState = 503605,
  GotoState = 503607,
  ClockTMS = 503608,
  GetPort = 503611,
};

// A chain device as the boundary-scan views see it. Sample shifts the boundary register through
// the chain and writes each pin's and cell's value into the entity it is given.
enum class JTagDeviceId : DISPID {
  GetBSDLEntity = 503550,
  GetDeviceInformation = 503551,
  GetIdentifier1 = 503552,
  GetIdentifier2 = 503556,
  GetDeviceName = 503558,
  Sample = 503566,
  Refresh = 503572,
};
