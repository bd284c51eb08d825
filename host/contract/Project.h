// A project of the host's workspace and the options storage it keeps per project.
#pragma once

#include "host/contract/DispId.h"

enum class ProjectId : DISPID {
  DocumentByIndex = 500039,
  DocumentCount = 500047,
  FullPath = 500062,
  UserIdText = 500081,
  OptionsStorage = 500094,
  RelatedProject = 500134,
  // The project's VHDL-project view (the same object) and its include folders.
  IncludeFolderCount = 508212,
  IncludeFolder = 508213,
};

// Values kept per project under (section, key); the read takes a default text.
enum class ProjectOptionsStorageId : DISPID {
  Write = 378,
  Read = 380,
  Remove = 381,
};
