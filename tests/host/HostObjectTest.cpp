// Calling host objects by DISPID: argument order, result conversion, failures, in/out text.
#include <gtest/gtest.h>

#include "host/HostObject.h"
#include "host/SupportService.h"
#include "host/contract/Client.h"

namespace {

// A stand-in host object that records what it receives.
class TRecordingHost : public TAbstractSupportService {
 public:
  // Text form of each argument of the latest call, in the order rgvarg stores them; by-reference
  // text is prefixed with "ref:".
  std::vector<std::string> Received;
  std::vector<VARTYPE> Types;
  // A failing status makes Invoke return it before any result is written.
  HRESULT Answer = S_OK;

  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result,
                                   EXCEPINFO*, UINT*) override {
    Received.clear();
    Types.clear();
    for (UINT i = 0; i < params->cArgs; ++i) {
      const VARIANT& v = params->rgvarg[i];
      Types.push_back(v.vt);
      // A by-reference string is read, freed and replaced with "changed", so a test can see
      // whether the caller copies the new value back.
      if (v.vt == (VT_BSTR | VT_BYREF)) {
        Received.push_back("ref:" + BstrToUtf8(*v.pbstrVal));
        SysFreeString(*v.pbstrVal);
        *v.pbstrVal = AllocBstr("changed");
      } else {
        Received.push_back(VariantToString(v));
      }
    }
    if (FAILED(Answer)) return Answer;
    // The result names the DISPID, so id 5 answers "result of 5".
    if (result != nullptr) PackResult(result, std::string("result of ") + std::to_string(id));
    return S_OK;
  }
};

TEST(HostObjectTest, PacksArgumentsLastFirstAndConvertsTheResult) {
  TComPtr<TRecordingHost> host = MakeObject<TRecordingHost>();
  THostObject wrapper(host->AsDispatch());
  EXPECT_EQ(wrapper.Call<std::string>(TDispId(5), std::int32_t{1}, "two", true), "result of 5");
  // rgvarg holds the last argument first, so 1, "two", true arrive as "True", "two", "1".
  EXPECT_EQ(host->Received, (std::vector<std::string>{"True", "two", "1"}));
}

TEST(HostObjectTest, EveryThirtyTwoBitIntegerGoesOutAsVtI4) {
  TComPtr<TRecordingHost> host = MakeObject<TRecordingHost>();
  THostObject wrapper(host->AsDispatch());
  wrapper.Call(TDispId(8), std::uint32_t{0xFFFFFFFF}, std::int32_t{-2});  // a timer id, an interval
  EXPECT_EQ(host->Types, (std::vector<VARTYPE>{VT_I4, VT_I4}));
  // 0xFFFFFFFF sent as VT_I4 reads back as -1, and the order is reversed as in every call.
  EXPECT_EQ(host->Received, (std::vector<std::string>{"-2", "-1"}));  // the unsigned one keeps its bits
}

TEST(HostObjectTest, FailedStatusBecomesAnException) {
  TComPtr<TRecordingHost> host = MakeObject<TRecordingHost>();
  host->Answer = E_FAIL;
  THostObject wrapper(host->AsDispatch());
  try {
    wrapper.Call(TDispId(77), std::int32_t{3});
    FAIL() << "no exception";
  } catch (const EHostCallFailed& e) {
    EXPECT_EQ(e.DispId(), 77);
    EXPECT_EQ(e.Status(), E_FAIL);
  }
  // A wrapper with no object raises EQuillError instead of calling anything.
  EXPECT_THROW(THostObject().Call(TDispId(1)), EQuillError);
}

TEST(HostObjectTest, InOutTextIsReadBackAfterTheCall) {
  TComPtr<TRecordingHost> host = MakeObject<TRecordingHost>();
  THostObject wrapper(host->AsDispatch());
  std::string text = "A=1|B=2";
  wrapper.Call(ClientId::RunProcess, "FPGAFlow:DeviceAction", TInOutText{text});
  EXPECT_EQ(host->Received[0], "ref:A=1|B=2");
  // Received[0] is the last argument, the in/out text; after the call the wrapper writes the
  // host's new value back into text.
  EXPECT_EQ(text, "changed");
}

}  // namespace
