/*
 * Loads, searches and names shared libraries through one interface over LoadLibrary and
 * GetProcAddress on Windows, and dlopen and dlsym elsewhere. Lookups in a null module answer null
 * without calling the system. FindProcessExport searches the running program itself, which is how
 * the host's exports are found. File names come back as the system reports them, resolved through
 * realpath on POSIX where possible.
 */
#include "platform/Module.h"

#ifdef _WIN32
#include "platform/WindowsHeaders.h"
#else
#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>
#endif

namespace platform {

#ifdef _WIN32
ModuleHandle LoadModule(const std::string& path, std::string* error) {
  HMODULE m = LoadLibraryA(path.c_str());
  // The error text is optional and is written only on failure.
  if (m == nullptr && error != nullptr) *error = "cannot load " + path;
  return m;
}
void FreeModule(ModuleHandle module) {
  if (module != nullptr) FreeLibrary(static_cast<HMODULE>(module));
}
void* FindExport(ModuleHandle module, const char* name) {
  return module == nullptr ? nullptr : reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
}
void* FindProcessExport(const char* name) {
  // Only the executable's own exports are searched, not those of other loaded modules.
  return reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA(nullptr), name));
}
ModuleHandle FindLoadedModule(const std::string& name) {
  HMODULE m = nullptr;
  // Flags of 0 add a reference to the module, so the handle is released with FreeModule like a
  // loaded one.
  return GetModuleHandleExA(0, name.c_str(), &m) ? m : nullptr;
}
std::string ModuleFileOf(const void* address) {
  HMODULE m = nullptr;
  // The unchanged-refcount flag means nothing needs releasing afterwards.
  if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          static_cast<LPCSTR>(address), &m))
    return {};
  char buffer[MAX_PATH];
  const DWORD n = GetModuleFileNameA(m, buffer, MAX_PATH);
  return std::string(buffer, n);
}
std::string ExecutableFile() {
  char buffer[MAX_PATH];
  const DWORD n = GetModuleFileNameA(nullptr, buffer, MAX_PATH);
  return std::string(buffer, n);
}
std::string ModuleFileName(std::string_view name) { return std::string(name) + ".DLL"; }
#else
ModuleHandle LoadModule(const std::string& path, std::string* error) {
  void* m = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (m == nullptr && error != nullptr) {
    // dlerror's text is preferred; the generic message is used only when it has none.
    const char* why = dlerror();
    *error = why != nullptr ? why : ("cannot load " + path);
  }
  return m;
}
void FreeModule(ModuleHandle module) {
  if (module != nullptr) dlclose(module);
}
void* FindExport(ModuleHandle module, const char* name) {
  return module == nullptr ? nullptr : dlsym(module, name);
}
void* FindProcessExport(const char* name) { return dlsym(RTLD_DEFAULT, name); }
// RTLD_NOLOAD answers null for a library that is not already loaded instead of loading it; a found
// library gains a reference.
ModuleHandle FindLoadedModule(const std::string& name) { return dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD); }
std::string ModuleFileOf(const void* address) {
  Dl_info info{};
  if (dladdr(address, &info) == 0 || info.dli_fname == nullptr) return {};
  char resolved[PATH_MAX];
  if (realpath(info.dli_fname, resolved) != nullptr) return resolved;
  return info.dli_fname;
}
std::string ExecutableFile() {
  char buffer[PATH_MAX];
  // readlink does not terminate its result, so its returned length builds the string; any failure
  // answers "".
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
}
std::string ModuleFileName(std::string_view name) { return std::string(name) + ".so"; }
#endif

}  // namespace platform
