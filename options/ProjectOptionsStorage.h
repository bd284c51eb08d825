// The options storage of a host project (what the host keeps per project under section and
// key). Without a project or storage every member is a no-op answering "".
#pragma once

#include <string>

#include "host/HostObject.h"
#include "host/contract/Project.h"

class TProjectOptionsStorage : public THostObject {
 public:
  using THostObject::THostObject;
  // The storage the project hands out (unassigned without a project).
  static TProjectOptionsStorage OfProject(const THostObject& project) {
    return TProjectOptionsStorage(project.CallIfAssigned<TComPtr<IDispatch>>(ProjectId::OptionsStorage));
  }
  void Write(const std::string& section, const std::string& key, const std::string& value) const {
    CallIfAssigned(ProjectOptionsStorageId::Write, section, key, value);
  }
  std::string Read(const std::string& section, const std::string& key) const {
    return CallIfAssigned<std::string>(ProjectOptionsStorageId::Read, section, key, std::string());
  }
  void Remove(const std::string& section, const std::string& key) const {
    CallIfAssigned(ProjectOptionsStorageId::Remove, section, key);
  }
};
