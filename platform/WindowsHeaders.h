// The system's headers as every Windows branch of this layer includes them: <windows.h> and
// OLE automation, without the function-style macros whose names this project uses for its
// own functions (the A/W variants themselves stay callable).
#pragma once

#ifdef _WIN32

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <ole2.h>
#include <oleauto.h>

#undef FreeModule
#undef GetObject
#undef SendMessage
#undef PostMessage
#undef CreateWindow
#undef DrawText
#undef LoadBitmap
#undef GetUserName
#undef GetComputerName
#undef GetCurrentTime
#undef FindText
#undef GetClassName
#undef CreateFile
#undef DeleteFile
#undef CopyFile
#undef MoveFile
#undef GetMessage
#undef FindWindow
#undef TextOut
#undef MessageBox
#undef LoadLibrary
#undef GetModuleHandle
#undef CreateDirectory
#undef RemoveDirectory
#undef GetTempPath
#undef SetCurrentDirectory
#undef GetCurrentDirectory
#undef Yield
#undef YieldProcessor
#undef ERROR
#undef DELETE

#endif  // _WIN32
