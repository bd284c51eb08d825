// Marks exported functions: C linkage, stdcall on 32-bit Windows, visible. QUILL_EXPORT marks
// the exports of the host's program and modules; QUILL_PLUGIN_EXPORT the plug-in's two, which
// on Windows its module-definition file names and numbers instead.
#pragma once

#ifdef _WIN32
#define QUILL_EXPORT extern "C" __declspec(dllexport)
#define QUILL_PLUGIN_EXPORT extern "C"
#define QUILL_STDCALL __stdcall
#else
#define QUILL_EXPORT extern "C" __attribute__((visibility("default")))
#define QUILL_PLUGIN_EXPORT QUILL_EXPORT
#define QUILL_STDCALL
#endif
