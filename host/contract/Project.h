// A project of the host's workspace and the options storage it keeps per project.
#pragma once

#include "host/contract/DispId.h"

enum class ProjectId : DISPID {
  DocumentByIndex = 500039,
  DocumentCount = 500047,
  // An FPGA project (the same object) selects the configuration with the given name.
  SelectConfiguration = 500055,
  FullPath = 500062,
  Name = 500063,
  // The board components a board document maps to, for a document path.
  ComponentMappings = 500067,
  TopLevelDocument = 500069,
  UserIdText = 500081,
  Compile = 500088,
  OptionsStorage = 500094,
  RelatedProject = 500134,
  // The project's VHDL-project view (the same object) and its include folders.
  IncludeFolderCount = 508212,
  IncludeFolder = 508213,
  DesignDataModel = 510064,
};

// Values kept per project under (section, key); the read takes a default text.
enum class ProjectOptionsStorageId : DISPID {
  Write = 378,
  Read = 380,
  Remove = 381,
};
