/*
 * Loads a design description into the host and finds its projects and documents again by path.
 * LoadDesign reads the file, registers each project and then its documents with the workspace and
 * the client, and keeps the projects in FDesignProjects, which the two lookups search. It then
 * hands the client the schematic and board servers, which SchServer and PCBServer create on first
 * use and keep for later calls. Both lookups compare paths ignoring case and return the first
 * match.
 */
#include "hostsim/HostSim.h"
#include "hostsim/SimDesignLoader.h"
#include "platform/Text.h"

void THostSim::LoadDesign(const std::string& path) {
  TSimDesign design = ReadSimDesignFile(path, FLog);
  for (const TComPtr<TSimProject>& project : design.Projects) {
    FWorkspace->AddProject(project->Path(), AsDispatchPtr(project));
    FClient->SetDocumentKind(project->Path(), project->KindText());
    for (const TComPtr<TSimDocument>& document : project->Documents()) {
      FWorkspace->AddDocument(document->Path(), AsDispatchPtr(document));
      FClient->SetDocumentKind(document->Path(), document->KindText());
      FClient->AddOpenDocument(document);
    }
    // Loading a second design appends its projects, so a path that appears in both designs
    // resolves to the copy loaded first.
    FDesignProjects.push_back(project);
  }
  // The servers are set after the loop, so they are installed even when the design has no
  // projects.
  FClient->SetModule("SCH", AsDispatchPtr(TComPtr<TSimSchServer>(&SchServer())));
  FClient->SetModule("PCB", AsDispatchPtr(TComPtr<TSimPCBServer>(&PCBServer())));
}

TSimProject* THostSim::DesignProject(const std::string& path) const {
  for (const TComPtr<TSimProject>& project : FDesignProjects)
    if (text::EqualsNoCase(project->Path(), path)) return project.Get();
  return nullptr;
}

TSimDocument* THostSim::DesignDocument(const std::string& path) const {
  for (const TComPtr<TSimProject>& project : FDesignProjects)
    for (const TComPtr<TSimDocument>& document : project->Documents())
      if (text::EqualsNoCase(document->Path(), path)) return document.Get();
  return nullptr;
}

TSimSchServer& THostSim::SchServer() {
  if (!FSchServer) {
    FSchServer = MakeObject<TSimSchServer>(FLog);
    FSchServer->SetMessageWindows(FMessageWindows);  // its symbol views are windows of the host
  }
  return *FSchServer;
}

TSimPCBServer& THostSim::PCBServer() {
  if (!FPCBServer) FPCBServer = MakeObject<TSimPCBServer>(FLog);
  return *FPCBServer;
}
