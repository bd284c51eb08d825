// The instrument views: the external forms through which the host holds a driver's instrument
// form. TQuillInstrumentView gives the instrument-view members; TInstrumentView answers them
// for an instrument form, keeps the project details the host sets and passes every host
// notification on to the form; TRackInstrumentView is the view of a rack instrument, the object
// the host holds for the hard device viewer.
//
//   auto view = MakeObject<TRackInstrumentView>(std::make_unique<THardDeviceViewerForm>(device, jtagDevice));
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "host/ExternalForm.h"
#include "host/NotificationHandler.h"
#include "host/contract/DeviceViews.h"
#include "viewer/InstrumentForm.h"

// An output text of a host call: written back through the argument's reference.
struct TOutText {
  std::string Value;
};

template <>
struct dispatch::Arg<TOutText> {
  static TOutText Read(const VARIANT& v);
  static void WriteBack(const VARIANT& v, const TOutText& out);
};

class TQuillInstrumentView : public THostVisible<TQuillInstrumentView, TExternalForm> {
 public:
  static constexpr std::array<std::string_view, 1> kServiceNames{"InstrumentView"};
  static const TDispatchTable<TQuillInstrumentView>& DispatchTable();

  using THostVisible::THostVisible;

  virtual void Refresh() = 0;
  virtual void GetProjectDetails(TOutText& projectPath, TOutText& target) = 0;
  virtual void SetProjectDetails(std::string projectPath, std::string target) = 0;
  virtual void GetClientBounds(TOutInt32& left, TOutInt32& top, TOutInt32& width, TOutInt32& height) = 0;
  virtual void SetInstrumentBounds(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) = 0;
  virtual bool LiveUpdateNet(TComPtr<IDispatch> net, bool updateEnabled) = 0;
  virtual void ReceiveNotification(TComPtr<IDispatch> notification) = 0;
  virtual void Hidden() = 0;
};

class TInstrumentView : public TQuillInstrumentView {
 public:
  explicit TInstrumentView(std::unique_ptr<TInstrumentForm> form);
  ~TInstrumentView() override;

  TInstrumentForm& InstrumentForm() const { return static_cast<TInstrumentForm&>(*FForm); }
  const std::string& ProjectPath() const { return FProjectPath; }
  const std::string& Target() const { return FTarget; }

  void Refresh() override {}
  void GetProjectDetails(TOutText& projectPath, TOutText& target) override;
  void SetProjectDetails(std::string projectPath, std::string target) override;
  void GetClientBounds(TOutInt32& left, TOutInt32& top, TOutInt32& width, TOutInt32& height) override;
  void SetInstrumentBounds(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) override;
  bool LiveUpdateNet(TComPtr<IDispatch>, bool) override { return false; }
  void ReceiveNotification(TComPtr<IDispatch> notification) override;
  void Hidden() override;

 protected:
  std::unique_ptr<TNotificationHandler> FNHandler;
  std::string FProjectPath;
  std::string FTarget;
};

class TRackInstrumentView : public TInstrumentView {
 public:
  explicit TRackInstrumentView(std::unique_ptr<TRackInstrumentForm> form);

  TRackInstrumentForm& RackForm() const { return static_cast<TRackInstrumentForm&>(*FForm); }

  void Refresh() override;
  void GetClientBounds(TOutInt32& left, TOutInt32& top, TOutInt32& width, TOutInt32& height) override;
  bool LiveUpdateNet(TComPtr<IDispatch> net, bool updateEnabled) override;
  // After storing the holder, the form learns it too.
  void SetParentWindow(TComPtr<IDispatch> holder) override;

  static constexpr std::int32_t kClientWidth = 724;
};
