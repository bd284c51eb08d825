// The board components the pins panel can link to: every component of a board project whose
// library reference is the part's device. TPCBComponentInfo names one (project and designator);
// TPCBComponentInfoManager keeps the list, with the component whose linked source is the FPGA
// project at the top.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

class TPCBComponentInfo {
 public:
  TPCBComponentInfo(std::string projectPath, std::string designator)
      : FProjectPath(std::move(projectPath)), FComponentDesignator(std::move(designator)) {}
  const std::string& ProjectPath() const { return FProjectPath; }
  const std::string& ComponentDesignator() const { return FComponentDesignator; }
  // The project's file name, " / ", the designator.
  std::string GetDescription() const;

 private:
  std::string FProjectPath;
  std::string FComponentDesignator;
};

class TPCBComponentInfoManager {
 public:
  void SetLibraryReference(std::string reference) { FLibraryReference = std::move(reference); }
  void SetTargetProjectPath(std::string path) { FTargetProjectPath = std::move(path); }
  const std::string& LibraryReference() const { return FLibraryReference; }
  const std::string& TargetProjectPath() const { return FTargetProjectPath; }

  // Asks the workspace's board projects again.
  void UpdateComponentsList();
  // The info of a description (ignoring case), or none.
  const TPCBComponentInfo* GetPCBComponentInfoFromDescription(const std::string& description) const;
  void FillComponentDescriptions(std::vector<std::string>& descriptions) const;
  std::size_t Count() const { return FComponentInfos.size(); }

 private:
  bool Listed(const std::string& description) const;
  bool MatchesDevice(const std::string& libraryReference) const;

  // Descriptions with their infos, in list order.
  std::vector<std::pair<std::string, std::unique_ptr<TPCBComponentInfo>>> FComponentInfos;
  std::string FLibraryReference;
  std::string FTargetProjectPath;
};
