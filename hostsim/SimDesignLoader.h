// Reads a design description file (the format is described in the README, "Describing a
// design"): the workspace's projects with their configurations and documents, the ports, nets,
// wires, objects, bus bits and components on each document. Every line that cannot be read
// raises ESimDesignError naming the file and the line.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "hostsim/SimProject.h"

class ESimDesignError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The projects a description gives, in the order written, each with its documents.
struct TSimDesign {
  std::vector<TComPtr<TSimProject>> Projects;
};

// `fileName` names the text in errors.
TSimDesign ReadSimDesign(const std::string& text, const std::string& fileName,
                         const std::shared_ptr<THostEventLog>& log);
TSimDesign ReadSimDesignFile(const std::string& path, const std::shared_ptr<THostEventLog>& log);
